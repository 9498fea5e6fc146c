// The floor for peak memory: a program that reads the data file into memory and waits, so its peak
// resident size can be read beside the programs'.
#include <cstdio>
#include <string>

#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zel_memory_floor FILE\n");
    return 2;
  }
  const int in = ::open(argv[1], O_RDONLY);
  if (in < 0) return 1;
  std::string bytes;
  char buf[1 << 16];
  for (ssize_t n; (n = ::read(in, buf, sizeof buf)) > 0;) bytes.append(buf, static_cast<std::size_t>(n));
  ::close(in);
  std::printf("read %zu bytes\n", bytes.size());
  std::fflush(stdout);
  ::read(0, buf, 1);  // until the bench has read the peak
  return bytes.empty() ? 1 : 0;
}
