#include "zelmaro/weight_entry.h"

#include "core/number_text.h"
#include "core/text_services.h"
#include "datafiles/settings_files.h"
#include "toolkit/key_codes.h"
#include "toolkit/key_input.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"
#include "zelmaro/attribute_entry.h"

namespace zelmaro {

using toolkit::ATTR;
namespace keys = toolkit::keys;

namespace {

// A stepped weight in kilograms as the field shows a typed one: one decimal, inside the field.
std::string kilogram_text(double kilograms) {
  std::string t = plain_number(kilograms);
  core::ROUND1(t);
  if (t.find('.') == std::string::npos) t += ".0";
  if (t[0] == '.') t = "0" + t;
  return t;
}

}  // namespace

void ENTERWEIGHT(Main& m, const std::string& datetext, std::string& initwt) {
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
    text = core::CLEANSTR(text, 8);
    print_at(tk, row, col, text);
  }
  const std::string on_entry = text;
  FieldEdit f{tk, row, col, width, text, '.', '9', false, false, nullptr};
  f.redraw = [&] {
    std::string shown = text;
    if (static_cast<int>(shown.size()) < width) shown.append(width - shown.size(), ' ');
    print_at(tk, row, col, shown);
  };

  bool accepted = false;
  for (;;) {
    f.place_cursor();
    std::string k, e;
    do toolkit::GETKEY(tk, k, e);
    while (k[0] == 0 && e[0] == 0);
    const char kc = k[0], ec = e[0];
    const bool up = kc == '+' || (kc == 0 && ec == keys::kUp);
    const bool down = kc == '-' || (kc == 0 && ec == keys::kDown);
    if (up || down) {
      const double v = core::val(text);
      double next = up ? v + step : v - step;
      if (next < 0) next = v;  // stepping never goes below nothing
      text = kg ? kilogram_text(next) : plain_number(next);
      print_at(tk, row, col, std::string(width, ' '));
      print_at(tk, row, col, text);
      continue;
    }
    if (kc == keys::kEnter) {
      accepted = true;
      break;
    }
    if (kc == keys::kEsc) {
      print_at(tk, row, col, std::string(text.size(), ' '));
      break;
    }
    f.edit(kc, ec);
  }

  if (!accepted) {
    text = on_entry;
    print_at(tk, row, col, text);
    if (!kg) initwt = on_entry;
  } else if (!kg) {
    initwt = text;
  } else {
    initwt = plain_number(core::val(text) * 2.2);
    core::ROUND1(initwt);
  }
  toolkit::hide_cursor_home(tk);
  toolkit::PAUSE(tk, 0.25);
  toolkit::WCLOSE(tk);
  toolkit::WCLOSE(tk);
}

}  // namespace zelmaro
