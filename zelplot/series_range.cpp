/*
 * Every bound passes through whole_value, which throws rather than store a number that 16 bits
 * cannot hold. Both update functions compare the unrounded value with the rounded bounds.
 */
#include "zelplot/series_range.h"

#include "core/fatal_error.h"
#include "core/number_text.h"
#include "zelplot/error_locations.h"

namespace zelplot {

namespace {
constexpr int kOverflow = 6;
}

int16_t whole_value(double v, int location) {
  // The negated test also refuses NaN, for which both comparisons are false. 32767.4 passes and
  // becomes 32767.
  if (!(v > -32768.5 && v < 32767.5)) throw core::FatalError(kOverflow, location);
  const long long n = core::round_even(v);
  if (n < -32768 || n > 32767) throw core::FatalError(kOverflow, location);
  return static_cast<int16_t>(n);
}

void update_range(Range& r, int k, double v) {
  if (k == 1) r.lo = whole_value(v, loc::kRangeOverflow);
  if (v > r.hi) r.hi = whole_value(v, loc::kRangeOverflow);
  if (v < r.lo) r.lo = whole_value(v, loc::kRangeOverflow);
}

void update_weekly_range(Range& r, double v) {
  if (!(v > 0)) return;
  // A lo of 0 means no weight has been taken yet.
  if (r.lo == 0) {
    r.lo = r.hi = whole_value(v, loc::kWeeklyOverflow);
  } else if (v > r.hi) {
    r.hi = whole_value(v, loc::kWeeklyOverflow);
  } else if (v < r.lo) {
    r.lo = whole_value(v, loc::kWeeklyOverflow);
  }
}

}  // namespace zelplot
