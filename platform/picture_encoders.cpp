/*
 * Puts both encoder addresses in the struct, so any() is true on the result.
 */
#include "platform/picture_encoders.h"

#include "platform/present_kitty.h"
#include "platform/present_sixel.h"

namespace platform {

PictureEncoders picture_encoders() { return {&kitty_show, &sixel_image}; }

}  // namespace platform
