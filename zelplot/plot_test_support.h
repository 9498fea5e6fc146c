#pragma once
// Fixtures shared by the graphs program's tests: files in a scratch directory, daily records,
// and the week dates worked out by the standard calendar rather than the date library.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "datafiles/user_data_file.h"
#include "platform/files.h"

namespace zelplot_testing {

inline void put(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

inline void put_lines(const std::string& name, const std::vector<std::string>& lines) {
  put(name, platform::crlf_lines(lines));
}

inline std::string slurp(const std::string& name) {
  std::ifstream in(platform::find_existing(name), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline bool on_disk(const std::string& name) { return !platform::find_existing(name).empty(); }

// A daily record line: date yy/mm/dd, weight, then sums in field order from SumExCals on.
inline std::string rec(const std::string& date, const std::string& wt,
                       std::vector<std::string> sums = {}) {
  datafiles::DailyRecord r;
  r.field[datafiles::kDate] = date;
  r.field[datafiles::kWeight] = wt;
  for (std::size_t i = 0; i < sums.size(); ++i) r.field[datafiles::kSumExCals + i] = sums[i];
  return datafiles::record_line(r);
}

inline std::chrono::sys_days day_of(int y, int m, int d) {
  return std::chrono::sys_days{std::chrono::year{y} / m / d};
}

// yy/mm/dd of a calendar day.
inline std::string ymd(std::chrono::sys_days day) {
  const std::chrono::year_month_day t{day};
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d/%02u/%02u", static_cast<int>(t.year()) % 100,
                static_cast<unsigned>(t.month()), static_cast<unsigned>(t.day()));
  return buf;
}

}  // namespace zelplot_testing
