#pragma once
// A user's data file of a chosen number of days, as the outside programs would have written it.
#include <string>

#include "core/date_library.h"
#include "datafiles/user_data_file.h"
#include "platform/files.h"

namespace bench {

// The header and one record a day, every value filled. Dates repeat every 36,500 days so that
// any count stays within the hundred years a two-digit year can name.
inline std::string history_bytes(int days) {
  std::string out = "Z3.0,M,C,182,95/01/02,M,70,165, 2200\r\n";
  out.reserve(static_cast<std::size_t>(days) * 64 + 64);
  const int32_t first = core::DATESERIAL("01/02/90");
  std::string ymd;
  for (int d = 0; d < days; ++d) {
    ymd = core::DATETEXT(first + d % 36500, 6);
    datafiles::DailyRecord r;
    r.field[datafiles::kDate] = ymd.substr(0, 2) + "/" + ymd.substr(2, 2) + "/" + ymd.substr(4, 2);
    r.field[datafiles::kWeight] = std::to_string(160 + d % 25) + "." + std::to_string(d % 10);
    r.field[datafiles::kSumExCals] = "-" + std::to_string(100 + d % 200);
    r.field[datafiles::kSumCals] = std::to_string(1800 + d % 600);
    r.field[datafiles::kSumPro] = std::to_string(60 + d % 40);
    r.field[datafiles::kSumCrb] = std::to_string(200 + d % 90);
    r.field[datafiles::kSumFat] = std::to_string(50 + d % 30);
    r.field[datafiles::kSumChl] = std::to_string(200 + d % 100);
    r.field[datafiles::kSumNa] = std::to_string(2000 + d % 900);
    r.field[datafiles::kSumPot] = std::to_string(3000 + d % 700);
    r.field[datafiles::kSumFib] = std::to_string(20 + d % 15);
    out += datafiles::record_line(r);
    out += "\r\n";
  }
  return out;
}

inline void write_history(const std::string& name, int days) {
  platform::write_file_safely(name, history_bytes(days), 0);
}

}  // namespace bench
