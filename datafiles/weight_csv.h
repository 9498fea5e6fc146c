#pragma once
// Weights kept by other programs, read from a CSV file: comma- or semicolon-separated, quoted fields,
// a header naming the date and weight columns (or two bare columns date,weight), ISO or US dates.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace datafiles {

enum class WeightUnit { kUnknown, kPounds, kKilos };

struct CsvWeight {
  int line = 0;      // 1-based line of the file
  int32_t day = 0;   // serial day number
  double weight = 0; // in the file's unit
};

struct CsvSkip {
  int line = 0;
  std::string reason;
};

struct WeightCsv {
  std::string error;        // set when the file as a whole cannot be used
  WeightUnit unit = WeightUnit::kUnknown;  // from the header; unknown when the header does not say
  std::vector<CsvWeight> weights;  // one per day, the first the file gives for it, in file order
  std::vector<CsvSkip> skipped;    // lines passed over, in file order
};

// Reads the text of a CSV file.
WeightCsv parse_weight_csv(std::string_view text);
// Reads the named file (any path: the person chose it); a missing file, a directory or an empty
// file gives an error text for the screen.
WeightCsv read_weight_csv(const std::string& path);

// One field split of a CSV line with the given separator: quotes removed, "" inside quotes kept as ".
std::vector<std::string> split_csv_line(std::string_view line, char separator);
// The separator of a file from its first line: ';' when it has more semicolons than commas outside quotes.
char csv_separator(std::string_view first_line);

// A date as such files write it (2024-03-01, 2024-03-01T07:30:00, 03/01/2024, 03/01/24) as a serial
// day, or -1.
int32_t csv_date(std::string_view text);

}  // namespace datafiles
