// Reading a user's whole history and turning it into the chart series.
#include <benchmark/benchmark.h>

#include "datafiles/user_data_file.h"
#include "platform/files.h"
#include "tests/headless_rig.h"
#include "tests/scratch_dir.h"
#include "toolkit/date_library.h"
#include "zelplot/plot_series.h"
#include "zelplot/weekly_series.h"

namespace {

// A header and one record a day for the given number of days.
void write_history(int days) {
  std::vector<std::string> lines{"Z3.0,M,C,182,95/01/02,M,70,165, 2200"};
  const int32_t first = toolkit::DATESERIAL("01/02/90");
  for (int d = 0; d < days; ++d) {
    datafiles::DailyRecord r;
    const std::string ymd = toolkit::DATETEXT(first + d, 6);
    r.field[datafiles::kDate] = ymd.substr(0, 2) + "/" + ymd.substr(2, 2) + "/" + ymd.substr(4, 2);
    r.field[datafiles::kWeight] = std::to_string(180 - d % 20);
    for (int f = datafiles::kSumExCals; f <= datafiles::kSumFib; ++f) r.field[f] = std::to_string(100 + d % 50);
    lines.push_back(datafiles::record_line(r));
  }
  platform::write_file_safely("BENCH.ZMR", platform::crlf_lines(lines), 0);
}

void BM_ReadAllRecords(benchmark::State& state) {
  testing_rig::ScratchDir dir;
  write_history(static_cast<int>(state.range(0)));
  testing_rig::Rig rig;
  for (auto _ : state) {
    datafiles::UserData d;
    std::vector<datafiles::DailyRecord> records;
    datafiles::read_all_records(rig.tk, "BENCH", d, records);
    benchmark::DoNotOptimize(records.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadAllRecords)->Arg(365)->Arg(3650)->Arg(36500)->Unit(benchmark::kMillisecond);

void BM_PlotSeriesFromHistory(benchmark::State& state) {
  testing_rig::ScratchDir dir;
  write_history(static_cast<int>(state.range(0)));
  testing_rig::Rig rig;
  for (auto _ : state) {
    zelplot::PlotSeries s;
    zelplot::load_user_data(rig.tk, "BENCH", s);
    zelplot::build_plot_window(s, 0);
    zelplot::weeks_from_records(s);
    zelplot::build_weekly_range(s, 0);
    benchmark::DoNotOptimize(&s);
  }
}
BENCHMARK(BM_PlotSeriesFromHistory)->Arg(3650)->Unit(benchmark::kMillisecond);

}  // namespace
