// Fills an empty demonstration directory: the demonstration user ZELM with five months of days.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "datafiles/user_data_file.h"
#include "platform/files.h"
#include "toolkit/date_library.h"
#include "toolkit/number_text.h"
#include "toolkit/text_services.h"

int main() {
  if (!platform::find_existing("ZELM.ZMR").empty()) return 0;  // never overwrite what the user has done
  std::vector<std::string> lines{"Z3.0,M,C,182,95/01/02,M,70,165, 2200"};
  const int32_t first = toolkit::DATESERIAL("01/02/95");
  for (int day = 0; day < 150; ++day) {
    datafiles::DailyRecord r;
    std::string date = toolkit::DATETEXT(first + day, 6);  // yymmdd
    r.field[datafiles::kDate] = date.substr(0, 2) + "/" + date.substr(2, 2) + "/" + date.substr(4, 2);
    // A slow loss with a weekly wobble, weighed on most days.
    double weight = 182.0 - day * 0.11 + 1.2 * std::sin(day * 0.9);
    if (day % 9 != 4) r.field[datafiles::kWeight] = toolkit::CLEANSTR(toolkit::number_text(std::round(weight * 10) / 10), 2);
    auto set = [&](int field, double v) { r.field[field] = toolkit::CLEANSTR(toolkit::number_text(std::round(v)), 2); };
    set(datafiles::kSumExCals, -150.0 - 100 * (day % 3));
    set(datafiles::kSumCals, 2150 + 250 * std::sin(day * 1.7));
    set(datafiles::kSumPro, 80 + 15 * std::sin(day * 0.7));
    set(datafiles::kSumCrb, 260 + 40 * std::cos(day * 1.1));
    set(datafiles::kSumFat, 62 + 12 * std::sin(day * 2.3));
    set(datafiles::kSumChl, 240 + 60 * std::cos(day * 0.5));
    set(datafiles::kSumNa, 2600 + 500 * std::sin(day * 1.3));
    set(datafiles::kSumPot, 3100 + 400 * std::cos(day * 0.8));
    set(datafiles::kSumFib, 24 + 6 * std::sin(day * 1.9));
    lines.push_back(datafiles::record_line(r));
  }
  platform::write_file_safely("ZELM.ZMR", platform::crlf_lines(lines), 0);
  std::puts("demo: the demonstration user ZELM is ready");
  return 0;
}
