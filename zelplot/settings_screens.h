#pragma once
// Choices H, W and P: the mouse pause, pounds or kilograms, and the printer type.
#include <string>

#include "zelplot/utility_state.h"

namespace zelplot {

void mouse_speed_screen(UtilityState& us);
void weight_units_screen(UtilityState& us);
void printer_screen(UtilityState& us);

// The speed shown for a pause: 100 - 200 x mousedelay, whole for a multiple of 0.005 seconds
// however the pause was reached, rounded down otherwise.
int mouse_speed_percent(float mousedelay);
// One arrow step: faster (Up) or slower (Down), within the screen's limits.
float mouse_pause_step(float mousedelay, bool faster);
// A whole number in n columns, right-aligned; a wider one is shown with "%" before it.
std::string using_digits(int value, int columns);

}  // namespace zelplot
