#pragma once
// The main program's whole run, from start-up to leaving.
#include <string>

#include "zelmaro/main_state.h"

namespace zelmaro {

// The whole run of the main program; returns the exit status. Starting another program ends the
// run inside the starter.
int run_zelmaro(Main& m, const std::string& command_line);

}  // namespace zelmaro
