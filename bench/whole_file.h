#pragma once
// The floors' first step: a whole file read into memory with plain system calls and nothing more.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <string>

namespace bench {

// False when the file cannot be opened.
inline bool read_whole_file(const char* path, std::string& bytes) {
  const int in = ::open(path, O_RDONLY);
  if (in < 0) return false;
  char buf[1 << 16];
  for (ssize_t n; (n = ::read(in, buf, sizeof buf)) > 0;) bytes.append(buf, static_cast<std::size_t>(n));
  ::close(in);
  return true;
}

}  // namespace bench
