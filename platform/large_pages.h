#pragma once
// Large buffers (a data file's bytes, the index of its records) backed by the kernel's huge pages
// where it offers them: fewer faults while they fill, and a teardown at the exec of the next program
// that frees a few large pages instead of thousands of small ones.
#include <cstddef>

namespace platform {

// A hint for the whole 2 MB pages inside [data, data + size); nothing for a small buffer or where
// the kernel has no such pages.
void prefer_large_pages(const void* data, std::size_t size);

}  // namespace platform
