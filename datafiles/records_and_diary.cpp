#include "datafiles/records_and_diary.h"

#include "core/file_existence.h"
#include "datafiles/error_locations.h"
#include "datafiles/user_data_file.h"
#include "platform/file_step.h"

namespace datafiles {

void save_records_and_diary(const std::string& username, const std::string* records, const Diary* diary,
                            platform::WriteFaults* faults) {
  const std::string data = data_file_name(username);
  const std::string cal = platform::name_on_disk(diary_name(username));
  if (records != nullptr) platform::check_writable(data, loc::kWriteDaily);
  if (diary != nullptr) platform::check_writable(cal, loc::kWriteDiary);
  if (records != nullptr && core::file_found(data))
    platform::keep_previous_version(data, kPreviousVersion, loc::kWriteDailyOld, faults);
  if (records == nullptr) {
    if (diary != nullptr) write_diary(username, *diary, faults);
    return;
  }
  if (diary == nullptr) {
    platform::write_file_safely(data, *records, loc::kWriteDaily, faults);
    return;
  }
  // A diary left with no entries is written empty in the step and then removed: an empty file reads
  // as none, so the files agree at every moment.
  const std::string bytes = diary_bytes(*diary);
  platform::write_files_as_one_step({{data, *records}, {cal, bytes}}, loc::kWriteDayFiles, faults);
  if (bytes.empty()) platform::remove_file(cal);
}

}  // namespace datafiles
