// Drawing windows, writing numbers as text and finding the changed cells to send to the terminal.
#include <benchmark/benchmark.h>

#include "core/number_text.h"
#include "platform/terminal_backend.h"
#include "tests/support/headless_rig.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"

namespace {

// Opening and closing are timed as a pair, so windows do not pile up from pass to pass.
void BM_ExplodeAndCloseFullWindow(benchmark::State& state) {
  testing_rig::Rig rig;
  // The whole 25 by 80 screen is filled once, before timing starts.
  toolkit::QFILL(rig.tk, 1, 1, 25, 80, 178, toolkit::ATTR(4, 7));
  for (auto _ : state) {
    toolkit::WOPEN(rig.tk, 2, 3, 22, 76, toolkit::ATTR(14, 1), 2, 1, 1);
    toolkit::WCLOSE(rig.tk);
  }
}
BENCHMARK(BM_ExplodeAndCloseFullWindow);

void BM_NumberText(benchmark::State& state) {
  // This is 66.66..., not a whole number, so number_text takes its longer path through 16
  // significant digits.
  double v = 0.3 * 2000 / 9;
  for (auto _ : state) {
    benchmark::DoNotOptimize(core::number_text(v));
    benchmark::DoNotOptimize(core::number_text(0.11f));
    benchmark::DoNotOptimize(core::print_form(1950));
  }
}
BENCHMARK(BM_NumberText);

void BM_ChangedRunsAfterAWindowOpens(benchmark::State& state) {
  testing_rig::Rig rig;
  toolkit::QFILL(rig.tk, 1, 1, 25, 80, 178, toolkit::ATTR(4, 7));
  // The screens before and after the opening are copied outside the loop, so only the comparison
  // is timed.
  const platform::Screen before = rig.tk.screen;
  toolkit::WOPEN(rig.tk, 8, 17, 11, 47, toolkit::ATTR(14, 5), 2, 2, 0);
  const platform::Screen after = rig.tk.screen;
  for (auto _ : state) benchmark::DoNotOptimize(platform::changed_runs(before, after));
}
BENCHMARK(BM_ChangedRunsAfterAWindowOpens);

}  // namespace
