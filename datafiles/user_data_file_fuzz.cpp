// Feeds arbitrary bytes, as a user data file's lines, to the header and record readers.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/fuzz_input.h"
#include "datafiles/user_data_file.h"
#include "tests/support/fuzz_setup.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  testing_rig::prepare_fuzzing(argc, argv, 16384, false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines = testing_rig::fuzz_lines(data, size);
  datafiles::UserData d;
  if (!lines.empty()) datafiles::apply_header_line(lines.front(), d);
  (void)datafiles::older_revision(d.header);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    datafiles::DailyRecord r = datafiles::split_record(lines[i]);
    // A record split and joined again must split to the same values.
    bool clean = true;
    for (int k = 1; k <= datafiles::kRecordFields; ++k)
      for (unsigned char c : r.field[k])
        for (unsigned char delim : datafiles::kRecordDelimiter)
          if (delim != 0 && c == delim) clean = false;
    if (clean) {
      datafiles::DailyRecord again = datafiles::split_record(datafiles::record_line(r));
      if (again.field != r.field) __builtin_trap();
    }
  }
  datafiles::take_latest(lines, d);
  return 0;
}
