#pragma once
// Whether any graphics mode can be shown: refused by ZELMARO_GRAPHICS=none or a display without colour.
#include "platform/backend.h"

namespace platform {

bool graphics_available(Backend& backend);

}  // namespace platform
