#include <cstdio>

int main() {
  std::puts("zelmaro: the main program is being built");
  return 0;
}
