// Writes a benchmark user's data file: zel_bench_data DIR NAME DAYS.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "bench/history.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: zel_bench_data DIR NAME DAYS\n");
    return 2;
  }
  if (chdir(argv[1]) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  bench::write_history(std::string(argv[2]) + ".ZMR", std::atoi(argv[3]));
  return 0;
}
