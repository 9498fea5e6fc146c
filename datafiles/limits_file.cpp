#include "datafiles/limits_file.h"

#include <cmath>
#include <vector>

#include "core/number_text.h"
#include "datafiles/comma_items.h"
#include "datafiles/error_locations.h"
#include "datafiles/food_table.h"
#include "datafiles/optional_file.h"
#include "datafiles/real_disk.h"
#include "datafiles/user_store.h"
#include "platform/files.h"

namespace datafiles {

std::string limits_file_name(const std::string& username) { return username + ".LMT"; }

double limit_ceiling(int n) {
  static constexpr std::array<double, kLimits + 1> kCeiling = {0, 9999, 500, 1000, 500, 5000, 50000, 50000, 500};
  return n >= 1 && n <= kLimits ? kCeiling[static_cast<size_t>(n)] : 0;
}

bool read_limits_file(const std::string& username, Limits& lmt, double* weekly_goal) {
  RealDisk disk;
  return UserStore(disk, username).read_limits(lmt, weekly_goal);
}

bool UserStore::read_limits(Limits& lmt, double* weekly_goal) {
  lmt.fill(0);
  if (weekly_goal) *weekly_goal = kDefaultWeeklyGoal;
  std::vector<std::string> lines;
  if (!disk_.read_lines(limits_file_name(username_), lines, loc::kReadLimits)) return false;
  const std::vector<std::string> items = file_items(lines);
  for (size_t n = 1; n <= kLimits && n <= items.size(); ++n) {
    const double v = std::fabs(core::val(items[n - 1]));
    lmt[n] = std::isfinite(v) && v <= limit_ceiling(static_cast<int>(n)) ? v : 0;
  }
  if (weekly_goal && items.size() > kLimits) {
    const std::string& item = items[kLimits];
    const double v = core::val(item);
    // An empty item is a file written before the goal was kept, not a goal of 0.
    if (item.find_first_not_of(' ') != std::string::npos && std::isfinite(v) && v >= 0 && v <= kMostWeeklyGoal)
      *weekly_goal = v;
  }
  return true;
}

void write_limits_file(const std::string& username, const Limits& lmt, double weekly_goal,
                       platform::WriteFaults* faults) {
  RealDisk disk("", faults);
  UserStore(disk, username).write_limits(lmt, weekly_goal);
}

void UserStore::write_limits(const Limits& lmt, double weekly_goal) {
  std::vector<std::string> lines;
  for (int n = 1; n <= kLimits; ++n) lines.push_back(value_text(lmt[static_cast<size_t>(n)]));
  lines.push_back(value_text(weekly_goal));
  disk_.write(disk_.name_on_disk(limits_file_name(username_)), platform::crlf_lines(lines), loc::kWriteLimits);
}

}  // namespace datafiles
