#include "platform/memory.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace platform {

long long available_memory_bytes() {
  // Line by line: some lines carry no unit, so reading word triples would slip out of step.
  std::ifstream meminfo("/proc/meminfo");
  std::string line;
  while (std::getline(meminfo, line)) {
    std::istringstream fields(line);
    std::string key;
    long long kib = 0;
    if (fields >> key >> kib && key == "MemAvailable:" && kib > 0) return kib * 1024;
  }
  // Without the kernel's estimate, count the free pages.
  long pages = sysconf(_SC_AVPHYS_PAGES), size = sysconf(_SC_PAGESIZE);
  return pages > 0 && size > 0 ? static_cast<long long>(pages) * size : 0;
}

}  // namespace platform
