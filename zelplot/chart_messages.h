#pragma once
// The message boxes the charts share; the graphs start-up uses the calorie box too.
#include "toolkit/context_fwd.h"

namespace zelplot {

// "There is no daily data " / " stored in your file.", until a key.
void no_daily_data_box(toolkit::Context& tk);

// "Your ideal weight has not been calculated." and how to get it, until a key.
void ideal_weight_box(toolkit::Context& tk);

// "Your ideal calorie data has not been calculated." and how to get it, until a key.
void calorie_box(toolkit::Context& tk);

}  // namespace zelplot
