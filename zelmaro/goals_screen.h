#pragma once
// Choice C of the personal-data menu: the ideal values, the error windows and the goal entry.
#include <cstdint>
#include <string>

#include "toolkit/context_fwd.h"
#include "zelmaro/main_state.h"

namespace zelmaro {

// The menu's working values of the goal entry; a fresh one at every entry to the menu.
struct GoalEntry {
  std::string wtgoal;    // weight goal offered in the field
  std::string calgoal;   // calorie goal offered in the field
  int16_t idealwt = 0;   // ideal weight in pounds, then the weight-goal number entered
  std::string kgweight;  // kilogram goal typed earlier in this visit
};

// Sets m.data.goalwt and m.data.goalcal (and m.kgflag).
void GOALS(Main& m, GoalEntry& g);

// Digit field of the goals: the height field without the feet line and without beeps, drawn in the
// console colour. The goal entry passes one text as both result and initialtext.
void GOALFIELD(toolkit::Context& tk, int row, int col, int width, std::string& result, std::string& initialtext);

}  // namespace zelmaro
