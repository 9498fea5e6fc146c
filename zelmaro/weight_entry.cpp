#include "zelmaro/weight_entry.h"

#include "datafiles/settings_files.h"
#include "toolkit/field_engine.h"
#include "toolkit/key_input.h"
#include "toolkit/number_text.h"
#include "toolkit/screen_text.h"
#include "toolkit/text_services.h"
#include "toolkit/window_stack.h"
#include "zelmaro/attribute_entry.h"

namespace zelmaro {

using toolkit::ATTR;

namespace {

// A stepped weight in kilograms as the field shows a typed one: one decimal, inside the field.
std::string kilogram_text(double kilograms) {
  std::string t = plain_number(kilograms);
  toolkit::ROUND1(t);
  if (t.find('.') == std::string::npos) t += ".0";
  if (t[0] == '.') t = "0" + t;
  return t;
}

}  // namespace

void ENTERWEIGHT(Main& m, const std::string& datetext, std::string& initwt) {
  toolkit::Context& tk = m.tk;
  m.kgflag = datafiles::read_kgflag(tk);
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
    text = toolkit::number_text(toolkit::val(initwt) / 2.2);
    toolkit::ROUND1(text);
  }

  toolkit::WOPEN(tk, 10, 21, 7, 40, ATTR(tk.fcolor[5], tk.bcolor[2]), 4, 1, 1);
  toolkit::WTITLE(tk, 2, "[ Enter your weight " + m.username + "? ]");
  toolkit::WCENTER(tk, 2, kg ? "Weight = _____________kg " : "Weight = _______________ ");
  toolkit::WCENTER(tk, 4, "Date = " + datetext);
  toolkit::WCENTER(tk, 5, "[ Press <ENTER> or <ESC> to return ]");
  toolkit::WOPEN(tk, 15, 17, 6, 50, ATTR(tk.fcolor[1], tk.bcolor[3]), 4, 1, 1);
  if (tk.mouseon) {
    toolkit::WCENTER(tk, 2, "    PUSH mouse  forward to increase Weight");
    toolkit::WCENTER(tk, 3, "    PULL mouse backward to decrease Weight");
    toolkit::WCENTER(tk, 5, "[ Left button to accept, Right to cancel ]");
  } else if (kg) {
    toolkit::WCENTER(tk, 2, "    +   to increase Weight by + 0.5 kg.");
    toolkit::WCENTER(tk, 3, "    -   to decrease Weight by - 0.5 kg.");
    toolkit::WCENTER(tk, 5, "[ Press <ENTER> to accept or <ESC> to cancel ]");
  } else {
    toolkit::WCENTER(tk, 2, "    +   to increase Weight by + 1 lb.");
    toolkit::WCENTER(tk, 3, "    -   to decrease Weight by - 1 lb.");
    toolkit::WCENTER(tk, 5, "[ Press <ENTER> to accept or <ESC> to cancel ]");
  }
  toolkit::WCENTER(tk, 4, "    or enter weight with keyboard.   ");

  toolkit::COLOR(tk, tk.fcolor[8], tk.bcolor[2]);
  if (!text.empty()) {
    text = toolkit::CLEANSTR(text, 8);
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
    const double v = toolkit::val(t);
    double next = v + direction * step;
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
    initwt = plain_number(toolkit::val(text) * 2.2);
    toolkit::ROUND1(initwt);
  }
  toolkit::hide_cursor_home(tk);
  toolkit::PAUSE(tk, 0.25);
  toolkit::WCLOSE(tk);
  toolkit::WCLOSE(tk);
}

}  // namespace zelmaro
