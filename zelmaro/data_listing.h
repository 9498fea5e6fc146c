#pragma once
// The listing of everything stored for the user, and the report of the goal calculation's error code.
#include <cstdint>

#include "toolkit/context_fwd.h"
#include "zelmaro/main_state.h"

namespace zelmaro {

// Opens the data window and leaves it open for the caller, who waits and closes it. Sets m.kgflag.
void SHOWDATA(Main& m);
// Two windows with the code and its legend; waits for an ordinary key and closes them.
void SHOWERRORS(toolkit::Context& tk, int16_t err);

}  // namespace zelmaro
