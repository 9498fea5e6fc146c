#pragma once
// The free-memory figure the screens show: available memory from the operating system, in bytes.

namespace platform {

long long available_memory_bytes();

}  // namespace platform
