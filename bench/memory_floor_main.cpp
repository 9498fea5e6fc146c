// The floor for peak memory: a program that reads the data file into memory and waits, so its peak
// resident size can be read beside the programs'.
#include <cstdio>
#include <string>

#include <unistd.h>

#include "whole_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zel_memory_floor FILE\n");
    return 2;
  }
  std::string bytes;
  if (!bench::read_whole_file(argv[1], bytes)) return 1;
  std::printf("read %zu bytes\n", bytes.size());
  std::fflush(stdout);
  char key;
  ::read(0, &key, 1);  // until the bench has read the peak
  return bytes.empty() ? 1 : 0;
}
