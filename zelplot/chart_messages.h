#pragma once
// The message boxes the charts share; the graphs start-up uses the calorie box too.
#include "toolkit/context.h"

namespace zelplot {

// "Your ideal calorie data has not been calculated." and how to get it, until a key.
void calorie_box(toolkit::Context& tk);

}  // namespace zelplot
