// Feeds arbitrary bytes, as a user data file's lines, to the daily-records reader and writer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/daily_records.h"
#include "datafiles/day.h"
#include "tests/support/fuzz_input.h"

namespace {

bool clean(const datafiles::DailyFile& f) {
  for (const auto& r : f.records)
    for (int k = 1; k <= datafiles::kRecordFields; ++k)
      for (unsigned char c : r.field[k])
        for (unsigned char delim : datafiles::kRecordDelimiter)
          if (delim != 0 && c == delim) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const datafiles::DailyFile f = datafiles::daily_file_from_lines(testing_rig::fuzz_lines(data, size));
  const std::vector<std::string> written = datafiles::daily_file_lines(f);
  // What was written once reads back to the same records and writes the same lines again.
  const datafiles::DailyFile again = datafiles::daily_file_from_lines(written);
  if (clean(f) && datafiles::daily_file_lines(again) != written) __builtin_trap();
  // Every record kept goes through a day and back unchanged.
  for (const auto& r : f.records)
    if (datafiles::record_line(datafiles::day_record(datafiles::day_of_record(r))) != datafiles::record_line(r))
      __builtin_trap();
  for (std::size_t i = 1; i < again.records.size(); ++i)
    if (datafiles::record_day(again.records[i]) < datafiles::record_day(again.records[i - 1])) __builtin_trap();
  return 0;
}
