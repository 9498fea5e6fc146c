#pragma once
// Weights kept by other programs, read from any CSV file: comma- or semicolon-separated, quoted fields,
// a header naming the date and weight columns (or two bare columns date,weight), ISO or US dates.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "datafiles/date_column.h"

namespace datafiles {

enum class WeightUnit { kUnknown, kPounds, kKilos };

struct CsvWeight {
  int line = 0;      // 1-based line of the file
  int32_t day = 0;   // serial day number
  double weight = 0; // in `unit`
  int minute = -1;   // the time of day in minutes, -1 when the file gives none
  WeightUnit unit = WeightUnit::kUnknown;  // unknown: the file's
};

struct CsvSkip {
  int line = 0;
  std::string reason;
};

struct WeightCsv {
  std::string error;        // set when the file as a whole cannot be used
  std::string format;       // the kind of file found, for the report
  std::string date_question;  // set when no line told day from month: asked, then the file read again
  bool day_first = false;     // the dates were read day-first
  WeightUnit unit = WeightUnit::kUnknown;  // from the header; unknown when the header does not say
  std::vector<CsvWeight> weights;  // one per day, the earliest of that day, in file order
  std::vector<CsvSkip> skipped;    // lines passed over, in file order
  int skipped_unlisted = 0;        // further lines passed over, counted but not kept
  int merged = 0;                  // weighings on a day already weighed, left for its earliest
};

// Gathers a file's weighings, one per day: the earliest of the day where times are given, else the
// first; keeps at most kSkipsKept reasons so a huge file's memory stays flat.
class Weighings {
 public:
  static constexpr std::size_t kSkipsKept = 100;
  void add(const CsvWeight& w);
  void skip(int line, std::string reason);
  // Moves what was gathered into out: the weights in file order.
  void finish(WeightCsv& out);

 private:
  std::map<int32_t, CsvWeight> by_day_;
  std::vector<CsvSkip> skipped_;
  int unlisted_ = 0;
  int merged_ = 0;
};

// The longest line an import reads, and the most columns: a longer or wider line is skipped with its
// reason, so no reader splits it and an import holds little more than its file.
constexpr std::size_t kLongestLine = 16 * 1024 * 1024;
constexpr std::size_t kMostColumns = 65536;
// The lines of a file's text, a byte-order mark and line-end carriage returns removed. A line over
// kLongestLine or of more than kMostColumns columns (counted at every comma, semicolon and tab)
// comes back empty, with its number (from 1) and reason in *too_long.
std::vector<std::string_view> text_lines(std::string_view text, std::vector<CsvSkip>* too_long = nullptr);
// The skipped lines with the over-long ones among them, in line order.
void skip_overlong(std::vector<CsvSkip>& skipped, const std::vector<CsvSkip>& too_long);

// Where a CSV file of known layout keeps its weights.
struct WeightColumns {
  std::size_t first_data = 1;  // index into the lines of the first line after the header
  char separator = ',';
  std::size_t date = 0;
  std::size_t weight = 1;
  int time = -1;               // a column of its own for the time of day, or -1
  WeightUnit unit = WeightUnit::kUnknown;
  bool blank_is_absent = false;  // a line without a weight is a day not weighed, not a fault
  bool zero_is_absent = false;   // 0 written for a value not measured
  char comment = '\0';          // lines that start with it are not data
  DateOrder order = DateOrder::kUndecided;  // the dates' order when the person has said it
};
WeightCsv weights_from_columns(const std::vector<std::string_view>& lines, const WeightColumns& columns);

// "date" and "weight" in the languages weight programs export in (Datum, Gewicht, fecha, poids ...),
// as lower_letters gives a header.
bool translated_date_name(const std::string& name);
const std::vector<std::string>& weight_words();

// A header field as letters and digits in lower case: "Weight (kg)" is "weightkg".
std::string lower_letters(std::string_view s);
// Text without the blanks at either end.
std::string trim_blanks(std::string_view s);

// Pounds in one of a weight unit as a file may name it (lb, kg, st, any letter case; empty is lb);
// 0 for any other.
double pounds_per(std::string_view unit);

// Reads the text of a CSV file.
WeightCsv parse_weight_csv(std::string_view text, DateOrder order = DateOrder::kUndecided);
// The same from the text's lines, as text_lines gives them.
WeightCsv parse_weight_lines(const std::vector<std::string_view>& lines, DateOrder order = DateOrder::kUndecided);
// Reads the named file (any path: the person chose it); a missing file, a directory or an empty
// file gives an error text for the screen.
WeightCsv read_weight_csv(const std::string& path);

// One field split of a CSV line with the given separator: quotes removed, "" inside quotes kept as ".
std::vector<std::string> split_csv_line(std::string_view line, char separator);
// The separator of a file from its first line: ';' when it has more semicolons than commas outside quotes.
char csv_separator(std::string_view first_line);

// A date standing alone as such files write it (2024-03-01, 2024-03-01T07:30:00, 03/01/2024, 03/01/24,
// 01.03.2024 day-first) as a serial day, or -1; a column of dates is read through DateColumn.
int32_t csv_date(std::string_view text);
// The time of day a date field (or a time field) carries, as 07:30, 7:30:12 or 1:26 PM, in minutes
// after midnight; -1 when it holds none. A zone after it is ignored: the day is the one it names.
int csv_minute(std::string_view text);

}  // namespace datafiles
