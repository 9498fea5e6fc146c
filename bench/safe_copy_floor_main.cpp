// The floor for the sign-in check and a save: read the data file, write its bytes to a temporary file
// beside it, sync it, rename it over a copy, and sync the directory, the least a safe write costs.
#include <cstdio>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "whole_file.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: zel_safe_copy_floor FILE COPY\n");
    return 2;
  }
  std::string bytes;
  if (!bench::read_whole_file(argv[1], bytes)) return 1;
  const std::string temp = std::string(argv[2]) + ".tmp";
  const int out = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out < 0) return 1;
  for (std::size_t at = 0; at < bytes.size();) {
    const ssize_t n = ::write(out, bytes.data() + at, bytes.size() - at);
    if (n <= 0) return 1;
    at += static_cast<std::size_t>(n);
  }
  if (::fsync(out) != 0 || ::close(out) != 0) return 1;
  if (::rename(temp.c_str(), argv[2]) != 0) return 1;
  const int dir = ::open(".", O_RDONLY | O_DIRECTORY);
  if (dir < 0 || ::fsync(dir) != 0) return 1;
  ::close(dir);
  return 0;
}
