#pragma once
// The declared screens of the user-name entry of the utilities: each window, colour role and static lines.
#include "toolkit/declared_screen.h"

namespace zelplot::screens {

extern const toolkit::ScreenDecl kCheckingFiles;
extern const toolkit::ScreenDecl kRefusal;       // its two lines written by the caller
extern const toolkit::ScreenDecl kNameEntry;     // the prompt and field written by the caller
extern const toolkit::ScreenDecl kEntryMessage;  // its line written by the caller
extern const toolkit::ScreenDecl kModifyUserName;

}  // namespace zelplot::screens
