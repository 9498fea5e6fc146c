#pragma once
// The daily limits file, username + ".lmt", which the charts draw as their limit lines: eight items
// separated by line ends: exercise calories (written positive; the charts make it negative),
// protein, carbohydrate, fat, cholesterol, sodium, potassium and fibre. 0 means no limit. Item 9 is
// the weekly goal in pounds lost a week, which the calorie counter's budget reaches; the charts
// read items 1-8 only. Items 10-16 are the least amounts of the values of items 2-8, in their order;
// a file written before them has none, and is written back as it was while none is set.
#include <array>
#include <string>

namespace platform {
struct WriteFaults;  // the writers' test hook (platform/files.h)
}  // namespace platform

namespace datafiles {

constexpr int kLimits = 8;
using Limits = std::array<double, kLimits + 1>;  // slot 0 unused, 1 .. 8 as listed above
// The item of the file that holds the least amount of limit n (2 .. 8); exercise has none.
constexpr int kFirstLeast = 2;
constexpr int least_item(int n) { return n + kLimits; }

std::string limits_file_name(const std::string& username);  // username + ".LMT"
// The weekly goals offered: 0 to 2 lb a week by halves (0 to 1 kg by quarters on kilogram screens).
constexpr double kDefaultWeeklyGoal = 1;
constexpr double kMostWeeklyGoal = 2.2;  // pounds: 1 kg a week

// The highest value each limit may take.
double limit_ceiling(int n);
// Items taken as the charts take them (commas or line ends); a negative exercise item counts as
// its size. Missing file or items leave 0.
// weekly_goal, when given, gets item 9 in pounds: kDefaultWeeklyGoal when it is missing or out of range.
// least, when given, gets the least amounts in the slots of their limits (0: none).
bool read_limits_file(const std::string& username, Limits& lmt, double* weekly_goal = nullptr,
                      Limits* least = nullptr);
// The least amounts are written only when one is set.
void write_limits_file(const std::string& username, const Limits& lmt, double weekly_goal = kDefaultWeeklyGoal,
                       const Limits& least = {}, platform::WriteFaults* faults = nullptr);

}  // namespace datafiles
