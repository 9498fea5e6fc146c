// Feeds arbitrary bytes, as the backup of an old data file, to the conversion of either revision.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/comma_items.h"
#include "platform/clock.h"
#include "platform/headless_backend.h"
#include "platform/program_start.h"
#include "toolkit/fatal_error.h"
#include "zelmaro/main_state.h"
#include "zelmaro/old_file_conversion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static platform::HeadlessBackend backend;
  static platform::FakeClock clock;
  static toolkit::Context tk(backend, clock);
  static platform::RecordingStarter starter;
  static zelmaro::Main m(tk, starter);

  std::string bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(line);  // the backup holds no empty lines
    start = end + 1;
  }
  const std::vector<std::string> items = datafiles::file_items(lines);
  for (int revision : {1, 2}) {
    bool failed = false;
    try {
      const std::vector<std::string> out = zelmaro::convert_items(m, items, revision, failed);
      // Header plus one line per record, and no blank or tab anywhere.
      if (items.size() < 9 || out.size() != 1 + (items.size() - 9) / (revision == 1 ? 2 : 4)) __builtin_trap();
      for (const std::string& line : out)
        if (line.find_first_of(" \t") != std::string::npos) __builtin_trap();
    } catch (const toolkit::FatalError&) {
      // Items ending inside the header or a record, or a fat value beyond any number: the fatal error screen.
    }
  }
  return 0;
}
