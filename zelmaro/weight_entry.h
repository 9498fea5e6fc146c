#pragma once
// The initial-weight screen: pounds, or kilograms on screen when cgs.dat exists.
#include <string>

#include "zelmaro/main_state.h"

namespace zelmaro {

// initwt (pounds as text) changed in place; datetext (mm/dd/yy) is only shown. Sets m.kgflag.
// True when Enter accepted it, false after Esc.
bool ENTERWEIGHT(Main& m, const std::string& datetext, std::string& initwt);

}  // namespace zelmaro
