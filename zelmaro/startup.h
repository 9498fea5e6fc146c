#pragma once
// The main program's start-up: the title windows and the return from another program.
#include <string>

#include "zelmaro/main_state.h"

namespace zelmaro {

// Start-up up to the first-name entry. Returns false on a return from another program, which goes
// straight to the main menu.
bool STARTUP(Main& m, const std::string& command_line);
void TITLESEQUENCE(Main& m);

}  // namespace zelmaro
