// Feeds arbitrary bytes, as the lines of zmraddl.dat, to the rename planner: every rename it plans
// must name plain files in the current directory.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "datafiles/plain_file_name.h"
#include "tests/support/fuzz_input.h"
#include "zelplot/user_file_lists.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines = testing_rig::fuzz_lines(data, size);
  const auto plan = zelplot::rename_plan(lines, "MARY", "JANE");
  if (plan.empty() || plan.front().first != "MARY.ZMR") std::abort();
  for (const auto& [from, to] : plan)
    if (!datafiles::plain_file_name(from) || !datafiles::plain_file_name(to)) std::abort();
  zelplot::file_lists_from(lines, "MARY");
  return 0;
}
