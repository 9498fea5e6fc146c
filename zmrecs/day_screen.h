#pragma once
// One day's weight and nine daily sums, edited a value at a time.
#include "datafiles/user_data_file.h"
#include "zmrecs/recs_state.h"

namespace zmrecs {

// Edits the record in place; true when X kept the changes, false when Esc left it as it was.
bool DAYSCREEN(Recs& r, datafiles::DailyRecord& day);

}  // namespace zmrecs
