#pragma once
// A fuzzer's bytes as the lines of a text file: LF ends a line, a CR before it is dropped.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testing_rig {

inline std::vector<std::string> fuzz_lines(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

}  // namespace testing_rig
