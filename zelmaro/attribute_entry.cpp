#include "zelmaro/attribute_entry.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "core/date_library.h"
#include "core/number_text.h"
#include "core/text_services.h"
#include "datafiles/settings_files.h"
#include "platform/signals.h"
#include "toolkit/key_codes.h"
#include "toolkit/key_input.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"

namespace zelmaro {

using toolkit::ATTR;

namespace {

constexpr int kValueRow = 9;
constexpr int kValueCol = 25;
using toolkit::keys::kBackspace, toolkit::keys::kEnter, toolkit::keys::kEsc;
using toolkit::keys::kUp, toolkit::keys::kDown, toolkit::keys::kLeft, toolkit::keys::kRight;
using toolkit::keys::kHome, toolkit::keys::kEnd, toolkit::keys::kIns, toolkit::keys::kDel, toolkit::keys::kCtrlEnd;

void field_colour(toolkit::Context& tk) { toolkit::COLOR(tk, tk.fcolor[8], tk.bcolor[2]); }
void menu_colour(toolkit::Context& tk) { toolkit::COLOR(tk, tk.fcolor[6], tk.bcolor[3]); }

// Prompt on row 3 and the underscores on row 4 of the sub-screen window the menu opened.
void prompt(toolkit::Context& tk, const std::string& text, const std::string& underscores) {
  toolkit::WCENTER(tk, 3, text);
  toolkit::WPRINT(tk, 4, 3, underscores);
}

void read_key(toolkit::Context& tk, char& keychar, char& extchar) {
  std::string k, e;
  toolkit::GETKEY(tk, k, e);
  keychar = k.empty() ? 0 : k[0];
  extchar = e.empty() ? 0 : e[0];
}

// How every entry screen of the menu leaves: a short pause, its own windows closed, cursor home.
void leave_screen(toolkit::Context& tk, int windows) {
  toolkit::PAUSE(tk, 0.25);
  for (int i = 0; i < windows; ++i) toolkit::WCLOSE(tk);
  toolkit::hide_cursor_home(tk);
  menu_colour(tk);
}

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }


// The shared pattern of the three letter screens; `cycle` is the list in Up order.
void letter_chooser(toolkit::Context& tk, std::string& value, const std::string& cycle) {
  const std::string start = value;
  field_colour(tk);
  if (!value.empty()) print_at(tk, kValueRow, kValueCol, value);
  for (;;) {
    char kc, ec;
    try {
      read_key(tk, kc, ec);
    } catch (const platform::EndingSignal&) {
      value = start;  // as Esc leaves it, for the save on the way out
      throw;
    }
    const int n = static_cast<int>(cycle.size());
    if (ec == kUp || ec == kDown) {
      const size_t at = value.size() == 1 ? cycle.find(value[0]) : std::string::npos;
      if (value.empty()) {
        value = std::string(1, ec == kUp ? cycle.front() : cycle.back());
      } else if (at != std::string::npos) {
        const int next = (static_cast<int>(at) + (ec == kUp ? 1 : n - 1)) % n;
        value = std::string(1, cycle[next]);
      } else {
        continue;  // a value outside the list moves only by its letter
      }
      print_at(tk, kValueRow, kValueCol, value);
    } else if (kc != 0 && cycle.find(upper(kc)) != std::string::npos) {
      value = std::string(1, upper(kc));
      print_at(tk, kValueRow, kValueCol, value);
      return;
    } else if (kc == kEnter) {
      return;
    } else if (kc == kEsc) {
      value = start;
      return;
    }
  }
}

std::string feet_and_inches_text(const std::string& result) {
  const long long n = core::round_even(std::fmin(std::fmax(core::val(result), -1e15), 1e15));
  const long long feet = static_cast<long long>(std::floor(static_cast<double>(n) / 12.0));
  return core::number_text(feet) + " ft -" + core::number_text(n - 12 * feet) + " in";
}

}  // namespace

void print_at(toolkit::Context& tk, int row, int col, const std::string& text) {
  toolkit::LOCATE(tk, row, col);
  toolkit::PRINT(tk, text);
}

std::string plain_number(double value) { return core::CLEANSTR(core::number_text(value), 8); }

double round_half_up(double value) {
  const double n = std::floor(value);
  return value - n >= 0.5 ? n + 1 : n;
}

std::string centimetres_text(const std::string& inches) {
  // A height no screen could enter still converts, rather than overflow into the fatal error screen.
  const double cm = std::fmax(std::fmin(2.54 * core::val(inches), DBL_MAX), -DBL_MAX);
  std::string c = core::number_text(cm);
  core::ROUND1(c);
  return plain_number(round_half_up(core::val(c)));
}

void FieldEdit::place_cursor() {
  toolkit::LOCATE(tk, row, col + p - 1);
  toolkit::cursor_on(tk);
}

bool FieldEdit::edit(char keychar, char extchar) {
  const int len = static_cast<int>(text.size());
  auto edge = [&] {
    if (beeps) toolkit::BEEP(tk);
  };
  if (keychar == 0) {
    switch (extchar) {
      case kDel:
        if (p <= len) text.erase(p - 1, 1);
        redraw();
        return true;
      case kIns:
        insert = !insert;
        return true;
      case kHome:
        p = 1;
        return true;
      case kEnd:
        p = len;
        if (p < width) ++p;
        return true;
      case kLeft:
        if (p > 1) --p;
        else edge();
        return true;
      case kRight:
        if (p < width) {
          if (p > len + 1) text += ' ';
          ++p;
        } else {
          edge();
        }
        return true;
      case kCtrlEnd:
        text.clear();
        p = 1;
        redraw();
        return true;
      default:
        return false;
    }
  }
  if (keychar == kBackspace) {
    if (p > 1) {
      if (p - 2 < len) text.erase(p - 2, 1);
      --p;
      redraw();
    } else {
      edge();
    }
    return true;
  }
  if (keychar >= lowest && keychar <= highest) {
    if (insert) {
      if (len < width) {
        text.insert(static_cast<size_t>(std::min(p - 1, len)), 1, keychar);
        ++p;
        redraw();
      }
    } else if (p <= width) {
      // Blanks fill any gap, so the text holds the character where the screen shows it.
      if (p > len) text.append(p - 1 - len, ' ').push_back(keychar);
      else text[p - 1] = keychar;
      print_at(tk, row, col + p - 1, std::string(1, keychar));
      ++p;
      if (redraw_after_typing) redraw();
    }
    return true;
  }
  return false;
}

void digit_field(toolkit::Context& tk, int row, int col, int width, std::string& result, std::string& initialtext,
                 bool feet_and_inches, bool beeps, bool own_colour) {
  if (row == 0) row = tk.screen.cursor_row;
  if (col == 0) col = tk.screen.cursor_col;
  // result and initialtext may be the same text: every step below is safe for that.
  if (static_cast<int>(initialtext.size()) > width) initialtext.resize(width);
  result = initialtext;
  FieldEdit f{tk, row, col, width, result, '0', '9', beeps, feet_and_inches, nullptr};
  f.redraw = [&] {
    if (own_colour) field_colour(tk);
    std::string shown = result + std::string(width, ' ');
    print_at(tk, row, col, shown.substr(0, width));
    if (feet_and_inches && !result.empty()) {
      toolkit::COLOR(tk, tk.fcolor[1], tk.bcolor[5]);
      print_at(tk, 10, 38, std::string(16, ' '));
      print_at(tk, 10, 40, feet_and_inches_text(result));
      field_colour(tk);
    }
  };
  f.redraw();
  for (;;) {
    f.place_cursor();
    char kc = 0, ec = 0;
    while (kc == 0 && ec == 0) read_key(tk, kc, ec);
    if (kc == kEsc) {
      print_at(tk, row, col, std::string(std::min<size_t>(result.size(), width), ' '));
      result = initialtext;
      f.redraw();
      return;
    }
    if (kc == kEnter) return;
    if (kc == 0 && (ec == kUp || ec == kDown)) {
      result = plain_number(core::val(result) + (ec == kUp ? 1 : -1));
      f.redraw();
      continue;
    }
    f.edit(kc, ec);
  }
}

void ENTERFRAME(toolkit::Context& tk, std::string& framesize) {
  framesize = core::UCASE(framesize);
  if (framesize.empty()) framesize = "M";
  prompt(tk, "Select your frame size...", "________");
  toolkit::WOPEN(tk, 12, 20, 3, 40, ATTR(tk.fcolor[6], tk.bcolor[3]), 2, 1, 1);
  toolkit::WCENTER(tk, 1, " Select from S, M, or L");
  toolkit::WOPEN(tk, 15, 10, 8, 60, ATTR(tk.fcolor[1], tk.bcolor[8]), 2, 1, 1);
  toolkit::WCENTER(tk, 1, "DETERMINE YOUR FRAME SIZE");
  toolkit::WPRINT(tk, 2, 7, "You can determine your frame size by placing your ");
  toolkit::WPRINT(tk, 3, 2, "left thumb and middle finger around your right wrist.");
  toolkit::WPRINT(tk, 4, 16, "S = Thumb and finger overlap");
  toolkit::WPRINT(tk, 5, 16, "M = Thumb and finger just touch");
  toolkit::WPRINT(tk, 6, 16, "L = Thumb and finger don't touch");
  letter_chooser(tk, framesize, "SML");
  leave_screen(tk, 2);
}

void ENTERACTIVITY(toolkit::Context& tk, std::string& activity) {
  if (activity.empty()) activity = "C";
  menu_colour(tk);
  prompt(tk, "select your activity level...", "________");
  toolkit::WOPEN(tk, 12, 20, 3, 40, ATTR(tk.fcolor[6], tk.bcolor[3]), 2, 1, 1);
  toolkit::WCENTER(tk, 1, " Select from A, B, C, D, or E");
  toolkit::WOPEN(tk, 15, 10, 8, 60, ATTR(tk.fcolor[1], tk.bcolor[8]), 2, 1, 1);
  toolkit::WCENTER(tk, 1, "ACTIVITY LEVEL");
  toolkit::WPRINT(tk, 2, 2, "A = Very Sedentary - Limited activity - mostly sitting");
  toolkit::WPRINT(tk, 3, 2, "B = Sedentary - activity includes walking & slow running");
  toolkit::WPRINT(tk, 4, 2, "C = Moderately active - 10 to 20 minutes exercise/day");
  toolkit::WPRINT(tk, 5, 2, "D = Active - more than 20 minutes exercise/day");
  toolkit::WPRINT(tk, 6, 2, "E = Super Active - 1 1/2 hrs or more exercise/day");
  letter_chooser(tk, activity, "ABCDE");
  leave_screen(tk, 2);
}

void ENTERGENDER(toolkit::Context& tk, std::string& gender) {
  if (gender.empty()) gender = "M";
  prompt(tk, "enter M (for male) or F (for female)", "________");
  letter_chooser(tk, gender, "MF");
  leave_screen(tk, 0);
}

void HEIGHTFIELD(Main& m, int row, int col, int width, std::string& result, std::string& initialtext) {
  digit_field(m.tk, row, col, width, result, initialtext, m.kgflag == 0, true, true);
}

void ENTERHEIGHT(Main& m, std::string& heighttext, std::string& gender) {
  toolkit::Context& tk = m.tk;
  gender = core::CLEANSTR(gender, 8);
  m.kgflag = datafiles::read_kgflag();
  const char g = gender.size() == 1 ? upper(gender[0]) : (gender.empty() ? ' ' : '?');
  std::string result;
  if (m.kgflag == 0) {
    heighttext = plain_number(round_half_up(core::val(heighttext)));
    const std::string start = heighttext;
    prompt(tk, "your height to nearest inch...", "________");
    toolkit::WOPEN(tk, 12, 24, 3, 30, ATTR(tk.fcolor[6], tk.bcolor[3]), 2, 1, 1);
    toolkit::WCENTER(tk, 1, " CONVERSION CHART");
    toolkit::WOPEN(tk, 15, 24, 7, 30, ATTR(tk.fcolor[1], tk.bcolor[8]), 2, 1, 1);
    toolkit::WPRINT(tk, 1, 1, "FEET - INCHES  TO  INCHES");
    toolkit::WPRINT(tk, 2, 2, "3 ft - 0 in    =    36 in");
    toolkit::WPRINT(tk, 3, 2, "4 ft - 0 in    =    48 in");
    toolkit::WPRINT(tk, 4, 2, "5 ft - 0 in    =    60 in");
    toolkit::WPRINT(tk, 5, 2, "6 ft - 0 in    =    72 in");
    field_colour(tk);
    if (heighttext == "0") {
      if (g == 'M') heighttext = "70";
      else if (g == 'F') heighttext = "62";
      else if (g == ' ') heighttext = "65";
    }
    print_at(tk, kValueRow, kValueCol, heighttext);
    HEIGHTFIELD(m, kValueRow, kValueCol, 2, result, heighttext);
    heighttext = result.empty() ? start : result;
    leave_screen(tk, 2);
    return;
  }
  std::string cmtext = centimetres_text(heighttext);
  const std::string start = cmtext;
  prompt(tk, "your height to nearest cm...", "________");
  field_colour(tk);
  if (cmtext == "0") {
    if (g == 'M') cmtext = "178";
    else if (g == 'F') cmtext = "157";
    else if (g == ' ') cmtext = "165";
  }
  print_at(tk, kValueRow, kValueCol, cmtext);
  HEIGHTFIELD(m, kValueRow, kValueCol, 3, result, cmtext);
  cmtext = result.empty() ? start : result;
  heighttext = core::number_text(core::val(cmtext) / 2.54);
  core::ROUND1(heighttext);
  leave_screen(tk, 0);
}

void ENTERDATE(Main& m, std::string& datetext) {
  toolkit::Context& tk = m.tk;
  prompt(tk, "enter starting date...", "_____________");
  toolkit::WOPEN(tk, 12, 15, 7, 50, ATTR(tk.fcolor[6], tk.bcolor[3]), 2, 1, 1);
  if (tk.mouseon) {
    toolkit::WPRINT(tk, 2, 5, "PUSH mouse forward  to increase date");
    toolkit::WPRINT(tk, 3, 5, "PULL mouse backward to decrease date");
    toolkit::WTITLE(tk, 2, "[ Left or Right button to accept date ]");
  } else {
    toolkit::WPRINT(tk, 2, 5, "   +    to increase date by one day");
    toolkit::WPRINT(tk, 3, 5, "   -    to decrease date by one day");
    toolkit::WTITLE(tk, 2, "[ Press <ENTER> or <ESC> to accept date ]");
  }
  toolkit::WPRINT(tk, 4, 4, "  or enter desired date as mm/dd/yy");
  field_colour(tk);
  const std::string entry = datetext;
  std::string curtext = datetext.empty() ? m.today : datetext;
  print_at(tk, kValueRow, kValueCol, curtext);
  const std::string start = curtext;
  std::string stepped;
  constexpr int kWidth = 8;
  FieldEdit f{tk, kValueRow, kValueCol, kWidth, curtext, '/', '9', false, false, nullptr};
  f.redraw = [&] { print_at(tk, kValueRow, kValueCol, (curtext + std::string(kWidth, ' ')).substr(0, kWidth)); };
  for (;;) {
    f.place_cursor();
    char kc = 0, ec = 0;
    while (kc == 0 && ec == 0) read_key(tk, kc, ec);
    const bool forward = kc == '+' || (kc == 0 && ec == kUp);
    const bool back = kc == '-' || (kc == 0 && ec == kDown);
    if (forward || back) {
      core::DATESTEP(forward ? 1 : 2, curtext);
      if (curtext == "ERROR") curtext = entry;
      curtext = core::CLEANSTR(curtext, 8);
      print_at(tk, kValueRow, kValueCol, std::string(kWidth, ' '));
      print_at(tk, kValueRow, kValueCol, curtext);
      stepped = curtext;
      continue;
    }
    if (kc == kEsc) {
      print_at(tk, kValueRow, kValueCol, std::string(curtext.size(), ' '));
      curtext.clear();
      break;
    }
    if (kc == kEnter) break;
    f.edit(kc, ec);
  }
  if (!curtext.empty()) datetext = curtext;
  else datetext = stepped.empty() ? start : stepped;
  print_at(tk, kValueRow, kValueCol, core::CLEANSTR(datetext, 8));
  toolkit::hide_cursor_home(tk);
  toolkit::PAUSE(tk, 0.25);
  toolkit::WCLOSE(tk);
  menu_colour(tk);
}

}  // namespace zelmaro
