#pragma once
// Which colour set and backdrop the main program shows, from the user's settings and the display.
#include <string>

#include "toolkit/context_fwd.h"
#include "zelmaro/main_state.h"

namespace zelmaro {

bool monochrome_start(const Main& m);  // bw or no graphics
// Fills the whole screen with the backdrop of the given family.
void draw_backdrop(Main& m, bool monochrome);
// Monochrome set and backdrop for a monochrome display, bw or no graphics; else the colour ones.
void apply_colours(Main& m);
// The display class of the best colour graphics mode the terminal offers: "VGA Color" where it has colours.
std::string best_colour_display(toolkit::Context& tk);
// Reads username.CFG, or creates it with the first settings; true when it was there.
bool load_or_create_settings(Main& m);
// The display settings step of sign-in.
void user_display_settings(Main& m);

}  // namespace zelmaro
