#pragma once
// Keeping the lowest and highest whole value of a series as its slots are read.
#include "zelplot/plot_series.h"

namespace zelplot {

// v rounded to a whole number (halves to even); too large for 16 bits is the Overflow error.
int16_t whole_value(double v, int location);

// The first value met (k = 1) sets lo; every value raises hi above v or lowers lo below it. hi
// therefore never drops below 0.
void update_range(Range& r, int k, double v);

// Weekly weights: only values above 0 count, and the first of them sets both ends.
void update_weekly_range(Range& r, double v);

}  // namespace zelplot
