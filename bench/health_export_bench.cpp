// Reading an Apple Health export of a million records for its weights: the records are made as the
// reader asks for them, so no file is needed and the reader's own memory is all that grows.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <istream>
#include <streambuf>
#include <string>

#include "datafiles/weight_formats.h"

namespace {

// An export.xml of `records` records, one in a hundred a weighing and the rest heart rates and
// steps, over ten years of days; made a record at a time.
class HealthExport : public std::streambuf {
 public:
  explicit HealthExport(long records) : left_(records) {
    piece_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE HealthData [\n<!ATTLIST Record type CDATA "
             "#REQUIRED>\n]>\n<HealthData locale=\"en_US\">\n";
    setg(piece_.data(), piece_.data(), piece_.data() + piece_.size());
  }
  long bytes() const { return bytes_; }

 protected:
  int_type underflow() override {
    bytes_ += static_cast<long>(piece_.size());
    piece_.clear();
    if (left_ == 0 && !ended_) {
      piece_ = "</HealthData>\n";
      ended_ = true;
    }
    for (int i = 0; i < 256 && left_ > 0; ++i, --left_, ++n_) {
      const long day = n_ / 274 % 3650;  // 274 records a day: ten years in the million
      char date[40];
      std::snprintf(date, sizeof date, "%04ld-%02ld-%02ld %02ld:%02ld:00 +0100", 2010 + day / 365, day % 365 / 31 % 12 + 1,
                    day % 31 % 28 + 1, n_ % 24, n_ % 60);
      if (n_ % 100 == 0) {
        piece_ += " <Record type=\"HKQuantityTypeIdentifierBodyMass\" sourceName=\"Scale\" unit=\"kg\" value=\"";
        piece_ += std::to_string(70 + n_ % 17) + "." + std::to_string(n_ % 10);
      } else {
        piece_ += n_ % 2 ? " <Record type=\"HKQuantityTypeIdentifierHeartRate\" sourceName=\"Watch\" unit=\"count/min\" value=\"61"
                         : " <Record type=\"HKQuantityTypeIdentifierStepCount\" sourceName=\"Phone\" unit=\"count\" value=\"412";
      }
      piece_ += "\" startDate=\"";
      piece_ += date;
      piece_ += "\" endDate=\"";
      piece_ += date;
      piece_ += "\"/>\n";
    }
    if (piece_.empty()) return traits_type::eof();
    setg(piece_.data(), piece_.data(), piece_.data() + piece_.size());
    return traits_type::to_int_type(piece_[0]);
  }

 private:
  std::string piece_;
  long left_, n_ = 0, bytes_ = 0;
  bool ended_ = false;
};

// The kernel's high-water mark of resident memory, in kB; reset to what is resident now first.
long peak_kb(bool reset) {
  if (reset) std::ofstream("/proc/self/clear_refs") << "5";
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

long resident_kb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

void BM_AppleHealthExport(benchmark::State& state) {
  long bytes = 0, grown = 0;
  size_t weights = 0;
  for (auto _ : state) {
    HealthExport source(state.range(0));
    std::istream in(&source);
    peak_kb(true);
    const long before = resident_kb();
    const datafiles::WeightCsv r = datafiles::read_apple_health(in);
    grown = peak_kb(false) - before;
    weights = r.weights.size();
    bytes = source.bytes();
    benchmark::DoNotOptimize(r.weights.data());
  }
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["weights"] = static_cast<double>(weights);
  state.counters["peak_growth_kB"] = static_cast<double>(grown);
}
BENCHMARK(BM_AppleHealthExport)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The floor: the same records made and passed over once, looking only for the start of each tag.
void BM_AppleHealthExportFloor(benchmark::State& state) {
  for (auto _ : state) {
    HealthExport source(state.range(0));
    std::istream in(&source);
    char piece[64 * 1024];
    long tags = 0;
    while (in.read(piece, sizeof piece) || in.gcount() > 0)
      for (const char* p = piece; (p = static_cast<const char*>(std::memchr(p, '<', static_cast<size_t>(piece + in.gcount() - p)))) != nullptr; ++p)
        ++tags;
    benchmark::DoNotOptimize(tags);
  }
}
BENCHMARK(BM_AppleHealthExportFloor)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
