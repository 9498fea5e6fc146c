// Feeds arbitrary bytes, as the lines of a limits file, a weekly data file and a user data file's
// records, to the graphs program's readers and the series built from them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/date_library.h"
#include "core/fatal_error.h"
#include "datafiles/user_data_file.h"
#include "tests/support/fuzz_input.h"
#include "tests/support/fuzz_setup.h"
#include "zelplot/plot_series.h"
#include "zelplot/weekly_data_file.h"
#include "zelplot/weekly_series.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  testing_rig::prepare_fuzzing(argc, argv, 16384, false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines = testing_rig::fuzz_lines(data, size);
  zelplot::PlotSeries s;
  for (int n = 1; n <= 8; ++n) s.lmt[n] = "0";
  zelplot::limits_from_lines(lines, s);
  for (const std::string& line : lines) zelplot::add_record(s, zelplot::plot_record(datafiles::split_record(line)));

  zelplot::anchor_week_grid(s, lines.empty() ? -1 : core::DATESERIAL(lines.front()));
  for (int j = 2; j <= zelplot::kWeeks; ++j)
    if (s.wkend[j] - s.wkend[j - 1] != 7) __builtin_trap();
  (void)zelplot::merge_weekly_lines(lines, s);
  zelplot::weeks_from_records(s);
  if (zelplot::weekly_file_lines(s).size() != zelplot::kWeeks) __builtin_trap();
  try {
    zelplot::build_plot_window(s, size % 2 == 0 ? 0 : 1);
    zelplot::build_weekly_range(s, size % 2 == 0 ? 0 : 1);
  } catch (const core::FatalError&) {
    // A value beyond 16 bits is the Overflow error the program shows on its error screen.
  }
  if (s.nplot > zelplot::kPlotSlots || s.wt.hi < 0) __builtin_trap();
  return 0;
}
