#pragma once
// The user's extension key and the two lists built from the directory: user names and own files.
#include <string>
#include <utility>
#include <vector>

namespace zelplot {

constexpr const char* kUserListFile = "zmrdir.dat";
constexpr const char* kOwnFilesFile = "userdat.dat";
constexpr const char* kBackupListFile = "zmraddl.dat";
constexpr int kMaxListedUsers = 23;

// The extension of the user's own files: the first three characters of a longer name, a
// three-letter name itself unless it is a reserved extension ("_" and its first two then), a
// shorter name itself; upper case.
std::string userkey(const std::string& username);

struct FileLists {
  std::vector<std::string> own_files;  // userdat.dat: base.userkey, directory order
  std::vector<std::string> users;      // zmrdir.dat: base names padded to 8, at most 23
};

// Lists the directory, writes userdat.dat and zmrdir.dat anew, and hands back what it wrote. The
// screens that call it park the cursor first.
FileLists build_file_lists(const std::string& username);
// The same from listing lines (no files touched).
FileLists file_lists_from(const std::vector<std::string>& listing, const std::string& username);

// The renames that make old's files new's: the data file, then every plain file of the backup
// list whose base name is old (any case) and whose extension is not ZMR. Repeats are dropped.
std::vector<std::pair<std::string, std::string>> rename_plan(const std::vector<std::string>& backup_list,
                                                             const std::string& old_name,
                                                             const std::string& new_name);

}  // namespace zelplot
