#pragma once
// What the key reader keeps between reads: whether the mouse is used and how its reads are paced.
#include <cstdint>

namespace toolkit {

struct Input {
  int16_t mouseon = 0;  // -1 when a mouse is present and used
  float mousedelay = 0;
};

}  // namespace toolkit
