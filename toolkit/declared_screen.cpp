/*
 * Opens the declared window first, then writes its lines into it in table order, so a later line
 * covers an earlier one in the same cells.
 */
#include "toolkit/declared_screen.h"

#include "toolkit/context.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"

namespace toolkit {

int role_attr(const Palette& p, ColourRole role) { return ATTR(p.fcolor[role.fore], p.bcolor[role.back]); }

void open_screen(Context& tk, const ScreenDecl& s) {
  WOPEN(tk, s.place.row, s.place.col, s.place.height, s.place.width, role_attr(tk, s.colour), s.frame, s.shadow,
        s.explode);
  for (const ScreenLine& l : s.lines) {
    // Two lines on one row with opposite conditions give one text or the other; mouseon counts as
    // set when it is not 0.
    if (l.when == ScreenLine::kWithMouse && !tk.mouseon) continue;
    if (l.when == ScreenLine::kWithoutMouse && tk.mouseon) continue;
    switch (l.how) {
      case ScreenLine::kAt: WPRINT(tk, l.row, l.col, l.text); break;
      case ScreenLine::kCentre: WCENTER(tk, l.row, l.text); break;
      case ScreenLine::kTitle: WTITLE(tk, l.row, l.text); break;
    }
  }
}

}  // namespace toolkit
