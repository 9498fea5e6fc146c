#pragma once
// Choice I of file management: weights kept by another program, read from a CSV file and merged
// into the user's days by date.
#include <string>
#include <vector>

#include "datafiles/user_data_file.h"
#include "datafiles/weight_csv.h"
#include "zmrecs/recs_state.h"

namespace zmrecs {

struct ImportResult {
  int added = 0;     // new days, and days recorded without a weight that got one
  int replaced = 0;  // days whose weight the file's replaced
  int kept = 0;      // days that had a weight and kept it
  std::vector<datafiles::CsvSkip> skipped;  // the reader's and the merge's, in line order
};

// Merges the file's weights (in `unit`, pounds or kilograms) into records, stored as pounds with
// one decimal; a day that has a weight keeps it unless `replace`. Records end sorted by date.
ImportResult merge_weights(std::vector<datafiles::DailyRecord>& records, const datafiles::WeightCsv& csv,
                           datafiles::WeightUnit unit, bool replace);

// The lines of the report window.
std::vector<std::string> import_report(const ImportResult& result);

// The whole choice: file name, unit when the header does not say, the replace question, the merge,
// the safe write with the previous version in temp.dat, and the report.
void import_weights(Recs& r);

}  // namespace zmrecs
