/*
 * Runs an edit loop over one text field: each key either ends the line, goes to field_key, or, for
 * Tab, asks core::complete_path for a longer text. Three flags carry the state from key to key:
 * whether the offered path is untouched, whether the last Tab added nothing, and whether the list
 * window is open.
 */
#include "toolkit/path_line.h"

#include <algorithm>

#include "core/typed_path.h"
#include "toolkit/context.h"
#include "toolkit/field_engine.h"
#include "toolkit/key_codes.h"
#include "toolkit/key_input.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"

namespace toolkit {

namespace {

constexpr char kTab = 9;
constexpr int kListRows = 8;
constexpr int kListWidth = 76;
// A name printed at column 2 ends by column 37, clear of the second one at 39.
constexpr std::size_t kNameWidth = 36;

std::string cut(const std::string& name) {
  return name.size() <= kNameWidth ? name : name.substr(0, kNameWidth - 3) + "...";
}

// The names a second Tab found, two to a row, in a window under the line until the next key.
void open_choices(Context& tk, int row, const std::vector<std::string>& names) {
  // When names are left over, the last cell goes to the count: 20 names show 15 and "and 5 more",
  // in 8 rows.
  const std::size_t shown_max = static_cast<std::size_t>(kListRows) * 2;
  const bool more = names.size() > shown_max;
  const std::size_t shown = more ? shown_max - 1 : names.size();
  const int rows = static_cast<int>((shown + (more ? 1 : 0) + 1) / 2);
  // Below the line if it fits, else ending just above it: 8 rows for a line on row 20 open at 10
  // and end on 19.
  const int top = row + rows + 3 <= 25 ? row + 1 : std::max(1, row - rows - 2);
  WOPEN(tk, top, 3, rows + 2, kListWidth, ATTR(tk.fcolor[1], tk.bcolor[4]), 1, 0, 0);
  for (std::size_t i = 0; i < shown; ++i)
    WPRINT(tk, static_cast<int>(i / 2) + 1, i % 2 == 0 ? 2 : 39, cut(names[i]));
  if (more) WPRINT(tk, rows, 39, "and " + std::to_string(names.size() - shown) + " more");
}

}  // namespace

std::optional<std::string> PATHLINE(Context& tk, int row, int col, int width, const std::string& initial,
                                    const std::string& start, const std::string& home) {
  const Field f = text_field(row, col, width);
  std::string text = initial.substr(0, static_cast<std::size_t>(std::max(width, 0)));
  FieldRun run;
  run.p = static_cast<int>(text.size()) + 1;
  show_field(tk, f, text);
  bool tabbed = false;  // the key before was a Tab that added nothing
  bool listed = false;
  bool offered = !text.empty();  // the line still holds the path offered, untouched
  for (;;) {
    // At the end of a full line run.p is width + 1; the cursor then stays on the last cell.
    LOCATE(tk, row, col + std::min(run.p, width) - 1);
    cursor_on(tk);
    std::string k, e;
    GETKEY(tk, k, e);
    const char kc = k.empty() ? 0 : k[0], ec = e.empty() ? 0 : e[0];
    if (kc == 0 && ec == 0) continue;
    // Closed before the key is acted on, so neither Esc nor Enter can leave the window open.
    if (listed) {
      WCLOSE(tk);
      listed = false;
    }
    if (kc == keys::kEsc) {
      show_field(tk, f, "");
      return std::nullopt;
    }
    if (kc == keys::kEnter) return text;
    if (kc != kTab) {
      // A character typed first starts a new path; an editing key works on the one offered.
      if (offered && static_cast<unsigned char>(kc) >= ' ') {
        text.clear();
        run = FieldRun{};
        show_field(tk, f, text);
      }
      offered = false;
      tabbed = false;
      field_key(tk, f, text, run, kc, ec);
      continue;
    }
    offered = false;
    const core::Completion c = core::complete_path(text, start, home);
    if (c.choices.empty()) {
      BEEP(tk);
    } else if (c.text != text && static_cast<int>(c.text.size()) <= width) {
      text = c.text;
      run.p = static_cast<int>(text.size()) + 1;
      show_field(tk, f, text);
      tabbed = false;
      continue;
    } else if (tabbed && c.choices.size() > 1) {
      open_choices(tk, row, c.choices);
      listed = true;
    } else if (c.choices.size() > 1) {
      BEEP(tk);
    }
    // Stays set after listing, so another Tab lists again.
    tabbed = true;
  }
}

}  // namespace toolkit
