#pragma once
// Choice I of file management: weights kept by another program, read from its export (whichever
// kind the file is) and merged into the user's days by date.
#include <optional>
#include <string>
#include <vector>

#include "datafiles/user_data_file.h"
#include "datafiles/weight_csv.h"
#include "zmrecs/recs_state.h"

namespace zmrecs {

struct ImportResult {
  int added = 0;     // new days
  int weighed = 0;   // days recorded without a (possible) weight that got one
  int replaced = 0;  // days whose weight the file's replaced
  int kept = 0;      // days that had a weight and kept it
  int merged = 0;    // weighings left for an earlier one of their day
  int skipped_unlisted = 0;                 // lines skipped beyond those listed
  std::vector<datafiles::CsvSkip> skipped;  // the reader's and the merge's, in line order
  std::vector<std::string> differing;       // days whose weight the file would change: "date  here  file's"
};

// Merges the file's weights (each in its own unit, else in `unit`) into records, stored as pounds
// with one decimal; a day that has a weight keeps it unless `replace`. An impossible weight or one
// below 20 lb is skipped with its reason. Records end sorted by date.
ImportResult merge_weights(std::vector<datafiles::DailyRecord>& records, const datafiles::WeightCsv& csv,
                           datafiles::WeightUnit unit, bool replace);

// The lines of the report window.
std::vector<std::string> import_report(const ImportResult& result);

// The order of a file's dates, asked when none of them tells the day from the month: the question
// shows one date both ways; D or M, no value for Esc.
std::optional<datafiles::DateOrder> asked_date_order(toolkit::Context& tk, const std::string& question);
// Lines in a window with a question under them and a title naming the keys; the letter (upper
// case) of `letters` typed, or 0 for Esc.
char letter_lines(toolkit::Context& tk, const std::vector<std::string>& lines, const std::string& question,
                  const std::string& title, const std::string& letters);

// Lines in a window with a question under them; true for Y, false for N or Esc.
bool yes_no_lines(toolkit::Context& tk, const std::vector<std::string>& lines, const std::string& question);
// The one replace question of an import: how many days already hold `what` ("another weight"), the
// first few with both values, then "Replace them with the file's? (Y/N)"; true for Y.
bool ask_replace(toolkit::Context& tk, int kept, const std::vector<std::string>& differing, const std::string& what);

// The whole choice: file name, unit when the file does not say, the replace question with the first
// days it would change, the report with its numbers, and only on Y the safe write with the
// previous version in temp.dat. A food diary's daily totals go to import_food_sums instead.
void import_weights(Recs& r);

}  // namespace zmrecs
