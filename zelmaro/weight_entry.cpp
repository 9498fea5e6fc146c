/*
 * Lets the user type or step a weight in pounds or kilograms and hands it back in pounds.
 * ENTERWEIGHT converts the caller's value for display, opens the weight window and then its help,
 * runs the field, and converts an accepted value back. Both windows must be closed again before it
 * returns.
 */
#include "zelmaro/weight_entry.h"

#include "core/number_text.h"
#include "core/text_services.h"
#include "datafiles/settings_files.h"
#include "toolkit/context.h"
#include "toolkit/field_engine.h"
#include "toolkit/key_input.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"
#include "zelmaro/attribute_entry.h"
#include "zelmaro/screens.h"

namespace zelmaro {

using toolkit::ATTR;

namespace {

// A stepped weight in kilograms as the field shows a typed one: one decimal, inside the field.
std::string kilogram_text(double kilograms) {
  std::string t = plain_number(kilograms);
  core::ROUND1(t);
  // Puts back what the rounded text may lack: "68" becomes "68.0" and ".5" becomes "0.5".
  if (t.find('.') == std::string::npos) t += ".0";
  if (t[0] == '.') t = "0" + t;
  return t;
}

}  // namespace

// `initwt` is in pounds on entry and return. After a cancel in kilograms it is untouched, so an
// empty one stays empty although 68.0 was shown; in pounds it keeps the text shown at the start,
// such as the default 150.
bool ENTERWEIGHT(Main& m, const std::string& datetext, std::string& initwt) {
  toolkit::Context& tk = m.tk;
  m.kgflag = datafiles::read_kgflag();
  const bool kg = m.kgflag == 1;
  const int row = 12;
  const int col = kg ? 45 : 46;
  const int width = kg ? 5 : 3;
  const double step = kg ? 0.5 : 1.0;

  std::string text;
  if (!kg) {
    if (initwt.empty()) initwt = "150";
    text = initwt;
  } else if (initwt.empty()) {
    text = "68.0";
  } else {
    text = core::number_text(core::val(initwt) / 2.2);
    core::ROUND1(text);
  }

  toolkit::open_screen(tk, screens::kWeight);
  toolkit::WTITLE(tk, 2, "[ Enter your weight " + m.username + "? ]");
  toolkit::WCENTER(tk, 2, kg ? "Weight = _____________kg " : "Weight = _______________ ");
  toolkit::WCENTER(tk, 4, "Date = " + datetext);
  toolkit::open_screen(tk, kg ? screens::kWeightHelpKilograms : screens::kWeightHelpPounds);

  toolkit::COLOR(tk, tk.fcolor[8], tk.bcolor[2]);
  if (!text.empty()) {
    text = core::CLEANSTR(text, 8);
    print_at(tk, row, col, text);
  }
  const std::string on_entry = text;
  toolkit::Field f = toolkit::number_field(row, col, width);
  f.lowest = '.';
  f.pad_gap = true;
  f.clip = false;  // a step past the field's width shows whole
  f.steps = toolkit::FieldSteps::kArrowsAndSigns;
  f.step_over_blanks = true;
  f.step = [kg, step](std::string& t, int direction) {
    const double v = core::val(t);
    double next = v + direction * step;
    // A step below zero is dropped, not cut to zero: 0.3 kg less 0.5 stays 0.3.
    if (next < 0) next = v;  // stepping never goes below nothing
    t = kg ? kilogram_text(next) : plain_number(next);
  };
  const bool accepted = toolkit::run_field(tk, f, text) == toolkit::FieldEnd::kEnter;

  if (!accepted) {
    text = on_entry;
    print_at(tk, row, col, text);
    if (!kg) initwt = on_entry;
  } else if (!kg) {
    initwt = text;
  } else {
    // An accepted 68.0 kg returns as 68.0 x 2.2 = 149.6 lb.
    initwt = plain_number(core::val(text) * 2.2);
    core::ROUND1(initwt);
  }
  toolkit::hide_cursor_home(tk);
  toolkit::PAUSE(tk, 0.25);
  toolkit::WCLOSE(tk);
  toolkit::WCLOSE(tk);
  return accepted;
}

}  // namespace zelmaro
