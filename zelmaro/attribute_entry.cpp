/*
 * Runs the menu's entry screens, each editing a text the caller owns at one fixed place on the
 * screen. A screen writes its prompt into the window the menu opened, may put help windows over
 * it, and hands the text to the toolkit's field loop. It then closes just the windows it opened
 * and restores the menu colour. The letter screens share letter_chooser and both height units
 * share digit_field, while the date screen sets up its own field. Heights leave here in inches,
 * whichever unit was typed.
 */
#include "zelmaro/attribute_entry.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "core/date_library.h"
#include "core/number_text.h"
#include "core/text_services.h"
#include "datafiles/settings_files.h"
#include "platform/signals.h"
#include "core/date_library.h"
#include "toolkit/context.h"
#include "toolkit/field_engine.h"
#include "toolkit/key_codes.h"
#include "toolkit/key_input.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"
#include "zelmaro/screens.h"

namespace zelmaro {

using toolkit::ATTR;

namespace {

constexpr int kValueRow = 9;
constexpr int kValueCol = 25;

void field_colour(toolkit::Context& tk) { toolkit::COLOR(tk, tk.fcolor[8], tk.bcolor[2]); }
void menu_colour(toolkit::Context& tk) { toolkit::COLOR(tk, tk.fcolor[6], tk.bcolor[3]); }

// Prompt on row 3 and the underscores on row 4 of the sub-screen window the menu opened.
void prompt(toolkit::Context& tk, const std::string& text, const std::string& underscores) {
  toolkit::WCENTER(tk, 3, text);
  toolkit::WPRINT(tk, 4, 3, underscores);
}

// How every entry screen of the menu leaves: a short pause, its own windows closed, cursor home.
void leave_screen(toolkit::Context& tk, int windows) {
  toolkit::PAUSE(tk, 0.25);
  // windows must match the number of screens the caller opened: ENTERFRAME opens two and passes 2,
  // ENTERGENDER opens none and passes 0. A higher count would close the menu's own window too.
  for (int i = 0; i < windows; ++i) toolkit::WCLOSE(tk);
  toolkit::hide_cursor_home(tk);
  menu_colour(tk);
}

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }


// The shared pattern of the three letter screens; `cycle` is the list in Up order.
bool letter_chooser(toolkit::Context& tk, std::string& value, const std::string& cycle) {
  // The field edits value in place, so the text on entry is kept here for both ways of backing
  // out, Esc and an ending signal.
  const std::string start = value;
  field_colour(tk);
  if (!value.empty()) print_at(tk, kValueRow, kValueCol, value);
  toolkit::FieldEnd end;
  try {
    end = toolkit::run_field(tk, toolkit::letter_field(kValueRow, kValueCol, cycle), value);
  } catch (const platform::EndingSignal&) {
    value = start;  // as Esc leaves it, for the save on the way out
    throw;
  }
  if (end == toolkit::FieldEnd::kEsc) value = start;
  return end == toolkit::FieldEnd::kEsc;
}

std::string feet_and_inches_text(const std::string& result) {
  // The limits keep the number well inside the range of long long before it is converted.
  const long long n = core::round_even(std::fmin(std::fmax(core::val(result), -1e15), 1e15));
  // Flooring keeps the inches between 0 and 11 even below zero: 70 gives 5 ft and 10 in, and -1
  // gives -1 ft and 11 in.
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
  // The fraction is compared instead of adding 0.5 before the floor, which would carry
  // 0.49999999999999994 up to 1. A negative half goes up as well: -2.5 floors to -3 and returns
  // -2.
  return value - n >= 0.5 ? n + 1 : n;
}

std::string centimetres_text(const std::string& inches) {
  // A height no screen could enter still converts, rather than overflow into the fatal error screen.
  const double cm = std::fmax(std::fmin(2.54 * core::val(inches), DBL_MAX), -DBL_MAX);
  // ROUND1 works on text, so the value passes through text before it is rounded to a whole number:
  // 70 inches is 177.8 and ends as "178".
  std::string c = core::number_text(cm);
  core::ROUND1(c);
  return plain_number(round_half_up(core::val(c)));
}

void digit_field(toolkit::Context& tk, int row, int col, int width, std::string& result, std::string& initialtext,
                 bool feet_and_inches, bool beeps, bool own_colour) {
  // A zero row or column means where the cursor stands now. It has to be settled here, because the
  // field and its redraw both keep these values and printing moves the cursor.
  if (row == 0) row = tk.screen.cursor_row;
  if (col == 0) col = tk.screen.cursor_col;
  // result and initialtext may be the same text: every step below is safe for that.
  if (static_cast<int>(initialtext.size()) > width) initialtext.resize(width);
  result = initialtext;
  toolkit::Field f = toolkit::number_field(row, col, width);
  f.edge_tone = beeps;
  f.pad_gap = true;  // the text holds a character where the screen shows it
  f.redraw_after_typing = feet_and_inches;
  f.step = [](std::string& text, int direction) { text = plain_number(core::val(text) + direction); };
  f.redraw = [&tk, row, col, width, feet_and_inches, own_colour](const std::string& text) {
    if (own_colour) field_colour(tk);
    // Padding to the full width wipes what a longer text left behind: in three cells, "100"
    // stepped down to "99" is drawn as "99" and a blank.
    std::string shown = text + std::string(width, ' ');
    print_at(tk, row, col, shown.substr(0, width));
    if (feet_and_inches && !text.empty()) {
      toolkit::COLOR(tk, tk.fcolor[1], tk.bcolor[5]);
      // The feet and inches vary in length, so their 16 cells are blanked first. The field colour
      // is set again afterwards, or the next typed digits would take the colour of this line.
      print_at(tk, 10, 38, std::string(16, ' '));
      print_at(tk, 10, 40, feet_and_inches_text(text));
      field_colour(tk);
    }
  };
  // Drawn once before the first key, so a starting height already shows its feet and inches.
  f.redraw(result);
  if (toolkit::run_field(tk, f, result) == toolkit::FieldEnd::kEsc) {
    result = initialtext;
    f.redraw(result);
  }
}

bool ENTERFRAME(toolkit::Context& tk, std::string& framesize) {
  framesize = core::UCASE(framesize);
  if (framesize.empty()) framesize = "M";
  prompt(tk, "Select your frame size...", "________");
  toolkit::open_screen(tk, screens::kFrameHelp);
  toolkit::open_screen(tk, screens::kFrameChart);
  const bool esc = letter_chooser(tk, framesize, "SML");
  leave_screen(tk, 2);
  return esc;
}

bool ENTERACTIVITY(toolkit::Context& tk, std::string& activity) {
  if (activity.empty()) activity = "C";
  menu_colour(tk);
  prompt(tk, "select your activity level...", "________");
  toolkit::open_screen(tk, screens::kActivityHelp);
  toolkit::open_screen(tk, screens::kActivityChart);
  const bool esc = letter_chooser(tk, activity, "ABCDE");
  leave_screen(tk, 2);
  return esc;
}

bool ENTERGENDER(toolkit::Context& tk, std::string& gender) {
  if (gender.empty()) gender = "M";
  prompt(tk, "enter M (for male) or F (for female)", "________");
  const bool esc = letter_chooser(tk, gender, "MF");
  leave_screen(tk, 0);
  return esc;
}

void HEIGHTFIELD(Main& m, int row, int col, int width, std::string& result, std::string& initialtext) {
  digit_field(m.tk, row, col, width, result, initialtext, m.kgflag == 0, true, true);
}

void ENTERHEIGHT(Main& m, std::string& heighttext, std::string& gender) {
  toolkit::Context& tk = m.tk;
  gender = core::CLEANSTR(gender, 8);
  // Read before the field runs, because HEIGHTFIELD looks at m.kgflag to decide whether to show
  // feet and inches.
  m.kgflag = datafiles::read_kgflag();
  // An empty gender becomes a blank and gets the middle default height. A longer text becomes '?',
  // which, like a letter other than M or F, gets no default and leaves the height at "0".
  const char g = gender.size() == 1 ? upper(gender[0]) : (gender.empty() ? ' ' : '?');
  std::string result;
  if (m.kgflag == 0) {
    heighttext = plain_number(round_half_up(core::val(heighttext)));
    const std::string start = heighttext;
    prompt(tk, "your height to nearest inch...", "________");
    toolkit::open_screen(tk, screens::kHeightHelp);
    toolkit::open_screen(tk, screens::kHeightChart);
    field_colour(tk);
    if (heighttext == "0") {
      if (g == 'M') heighttext = "70";
      else if (g == 'F') heighttext = "62";
      else if (g == ' ') heighttext = "65";
    }
    print_at(tk, kValueRow, kValueCol, heighttext);
    HEIGHTFIELD(m, kValueRow, kValueCol, 2, result, heighttext);
    // start was taken before the default was filled in, so emptying the field gives back the
    // height held on entry, "0" and not the suggested "70".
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
  // The height is stored in inches even when typed in centimetres: 178 cm is about 70.08 inches
  // before ROUND1.
  heighttext = core::number_text(core::val(cmtext) / 2.54);
  core::ROUND1(heighttext);
  leave_screen(tk, 0);
}

bool ENTERDATE(Main& m, std::string& datetext) {
  toolkit::Context& tk = m.tk;
  prompt(tk, "enter starting date...", "_____________");
  toolkit::open_screen(tk, screens::kStartDate);
  field_colour(tk);
  const std::string entry = datetext;
  std::string curtext = datetext.empty() ? m.today : datetext;
  print_at(tk, kValueRow, kValueCol, curtext);
  const std::string start = curtext;
  toolkit::Field f = toolkit::date_field(kValueRow, kValueCol, entry);
  f.pad_gap = true;
  toolkit::FieldRun run;
  const bool esc = toolkit::run_field(tk, f, curtext, run) == toolkit::FieldEnd::kEsc;
  if (esc) curtext.clear();
  const std::string& stepped = run.stepped;
  // Esc has just cleared curtext, so it ends here like an emptied field: the date last stepped to
  // is taken if there is one, otherwise the date first shown. A blank date on entry therefore
  // becomes m.today.
  if (!curtext.empty()) datetext = curtext;
  else datetext = stepped.empty() ? start : stepped;
  print_at(tk, kValueRow, kValueCol, core::CLEANSTR(datetext, 8));
  toolkit::hide_cursor_home(tk);
  toolkit::PAUSE(tk, 0.25);
  toolkit::WCLOSE(tk);
  menu_colour(tk);
  return esc;
}

}  // namespace zelmaro
