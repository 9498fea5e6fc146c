#include "zelplot/screens.h"

namespace zelplot::screens {

using toolkit::ScreenDecl;
using L = toolkit::ScreenLine;

const ScreenDecl kCheckingFiles{{16, 6, 6, 41}, {1, 7}, 2, 2, 0,
                                {{L::kCentre, 3, 0, "Please Wait ..... Checking Files"}}};

// Only the bottom title is preset, so the caller's two lines must stay within the four rows inside
// the border.
const ScreenDecl kRefusal{{16, 6, 6, 41}, {1, 7}, 2, 2, 0, {{L::kTitle, 5, 0, "[ Press any key ..... ]"}}};

const ScreenDecl kNameEntry{{5, 20, 7, 40}, {1, 3}, 1, 1, 1, {}};

// Same place, size and colours as kInvalidUserName, but its single inner row is left blank for the
// caller's text.
const ScreenDecl kEntryMessage{{12, 20, 3, 40}, {6, 3}, 2, 1, 1, {}};

const ScreenDecl kModifyUserName{{5, 13, 6, 42}, {6, 7}, 2, 2, 0, {{L::kTitle, 2, 0, "[ MODIFY USER NAME ]"}}};

const ScreenDecl kUtilities{{7, 25, 11, 34}, {5, 3}, 2, 2, 0, {{L::kTitle, 2, 0, "[ UTILITIES ]"}}};

// Five rows high leaves three inside the border, matching the three items weight_units_screen
// offers; a further item needs a taller window.
const ScreenDecl kWeightUnits{{7, 20, 5, 35}, {6, 7}, 2, 2, 0, {{L::kTitle, 2, 0, "[ WEIGHT UNITS ]"}}};

// Five inner rows: the four entries of kPrinters and the exit line. Adding a printer means adding
// a row here.
const ScreenDecl kSelectPrinter{{7, 20, 7, 35}, {6, 7}, 2, 2, 0, {{L::kTitle, 2, 0, "[ SELECT PRINTER ]"}}};

const ScreenDecl kPrinterChosen{{16, 6, 5, 41}, {1, 7}, 2, 2, 0, {{L::kTitle, 5, 0, "[ Press any key to exit ]"}}};

const ScreenDecl kBackgroundColour{{3, 19, 15, 40}, {6, 7}, 2, 2, 0,
                                   {{L::kTitle, 2, 0, "[ BACKGROUND COLOR SELECTION ]"}}};

const ScreenDecl kGraphicMode{{5, 21, 10, 29}, {6, 7}, 2, 2, 0, {{L::kTitle, 2, 0, "[ GRAPHIC MODE ]"}}};

const ScreenDecl kExportDone{{5, 20, 7, 40}, {1, 4}, 1, 1, 1, {{L::kTitle, 5, 0, "[ Press any key to exit ]"}}};

const ScreenDecl kBackupNotice{{16, 6, 6, 41}, {1, 7}, 2, 2, 0, {}};

const ScreenDecl kPlaceDisk{{16, 6, 6, 41}, {1, 7}, 2, 2, 0,
                            {{L::kCentre, 3, 0, "Place formatted disk in drive and"},
                             {L::kCentre, 4, 0, "select from drive A:> thru G:>."}}};

const ScreenDecl kBackupDrives{{7, 20, 10, 31}, {6, 7}, 2, 2, 0, {{L::kTitle, 2, 0, "[ BACK-UP DATA FILES ]"}}};

const ScreenDecl kNoNamesToBackUp{{6, 9, 6, 41}, {6, 4}, 2, 2, 0, {{L::kTitle, 5, 0, "[ Press any key ..... ]"}}};

// The trailing blanks bring all three lines to 47 characters, so centring each one separately
// still gives them a common left edge.
const ScreenDecl kDiskError{{16, 6, 7, 50}, {6, 4}, 2, 2, 0,
                            {{L::kCentre, 2, 0, "A disk error has occurred. Possible errors are "},
                             {L::kCentre, 3, 0, "disk full, door open, wrong type of media, non-"},
                             {L::kCentre, 4, 0, "existing disk, disk not formatted, etc.        "},
                             {L::kTitle, 5, 0, "[ Press any key ..... ]"}}};

// The gap before the percent sign is filled by mouse_speed_screen at the fixed screen position row
// 18, column 49. Moving this window or changing the length of the text means changing that
// position too.
const ScreenDecl kMouseSpeed{{16, 15, 7, 50}, {6, 7}, 1, 1, 1, {{L::kCentre, 2, 0, "Present Mouse Speed is    %."}}};

const ScreenDecl kRefusedCga{{7, 25, 5, 40}, {1, 8}, 2, 2, 0,
                             {{L::kCentre, 1, 0, "Your computer does not respond to "},
                              {L::kCentre, 2, 0, "medium resolution graphics. Please use"},
                              {L::kCentre, 3, 0, "low resolution graphics."}}};

const ScreenDecl kRefusedEga{{10, 20, 5, 40}, {1, 8}, 2, 2, 0,
                             {{L::kCentre, 1, 0, "Your computer does not respond to "},
                              {L::kCentre, 2, 0, "high resolution graphics. Please use"},
                              {L::kCentre, 3, 0, "low or medium resolution graphics."}}};

const ScreenDecl kRefusedVga{{10, 20, 5, 40}, {1, 8}, 2, 2, 0,
                             {{L::kCentre, 1, 0, "Your computer does not respond to VGA"},
                              {L::kCentre, 2, 0, "graphics. Please select EGA, CGA, or"},
                              {L::kCentre, 3, 0, "Monochrome in the Utility option."}}};

const ScreenDecl kPlotMenu{{5, 25, 14, 40}, {5, 3}, 2, 2, 0, {{L::kTitle, 2, 0, "[ SELECT GRAPHICS PLOT ]"}}};

const ScreenDecl kNoGraphicsMode{{7, 20, 5, 50}, {1, 8}, 2, 2, 0,
                                 {{L::kCentre, 1, 0, "You have not selected a graphics mode.   "},
                                  {L::kCentre, 2, 0, "Please go to UTILITIES section and select"},
                                  {L::kCentre, 3, 0, "a graphics mode.                         "},
                                  {L::kTitle, 5, 0, "[ press any key to continue ]"}}};

const ScreenDecl kInvalidUserName{{12, 20, 3, 40}, {6, 3}, 2, 1, 1,
                                  {{L::kCentre, 1, 0, "Invalid user name in temp1.dat"}}};

const ScreenDecl kStartCheckingFiles{{20, 30, 4, 40}, {8, 2}, 2, 2, 2,
                                     {{L::kCentre, 1, 0, "Please Wait......"},
                                      {L::kCentre, 2, 0, "       Checking Files       "}}};

}  // namespace zelplot::screens
