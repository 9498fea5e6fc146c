#pragma once
// One day's weight and nine daily sums, edited a value at a time.
#include "datafiles/user_data_file.h"
#include "zmrecs/recs_state.h"

namespace zmrecs {

// Edits the record in place; true when X kept the changes, false when Esc left it as it was.
// counted: the calorie counter has entries for the day, which the screen says stay.
bool DAYSCREEN(Recs& r, datafiles::DailyRecord& day, bool counted = false);

}  // namespace zmrecs
