/*
 * Constant window layouts for the editor's menu, file name prompt, replace question and import
 * report, with their fixed text.
 */
#include "zmfoods/screens.h"

namespace zmfoods::screens {

using toolkit::ScreenDecl;
using L = toolkit::ScreenLine;

// The first braces hold row, column, height and width: this one covers rows 6 to 14.
const ScreenDecl kEditor{{6, 20, 9, 41}, {5, 6}, 2, 2, 0, {{L::kTitle, 2, 0, "[ zmFoods FOOD TABLE EDITOR ]"}}};

const ScreenDecl kFileName{{10, 15, 5, 50}, {1, 4}, 2, 2, 0, {{L::kTitle, 5, 0, "[ Enter to go on, Esc to cancel ]"}}};

const ScreenDecl kReplace{{11, 12, 4, 56}, {6, 3}, 2, 1, 0,
                          {{L::kCentre, 2, 0, "Replace existing foods? Y yes, N no, A all, O none"}}};

const ScreenDecl kImportReport{{9, 20, 7, 40}, {1, 3}, 2, 1, 0,
                               {{L::kTitle, 2, 0, "[ IMPORT ]"}, {L::kTitle, 5, 0, "[ press any key to continue ]"}}};

}  // namespace zmfoods::screens
