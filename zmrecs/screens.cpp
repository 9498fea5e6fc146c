/*
 * Holds the fixed layout of the program's windows as constant data: frame, colours and the text
 * that never changes. The code that opens a window draws the changing parts over it, as SUMSCREEN
 * does after open_screen with kRangeSums. The key hints are only text, so they must be kept in
 * step with the code that reads the keys.
 */
#include "zmrecs/screens.h"

namespace zmrecs::screens {

using toolkit::ScreenDecl;
using L = toolkit::ScreenLine;

// The help states the sign rule the sums rely on: 300 typed is stored as -300, so 2000 eaten gives
// a net of 1700.
const ScreenDecl kDay{{3, 16, 19, 50}, {1, 8}, 2, 2, 0,
                      {{L::kAt, 14, 3, "Exercise: type the calories burned; they are"},
                       {L::kAt, 15, 3, "stored negative, so net = eaten - burned."},
                       {L::kAt, 16, 3, "Leave a value empty for a day without it."},
                       {L::kTitle, 5, 0, "[ <ENTER> edit   X keep day   <ESC> cancel ]"}}};

const ScreenDecl kChooseDate{{8, 18, 9, 46}, {1, 8}, 2, 2, 0,
                             {{L::kAt, 5, 3, "  +  or Up     the next day"},
                              {L::kAt, 6, 3, "  -  or Down   the day before"},
                              {L::kAt, 7, 3, "  E            type a date as mm/dd/yy"},
                              {L::kTitle, 5, 0, "[ <ENTER> accept   <ESC> cancel ]"}}};

const ScreenDecl kCopyToUser{{9, 22, 6, 38}, {1, 8}, 2, 2, 0,
                             {{L::kCentre, 1, 0, "Copy daily data to which user?"},
                              {L::kTitle, 5, 0, "[ <ENTER> accept   <ESC> cancel ]"}}};

const ScreenDecl kImportFileName{{9, 4, 6, 74}, {1, 8}, 2, 2, 0,
                                 {{L::kCentre, 1, 0, "Import from which file or folder?"},
                                  {L::kTitle, 5, 0, "[ <ENTER> accept   <TAB> complete   <ESC> cancel ]"}}};

const ScreenDecl kDiaryCsvName{{9, 4, 6, 74}, {1, 8}, 2, 2, 0,
                               {{L::kCentre, 1, 0, "Write the diary to which CSV file?"},
                                {L::kTitle, 5, 0, "[ <ENTER> accept   <TAB> complete   <ESC> cancel ]"}}};

const ScreenDecl kWeightUnit{{8, 20, 7, 42}, {5, 6}, 2, 2, 0,
                             {{L::kTitle, 2, 0, "[ WEIGHT UNIT ]"},
                              {L::kCentre, 1, 0, "In which unit are the file's weights?"}}};

// Has no fixed lines, because its titles carry the user name and dates and SUMSCREEN writes them
// all at run time.
const ScreenDecl kRangeSums{{2, 9, 23, 64}, {1, 8}, 2, 2, 0, {}};

}  // namespace zmrecs::screens
