#pragma once
// The daily limits file, username + ".lmt", which the charts draw as their limit lines: eight items
// separated by line ends: exercise calories (written positive; the charts make it negative),
// protein, carbohydrate, fat, cholesterol, sodium, potassium and fibre. 0 means no limit.
#include <array>
#include <string>

#include "platform/files.h"

namespace datafiles {

constexpr int kLimits = 8;
using Limits = std::array<double, kLimits + 1>;  // slot 0 unused, 1 .. 8 as listed above

std::string limits_file_name(const std::string& username);  // username + ".LMT"
// The highest value each limit may take.
double limit_ceiling(int n);
// Items taken as the charts take them (commas or line ends); a negative exercise item counts as
// its size. Missing file or items leave 0.
bool read_limits_file(const std::string& username, Limits& lmt);
void write_limits_file(const std::string& username, const Limits& lmt, platform::WriteFaults* faults = nullptr);

}  // namespace datafiles
