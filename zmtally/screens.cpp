/*
 * Holds the calorie counter's windows as constant data: place and size, colours, and the titles
 * and labels that never change. Values, lists and entry fields are not part of it, so the code
 * that opens a window has to place them to fit these rows and columns. Each window is centred by
 * hand on column 41: the left column is 41 less half the width, as in 41 - 54 / 2 = 14, so a new
 * width needs a new column.
 */
#include "zmtally/screens.h"

namespace zmtally::screens {

using toolkit::ScreenDecl;
using L = toolkit::ScreenLine;

const ScreenDecl kCounter{{1, 3, 24, 76}, {5, 6}, 2, 2, 0, {{L::kTitle, 2, 0, "[ zmTally CALORIE COUNTER ]"}}};

const ScreenDecl kMeal{{9, 26, 6, 30}, {1, 4}, 2, 2, 0, {{L::kTitle, 5, 0, "[ a letter, Esc cancels ]"}}};

// Same as kMeal but one row taller.
const ScreenDecl kMealOrDay{{9, 26, 7, 30}, {1, 4}, 2, 2, 0, {{L::kTitle, 5, 0, "[ a letter, Esc cancels ]"}}};

const ScreenDecl kNoDatabase{{9, 3, 6, 76}, {6, 3}, 2, 1, 1,
                             {{L::kAt, 3, 2, "Only your own foods are shown."},
                              {L::kTitle, 5, 0, "[ press any key to continue ]"}}};

const ScreenDecl kServings{{10, 14, 6, 54}, {1, 4}, 2, 2, 0,
                           {{L::kTitle, 2, 0, "[ SERVINGS ]"},
                            {L::kAt, 3, 17, "Servings:"},
                            {L::kTitle, 5, 0, "[ Enter to count, Esc to cancel ]"}}};

// The labels stand in rows 1 to 5 in this order; moving one means moving its entry field in the
// code that reads it.
const ScreenDecl kQuickAdd{{7, 14, 9, 54}, {1, 4}, 2, 2, 0,
                           {{L::kTitle, 2, 0, "[ QUICK ADD ]"},
                            {L::kAt, 1, 3, "Calories:"},
                            {L::kAt, 2, 3, "Protein g:"},
                            {L::kAt, 3, 3, "Carbs g:"},
                            {L::kAt, 4, 3, "Fat g:"},
                            {L::kAt, 5, 3, "Note:"},
                            {L::kTitle, 5, 0, "[ Enter next, Esc cancel ]"}}};

// Only the titles are fixed here, so the rows between them are left to the code that opens the
// window.
const ScreenDecl kTypedSums{{5, 18, 11, 46}, {1, 4}, 2, 2, 0,
                            {{L::kTitle, 2, 0, "[ TYPED IN THE DAILY LOG ]"},
                             {L::kTitle, 5, 0, "[ Enter next, Esc cancel ]"}}};

const ScreenDecl kCopyFrom{{9, 24, 5, 34}, {1, 4}, 2, 2, 0,
                           {{L::kTitle, 2, 0, "[ COPY FROM WHICH DAY? ]"},
                            {L::kAt, 2, 4, "Date:"},
                            {L::kTitle, 5, 0, "[ + - a day, Enter, Esc ]"}}};

const ScreenDecl kAskNumber{{10, 18, 5, 46}, {1, 4}, 2, 2, 0, {{L::kTitle, 5, 0, "[ Enter to keep, Esc to cancel ]"}}};

const ScreenDecl kLimits{{5, 17, 13, 48}, {1, 4}, 2, 2, 0,
                         {{L::kTitle, 2, 0, "[ DAILY LIMITS AND LEAST AMOUNTS ]"},
                          {L::kTitle, 5, 0, "[ Enter next, Esc keep, 0 = none ]"}}};

const ScreenDecl kWeek{{3, 6, 18, 70}, {1, 4}, 2, 2, 0,
                       {{L::kTitle, 2, 0, "[ THE WEEK ]"}, {L::kTitle, 5, 0, "[ + - a week, Esc back ]"}}};

}  // namespace zmtally::screens
