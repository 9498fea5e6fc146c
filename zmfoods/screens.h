#pragma once
// The declared screens of the food-table editor: each window, colour role and static lines.
#include "toolkit/declared_screen.h"

namespace zmfoods::screens {

extern const toolkit::ScreenDecl kEditor;        // the menu; the person's name and the count by the caller
extern const toolkit::ScreenDecl kFileName;      // the title, the prompt and the name field by the caller
extern const toolkit::ScreenDecl kReplace;       // the food's name by the caller
extern const toolkit::ScreenDecl kImportReport;  // the counts by the caller

}  // namespace zmfoods::screens
