/*
 * Declares, as constant data, the windows and fixed texts that callers such as ENTERWEIGHT pass to
 * toolkit::open_screen before writing the changing text on top. A declaration's first four numbers
 * are top row, left column, height and width. A line's row counts from 0 at the top frame line, so
 * a window 7 rows high has rows 1 to 5 for text. Lines marked kWithMouse or kWithoutMouse are
 * alternatives and may share a row; unmarked lines serve both cases. The header must be included
 * first: without its extern declarations these const objects would have internal linkage and other
 * files could not link to them.
 */
#include "zelmaro/screens.h"

namespace zelmaro::screens {

using toolkit::ScreenDecl;
using L = toolkit::ScreenLine;

// Covers screen rows 5 to 11, so kNameMessage, starting at 5 + 7 = 12, appears below without
// hiding what was typed. The underscores stand on row 3, screen row 8; the typing field has to
// move with them.
const ScreenDecl kNameEntry{{5, 20, 7, 40}, {1, 4}, 1, 1, 1,
                            {{L::kCentre, 2, 0, "Please Enter Your First Name..."},
                             {L::kAt, 3, 13, "__________"},
                             {L::kCentre, 5, 0, "(Enter ZELM for a DEMO)"}}};

const ScreenDecl kNameMessage{{12, 20, 3, 40}, {6, 3}, 2, 1, 1, {}};

// The two mouse states share row 5, which works because one excludes the other. With a mouse, two
// titles also share place 5; the button hint is the longer, 44 characters against 31, so the
// shorter one could not cover it fully if their order were swapped.
const ScreenDecl kWelcome{{5, 15, 9, 50}, {1, 3}, 1, 1, 1,
                          {{L::kTitle, 2, 0, "[ Z E L M A R O ]"},
                           {L::kTitle, 5, 0, "[ press any key to continue.. ]"},
                           {L::kCentre, 5, 0, "Mouse active", L::kWithMouse},
                           {L::kTitle, 5, 0, "Left Button = <Return>, Right button = <ESC>", L::kWithMouse},
                           {L::kCentre, 5, 0, "Mouse not active", L::kWithoutMouse}}};

// The 2 or 5 of a kTitle line is a place for the title, not a text row: kMustConvertFirst uses 5
// although its rows end at 4. Rows 4 and 5 carry either the mouse or the key hints, and row 6 is
// common to both.
const ScreenDecl kToday{{5, 9, 9, 60}, {1, 8}, 2, 2, 0,
                        {{L::kAt, 2, 12, "Enter Today's Date"},
                         {L::kAt, 4, 9, " PUSH mouse forward to increase date", L::kWithMouse},
                         {L::kAt, 5, 9, " PULL mouse backward to decrease date", L::kWithMouse},
                         {L::kTitle, 5, 0, "[ Left or Right button to accept date ]", L::kWithMouse},
                         {L::kAt, 4, 7, "   +    to increase date by one day", L::kWithoutMouse},
                         {L::kAt, 5, 7, "   -    to decrease date by one day", L::kWithoutMouse},
                         {L::kTitle, 5, 0, "[ <ENTER> or <ESC> to accept date shown ]", L::kWithoutMouse},
                         {L::kAt, 6, 8, "  or enter desired date as mm/dd/yy"}}};

// Has the same position and size as kNameEntry, rows 5 to 11. The field helps that start at row 12
// touch it without covering it, and the charts follow from row 15.
const ScreenDecl kEntryWindow{{5, 20, 7, 40}, {5, 6}, 1, 1, 1, {}};

const ScreenDecl kFrameHelp{{12, 20, 3, 40}, {6, 3}, 2, 1, 1, {{L::kCentre, 1, 0, " Select from S, M, or L"}}};

// The six text lines use up rows 1 to 6 of the eight, so another line needs a taller window, which
// already ends at screen row 22. The longest line, 53 characters from column 2, ends at column 54
// of 60.
const ScreenDecl kFrameChart{{15, 10, 8, 60}, {1, 8}, 2, 1, 1,
                             {{L::kCentre, 1, 0, "DETERMINE YOUR FRAME SIZE"},
                              {L::kAt, 2, 7, "You can determine your frame size by placing your "},
                              {L::kAt, 3, 2, "left thumb and middle finger around your right wrist."},
                              {L::kAt, 4, 16, "S = Thumb and finger overlap"},
                              {L::kAt, 5, 16, "M = Thumb and finger just touch"},
                              {L::kAt, 6, 16, "L = Thumb and finger don't touch"}}};

const ScreenDecl kActivityHelp{{12, 20, 3, 40}, {6, 3}, 2, 1, 1,
                               {{L::kCentre, 1, 0, " Select from A, B, C, D, or E"}}};

// Full from row 1 to row 6, like kFrameChart. The letters A to E are repeated in the prompt of
// kActivityHelp, so a change of levels must be made in both.
const ScreenDecl kActivityChart{{15, 10, 8, 60}, {1, 8}, 2, 1, 1,
                                {{L::kCentre, 1, 0, "ACTIVITY LEVEL"},
                                 {L::kAt, 2, 2, "A = Very Sedentary - Limited activity - mostly sitting"},
                                 {L::kAt, 3, 2, "B = Sedentary - activity includes walking & slow running"},
                                 {L::kAt, 4, 2, "C = Moderately active - 10 to 20 minutes exercise/day"},
                                 {L::kAt, 5, 2, "D = Active - more than 20 minutes exercise/day"},
                                 {L::kAt, 6, 2, "E = Super Active - 1 1/2 hrs or more exercise/day"}}};

const ScreenDecl kHeightHelp{{12, 24, 3, 30}, {6, 3}, 2, 1, 1, {{L::kCentre, 1, 0, " CONVERSION CHART"}}};

// Lists whole feet at 12 inches each, so the odd inches are added by the user: 5 ft 4 in is 60 + 4
// = 64.
const ScreenDecl kHeightChart{{15, 24, 7, 30}, {1, 8}, 2, 1, 1,
                              {{L::kAt, 1, 1, "FEET - INCHES  TO  INCHES"},
                               {L::kAt, 2, 2, "3 ft - 0 in    =    36 in"},
                               {L::kAt, 3, 2, "4 ft - 0 in    =    48 in"},
                               {L::kAt, 4, 2, "5 ft - 0 in    =    60 in"},
                               {L::kAt, 5, 2, "6 ft - 0 in    =    72 in"}}};

// Two sets of hints use the same rows 2 and 3 and the same title place, so a line that lost its
// mouse mark would collide with its counterpart. Row 4 is common to both.
const ScreenDecl kStartDate{{12, 15, 7, 50}, {6, 3}, 2, 1, 1,
                            {{L::kAt, 2, 5, "PUSH mouse forward  to increase date", L::kWithMouse},
                             {L::kAt, 3, 5, "PULL mouse backward to decrease date", L::kWithMouse},
                             {L::kTitle, 2, 0, "[ Left or Right button to accept date ]", L::kWithMouse},
                             {L::kAt, 2, 5, "   +    to increase date by one day", L::kWithoutMouse},
                             {L::kAt, 3, 5, "   -    to decrease date by one day", L::kWithoutMouse},
                             {L::kTitle, 2, 0, "[ Press <ENTER> or <ESC> to accept date ]", L::kWithoutMouse},
                             {L::kAt, 4, 4, "  or enter desired date as mm/dd/yy"}}};

// ENTERWEIGHT writes the weight on row 2 and the date on row 4, screen rows 12 and 14. Its help
// window starts at row 15, so both stay in view; moving this window down or the help up would hide
// the date first.
const ScreenDecl kWeight{{10, 21, 7, 40}, {5, 2}, 4, 1, 1,
                         {{L::kCentre, 5, 0, "[ Press <ENTER> or <ESC> to return ]"}}};

// Row 5 of these six-row windows is their bottom frame line.
const ScreenDecl kWeightHelpPounds{{15, 17, 6, 50}, {1, 3}, 4, 1, 1,
                                   {{L::kCentre, 2, 0, "    PUSH mouse  forward to increase Weight", L::kWithMouse},
                                    {L::kCentre, 3, 0, "    PULL mouse backward to decrease Weight", L::kWithMouse},
                                    {L::kCentre, 5, 0, "[ Left button to accept, Right to cancel ]", L::kWithMouse},
                                    {L::kCentre, 2, 0, "    +   to increase Weight by + 1 lb.", L::kWithoutMouse},
                                    {L::kCentre, 3, 0, "    -   to decrease Weight by - 1 lb.", L::kWithoutMouse},
                                    {L::kCentre, 5, 0, "[ Press <ENTER> to accept or <ESC> to cancel ]", L::kWithoutMouse},
                                    {L::kCentre, 4, 0, "    or enter weight with keyboard.   "}}};

// Differs from kWeightHelpPounds in the step it names. The 0.5 kg here and the 1 lb there state
// the `step` set in ENTERWEIGHT, so text and value must change together.
const ScreenDecl kWeightHelpKilograms{{15, 17, 6, 50}, {1, 3}, 4, 1, 1,
                                      {{L::kCentre, 2, 0, "    PUSH mouse  forward to increase Weight", L::kWithMouse},
                                       {L::kCentre, 3, 0, "    PULL mouse backward to decrease Weight", L::kWithMouse},
                                       {L::kCentre, 5, 0, "[ Left button to accept, Right to cancel ]", L::kWithMouse},
                                       {L::kCentre, 2, 0, "    +   to increase Weight by + 0.5 kg.", L::kWithoutMouse},
                                       {L::kCentre, 3, 0, "    -   to decrease Weight by - 0.5 kg.", L::kWithoutMouse},
                                       {L::kCentre, 5, 0, "[ Press <ENTER> to accept or <ESC> to cancel ]", L::kWithoutMouse},
                                       {L::kCentre, 4, 0, "    or enter weight with keyboard.   "}}};

const ScreenDecl kIdealWeightError{{9, 16, 6, 56}, {1, 8}, 2, 0, 0, {{L::kTitle, 5, 0, "[ press any key to continue ]"}}};

const ScreenDecl kIdealWeightCheck{{14, 18, 6, 56}, {1, 8}, 2, 0, 0,
                                   {{L::kTitle, 5, 0, "[ press any key to continue ]"},
                                    {L::kCentre, 2, 0, "Please list your personal data"},
                                    {L::kCentre, 3, 0, "and carefully check for errors."}}};

const ScreenDecl kIdealCalorieError{{9, 27, 6, 35}, {1, 8}, 2, 1, 0,
                                    {{L::kTitle, 5, 0, "[ press any key to continue ]"},
                                     {L::kCentre, 2, 0, "Ideal Calorie Level is "}}};

const ScreenDecl kIdealCalorieCheck{{19, 18, 6, 56}, {1, 8}, 2, 1, 0,
                                    {{L::kTitle, 5, 0, "[ press <ENTER> or <ESC> to continue ]"},
                                     {L::kCentre, 1, 0, "Error detected"},
                                     {L::kCentre, 2, 0, "Please list your personal data"},
                                     {L::kCentre, 3, 0, "and carefully check for errors."}}};

const ScreenDecl kGoals{{9, 18, 11, 56}, {1, 8}, 2, 1, 0, {{L::kTitle, 5, 0, "[ press <ENTER> or <ESC> to continue ]"}}};

// The sentence starts in lower case because it continues the file name that the caller writes.
const ScreenDecl kMustConvertFirst{{18, 5, 5, 33}, {1, 3}, 1, 1, 1,
                                   {{L::kCentre, 2, 0, "it must be converted first"},
                                    {L::kTitle, 5, 0, "[ press any key... ]"}}};

const ScreenDecl kListingPause{{20, 5, 3, 36}, {5, 6}, 1, 1, 1, {{L::kCentre, 1, 0, "Press any key to continue..."}}};

const ScreenDecl kSavingData{{18, 5, 5, 33}, {1, 3}, 1, 1, 1, {{L::kCentre, 2, 0, "Saving Data File..."}}};

const ScreenDecl kPersonalName{{2, 35, 3, 20}, {1, 3}, 2, 0, 0, {}};

const ScreenDecl kPersonalMenu{{6, 20, 11, 50}, {1, 3}, 2, 2, 0, {{L::kTitle, 2, 0, "[ INITIAL PERSONAL DATA ]"}}};

const ScreenDecl kDataListing{{5, 10, 21, 53}, {6, 3}, 2, 1, 1, {}};

const ScreenDecl kDataErrorReport{{18, 5, 5, 36}, {5, 6}, 1, 1, 1,
                                  {{L::kTitle, 5, 0, "press any key to continue"},
                                   {L::kCentre, 2, 0, "Please Review Initial Data"}}};

// One row lower than kDataErrorReport and starting at column 38, this window laps over that one's
// last three columns, 38 to 40, and leaves its centred text clear. The window is five rows high,
// so row 4 is its bottom frame line.
const ScreenDecl kDataErrorCodes{{19, 38, 5, 36}, {5, 6}, 1, 1, 1,
                                 {{L::kTitle, 2, 0, "[ ERROR CODES ]"},
                                  {L::kAt, 1, 5, "X: Gender data error"},
                                  {L::kAt, 2, 5, "XX: Activity data error"},
                                  {L::kAt, 3, 5, "XXX: Frame data error"},
                                  {L::kCentre, 4, 0, "Please Review Initial Data"}}};

const ScreenDecl kCheckingFiles{{18, 5, 5, 33}, {1, 3}, 1, 1, 1, {{L::kCentre, 2, 0, "Checking files..."}}};

const ScreenDecl kTranslatingRev1{{20, 30, 4, 50}, {8, 2}, 2, 2, 2,
                                  {{L::kCentre, 1, 0, "       Please Wait......   "},
                                   {L::kCentre, 2, 0, " Translating Rev 1 to Rev 3"}}};

const ScreenDecl kTranslatingRev2{{20, 30, 4, 40}, {8, 2}, 2, 2, 2,
                                  {{L::kCentre, 1, 0, "Please Wait......"},
                                   {L::kCentre, 2, 0, " Translating Rev 2 to Rev 3"}}};

const ScreenDecl kOldFileMenu{{7, 17, 5, 46}, {5, 5}, 2, 2, 0, {{L::kTitle, 5, 0, "[ Press ESC to Return ]"}}};

const ScreenDecl kMemory{{20, 10, 5, 40}, {1, 3}, 1, 1, 1,
                         {{L::kTitle, 2, 0, "[ Memory Available ]"},
                          {L::kTitle, 5, 0, "[ press any key to continue.. ]"}}};

// Sits directly under kMainMenu, whose 11 rows from row 8 end at 18. A taller menu would need this
// window moved down.
const ScreenDecl kMainMenuHelp{{19, 20, 5, 40}, {1, 4}, 2, 0, 0, {}};

const ScreenDecl kMainMenu{{8, 17, 11, 47}, {5, 6}, 2, 2, 0, {}};

// The four title windows have no lines of their own, and their areas overlap, so the order of
// opening decides what stays in view. Opened after kTitle1, which reaches column 44, kTitle2
// covers it from column 36 on.
const ScreenDecl kTitle1{{4, 15, 10, 30}, {3, 4}, 4, 1, 1, {}};
const ScreenDecl kTitle2{{3, 36, 13, 40}, {6, 3}, 3, 1, 1, {}};
const ScreenDecl kTitle3{{9, 10, 13, 40}, {1, 6}, 2, 1, 1, {}};
const ScreenDecl kTitle4{{12, 42, 11, 36}, {2, 5}, 1, 1, 1, {}};

const ScreenDecl kPresenting{{3, 5, 7, 40}, {1, 8}, 2, 1, 1, {{L::kCentre, 3, 0, "Presenting..."}}};

const ScreenDecl kTitleName{{8, 16, 7, 50}, {1, 4}, 2, 1, 1,
                            {{L::kCentre, 1, 0, "Z E L M A R O"},
                             {L::kCentre, 4, 0, "Weight Reduction Program with"},
                             {L::kCentre, 5, 0, "Calorie Counter and Food Tables"}}};

const ScreenDecl kPressAnyKey{{20, 5, 3, 30}, {1, 3}, 1, 1, 1, {{L::kCentre, 1, 0, "press any key to continue..."}}};

// Above every entry screen's windows and their shadows, so each step's screen stands as the menu shows it.
const ScreenDecl kFirstRunStep{{1, 5, 3, 72}, {1, 3}, 2, 0, 0, {}};

// The three examples give one height: 5 x 12 + 10 = 70 inches, and 70 x 2.54 = 177.8, shown as 178
// cm. Change them together.
const ScreenDecl kFirstHeightHelp{{13, 15, 7, 50}, {1, 8}, 2, 1, 1,
                                  {{L::kCentre, 1, 0, "HEIGHT"},
                                   {L::kAt, 2, 4, "feet and inches:  5 10   or   5'10"},
                                   {L::kAt, 3, 4, "centimetres:      178 cm"},
                                   {L::kAt, 4, 4, "inches:           70"},
                                   {L::kAt, 5, 4, "Up and Down add or take one inch or cm"}}};

// Rows 1 to 4 are left free for the caller's figures, since the fixed text begins at row 5.
const ScreenDecl kFirstFigures{{6, 12, 12, 56}, {1, 3}, 2, 1, 1,
                               {{L::kCentre, 5, 0, "What to do next:"},
                                {L::kAt, 6, 5, "C  Count calories: today's food and weight"},
                                {L::kAt, 7, 5, "R  weigh in: today's weight in your log"},
                                {L::kAt, 8, 5, "G  Graph your progress as the days go by"},
                                {L::kAt, 9, 5, "Y  revise your personal data and goals"},
                                {L::kTitle, 5, 0, "[ press any key for the main menu ]"}}};

}  // namespace zelmaro::screens
