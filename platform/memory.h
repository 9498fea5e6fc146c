#pragma once
// The free-memory figure the screens show: available memory from the operating system, in bytes.

#include <string>

namespace platform {

long long available_memory_bytes();
// The MemAvailable figure of a /proc/meminfo text in bytes, -1 when it holds none; at most LLONG_MAX.
long long meminfo_available_bytes(const std::string& meminfo);

}  // namespace platform
