/*
 * Holds the shared screens as constant data; nothing here draws, and text that varies is left to
 * the caller.
 */
#include "foodlib/screens.h"

namespace foodlib::screens {

using toolkit::ScreenDecl;
using L = toolkit::ScreenLine;

// A const at namespace scope is private to its file by default; the extern declarations in the
// header included above let other files link to these.
const ScreenDecl kFoodList{{1, 1, 25, 80}, {5, 6}, 2, 2, 0,
                           {{L::kTitle, 5, 0, "[ type words of a name to find it ]"},
                            {L::kAt, 1, 2, "Food                                           Serving              Calories"}}};

const ScreenDecl kHowMuch{{5, 10, 15, 62}, {1, 4}, 2, 2, 0, {{L::kTitle, 2, 0, "[ HOW MUCH ]"}}};

const ScreenDecl kFoodForm{{4, 15, 16, 50}, {1, 4}, 2, 2, 0,
                           {{L::kTitle, 5, 0, "[ Enter next field, Esc keep it ]"},
                            {L::kAt, 1, 2, "Name"},
                            {L::kAt, 2, 2, "Serving"},
                            {L::kAt, 13, 2, "Values of one serving; blank when not known."}}};

const ScreenDecl kNotice{{12, 15, 3, 50}, {6, 3}, 2, 1, 1, {}};

}  // namespace foodlib::screens
