#include "platform/memory.h"

#include <unistd.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace platform {

long long meminfo_available_bytes(const std::string& meminfo) {
  // Line by line: some lines carry no unit, so reading word triples would slip out of step.
  std::istringstream text(meminfo);
  std::string line;
  while (std::getline(text, line)) {
    std::istringstream fields(line);
    std::string key;
    long long kib = 0;
    if (fields >> key >> kib && key == "MemAvailable:" && kib > 0)
      return kib > LLONG_MAX / 1024 ? LLONG_MAX : kib * 1024;
  }
  return -1;
}

long long available_memory_bytes() {
  std::ifstream meminfo("/proc/meminfo");
  const long long bytes = meminfo_available_bytes(std::string(std::istreambuf_iterator<char>(meminfo), {}));
  if (bytes >= 0) return bytes;
  // Without the kernel's estimate, count the free pages.
  long pages = sysconf(_SC_AVPHYS_PAGES), size = sysconf(_SC_PAGESIZE);
  return pages > 0 && size > 0 ? static_cast<long long>(pages) * size : 0;
}

}  // namespace platform
