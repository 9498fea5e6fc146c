#pragma once
// The declared screens of the food list, the food form, the measures and the notices both food programs share.
#include "toolkit/declared_screen.h"

namespace foodlib::screens {

extern const toolkit::ScreenDecl kFoodList;  // its title, foods, details and keys by the caller
extern const toolkit::ScreenDecl kHowMuch;   // the food's name, the measures and the amount by the caller
extern const toolkit::ScreenDecl kFoodForm;  // its title, the values and their labels by the caller
extern const toolkit::ScreenDecl kNotice;    // one line by the caller

}  // namespace foodlib::screens
