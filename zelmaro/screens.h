#pragma once
// The declared screens of the main program's entry screens: each window, colour role and static lines.
#include "toolkit/declared_screen.h"

namespace zelmaro::screens {

extern const toolkit::ScreenDecl kNameEntry;    // the first-name entry
extern const toolkit::ScreenDecl kNameMessage;  // a refused name, text written by the caller
extern const toolkit::ScreenDecl kWelcome;      // the user's name and the video mode added by the caller
extern const toolkit::ScreenDecl kToday;        // today's date
extern const toolkit::ScreenDecl kEntryWindow;  // the sub-screen the personal-data menu opens for a field
extern const toolkit::ScreenDecl kFrameHelp;
extern const toolkit::ScreenDecl kFrameChart;
extern const toolkit::ScreenDecl kActivityHelp;
extern const toolkit::ScreenDecl kActivityChart;
extern const toolkit::ScreenDecl kHeightHelp;
extern const toolkit::ScreenDecl kHeightChart;
extern const toolkit::ScreenDecl kStartDate;
extern const toolkit::ScreenDecl kWeight;  // title, weight line and date added by the caller
extern const toolkit::ScreenDecl kWeightHelpPounds;
extern const toolkit::ScreenDecl kWeightHelpKilograms;
// The goal screens: an ideal weight or calorie level that could not be computed, then the goals.
extern const toolkit::ScreenDecl kIdealWeightError;
extern const toolkit::ScreenDecl kIdealWeightCheck;
extern const toolkit::ScreenDecl kIdealCalorieError;
extern const toolkit::ScreenDecl kIdealCalorieCheck;
extern const toolkit::ScreenDecl kGoals;

// The personal-data menu and its windows.
extern const toolkit::ScreenDecl kMustConvertFirst;  // the file's name written by the caller
extern const toolkit::ScreenDecl kListingPause;
extern const toolkit::ScreenDecl kSavingData;
extern const toolkit::ScreenDecl kPersonalName;      // the user's name written by the caller
extern const toolkit::ScreenDecl kPersonalMenu;
extern const toolkit::ScreenDecl kDataListing;       // every line written by the caller
extern const toolkit::ScreenDecl kDataErrorReport;   // the error number written by the caller
extern const toolkit::ScreenDecl kDataErrorCodes;

// A new user's first run: the step line, the height help, the first figures (texts by the caller).
extern const toolkit::ScreenDecl kFirstRunStep;
extern const toolkit::ScreenDecl kFirstHeightHelp;
extern const toolkit::ScreenDecl kFirstFigures;

// The file check, the conversion of old files, the memory window.
extern const toolkit::ScreenDecl kCheckingFiles;
extern const toolkit::ScreenDecl kTranslatingRev1;
extern const toolkit::ScreenDecl kTranslatingRev2;
extern const toolkit::ScreenDecl kOldFileMenu;  // its title written by the caller
extern const toolkit::ScreenDecl kMemory;       // the figure written by the caller

// The main menu: its help line window and the menu (titles written by the caller).
extern const toolkit::ScreenDecl kMainMenuHelp;
extern const toolkit::ScreenDecl kMainMenu;

// The title sequence, window by window.
extern const toolkit::ScreenDecl kTitle1;
extern const toolkit::ScreenDecl kTitle2;
extern const toolkit::ScreenDecl kTitle3;
extern const toolkit::ScreenDecl kTitle4;
extern const toolkit::ScreenDecl kPresenting;
extern const toolkit::ScreenDecl kTitleName;  // the version written by the caller
extern const toolkit::ScreenDecl kPressAnyKey;

}  // namespace zelmaro::screens
