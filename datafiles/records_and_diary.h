#pragma once
// The daily records and the calorie counter's diary saved together, as one step, so that each day's
// food sums in the data file always equal the day's entries in the diary, whatever stops the save.
#include <string>

#include "datafiles/calorie_diary.h"

namespace platform {
struct WriteFaults;  // the writers' test hook (platform/files.h)
}  // namespace platform

namespace datafiles {

// records: the data file's new bytes, or nullptr when it is unchanged; diary likewise. Both files are
// refused before either changes; the data file's previous version is kept in temp.dat first.
void save_records_and_diary(const std::string& username, const std::string* records, const Diary* diary,
                            platform::WriteFaults* faults = nullptr);

}  // namespace datafiles
