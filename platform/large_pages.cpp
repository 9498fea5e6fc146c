#include "platform/large_pages.h"

#include <sys/mman.h>

#include <cstdint>

namespace platform {

namespace {
constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
}

void prefer_large_pages(const void* data, std::size_t size) {
  if (data == nullptr || size < 2 * kLargePage) return;
  const auto from = (reinterpret_cast<std::uintptr_t>(data) + kLargePage - 1) & ~(kLargePage - 1);
  const auto to = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(kLargePage - 1);
  // Only a hint: a kernel without huge pages refuses it and the buffer stays as it is.
  if (to > from) (void)::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

}  // namespace platform
