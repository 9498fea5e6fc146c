/*
 * Runs the utilities' screens for mouse speed, weight units and printer, and saves what the user
 * picks. Each screen opens a window, takes keys or a menu choice, writes the setting while the
 * window is still open and closes it last. When a save is given up, the mouse and printer screens
 * put back the value they kept at the start, so memory agrees with the file. The mouse pause is
 * held in seconds but counted in steps of 0.005, which the percentage and the arrow keys share.
 */
#include "zelplot/settings_screens.h"

#include <cmath>

#include "datafiles/settings_files.h"
#include "toolkit/context.h"
#include "toolkit/key_codes.h"
#include "toolkit/key_input.h"
#include "toolkit/menu_items.h"
#include "toolkit/refused_save.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"
#include "zelplot/utility_chooser.h"
#include "zelplot/screens.h"

namespace zelplot {

using toolkit::ATTR;
using toolkit::Context;

namespace {

// A single-precision pause is this close to its whole number of 0.005-second steps.
constexpr double kStepTolerance = 1e-4;

// The pause in steps of 0.005 seconds, and whether it is a whole number of them.
double steps_of(float mousedelay, bool& whole) {
  // One second is 200 steps of 0.005. A float such as 0.495 may come out a hair off 99, so a
  // near-whole count is snapped to its whole number and anything else is returned as it is.
  const double steps = static_cast<double>(mousedelay) * 200.0;
  const double nearest = std::round(steps);
  whole = std::fabs(steps - nearest) < kStepTolerance;
  return whole ? nearest : steps;
}

// One printer in four texts: its menu line, the message confirming it, the text for the status
// field and the name kept in us.printer.
struct PrinterChoice {
  const char* item;
  const char* message;
  const char* status;
  const char* printer;
};

// The order is that of the menu, because printer_screen finds the entry from the number of the
// chosen line.
constexpr PrinterChoice kPrinters[] = {
    {"P  PostScript Printer   ", "PostScript Printer Selected", "PS      ", "PS"},
    {"D  Dot matrix (Epson FX)", "Epson FX Printer Selected", "DOT     ", "DOT"},
    {"H  HP LaserJet Printer  ", "HP LaserJet Printer Selected", "HP     ", "HP"},
    {"N  None                 ", "No Printer Selected", "NONE    ", "NONE"},
};

}  // namespace

int mouse_speed_percent(float mousedelay) {
  bool whole = false;
  const double steps = steps_of(mousedelay, whole);
  if (whole) return 100 - static_cast<int>(steps);
  // A pause between steps is rounded down: 0.0125 seconds is 2.5 steps, and 97.5 shows as 97.
  return static_cast<int>(std::floor(100.0 - steps));
}

// Faster means a shorter pause. From 0.01 (2 steps) it goes to 0.005 and then to 0, where it
// stays. Slower stops at 100 steps, 0.5 seconds, which shows as 0 percent.
float mouse_pause_step(float mousedelay, bool faster) {
  bool whole = false;
  const double steps = steps_of(mousedelay, whole);
  // Compared in steps, so 0.495 reached by arrows still counts as 0.495 and not just above it.
  if (faster) {
    if (steps < 0.8 - kStepTolerance) return mousedelay;  // below 0.004 seconds
    const double next = steps - 1.0;
    // Less than one whole step left becomes exactly 0, so 1.5 steps goes to 0 and not to 0.5, and
    // the pause cannot turn negative.
    if (next < 1.0 - kStepTolerance) return 0.0f;
    return static_cast<float>(next / 200.0);
  }
  if (steps > 99.0 + kStepTolerance) return mousedelay;  // above 0.495 seconds
  return static_cast<float>((steps + 1.0) / 200.0);
}

std::string using_digits(int value, int columns) {
  std::string digits = std::to_string(value);
  // A number too wide for its field is printed whole behind a percent sign, as BASIC's PRINT USING
  // does: 1000 in 3 columns gives "%1000", while 7 gives two blanks and the 7.
  if (static_cast<int>(digits.size()) > columns) return "%" + digits;
  return std::string(static_cast<std::size_t>(columns) - digits.size(), ' ') + digits;
}

void mouse_speed_screen(UtilityState& us) {
  namespace keys = toolkit::keys;
  Context& tk = us.tk;
  // Starts from the pause in the file, not the one in memory; that value is also what a save given
  // up returns to.
  tk.mousedelay = datafiles::read_mouse_pause_first_line();
  const float before = tk.mousedelay;
  const int attr = toolkit::role_attr(tk, screens::kMouseSpeed.colour);
  toolkit::open_screen(tk, screens::kMouseSpeed);
  for (;;) {
    toolkit::QPRINT(tk, 18, 49, using_digits(mouse_speed_percent(tk.mousedelay), 3), attr);
    toolkit::WCENTER(tk, 3, std::string(1, '\x18') + "  Move mouse foreward for faster mouse.");
    toolkit::WCENTER(tk, 4, std::string(1, '\x19') + "  Move mouse backward for slower mouse.");
    toolkit::WTITLE(tk, 5, "[ Press any key to exit ]");
    std::string keychar, extchar;
    char k = 0, x = 0;
    // Other extended keys are swallowed here without a redraw. Only an arrow or an ordinary key
    // gets out of this loop, and the ordinary key ends the screen.
    do {
      toolkit::GETKEY(tk, keychar, extchar);
      k = keychar.empty() ? 0 : keychar[0];
      x = extchar.empty() ? 0 : extchar[0];
    } while (k == 0 && x != keys::kUp && x != keys::kDown);
    if (k != 0) break;
    tk.mousedelay = mouse_pause_step(tk.mousedelay, x == keys::kUp);
  }
  // Saved while the speed still shows, so a refused save keeps it there; left unsaved, the old one.
  if (!toolkit::save_keeping_edit(tk, [&] { datafiles::write_mouse_pause(tk.mousedelay); })) tk.mousedelay = before;
  toolkit::WCLOSE(tk);
}

void weight_units_screen(UtilityState& us) {
  Context& tk = us.tk;
  toolkit::hide_cursor_home(tk);
  toolkit::open_screen(tk, screens::kWeightUnits);
  const toolkit::MenuItems items{"L  weight in Lbs      ", "K  weight in Kilos    ", "X  eXit (or press ESC)"};
  switch (UTILPICK(tk, items, "jflag")) {
    // The result can be ignored, as this screen has changed nothing in memory that would need
    // putting back.
    case 1: toolkit::save_keeping_edit(tk, datafiles::choose_pounds); break;
    case 2: toolkit::save_keeping_edit(tk, [&] { datafiles::choose_kilograms(us.ps.username); }); break;
    default: break;
  }
  toolkit::WCLOSE(tk);
}

void printer_screen(UtilityState& us) {
  Context& tk = us.tk;
  toolkit::hide_cursor_home(tk);
  const std::string before = us.printer;
  us.printer.clear();
  const int field_attr = tk.bw == 0 ? ATTR(tk.fcolor[8], tk.bcolor[2]) : ATTR(tk.fcolor[1], tk.bcolor[1]);
  toolkit::open_screen(tk, screens::kSelectPrinter);
  toolkit::MenuItems items;
  for (const PrinterChoice& p : kPrinters) items.add(p.item);
  items.add("X  eXit (or press ESC)  ");
  items.itemdefault = 1;
  const int choice = UTILPICK(tk, items, "hflag");
  // The exit line is number 5 and falls outside this test. Another entry in kPrinters would need
  // the 4 raised as well.
  if (choice >= 1 && choice <= 4) {
    const PrinterChoice& p = kPrinters[choice - 1];
    toolkit::open_screen(tk, screens::kPrinterChosen);
    toolkit::WCENTER(tk, 2, p.message);
    status_field(tk, 37, 8, p.status, field_attr);
    toolkit::hide_cursor_home(tk);
    us.printer = p.printer;
    toolkit::wait_any_key(tk);
    // Closes only the confirmation; the menu window stays open under the save and is closed at the
    // end.
    toolkit::WCLOSE(tk);
  }
  // Left unsaved, the printer the file still names.
  if (!write_user_settings(us)) {
    us.printer = before;
    // The status field may already show the new printer, so it has to be redrawn along with the
    // value.
    status_field(tk, 37, 8, before, status_attr(tk));
  }
  toolkit::WCLOSE(tk);
}

}  // namespace zelplot
