/*
 * Turns a user name into a file extension key, and directory listing lines into two lists, one of
 * the files carrying that key and one of the users' base names. The lists are worked out from text
 * alone first; a thin step around that reads the directory and writes both to disk. Renaming is
 * only planned here, as pairs of old and new names, and the caller checks and carries out the
 * pairs.
 */
#include "zelplot/user_file_lists.h"

#include <algorithm>

#include "core/text_services.h"
#include "datafiles/plain_file_name.h"
#include "platform/files.h"
#include "zelplot/directory_listing.h"
#include "zelplot/error_locations.h"

namespace zelplot {

namespace {

constexpr const char* kReserved[] = {"BAS", "EXE", "COM", "BAT", "OVL", "ZMR", "CAL", "T01", "DAT", "DAA",
                                     "BAK", "BIN", "INC", "NDX", "NDD", "PRT", "PS",  "CFG", "ICO", "ZIP"};

bool same_name(const std::string& a, const std::string& b) { return core::UCASE(a) == core::UCASE(b); }

}  // namespace

std::string userkey(const std::string& username) {
  const std::string name = core::UCASE(username);
  if (name.size() > 3) return name.substr(0, 3);
  if (name.size() == 3 && std::find(std::begin(kReserved), std::end(kReserved), name) != std::end(kReserved))
    return "_" + name.substr(0, 2);
  return name;
}

FileLists file_lists_from(const std::vector<std::string>& listing, const std::string& username) {
  const std::string key = userkey(username);
  FileLists lists;
  for (const std::string& line : listing) {
    // The extension column decides, so a size or date that reads like the key is no match.
    const std::string ext = listing_extension(line);
    // A file without an extension, such as README, gives "", which an empty key would match, so an
    // empty user name gets no own files.
    if (!key.empty() && ext == key)
      lists.own_files.push_back(core::CLEANSTR(line.substr(0, 8) + "." + key, 2));
    // Past the 23rd name the own files are still looked for.
    if (ext == "ZMR" && static_cast<int>(lists.users.size()) < kMaxListedUsers)
      lists.users.push_back((line.substr(0, 8) + std::string(8, ' ')).substr(0, 8));
  }
  return lists;
}

FileLists build_file_lists(const std::string& username) {
  FileLists lists = file_lists_from(directory_listing(), username);
  platform::write_handoff_file(kOwnFilesFile, platform::crlf_lines(lists.own_files), loc::kWriteOwnFiles);
  platform::write_handoff_file(kUserListFile, platform::crlf_lines(lists.users), loc::kWriteUserList);
  return lists;
}

std::vector<std::pair<std::string, std::string>> rename_plan(const std::vector<std::string>& backup_list,
                                                             const std::string& old_name,
                                                             const std::string& new_name) {
  // The data file heads the plan whether or not the list names it, so the plan is never empty.
  std::vector<std::pair<std::string, std::string>> plan{{old_name + ".ZMR", new_name + ".ZMR"}};
  for (const std::string& line : backup_list) {
    const std::string name = core::CLEANSTR(line, 2);
    if (!datafiles::plain_file_name(name)) continue;
    const std::size_t dot = name.find('.');
    if (dot == std::string::npos) continue;
    const std::string base = name.substr(0, dot), ext = name.substr(dot + 1);
    // ZMR is skipped because the first step already moves the data file.
    if (!same_name(base, old_name) || same_name(ext, "ZMR") || ext.empty()) continue;
    // The extension keeps its listed spelling: mary.wdf becomes JANE.wdf.
    std::pair<std::string, std::string> step{name, new_name + "." + ext};
    // The caller appends fixed extensions that the backup list may already hold, so MARY.CFG can
    // arrive twice.
    const bool repeated = std::any_of(plan.begin(), plan.end(), [&](const auto& p) { return same_name(p.first, name); });
    if (!repeated) plan.push_back(step);
  }
  return plan;
}

}  // namespace zelplot
