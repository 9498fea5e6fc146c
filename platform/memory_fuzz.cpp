// Feeds arbitrary bytes, as /proc/meminfo, to the free-memory reader.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/memory.h"
#include "tests/support/fuzz_setup.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  testing_rig::prepare_fuzzing(argc, argv, 8192, false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const long long bytes = platform::meminfo_available_bytes(text);
  // A figure is a whole number of kilobytes, or none at all.
  if (bytes < -1 || bytes == 0 || (bytes > 0 && bytes != LLONG_MAX && bytes % 1024 != 0)) __builtin_trap();
  if (bytes > 0 && text.find("MemAvailable:") == std::string::npos) __builtin_trap();
  return 0;
}
