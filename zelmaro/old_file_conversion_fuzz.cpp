// Feeds arbitrary bytes, as the backup of an old data file, to the conversion of either revision.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/fatal_error.h"
#include "datafiles/comma_items.h"
#include "platform/clock.h"
#include "platform/headless_backend.h"
#include "platform/program_start.h"
#include "tests/support/fuzz_input.h"
#include "tests/support/fuzz_setup.h"
#include "toolkit/context.h"
#include "zelmaro/main_state.h"
#include "zelmaro/old_file_conversion.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  testing_rig::prepare_fuzzing(argc, argv, 16384, false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static platform::HeadlessBackend backend;
  static platform::FakeClock clock;
  static toolkit::Context tk(backend, clock);
  static platform::RecordingStarter starter;
  static zelmaro::Main m(tk, starter);

  std::vector<std::string> lines;
  for (std::string& line : testing_rig::fuzz_lines(data, size))
    if (!line.empty()) lines.push_back(line);  // the backup holds no empty lines
  const std::vector<std::string> items = datafiles::file_items(lines);
  for (int revision : {1, 2}) {
    bool failed = false;
    try {
      const std::vector<std::string> out = zelmaro::convert_items(m, items, revision, failed);
      // Header plus one line per record, and no blank or tab anywhere.
      if (items.size() < 9 || out.size() != 1 + (items.size() - 9) / (revision == 1 ? 2 : 4)) __builtin_trap();
      for (const std::string& line : out)
        if (line.find_first_of(" \t") != std::string::npos) __builtin_trap();
    } catch (const core::FatalError&) {
      // Items ending inside the header or a record, or a fat value beyond any number: the fatal error screen.
    }
  }
  return 0;
}
