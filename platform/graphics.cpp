#include "platform/graphics.h"

#include <cstdlib>
#include <cstring>

namespace platform {

bool graphics_available(Backend& backend) {
  const char* setting = std::getenv("ZELMARO_GRAPHICS");
  if (setting != nullptr && std::strcmp(setting, "none") == 0) return false;
  return backend.has_color();
}

}  // namespace platform
