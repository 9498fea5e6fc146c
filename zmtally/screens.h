#pragma once
// The declared screens of the calorie counter: each window, colour role and static lines.
#include "toolkit/declared_screen.h"

namespace zmtally::screens {

extern const toolkit::ScreenDecl kCounter;     // the day's screen; the person's name and the day by the caller
extern const toolkit::ScreenDecl kMeal;        // the four meals; the title and the letters by the caller
extern const toolkit::ScreenDecl kMealOrDay;   // the same with the whole day as well
extern const toolkit::ScreenDecl kNoDatabase;  // where the database was looked for, by the caller
extern const toolkit::ScreenDecl kServings;    // the food and its serving by the caller
extern const toolkit::ScreenDecl kQuickAdd;
extern const toolkit::ScreenDecl kTypedSums;   // the eight values' labels by the caller
extern const toolkit::ScreenDecl kCopyFrom;    // the date field by the caller
extern const toolkit::ScreenDecl kAskNumber;   // the title and the prompt by the caller
extern const toolkit::ScreenDecl kLimits;      // the limits, least amounts, the goal and their labels by the caller
extern const toolkit::ScreenDecl kWeek;        // the week's rows, sums, balance and trend by the caller

}  // namespace zmtally::screens
