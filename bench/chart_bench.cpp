// Drawing each chart kind of every graphic display into the framebuffer, from the chosen line of the
// plot menu to the picture shown at the chart's wait; and saving it as a PNG (F2).
#include <benchmark/benchmark.h>

#include <string>

#include "core/number_text.h"
#include "platform/png_image.h"
#include "platform/program_start.h"
#include "tests/support/headless_rig.h"
#include "zelplot/graphic_chart.h"
#include "zelplot/plot_state.h"
#include "zelplot/series_range.h"

namespace {

using zelplot::ChartFamily;

// 100 days of varied values and 100 weighed weeks: the most a chart draws.
struct FullSeries {
  // Fills every series the charts read with values cycled by remainders, so each run draws the
  // same data without a file. The body may use ps although it is declared last, since members are
  // built before it runs.
  FullSeries() {
    ps.username = "MARY";
    zelplot::PlotSeries& s = ps.series;
    s.goalwt = "150";
    s.goalcal = "1500";
    for (int n = 1; n <= 8; ++n) s.lmt[n] = std::to_string(10 * n);
    for (int i = 1; i <= 100; ++i) {
      zelplot::PlotRecord r;
      r.rdate = "01/01/24";
      // Weights run from 150 to 156: i = 6 gives 156 and i = 7 is back to 150.
      r.wt = std::to_string(150 + i % 7);
      r.sum[datafiles::kExercise] = "-" + std::to_string(100 + i % 50);
      r.sum[datafiles::kCalories] = std::to_string(1400 + 7 * (i % 30));
      r.sum[datafiles::kProtein] = std::to_string(50 + i % 20);
      r.sum[datafiles::kCarbohydrate] = std::to_string(200 + i % 40);
      r.sum[datafiles::kFat] = std::to_string(40 + i % 15);
      r.sum[datafiles::kCholesterol] = std::to_string(250 + i % 60);
      r.sum[datafiles::kSodium] = std::to_string(2000 + 10 * (i % 50));
      r.sum[datafiles::kPotassium] = std::to_string(3000 + 10 * (i % 40));
      r.sum[datafiles::kFibre] = std::to_string(20 + i % 9);
      zelplot::add_record(s, r);
    }
    // Built only after the last add_record, so the window is made from all 100 days.
    zelplot::build_plot_window(s, 0);
    for (int j = 1; j <= zelplot::kWeeks; ++j) {
      // The month is j % 12 + 1, padded to two digits below 10: j = 8 gives 24/09/07, j = 9 gives
      // 24/10/07 and j = 12 wraps to 24/01/07.
      s.wkdate[j] = "24/" + std::string(j % 12 < 9 ? "0" : "") + std::to_string(j % 12 + 1) + "/07";
      s.wkwt[j] = std::to_string(160 - j % 11);
      zelplot::update_weekly_range(s.wk, s.wkwt[j].value_or_zero());
    }
    s.nweeks = zelplot::kWeeks;
    s.lastweek = "12/29/24";
  }
  // rig and starter must stay declared above ps, which is constructed from them.
  testing_rig::Rig rig;
  platform::RecordingStarter starter;
  zelplot::PlotState ps{rig.tk, starter};
};

void BM_DrawChart(benchmark::State& state) {
  FullSeries f;
  const auto family = static_cast<ChartFamily>(state.range(0));
  f.ps.display = family == ChartFamily::kCga ? "CGA Color" : family == ChartFamily::kEga ? "EGA Color" : "VGA Color";
  f.ps.plotno = static_cast<int16_t>(state.range(1));
  for (auto _ : state) {
    // Each draw ends in a wait for a key, so one Enter is queued per iteration before the call.
    f.rig.backend.key(13);
    zelplot::draw_graphic_chart(f.ps, family);
    benchmark::DoNotOptimize(f.rig.backend.last_graphics.generation);
  }
  state.SetLabel(f.ps.display + " chart " + std::to_string(f.ps.plotno));
}
// Three families by eleven charts give 33 runs; the first argument is the family, the second the
// chart number.
BENCHMARK(BM_DrawChart)
    ->ArgsProduct({{static_cast<int>(ChartFamily::kCga), static_cast<int>(ChartFamily::kEga),
                    static_cast<int>(ChartFamily::kVga)},
                   benchmark::CreateDenseRange(1, 11, 1)})
    ->Unit(benchmark::kMicrosecond);

void BM_ChartPng(benchmark::State& state) {
  FullSeries f;
  f.ps.display = "EGA Color";
  f.ps.plotno = 1;
  f.rig.backend.key(13);
  zelplot::draw_graphic_chart(f.ps, ChartFamily::kEga);
  // The picture is drawn once and copied before the loop, so only the PNG encoding is timed.
  const platform::Framebuffer fb = f.rig.backend.last_graphics;
  for (auto _ : state) benchmark::DoNotOptimize(platform::framebuffer_png_4x3(fb));
}
BENCHMARK(BM_ChartPng)->Unit(benchmark::kMicrosecond);

}  // namespace
