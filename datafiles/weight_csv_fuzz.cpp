// Feeds arbitrary bytes, as a CSV file of weights from another program, to the import's reader.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string_view>

#include "datafiles/weight_csv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const datafiles::WeightCsv r =
      datafiles::parse_weight_csv(std::string_view(reinterpret_cast<const char*>(data), size));
  // Every weight taken is a person's weight, and no day is taken twice.
  std::set<int32_t> days;
  for (const datafiles::CsvWeight& w : r.weights) {
    if (!(w.weight > 0 && w.weight <= 1500) || w.day < 0) __builtin_trap();
    if (!days.insert(w.day).second) __builtin_trap();
  }
  return 0;
}
