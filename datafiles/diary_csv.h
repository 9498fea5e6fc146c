#pragma once
// The whole diary as one CSV file a spreadsheet reads: a line per food entry, per day's exercise,
// per day's weight and per day of sums typed without entries, a kind column saying which; read
// back, the same file restores them.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datafiles/calorie_diary.h"
#include "datafiles/weight_csv.h"

namespace datafiles {

// The header, which is also how the file is known again.
extern const char* const kDiaryCsvHeader;

struct DiaryCsv {
  Diary diary;                        // food and exercise entries
  std::vector<DailyRecord> days;      // a record per day with a weight or typed sums (fields 2, 6-13)
  std::vector<CsvSkip> skipped;
};

// The lines of the file (header first): the diary's entries and the records' weights, and the
// food sums of records whose day has no diary entries. Dates as yyyy-mm-dd. The meal column holds
// the entry's meal by name, empty for an entry from before meals.
std::vector<std::string> diary_csv_lines(const Diary& diary, const std::vector<DailyRecord>& records);
// The same with the records handed over one at a time, record(i) for i below count, each good
// until the next is asked for: no table of every record split.
std::vector<std::string> diary_csv_lines(const Diary& diary, std::size_t count,
                                         const std::function<const DailyRecord&(std::size_t)>& record);

// The file's lines, when its header is that of diary_csv_lines; no value otherwise.
std::optional<DiaryCsv> read_diary_csv(const std::vector<std::string_view>& lines);
// The named file, when it is such a file (a folder or an unreadable file is not).
std::optional<DiaryCsv> read_diary_csv_file(const std::string& path);

}  // namespace datafiles
