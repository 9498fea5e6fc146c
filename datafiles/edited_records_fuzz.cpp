// Feeds arbitrary bytes, as a user data file, to the held days and checks every save against the
// whole-record writer: as read, after a day is put, and after the oldest is deleted.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/daily_records.h"
#include "datafiles/edited_records.h"
#include "platform/files.h"
#include "tests/support/fuzz_input.h"

namespace {

void same_file(const datafiles::EditedRecords& held, const datafiles::DailyFile& f) {
  if (held.size() != f.records.size()) __builtin_trap();
  if (held.file_bytes() != platform::crlf_lines(datafiles::daily_file_lines(f))) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  datafiles::EditedRecords held;
  held.take(std::string(reinterpret_cast<const char*>(data), size));
  datafiles::DailyFile f = datafiles::daily_file_from_lines(testing_rig::fuzz_lines(data, size));
  same_file(held, f);
  datafiles::DailyRecord day;
  day.field[datafiles::kDate] = "95/03/05";
  day.field[datafiles::kWeight] = "180";
  if (held.put(day) != static_cast<std::size_t>(datafiles::put_day(f.records, day))) __builtin_trap();
  same_file(held, f);
  held.erase(0);
  f.records.erase(f.records.begin());
  same_file(held, f);
  return 0;
}
