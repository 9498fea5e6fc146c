#pragma once
// The lines of a file's bytes, taken in place: LF ends a line, a CR just before it is dropped, and
// the last line needs no end. The same rule as read_lines, for readers that keep no copy of each line.
#include <cstddef>
#include <string_view>

namespace platform {

template <typename Take>
void for_each_line(std::string_view bytes, Take&& take) {
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    const std::size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
    if (end == std::string_view::npos) end = bytes.size();
    if (end > start && bytes[end - 1] == '\r') --end;
    take(bytes.substr(start, end - start));
    start = next;
  }
}

}  // namespace platform
