// Feeds arbitrary bytes, as a whole user data file on disk, to the file-level readers: the header,
// the record count with the latest record, and all records.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/user_data_file.h"
#include "platform/files.h"
#include "tests/support/fuzz_setup.h"
#include "tests/support/scratch_dir.h"

namespace {

void check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  testing_rig::prepare_fuzzing(argc, argv, 16384, true);  // the readers work in the current directory
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines;

  testing_rig::write_bytes("FUZZ.ZMR", bytes);
  check(platform::read_lines("FUZZ.ZMR", lines));
  datafiles::UserData header, counted, all;
  const bool found = datafiles::read_header("FUZZ", header);
  check(found == !bytes.empty());  // an empty file is missing, and deleted by the look at it
  if (!found) {
    check(!platform::file_exists("FUZZ.ZMR"));
    return 0;
  }
  check(header.header == lines.front());
  testing_rig::write_bytes("FUZZ.ZMR", bytes);
  check(datafiles::count_records("FUZZ", counted));
  std::vector<datafiles::DailyRecord> records;
  check(datafiles::read_all_records("FUZZ", all, records));
  // One pass or three, the same file gives the same figures.
  check(counted.nrecs == static_cast<int32_t>(lines.size()) - 1);
  check(all.nrecs == counted.nrecs && records.size() == static_cast<size_t>(all.nrecs));
  check(all.lastdate == counted.lastdate && all.lastwt == counted.lastwt);
  check(all.header == header.header && all.revision == header.revision && all.framesize == header.framesize &&
        all.goalcal == header.goalcal);
  // Header items never hold a comma, and a short line counts as no personal data.
  for (const std::string* f : {&header.framesize, &header.activity, &header.initwt, &header.startdate,
                               &header.gender, &header.heighttext, &header.goalwt, &header.goalcal})
    check(f->find(',') == std::string::npos && (header.header.size() >= 5 || f->empty()));
  return 0;
}
