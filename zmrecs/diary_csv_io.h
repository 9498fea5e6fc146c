#pragma once
// Choice W of file management writes the whole diary as one CSV file; choice I, given that file,
// restores its entries, exercise, weights and typed sums into days that have none.
#include <string>
#include <vector>

#include "datafiles/diary_csv.h"
#include "zmrecs/recs_state.h"

namespace zmrecs {

struct DiaryRestore {
  int days = 0;        // days given entries or sums
  int weights = 0;     // days given a weight
  int kept = 0;        // days that had their own and kept them
  std::vector<datafiles::CsvSkip> skipped;
};

// Adds the file's days to the diary and the records where the user has nothing for them.
DiaryRestore restore_diary(datafiles::Diary& diary, std::vector<datafiles::DailyRecord>& records,
                           const datafiles::DiaryCsv& csv);

void write_diary_csv(Recs& r);
void import_diary_csv(Recs& r, const std::string& name, const datafiles::DiaryCsv& csv);

}  // namespace zmrecs
