/*
 * Runs the utilities as a cycle of rounds over one UtilityState. Each round of run_utilities reads
 * the user name, then that user's settings, and opens the menu, which passes each pick to its
 * screen. Three fields of the shared state steer the cycle: restart opens a new menu at once,
 * tomain ends the run, and lastutil decides where the bar first stands. Row 1 holds the status
 * line while the menu is up, and PAINTROW covers it when the menu closes.
 */
#include "zelplot/utility_menu.h"

#include "datafiles/handoff_files.h"
#include "datafiles/settings_files.h"
#include "toolkit/context.h"
#include "toolkit/file_services.h"
#include "toolkit/key_input.h"
#include "toolkit/menu_items.h"
#include "toolkit/refused_save.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"
#include "zelplot/colour_screens.h"
#include "zelplot/settings_screens.h"
#include "zelplot/user_file_lists.h"
#include "zelplot/user_name_screen.h"
#include "zelplot/utility_chooser.h"
#include "zelplot/ascii_export.h"
#include "zelplot/backup_drive.h"
#include "zelplot/screens.h"

namespace zelplot {

using toolkit::ATTR;
using toolkit::Context;

int status_attr(const Context& tk) { return ATTR(tk.fcolor[8], tk.bcolor[2]); }

void status_field(Context& tk, int col, int blanks, const std::string& text, int attr) {
  // Blanking first keeps the tail of a longer old value from showing behind a shorter new one.
  toolkit::QPRINT(tk, 1, col, std::string(static_cast<std::size_t>(blanks), ' '), attr);
  toolkit::QPRINT(tk, 1, col, text, attr);
}

bool write_user_settings(UtilityState& us) {
  return toolkit::save_keeping_edit(
      us.tk, [&] { datafiles::write_settings(us.ps.username, {us.ps.backdrop, us.ps.display, us.printer}); });
}

// A scheme outside the tables, such as 8 in colour or 9 in monochrome, keeps 0 on 0 and gives a
// black row.
void PAINTROW(UtilityState& us, int row) {
  const int b = us.ps.backdrop;
  int fg = 0, bg = 0;
  if (us.tk.bw != 0) {
    constexpr int kMono[7][2] = {{0, 0}, {0, 0}, {7, 7}, {7, 0}, {0, 7}, {15, 0}, {15, 7}};
    if (b >= 1 && b <= 6) fg = kMono[b][0], bg = kMono[b][1];
  } else if (b >= 0 && b <= 7) {
    fg = bg = b;
  } else {
    // Schemes 9 to 12 use entries 0 to 3: 11 takes {4, 7}, red on light grey.
    constexpr int kStripes[4][2] = {{14, 1}, {1, 0}, {4, 7}, {3, 4}};
    if (b >= 9 && b <= 12) fg = kStripes[b - 9][0], bg = kStripes[b - 9][1];
  }
  toolkit::QFILL(us.tk, row, 1, 1, 80, 178, ATTR(fg, bg));
}

namespace {

constexpr const char* kMenuItems[] = {
    "M  Modify user name     ", "C  Change default colors", "S  Select graphic mode  ",
    "B  Back-up data files   ", "P  Printer selection    ", "H  cHange mouse speed   ",
    "W  Weight in lb or kg   ", "E  Export ASCII File    ", "X  eXit (or press ESC)  ",
};

// Leaves its window open; the caller must close it with WCLOSE.
void wait_window(Context& tk) {
  toolkit::open_screen(tk, screens::kCheckingFiles);
  toolkit::hide_cursor_home(tk);
  toolkit::show_now(tk);
}

void status_line(UtilityState& us) {
  Context& tk = us.tk;
  const int attr = status_attr(tk);
  status_field(tk, 1, 8, us.ps.username, attr);
  status_field(tk, 67, 14, us.ps.display, attr);
  status_field(tk, 37, 8, us.printer, attr);
  toolkit::hide_cursor_home(tk);
}

// Reads the new user and that user's settings, as each round of the cycle begins.
void take_user_and_settings(UtilityState& us) {
  Context& tk = us.tk;
  // The name has to come first, since it decides whose settings are read below.
  if (datafiles::read_new_user_items(us.ps.username) == datafiles::NameRead::kNameRefused)
    entry_message(tk, "Invalid name in nuname.dat");
  // The fields are read into a copy, so a failed read leaves the values held now in place.
  datafiles::Settings s{us.ps.backdrop, us.ps.display, us.printer};
  if (datafiles::read_settings_fields(us.ps.username, s)) {
    us.ps.backdrop = s.backdrop;
    us.ps.display = s.display;
    us.printer = s.printer;
  }
}

}  // namespace

void utilities_menu(UtilityState& us) {
  Context& tk = us.tk;
  toolkit::hide_cursor_home(tk);
  int itemsel = 0;
  toolkit::open_screen(tk, screens::kUtilities);
  status_line(us);

  toolkit::MenuItems items;
  for (int i = 1; i <= 9; ++i) items.add(kMenuItems[i - 1]);
  bool end_menu = false;
  while (!end_menu) {
    // The default counts only while itemsel is 0, at the start of a round. Later passes keep the
    // bar on the last choice through itemsel, which is how H holds its place without setting
    // lastutil.
    items.itemdefault = static_cast<int16_t>(us.lastutil > 0 ? us.lastutil : 1);
    const int choice = UTILPICK(tk, items, "aflag", itemsel);
    itemsel = choice;
    switch (choice) {
      case 1:
        us.lastutil = 1;
        wait_window(tk);
        toolkit::hide_cursor_home(tk);
        build_file_lists(us.ps.username);
        // Keys typed while the lists were built must not reach the name screen.
        toolkit::drop_typed_keys(tk);
        toolkit::WCLOSE(tk);
        modify_user_name_screen(us);
        datafiles::write_new_user(us.ps.username);
        end_menu = true;
        break;
      case 2:
        us.lastutil = 2;
        colours_screen(us);
        // After a restart the next round reads the settings file over the values held here, so
        // this write is only for a return to the same menu.
        if (!us.restart) write_user_settings(us);
        break;
      case 3:
        us.lastutil = 3;
        display_type_screen(us);
        if (!us.restart) write_user_settings(us);
        break;
      case 4:
        toolkit::hide_cursor_home(tk);
        build_file_lists(us.ps.username);
        us.lastutil = 4;
        backup_screen(tk, us.ps.username);
        break;
      case 5:
        us.lastutil = 5;
        printer_screen(us);
        break;
      case 6:
        mouse_speed_screen(us);
        break;
      case 7:
        us.lastutil = 7;
        weight_units_screen(us);
        break;
      case 8:
        us.lastutil = 8;
        ascii_export(tk, us.ps.username);
        break;
      default:  // X or Esc
        us.tomain = 1;
        end_menu = true;
        break;
    }
    // The picked background or display type has closed every window: the cycle opens a new menu.
    if (us.restart) return;
  }
  // A restart returns before this point and keeps lastutil, so the next menu opens on that choice;
  // after M it opens on the first line.
  us.lastutil = 0;
  toolkit::WCLOSE(tk);
  PAINTROW(us, 1);
}

void run_utilities(PlotState& ps) {
  UtilityState us(ps);
  Context& tk = ps.tk;
  for (;;) {
    us.restart = false;
    take_user_and_settings(us);
    toolkit::SHOWMEMORY(tk);
    utilities_menu(us);
    // Tested first, because a restart goes round again whether or not nuname.dat exists.
    if (us.restart) continue;
    if (us.tomain != 0) return;
    if (!core::file_found(datafiles::kNewUserFile)) return;
  }
}

}  // namespace zelplot
