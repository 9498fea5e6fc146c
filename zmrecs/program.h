#pragma once
// One run of the daily-records program, from the hand-off file to the start of the main program.
#include "zmrecs/recs_state.h"

namespace zmrecs {

// The whole run: the list of days for hand-off choice 2, file management for 6. Returns 0 when the
// program ends to the shell (no hand-off file); every other way out hands back to zelmaro.exe and
// returns 1 only when that start failed.
int run_zmrecs(Recs& r);

}  // namespace zmrecs
