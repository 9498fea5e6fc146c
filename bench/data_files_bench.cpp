// Reading a user's whole history, turning it into the chart series, and exporting it.
#include <benchmark/benchmark.h>

#include "bench/history.h"
#include "datafiles/daily_records.h"
#include "datafiles/edited_records.h"
#include "datafiles/user_data_file.h"
#include "platform/program_start.h"
#include "tests/support/headless_rig.h"
#include "tests/support/scratch_dir.h"
#include "zelplot/ascii_export.h"
#include "zelplot/plot_series.h"
#include "zelplot/plot_state.h"
#include "zelplot/text_chart.h"
#include "zelplot/weekly_series.h"
#include "zmrecs/day_trend.h"

namespace {

void BM_ReadAllRecords(benchmark::State& state) {
  testing_rig::ScratchDir dir;
  bench::write_history("BENCH.ZMR", static_cast<int>(state.range(0)));
  testing_rig::Rig rig;
  for (auto _ : state) {
    datafiles::UserData d;
    std::vector<datafiles::DailyRecord> records;
    datafiles::read_all_records("BENCH", d, records);
    benchmark::DoNotOptimize(records.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadAllRecords)->Arg(3650)->Arg(36500)->Arg(100000)->Unit(benchmark::kMillisecond);

// The reader the graphs program uses: each record handed over as it is split, none kept.
void BM_ReadRecordsOneAtATime(benchmark::State& state) {
  testing_rig::ScratchDir dir;
  bench::write_history("BENCH.ZMR", static_cast<int>(state.range(0)));
  testing_rig::Rig rig;
  for (auto _ : state) {
    datafiles::UserData d;
    std::size_t weighed = 0;
    datafiles::for_each_record("BENCH", d, [&](const datafiles::DailyRecord& r) {
      weighed += !r.field[datafiles::kWeight].empty();
    });
    benchmark::DoNotOptimize(weighed);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadRecordsOneAtATime)->Arg(3650)->Arg(36500)->Arg(100000)->Unit(benchmark::kMillisecond);

// What the graphs program does with the files while its menu waits for the first key.
void BM_PlotSeriesFromHistory(benchmark::State& state) {
  testing_rig::ScratchDir dir;
  bench::write_history("BENCH.ZMR", static_cast<int>(state.range(0)));
  testing_rig::Rig rig;
  for (auto _ : state) {
    zelplot::PlotSeries s;
    zelplot::load_user_data("BENCH", s);
    zelplot::build_plot_window(s, 0);
    zelplot::weeks_from_records(s);
    zelplot::build_weekly_range(s, 0);
    benchmark::DoNotOptimize(&s);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlotSeriesFromHistory)->Arg(3650)->Arg(36500)->Arg(100000)->Unit(benchmark::kMillisecond);

// What the record-keeping program does with the file before its list shows: the records' table in
// date order, the trend of the weighed days and the maintenance estimate of the day after the last.
void BM_DailyListFromHistory(benchmark::State& state) {
  testing_rig::ScratchDir dir;
  bench::write_history("BENCH.ZMR", static_cast<int>(state.range(0)));
  testing_rig::Rig rig;
  for (auto _ : state) {
    datafiles::EditedRecords days;
    std::vector<datafiles::DayWeight> weights;
    days.read("BENCH", &weights);
    const auto trend = datafiles::weight_trend(std::move(weights));
    const int32_t last = days.empty() ? 0 : days.day(days.size() - 1);
    const std::string line = zmrecs::day_maintenance_line(days, trend, last + 1, 62);
    benchmark::DoNotOptimize(trend.data());
    benchmark::DoNotOptimize(line.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DailyListFromHistory)->Arg(3650)->Arg(36500)->Arg(100000)->Unit(benchmark::kMillisecond);

// The whole export, the safe write of the .TDF included; the script sets it beside awk.
void BM_AsciiExport(benchmark::State& state) {
  testing_rig::ScratchDir dir;
  bench::write_history("BENCH.ZMR", static_cast<int>(state.range(0)));
  testing_rig::Rig rig;
  for (auto _ : state) {
    rig.backend.type(" ");
    zelplot::ascii_export(rig.tk, "BENCH");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AsciiExport)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The text-mode chart of daily weights, drawn into the screen (the wait is answered at once).
void BM_TextModeWeightChart(benchmark::State& state) {
  testing_rig::ScratchDir dir;
  bench::write_history("BENCH.ZMR", 3650);
  testing_rig::Rig rig;
  platform::RecordingStarter starter;
  zelplot::PlotState ps(rig.tk, starter);
  ps.display = "Monochrome";
  zelplot::load_user_data("BENCH", ps.series);
  zelplot::build_plot_window(ps.series, 0);
  ps.plotno = 1;
  for (auto _ : state) {
    rig.backend.type(" ");
    zelplot::text_mode_chart(ps);
  }
}
BENCHMARK(BM_TextModeWeightChart)->Unit(benchmark::kMicrosecond);

}  // namespace
