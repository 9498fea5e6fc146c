// Feeds arbitrary bytes, as the lines of the drive settings file, to its reader.
#include <cstddef>
#include <cstdint>

#include "tests/support/fuzz_input.h"
#include "zelplot/drive_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const zelplot::DriveDirectories d = zelplot::drives_from_settings(testing_rig::fuzz_lines(data, size));
  if (!d[0].empty()) __builtin_trap();  // slot 0 is no drive
  return 0;
}
