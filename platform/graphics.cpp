#include "platform/graphics.h"

#include "platform/graphics_device.h"

namespace platform {

// The lowest mode stands for all: what refuses it (no colour, ZELMARO_GRAPHICS=none) refuses every mode.
bool graphics_available(Backend& backend) { return mode_available(backend, GraphicsMode::kCga640x200); }

}  // namespace platform
