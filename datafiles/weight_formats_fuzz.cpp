// Feeds arbitrary bytes, as an export of another weight program of any kind, to the import's readers;
// the seeds start each reader: XML, JSON and each CSV layout.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string_view>

#include "datafiles/weight_formats.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const datafiles::WeightCsv r = datafiles::parse_weights(text);
  // Every weight taken is a person's weight, and no day is taken twice.
  std::set<int32_t> days;
  for (const datafiles::CsvWeight& w : r.weights) {
    if (!(w.weight > 0 && w.weight <= 1500) || w.day < 0 || w.minute >= 24 * 60) __builtin_trap();
    if (!days.insert(w.day).second) __builtin_trap();
  }
  if (r.skipped.size() > datafiles::Weighings::kSkipsKept)
    __builtin_trap();
  return 0;
}
