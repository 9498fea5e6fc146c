#pragma once
// The declared screens of the graphs and utilities program: each window, colour role and static lines.
#include "toolkit/declared_screen.h"

namespace zelplot::screens {

extern const toolkit::ScreenDecl kCheckingFiles;
extern const toolkit::ScreenDecl kRefusal;       // its two lines written by the caller
extern const toolkit::ScreenDecl kNameEntry;     // the prompt and field written by the caller
extern const toolkit::ScreenDecl kEntryMessage;  // its line written by the caller
extern const toolkit::ScreenDecl kModifyUserName;

// The utilities' menus and notices.
extern const toolkit::ScreenDecl kUtilities;
extern const toolkit::ScreenDecl kWeightUnits;
extern const toolkit::ScreenDecl kSelectPrinter;
extern const toolkit::ScreenDecl kPrinterChosen;  // its message written by the caller
extern const toolkit::ScreenDecl kBackgroundColour;
extern const toolkit::ScreenDecl kGraphicMode;
extern const toolkit::ScreenDecl kExportDone;     // the file's name written by the caller

// The back-up to a drive.
extern const toolkit::ScreenDecl kBackupNotice;   // its line written by the caller
extern const toolkit::ScreenDecl kPlaceDisk;
extern const toolkit::ScreenDecl kBackupDrives;
extern const toolkit::ScreenDecl kNoNamesToBackUp;  // its two lines written by the caller
extern const toolkit::ScreenDecl kDiskError;
extern const toolkit::ScreenDecl kMouseSpeed;     // the speed and the bar written by the caller

// The charts' refusal of a graphics mode the terminal cannot show, by family.
extern const toolkit::ScreenDecl kRefusedCga;
extern const toolkit::ScreenDecl kRefusedEga;
extern const toolkit::ScreenDecl kRefusedVga;

// The graphs' start and plot menu.
extern const toolkit::ScreenDecl kPlotMenu;       // the display's name written by the caller
extern const toolkit::ScreenDecl kNoGraphicsMode;
extern const toolkit::ScreenDecl kInvalidUserName;
extern const toolkit::ScreenDecl kStartCheckingFiles;

}  // namespace zelplot::screens
