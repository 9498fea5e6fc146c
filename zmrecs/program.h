#pragma once
// One run of the daily-records program, from the hand-off file to the start of the main program.
#include "zmrecs/recs_state.h"

namespace zmrecs {

// The whole run: the list of days for hand-off choice 2, file management for 6. Returns 1 with a note
// for stderr when the program refuses to run by hand (no hand-off file). A signal ends the run where
// the screen left it (each saves what it saves on Esc), removes the hand-off and scratch files and
// returns 1 without starting zelmaro.exe. Every other way out hands back to zelmaro.exe and returns 1
// only when that start failed.
int run_zmrecs(Recs& r);

}  // namespace zmrecs
