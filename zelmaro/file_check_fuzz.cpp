// Feeds arbitrary bytes, as a whole user data file on disk, to the file check: the backup copy and
// the decision whether the header is current, converted, or left as no personal data. The conversion
// question, when the file check asks it, is answered "Do Nothing / Return".
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/user_data_file.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/headless_backend.h"
#include "platform/program_start.h"
#include "tests/support/fuzz_setup.h"
#include "tests/support/scratch_dir.h"
#include "toolkit/context.h"
#include "toolkit/screen_text.h"
#include "zelmaro/file_check.h"
#include "zelmaro/main_state.h"

namespace {

void check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  testing_rig::prepare_fuzzing(argc, argv, 16384, true);  // the file check works in the current directory
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::HeadlessBackend backend;
  platform::FakeClock clock;
  toolkit::Context tk(backend, clock);
  toolkit::load_color_set(tk);
  platform::RecordingStarter starter;
  zelmaro::Main m(tk, starter);
  m.username = "FUZZ";
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  testing_rig::write_bytes("FUZZ.ZMR", bytes);
  platform::remove_file("FUZZ.BAK");
  std::vector<std::string> lines;
  platform::read_lines("FUZZ.ZMR", lines);

  backend.key(13);  // the light bar starts on "Do Nothing / Return"
  zelmaro::FILECHECK(m);
  check(tk.win.level == 0);
  if (bytes.empty()) {
    check(!platform::file_exists("FUZZ.ZMR") && !platform::file_exists("FUZZ.BAK"));
    return 0;
  }
  // Nothing is written over the data file when nothing was converted; the backup is it without
  // its empty lines.
  std::string after;
  check(platform::read_all("FUZZ.ZMR", after) && after == bytes);
  std::vector<std::string> kept, backup;
  for (const std::string& line : lines)
    if (!line.empty()) kept.push_back(line);
  check(platform::read_lines("FUZZ.BAK", backup) && backup == kept);
  const std::string& header = lines.front();
  const bool current = header.rfind("Z3.0", 0) == 0;
  check(backend.script.empty() == (header.size() > 3 && !current));  // the question only for an old file
  check(m.data.header == header);
  if (!current || header.size() < 5) {
    check(m.data.framesize.empty() && m.data.goalcal.empty());  // no personal data from it
  } else {
    datafiles::UserData d;
    datafiles::apply_header_line(header, d);
    check(m.data.framesize == d.framesize && m.data.goalcal == d.goalcal);
  }
  check(m.data.nrecs == static_cast<int32_t>(lines.size()) - 1);
  return 0;
}
