#include "datafiles/limits_file.h"

#include <cmath>
#include <vector>

#include "core/number_text.h"
#include "datafiles/comma_items.h"
#include "datafiles/error_locations.h"
#include "datafiles/food_table.h"
#include "datafiles/optional_file.h"

namespace datafiles {

std::string limits_file_name(const std::string& username) { return username + ".LMT"; }

double limit_ceiling(int n) {
  static constexpr std::array<double, kLimits + 1> kCeiling = {0, 9999, 500, 1000, 500, 5000, 50000, 50000, 500};
  return n >= 1 && n <= kLimits ? kCeiling[static_cast<size_t>(n)] : 0;
}

bool read_limits_file(const std::string& username, Limits& lmt) {
  lmt.fill(0);
  std::vector<std::string> lines;
  if (!read_optional_lines(limits_file_name(username), lines, loc::kReadLimits)) return false;
  const std::vector<std::string> items = file_items(lines);
  for (size_t n = 1; n <= kLimits && n <= items.size(); ++n) {
    const double v = std::fabs(core::val(items[n - 1]));
    lmt[n] = std::isfinite(v) && v <= limit_ceiling(static_cast<int>(n)) ? v : 0;
  }
  return true;
}

void write_limits_file(const std::string& username, const Limits& lmt, platform::WriteFaults* faults) {
  std::vector<std::string> lines;
  for (int n = 1; n <= kLimits; ++n) lines.push_back(value_text(lmt[static_cast<size_t>(n)]));
  platform::write_file_safely(platform::name_on_disk(limits_file_name(username)), platform::crlf_lines(lines),
                              loc::kWriteLimits, faults);
}

}  // namespace datafiles
