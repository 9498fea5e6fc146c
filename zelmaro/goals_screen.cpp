/*
 * Works out a person's ideal weight and daily calories, then lets them accept or replace both as
 * goals. GOALS first copies the stored goals into GoalEntry, because the same UserData fields are
 * then overwritten with the ideal values. The calories are computed from the ideal weight, so that
 * step has to come second. A data code above zero ends the visit before anything can be entered.
 * Weights go into UserData in pounds, even when they are shown and typed in kilograms.
 */
#include "zelmaro/goals_screen.h"

#include <cmath>

#include "core/number_text.h"
#include "core/text_services.h"
#include "datafiles/settings_files.h"
#include "toolkit/key_input.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"
#include "zelmaro/attribute_entry.h"
#include "zelmaro/data_listing.h"
#include "zelmaro/goal_calculation.h"
#include "zelmaro/screens.h"

namespace zelmaro {

using toolkit::ATTR;

namespace {

// Serves as both flag and shown word: goalwt and goalcal carry it in place of a number and are
// tested by comparing the text.
constexpr const char* kError = "ERROR";

// What a number typed in a goal field means: above 1 itself, 1 the ideal value, 0 or less nothing.
long long goal_number(const std::string& text) { return core::round_even(std::fmin(std::fmax(core::val(text), -1e15), 1e15)); }

// Pins a number to the nearest end of the range instead of letting it wrap: 40000 becomes 32767.
int16_t in_16_bits(long long n) { return static_cast<int16_t>(n < -32768 ? -32768 : (n > 32767 ? 32767 : n)); }

}  // namespace

void GOALFIELD(toolkit::Context& tk, int row, int col, int width, std::string& result, std::string& initialtext) {
  digit_field(tk, row, col, width, result, initialtext, false, false, false);
}

void GOALS(Main& m, GoalEntry& g) {
  toolkit::Context& tk = m.tk;
  datafiles::UserData& d = m.data;
  int16_t err = 0;
  m.kgflag = datafiles::read_kgflag();
  const bool kg = m.kgflag == 1;
  g.wtgoal = core::CLEANSTR(d.goalwt, 8);
  g.calgoal = core::CLEANSTR(d.goalcal, 8);

  IDEALWEIGHT(d.heighttext, d.framesize, d.gender, err, g.idealwt);
  d.goalwt = core::number_text(static_cast<long long>(g.idealwt));
  std::string kgideal;
  if (kg) {
    // For 150 pounds this gives 68.18, which ROUND1 turns into 68.2.
    kgideal = core::number_text(core::val(d.goalwt) / 2.2);
    core::ROUND1(kgideal);
  }
  if (g.idealwt <= 0) {
    d.goalwt = kError;
    g.idealwt = 0;
    kgideal = kError;  // a weight that could not be computed reads "ERROR" in kilograms too
  }
  // The check window is opened on top of the message window, so one key is awaited but two closes
  // are needed.
  if (d.goalwt == kError) {
    toolkit::open_screen(tk, screens::kIdealWeightError);
    toolkit::WCENTER(tk, 2, "Ideal Weight for " + m.username + " is " + d.goalwt + (kg ? " kilograms" : " pounds"));
    toolkit::open_screen(tk, screens::kIdealWeightCheck);
    toolkit::wait_ordinary_key(tk);
    toolkit::WCLOSE(tk);
    toolkit::WCLOSE(tk);
  }

  IDEALCAL(d.activity, d.gender, d.goalwt, d.goalcal, err);
  if (d.goalcal == kError) {
    toolkit::open_screen(tk, screens::kIdealCalorieError);
    toolkit::WCENTER(tk, 3, d.goalcal + " Calories Per Day.");
    toolkit::open_screen(tk, screens::kIdealCalorieCheck);
    toolkit::wait_ordinary_key(tk);
    toolkit::WCLOSE(tk);
    toolkit::WCLOSE(tk);
  }

  // A height that merely gives no usable weight leaves err at 0, so that case goes on to the entry
  // with ERROR as its ideal.
  if (err > 0) {
    SHOWERRORS(tk, err);
    return;
  }

  d.goalwt = core::CLEANSTR(d.goalwt, 8);
  d.goalcal = core::CLEANSTR(d.goalcal, 8);
  toolkit::open_screen(tk, screens::kGoals);
  toolkit::WTITLE(tk, 2, "[ " + m.username + " ]");
  const std::string calorie_line = "Your ideal calorie level is " + d.goalcal + " calories per day.";
  if (!kg) {
    toolkit::WCENTER(tk, 2, "Your ideal weight is " + d.goalwt + " lbs");
    toolkit::WCENTER(tk, 4, calorie_line);
    toolkit::WCENTER(tk, 6, "Enter your weight goal _____ lbs.    ");
    // Kept apart because d.goalwt is about to take the entered goal, while 1 or a cleared field
    // must still lead back to the ideal.
    const std::string ideal = d.goalwt;
    if (g.wtgoal.empty() || g.wtgoal == "1") g.wtgoal = ideal;
    GOALFIELD(tk, 15, 52, 3, g.wtgoal, g.wtgoal);
    const long long n = goal_number(g.wtgoal);
    g.idealwt = in_16_bits(n);
    if (n > 1) {
      d.goalwt = core::number_text(n);
    } else if (n == 1) {
      d.goalwt = ideal;
      g.wtgoal = ideal;
      print_at(tk, 15, 52, g.wtgoal);
    } else {
      d.goalwt = ideal;
    }
  } else {
    toolkit::WCENTER(tk, 2, "Your ideal weight is " + kgideal + " kg");
    toolkit::WCENTER(tk, 4, calorie_line);
    toolkit::WCENTER(tk, 6, "Enter your weight goal _____ kilos.  ");
    const std::string ideal = kgideal;
    if (g.kgweight.empty() || g.kgweight == "1") g.kgweight = kgideal;
    // The three-digit field is offered the whole part only: 68.2 becomes 68, and accepting it
    // stores 68 * 2.2 = 149.6 pounds. Typing 1 takes the full 68.2 instead and stores 150.0.
    g.kgweight = plain_number(std::floor(core::val(g.kgweight)));
    GOALFIELD(tk, 15, 52, 3, g.kgweight, g.kgweight);
    const long long n = goal_number(g.kgweight);
    g.idealwt = in_16_bits(n);
    if (n > 1) {
      kgideal = core::number_text(n);
    } else if (n == 1) {
      kgideal = ideal;
      g.kgweight = ideal;
      print_at(tk, 15, 52, g.kgweight);
    }
    // The word has to be carried over as text, since the multiplication below would turn it into a
    // number.
    if (kgideal == kError) {
      d.goalwt = kError;
    } else {
      d.goalwt = core::number_text(core::val(kgideal) * 2.2);
      core::ROUND1(d.goalwt);
    }
  }

  toolkit::WCENTER(tk, 8, " Enter your daily calorie goal ________ cals.   ");
  const std::string ideal_cal = d.goalcal;
  if (g.calgoal.empty() || g.calgoal == "1") g.calgoal = ideal_cal;
  GOALFIELD(tk, 17, 55, 5, g.calgoal, g.calgoal);
  // Zero or less needs no branch here: d.goalcal still holds the ideal, so a cleared field keeps
  // it.
  const long long n = goal_number(g.calgoal);
  if (n > 1) {
    d.goalcal = core::number_text(n);
  } else if (n == 1) {
    d.goalcal = ideal_cal;
    g.calgoal = ideal_cal;
    print_at(tk, 17, 55, g.calgoal);
  }
  toolkit::WCLOSE(tk);
}

}  // namespace zelmaro
