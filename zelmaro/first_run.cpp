/*
 * Leads a new user through six questions, then works out the goals, saves the data and shows the
 * first results. FIRSTRUN moves a step counter forward on Enter and back on Esc, and each answer
 * goes straight into the user data in Main, so a step visited again starts from what was given
 * before. Esc on the first step ends the run with nothing saved. Height has its own field here,
 * and one parser, typed_height_inches, decides what that field accepts, how the arrows change it
 * and what the conversion line says.
 */
#include "zelmaro/first_run.h"

#include <cmath>
#include <vector>

#include "core/number_text.h"
#include "core/text_services.h"
#include "datafiles/settings_files.h"
#include "datafiles/user_data_file.h"
#include "toolkit/context.h"
#include "toolkit/date_form.h"
#include "toolkit/field_engine.h"
#include "toolkit/key_input.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"
#include "zelmaro/attribute_entry.h"
#include "zelmaro/goal_calculation.h"
#include "zelmaro/goals_screen.h"
#include "zelmaro/personal_data_menu.h"
#include "zelmaro/screens.h"
#include "zelmaro/weight_entry.h"

namespace zelmaro {

namespace {

constexpr int kSteps = 6;
// Entry 0 is a filler, so that steps counted from 1 index the names directly.
const char* const kStepNames[kSteps + 1] = {"", "Gender", "Height", "Frame", "Activity", "Starting weight",
                                            "Start date"};

constexpr int kValueRow = 9;
constexpr int kValueCol = 25;
// Just wide enough for a height such as "178.5 cm".
constexpr int kHeightWidth = 8;
constexpr double kCmPerInch = 2.54;

std::string trimmed(const std::string& t) {
  const size_t from = t.find_first_not_of(' ');
  if (from == std::string::npos) return "";
  return t.substr(from, t.find_last_not_of(' ') - from + 1);
}

// A plain decimal: digits with at most one point, at least one digit.
std::optional<double> plain_decimal(const std::string& t) {
  // ".5" and "5." pass; ".", "1.2.3" and anything with a sign are refused, so callers never get a
  // negative number.
  int digits = 0, points = 0;
  for (char c : t) {
    if (c >= '0' && c <= '9') ++digits;
    else if (c == '.') ++points;
    else return std::nullopt;
  }
  if (digits == 0 || points > 1) return std::nullopt;
  return core::val(t);
}

std::string feet_inches(double inches) {
  // The total is rounded before it is split, so 71.6 inches gives "6 0" and not "5 12".
  const double n = round_half_up(inches);
  const double feet = std::floor(n / 12);
  return plain_number(feet) + " " + plain_number(n - 12 * feet);
}

// The height as the field offers it: feet and inches, or centimetres.
std::string height_shown(double inches, bool cm) {
  return cm ? centimetres_text(plain_number(inches)) + " cm" : feet_inches(inches);
}

bool in_centimetres(const std::string& text) {
  const std::string t = trimmed(text);
  return t.size() >= 2 && (t.substr(t.size() - 2) == "cm" || t.substr(t.size() - 2) == "CM");
}

// What the typed height comes to, in both units, under the field.
std::string conversion_line(const std::string& text) {
  const std::optional<double> inches = typed_height_inches(text);
  if (!inches) return "feet and inches, or cm";
  // Only the feet and inches are rounded to whole inches; the centimetres come from the unrounded
  // height.
  const double n = round_half_up(*inches);
  const double feet = std::floor(n / 12);
  return "= " + plain_number(feet) + " ft " + plain_number(n - 12 * feet) + " in = " +
         centimetres_text(plain_number(*inches)) + " cm";
}

// Leaves its window open under the step's own; FIRSTRUN closes it once the step has ended.
void step_line(Main& m, int step) {
  toolkit::Context& tk = m.tk;
  toolkit::open_screen(tk, screens::kFirstRunStep);
  toolkit::WTITLE(tk, 2, "[ " + m.username + ": YOUR PERSONAL DATA ]");
  const std::string back = step == 1 ? "Esc: to the main menu" : "Esc: back";
  toolkit::WCENTER(tk, 1, "Step " + std::to_string(step) + " of " + std::to_string(kSteps) + ": " +
                              kStepNames[step] + "     Enter: next     " + back);
}

// One step's screen, in the windows the personal-data menu gives it; true when Esc ended it.
bool run_step(Main& m, int step) {
  toolkit::Context& tk = m.tk;
  datafiles::UserData& d = m.data;
  if (step == 5) {
    start_date_for_screen(m);
    // ENTERWEIGHT reports acceptance where the other entries report Esc, hence the reversed
    // result. The start date goes back to its ymd form even after Esc, because it was changed for
    // the screen.
    const bool accepted = ENTERWEIGHT(m, d.startdate, d.initwt);
    toolkit::DATEFORM(tk, d.startdate, "ymd");
    return !accepted;
  }
  toolkit::open_screen(tk, screens::kEntryWindow);
  bool esc = false;
  switch (step) {
    case 1: esc = ENTERGENDER(tk, d.gender); break;
    case 2: esc = FIRSTHEIGHT(m, d.heighttext, d.gender); break;
    case 3: esc = ENTERFRAME(tk, d.framesize); break;
    case 4: esc = ENTERACTIVITY(tk, d.activity); break;
    default:
      start_date_for_screen(m);
      esc = ENTERDATE(m, d.startdate);
      toolkit::DATEFORM(tk, d.startdate, "ymd");
      break;
  }
  toolkit::WCLOSE(tk);
  return esc;
}

std::string weight_shown(const std::string& text, bool kg) {
  const std::string pounds = core::CLEANSTR(text, 8);
  // An "ERROR" text must not reach the division. Otherwise kilograms are pounds over 2.2, to one
  // decimal: 158 lb is shown as 71.8 kg.
  if (!kg || pounds == "ERROR") return pounds + (kg ? " kg" : " lb");
  std::string k = core::number_text(core::val(pounds) / 2.2);
  core::ROUND1(k);
  return core::CLEANSTR(k, 8) + " kg";
}

void first_figures(Main& m, int16_t idealwt) {
  toolkit::Context& tk = m.tk;
  const datafiles::UserData& d = m.data;
  const bool kg = m.kgflag == 1;
  toolkit::open_screen(tk, screens::kFirstFigures);
  toolkit::WTITLE(tk, 2, "[ Your first figures, " + m.username + " ]");
  // Zero stands for an ideal weight that could not be worked out; FIRSTRUN passes it when
  // IDEALWEIGHT reports an error.
  const std::string ideal = idealwt > 0 ? weight_shown(core::number_text(static_cast<long long>(idealwt)), kg)
                                        : std::string("ERROR");
  toolkit::WCENTER(tk, 1, "Your ideal weight: " + ideal);
  toolkit::WCENTER(tk, 2, "Your weight goal: " + weight_shown(d.goalwt, kg));
  toolkit::WCENTER(tk, 3, "Your daily calorie goal: " + core::CLEANSTR(d.goalcal, 8) + " calories");
  toolkit::hide_cursor_home(tk);
  toolkit::wait_ordinary_key(tk);
  toolkit::WCLOSE(tk);
}

}  // namespace

// Strips a cm ending, turns foot and inch marks into blanks, and judges the numbers left by how
// many there are and how large. 5'10" and "5 10" both give 70, "6" gives 72, "70" stays 70, and
// "178" is taken as centimetres, about 70.1. Empty or unclear text gives no value.
std::optional<double> typed_height_inches(const std::string& typed) {
  std::string t = trimmed(typed);
  bool cm = false;
  if (in_centimetres(t)) {
    cm = true;
    t = trimmed(t.substr(0, t.size() - 2));
  }
  // Must be noted before the marks are blanked: with it, 70' is refused as 70 feet instead of
  // passing as 70 inches.
  const bool feet_mark = t.find('\'') != std::string::npos;
  for (char& c : t)
    if (c == '\'' || c == '"') c = ' ';
  std::vector<double> numbers;
  for (size_t at = 0; at < t.size();) {
    const size_t end = t.find(' ', at);
    const std::string word = t.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (!word.empty()) {
      const std::optional<double> n = plain_decimal(word);
      if (!n) return std::nullopt;
      numbers.push_back(*n);
    }
    if (end == std::string::npos) break;
    at = end + 1;
  }
  // Feet must be whole, so "5.5" is refused and not read as five and a half feet.
  const auto feet_ok = [](double f) { return f >= 2 && f <= 8 && f == std::floor(f); };
  if (cm) {
    if (numbers.size() != 1 || numbers[0] < 50 || numbers[0] > 250) return std::nullopt;
    return numbers[0] / kCmPerInch;
  }
  if (numbers.size() == 2) {
    // Inches may have a decimal but must stay below 12: "5 10.5" gives 70.5, "5 12" is refused.
    if (!feet_ok(numbers[0]) || numbers[1] >= 12) return std::nullopt;
    return 12 * numbers[0] + numbers[1];
  }
  if (numbers.size() != 1) return std::nullopt;
  const double n = numbers[0];
  // The ranges for a lone number do not overlap, so its size alone tells the unit: up to 8 is
  // feet, 24 to under 100 inches, 100 to 250 centimetres. Between 8 and 24 nothing fits.
  if (feet_mark || n <= 8) return feet_ok(n) ? std::optional<double>(12 * n) : std::nullopt;
  if (n >= 24 && n < 100) return n;
  if (n >= 100 && n <= 250) return n / kCmPerInch;
  return std::nullopt;
}

// Draws its prompt in the entry window run_step has opened, and puts its help in a second window
// that it closes itself. The caller's height changes only when the field ends without Esc.
bool FIRSTHEIGHT(Main& m, std::string& heighttext, const std::string& gender) {
  toolkit::Context& tk = m.tk;
  m.kgflag = datafiles::read_kgflag();
  const bool cm = m.kgflag == 1;
  toolkit::WCENTER(tk, 3, cm ? "your height in cm..." : "your height: feet and inches...");
  toolkit::WPRINT(tk, 4, 3, "________");
  toolkit::open_screen(tk, screens::kFirstHeightHelp);

  double inches = core::val(heighttext);
  if (inches <= 0) {
    const std::string g = core::UCASE(core::CLEANSTR(gender, 8));
    // With no height stored yet, the field starts from a typical one for the gender given in step
    // 1.
    inches = g == "F" ? 62 : (g == "M" ? 70 : 65);
  }
  std::string text = height_shown(inches, cm);
  toolkit::Field f = toolkit::text_field(kValueRow, kValueCol, kHeightWidth);
  f.replace_shown = true;
  f.redraw_after_typing = true;
  f.steps = toolkit::FieldSteps::kArrows;
  // An arrow moves by one unit of the form shown: "178 cm" goes to "179 cm", "5 11" to "6 0". A
  // bare "178" is rewritten in feet and inches, and text that is no height stays untouched.
  f.step = [](std::string& t, int direction) {
    const std::optional<double> at = typed_height_inches(t);
    if (!at) return;
    if (in_centimetres(t)) t = plain_number(core::val(t) + direction) + " cm";
    else t = feet_inches(round_half_up(*at) + direction);
  };
  f.accept = [](const std::string& t, const toolkit::FieldRun&) { return typed_height_inches(t).has_value(); };
  f.redraw = [&tk](const std::string& t) {
    toolkit::COLOR(tk, tk.fcolor[8], tk.bcolor[2]);
    // Padded and cut to the full width, so a shorter text wipes out what a longer one left behind.
    print_at(tk, kValueRow, kValueCol, (t + std::string(kHeightWidth, ' ')).substr(0, kHeightWidth));
    toolkit::COLOR(tk, tk.fcolor[5], tk.bcolor[6]);
    print_at(tk, kValueRow + 1, 22, (conversion_line(t) + std::string(36, ' ')).substr(0, 36));
  };
  f.redraw(text);
  const bool esc = toolkit::run_field(tk, f, text) == toolkit::FieldEnd::kEsc;
  if (!esc) {
    // The value is there to take because the accept rule lets no text through that the parser
    // refuses.
    const double typed = *typed_height_inches(text);
    // Centimetres keep the one decimal the file gives them, as the height screen stores them.
    heighttext = core::number_text(typed);
    core::ROUND1(heighttext);
    heighttext = core::CLEANSTR(heighttext, 8);
  }
  toolkit::PAUSE(tk, 0.25);
  toolkit::WCLOSE(tk);
  toolkit::hide_cursor_home(tk);
  toolkit::COLOR(tk, tk.fcolor[6], tk.bcolor[3]);
  return esc;
}

bool FIRSTRUN(Main& m) {
  toolkit::Context& tk = m.tk;
  int step = 1;
  while (step >= 1 && step <= kSteps) {
    step_line(m, step);
    const bool back = run_step(m, step);
    toolkit::WCLOSE(tk);
    toolkit::hide_cursor_home(tk);
    step += back ? -1 : 1;
  }
  if (step < 1) return false;
  // The ideal weight is worked out here only to be shown at the end; the saving waits for GOALS,
  // so that the goals are in the data when it is written.
  int16_t err = 0, idealwt = 0;
  IDEALWEIGHT(m.data.heighttext, m.data.framesize, m.data.gender, err, idealwt);
  GoalEntry goals;
  GOALS(m, goals);
  toolkit::open_screen(tk, screens::kSavingData);
  tk.backend.present(tk.screen);  // nothing waits here, yet the message should be seen while saving
  datafiles::save_user_data(m.username, m.data);
  toolkit::WCLOSE(tk);
  first_figures(m, err == 0 ? idealwt : 0);
  return true;
}

}  // namespace zelmaro
