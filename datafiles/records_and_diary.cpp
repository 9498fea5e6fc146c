#include "datafiles/records_and_diary.h"

#include "core/file_existence.h"
#include "datafiles/error_locations.h"
#include "datafiles/user_data_file.h"
#include "datafiles/real_disk.h"
#include "datafiles/user_store.h"
#include "platform/file_step.h"

namespace datafiles {

void save_records_and_diary(const std::string& username, const std::string* records, const Diary* diary,
                            platform::WriteFaults* faults) {
  RealDisk disk("", faults);
  UserStore(disk, username).save_records_and_diary(records, diary);
}

void UserStore::save_records_and_diary(const std::string* records, const Diary* diary) {
  const std::string data = data_file_name(username_);
  const std::string cal = disk_.name_on_disk(diary_name(username_));
  if (records != nullptr) disk_.check_writable(data, loc::kWriteDaily);
  if (diary != nullptr) disk_.check_writable(cal, loc::kWriteDiary);
  if (records != nullptr && disk_.exists(data)) disk_.keep_previous(data, kPreviousVersion, loc::kWriteDailyOld);
  if (records == nullptr) {
    if (diary != nullptr) write_diary(*diary);
    return;
  }
  if (diary == nullptr) {
    disk_.write(data, *records, loc::kWriteDaily);
    return;
  }
  // A diary left with no entries is written empty in the step and then removed: an empty file reads
  // as none, so the files agree at every moment.
  const std::string bytes = diary_bytes(*diary);
  disk_.write_step({{data, *records}, {cal, bytes}}, loc::kWriteDayFiles);
  if (bytes.empty()) disk_.remove(cal);
}

}  // namespace datafiles
