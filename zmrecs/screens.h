#pragma once
// The declared screens of the daily records' entry screens: each window, colour role and static lines.
#include "toolkit/declared_screen.h"

namespace zmrecs::screens {

extern const toolkit::ScreenDecl kDay;         // the values of one day; name, date and lines by the caller
extern const toolkit::ScreenDecl kChooseDate;  // its heading and the date written by the caller
extern const toolkit::ScreenDecl kCopyToUser;
extern const toolkit::ScreenDecl kImportFileName;
extern const toolkit::ScreenDecl kDiaryCsvName;  // the file the whole diary is written to
extern const toolkit::ScreenDecl kWeightUnit;  // the unit of an imported file's weights
extern const toolkit::ScreenDecl kRangeSums;   // every line written by the caller

}  // namespace zmrecs::screens
