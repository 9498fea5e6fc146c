#pragma once
// The free-memory window that Alt+F1 opens.
#include "toolkit/context_fwd.h"

namespace zelmaro {

// The Alt+F1 window with the free memory, closed by the next key.
void show_memory_window(toolkit::Context& tk);

}  // namespace zelmaro
