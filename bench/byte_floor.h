#pragma once
// The floor for terminal output: the fewest bytes that turn one screen into the next on an xterm,
// writing only the changed cells with the shortest cursor moves and colour changes.
#include <cstddef>

#include "platform/screen.h"

namespace bench {

// Bytes to go from what the terminal shows (before) to after. With from_clear, before is taken
// as a just-cleared terminal and the clear itself is counted.
std::size_t changed_cell_floor(const platform::Screen& before, const platform::Screen& after,
                               bool from_clear = false);

}  // namespace bench
