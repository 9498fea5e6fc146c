/*
 * Turns a person's daily limits, weekly goal and least amounts into one number a line, and back.
 * The free functions make a RealDisk and pass the work to the UserStore methods, which use the
 * store's own disk. An item's meaning is its position alone, so reader and writer must keep the
 * same order.
 */
#include "datafiles/limits_file.h"

#include <algorithm>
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
  // Outside 1 .. 8 the ceiling is 0, which lets no amount but 0 through.
  return n >= 1 && n <= kLimits ? kCeiling[static_cast<size_t>(n)] : 0;
}

namespace {

// Item `item` (1-based) of the file as an amount of limit n: its size, 0 when missing or past the ceiling.
double amount_item(const std::vector<std::string>& items, int item, int n) {
  if (item > static_cast<int>(items.size())) return 0;
  // The sign is dropped before the ceiling is checked: "-300" for exercise gives 300, while 600
  // for protein is past 500 and gives 0.
  const double v = std::fabs(core::val(items[static_cast<size_t>(item - 1)]));
  return std::isfinite(v) && v <= limit_ceiling(n) ? v : 0;
}

}  // namespace

bool read_limits_file(const std::string& username, Limits& lmt, double* weekly_goal, Limits* least) {
  RealDisk disk;
  return UserStore(disk, username).read_limits(lmt, weekly_goal, least);
}

bool UserStore::read_limits(Limits& lmt, double* weekly_goal, Limits* least) {
  // The defaults go in first, so a false return still leaves every given output filled.
  lmt.fill(0);
  if (weekly_goal) *weekly_goal = kDefaultWeeklyGoal;
  if (least) least->fill(0);
  std::vector<std::string> lines;
  if (!disk_.read_lines(limits_file_name(username_), lines, loc::kReadLimits)) return false;
  const std::vector<std::string> items = file_items(lines);
  for (int n = 1; n <= kLimits; ++n) lmt[static_cast<size_t>(n)] = amount_item(items, n, n);
  // Least amounts share their limit's ceiling: protein, limit 2, is read from item 10 and may not
  // pass 500.
  if (least)
    for (int n = kFirstLeast; n <= kLimits; ++n) (*least)[static_cast<size_t>(n)] = amount_item(items, least_item(n), n);
  // More than eight items means the goal is there, at index 8 counting from 0.
  if (weekly_goal && items.size() > kLimits) {
    const std::string& item = items[kLimits];
    const double v = core::val(item);
    // An empty item is a file written before the goal was kept, not a goal of 0.
    if (item.find_first_not_of(' ') != std::string::npos && std::isfinite(v) && v >= 0 && v <= kMostWeeklyGoal)
      *weekly_goal = v;
  }
  return true;
}

void write_limits_file(const std::string& username, const Limits& lmt, double weekly_goal, const Limits& least,
                       platform::WriteFaults* faults) {
  RealDisk disk("", faults);
  UserStore(disk, username).write_limits(lmt, weekly_goal, least);
}

void UserStore::write_limits(const Limits& lmt, double weekly_goal, const Limits& least) {
  std::vector<std::string> lines;
  for (int n = 1; n <= kLimits; ++n) lines.push_back(value_text(lmt[static_cast<size_t>(n)]));
  lines.push_back(value_text(weekly_goal));
  // One least amount above 0 brings out all seven lines, zeros included, since a skipped zero
  // would shift the later ones onto the wrong limits. The search starts at slot 2, exercise having
  // no least amount.
  if (std::any_of(least.begin() + kFirstLeast, least.end(), [](double v) { return v > 0; }))
    for (int n = kFirstLeast; n <= kLimits; ++n) lines.push_back(value_text(least[static_cast<size_t>(n)]));
  disk_.write(disk_.name_on_disk(limits_file_name(username_)), platform::crlf_lines(lines), loc::kWriteLimits);
}

}  // namespace datafiles
