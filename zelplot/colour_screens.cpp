/*
 * Runs two menus, one for the background scheme and one for the display type, and applies the
 * choice to the shared UtilityState. Both take the same path: set the new value, try to save it,
 * put the old one back if the save is refused, close the windows, repaint and ask for a restart.
 * The order matters, because paint_screen reads the backdrop from us.ps and so must follow the
 * undo.
 */
#include "zelplot/colour_screens.h"

#include "datafiles/background_schemes.h"
#include "datafiles/settings_files.h"
#include "toolkit/context.h"
#include "toolkit/menu_items.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"
#include "zelplot/utility_chooser.h"
#include "zelplot/screens.h"

namespace zelplot {

using toolkit::ATTR;
using toolkit::Context;

namespace {

constexpr const char* kMonoItems[] = {
    "A  Black Background           ", "B  White Background           ", "C  White with Black Stripes   ",
    "D  Black with White Stripes   ", "E  Hi-White with Black Stripes", "F  Hi-White with White Stripes",
    "X  eXit (or press ESC)        ",
};

// An item's position, counted from 1, indexes kColourBackdrops, so the two must change together.
constexpr const char* kColourItems[] = {
    "A  Black Background        ", "B  Blue Background         ", "C  Green Background        ",
    "D  Cyan Background         ", "E  Red Background          ", "F  Magenta Background      ",
    "G  Brown Background        ", "H  White Background        ", "I  Yellow with Blue Stripes",
    "J  Blue with Black Stripes ", "K  Red with White Stripes  ", "L  Cyan with Red Stripes   ",
    "X  eXit (or press ESC)     ",
};

constexpr const char* kDisplayItems[] = {
    "A  Monochrome         ", "B  CGA Color          ", "C  CGA Monochrome     ", "D  EGA Color          ",
    "E  EGA Monochrome     ", "F  VGA Color          ", "G  VGA Monochrome     ", "X  eXit (or press ESC)",
};

// Kept in the order of kDisplayItems, since choice 4 stores entry 3, EGA Color. The exact text
// matters too: it goes into the settings and is compared with them to place the bar.
constexpr const char* kDisplayNames[] = {"Monochrome",     "CGA Color", "CGA Monochrome", "EGA Color",
                                         "EGA Monochrome", "VGA Color", "VGA Monochrome"};

// Relies on WCLOSE lowering the level; otherwise the loop would not end.
void close_every_window(Context& tk) {
  while (tk.win.level > 0) toolkit::WCLOSE(tk);
}

// The same number means another scheme in each family: backdrop 2 is green in colour and white in
// monochrome.
void paint_screen(UtilityState& us, bool monochrome) {
  const datafiles::SchemeFill f = datafiles::backdrop_fill(us.ps.backdrop, monochrome, us.stripes);
  toolkit::QFILL(us.tk, 1, 1, 25, 80, f.ch, ATTR(f.fg, f.bg));
}

// N comes from the array, so a new item needs no count here, but the callers' upper limits must
// grow with it.
template <std::size_t N>
int pick(Context& tk, const char* const (&lines)[N], int itemdefault, const char* menutag) {
  toolkit::MenuItems items;
  for (const char* line : lines) items.add(line);
  items.itemdefault = static_cast<int16_t>(itemdefault);
  return UTILPICK(tk, items, menutag);
}

}  // namespace

void colours_screen(UtilityState& us) {
  Context& tk = us.tk;
  toolkit::hide_cursor_home(tk);
  // Preset with the current values, which stay in use when the settings cannot be read.
  datafiles::Settings s{us.ps.backdrop, us.ps.display, us.printer};
  if (datafiles::read_settings_lines(us.ps.username, s, 2)) {
    us.ps.backdrop = s.backdrop;
    us.ps.display = s.display;
  }
  const bool monochrome = datafiles::is_monochrome_display(us.ps.display);
  tk.bw = monochrome ? 1 : 0;
  int choice = 0;
  if (monochrome) {
    // Nine rows from row 3: the top frame, seven items on rows 4 to 10 and the bottom frame on row
    // 11.
    toolkit::WOPEN(tk, 3, 19, 9, 40, ATTR(15, 0), 2, 2, 0);
    toolkit::WTITLE(tk, 2, "[ BACKGROUND SELECTION ]");
    choice = pick(tk, kMonoItems, 1, "fflag");
    if (choice >= 1 && choice <= 6) {
      // Saved while the choice still shows, so a refused save keeps it there; left unsaved, the old one.
      const int16_t before = us.ps.backdrop;
      us.ps.backdrop = static_cast<int16_t>(choice);
      if (!write_user_settings(us)) us.ps.backdrop = before;
      close_every_window(tk);
      paint_screen(us, true);
      // Set after a refused save as well, so the menu is rebuilt either way.
      us.restart = true;
      return;
    }
  } else {
    toolkit::open_screen(tk, screens::kBackgroundColour);
    choice = pick(tk, kColourItems, 1, "eflag");
    if (choice >= 1 && choice <= 12) {
      toolkit::load_color_set(tk);
      const int16_t before = us.ps.backdrop;
      us.ps.backdrop = static_cast<int16_t>(kColourBackdrops[choice]);
      if (!write_user_settings(us)) us.ps.backdrop = before;
      close_every_window(tk);
      paint_screen(us, false);
      us.restart = true;
      return;
    }
  }
  // Either branch opened one window, so one close undoes it.
  toolkit::WCLOSE(tk);
}

void display_type_screen(UtilityState& us) {
  Context& tk = us.tk;
  toolkit::hide_cursor_home(tk);
  status_field(tk, 67, 14, us.ps.display, status_attr(tk));
  toolkit::hide_cursor_home(tk);
  toolkit::open_screen(tk, screens::kGraphicMode);
  // An empty or unknown type matches no name and leaves the bar on the first item.
  int preselected = 1;
  for (int i = 0; i < 7; ++i)
    if (us.ps.display == kDisplayNames[i]) preselected = i + 1;
  const int choice = pick(tk, kDisplayItems, preselected, "gflag");
  if (choice >= 1 && choice <= 7) {
    const std::string before = us.ps.display;
    us.ps.display = kDisplayNames[choice - 1];
    toolkit::load_display_set(tk, datafiles::is_monochrome_display(us.ps.display));
    if (!write_user_settings(us)) {
      us.ps.display = before;
      toolkit::load_display_set(tk, datafiles::is_monochrome_display(before));
    }
    // Worked out after a possible undo, so the repaint matches the type that stands.
    const bool monochrome = datafiles::is_monochrome_display(us.ps.display);
    close_every_window(tk);
    paint_screen(us, monochrome);
    us.restart = true;
    return;
  }
  toolkit::WCLOSE(tk);
}

}  // namespace zelplot
