#include "zelplot/backup_drive.h"

#include <cerrno>
#include <filesystem>
#include <functional>
#include <vector>

#include "core/fatal_error.h"
#include "datafiles/comma_items.h"
#include "datafiles/optional_file.h"
#include "datafiles/plain_file_name.h"
#include "platform/files.h"
#include "toolkit/context.h"
#include "toolkit/file_services.h"
#include "toolkit/key_input.h"
#include "toolkit/menu_items.h"
#include "toolkit/progress_window.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"
#include "zelplot/error_locations.h"
#include "zelplot/screens.h"
#include "zelplot/utility_chooser.h"

namespace zelplot {

namespace {

using toolkit::ATTR;
using toolkit::Context;

constexpr const char* kUserFiles = "userdat.dat";
// LMT and PTH after the documented six: the calorie counter's limits and the paths last used are the
// user's too, and a restore without them would lose the charts' limit lines and the offered paths.
constexpr const char* kStandardExtensions[] = {"ZMR", "CAL", "NDX", "CFG", "DAT", "WDF", "LMT", "PTH"};
constexpr const char* kDriveItems[] = {
    "",
    "A  to A:> drive       ", "B  to B:> drive       ", "C  to C:> drive       ",
    "D  to D:> drive       ", "E  to E:> drive       ", "F  to F:> drive       ",
    "G  to G:> drive       ", "X  eXit (or press ESC)",
};

void wait_window(Context& tk, const char* text) {
  toolkit::open_screen(tk, screens::kBackupNotice);
  toolkit::WCENTER(tk, 3, text);
  toolkit::hide_cursor_home(tk);
  toolkit::show_now(tk);
}

[[noreturn]] void fail(int err) {
  throw core::FatalError(platform::error_number_for_errno(err), loc::kBackupCopy);
}

// One listed file into the drive's directory, as text lines ended by CR LF; `copied` is told the
// share of the file written so far (0 to 1).
void copy_to_drive(const std::string& name, const std::string& directory, platform::WriteFaults* faults,
                   const std::function<void(double)>& copied) {
  const std::string source = platform::find_existing(name);
  if (source.empty()) fail(ENOENT);
  // A listed directory, pipe or device is none of the user's files: it is passed over, so the
  // files after it are still backed up. A link to a file is backed up as that file.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(source, ec)) return;
  const std::string target = directory + "/" + name;
  // A drive that is the current directory (or a link into it) already holds the file itself;
  // writing it would only risk the one copy there is.
  const std::string existing = platform::find_existing(target);
  if (!existing.empty() && std::filesystem::equivalent(source, existing, ec)) return;
  std::vector<std::string> lines;
  if (!platform::read_lines(source, lines)) fail(errno);
  const std::string text = platform::crlf_lines(lines);
  lines = {};  // a large file is not held twice while its copy is written
  platform::write_file_safely(target, text, loc::kBackupCopy, faults, [&copied](std::size_t written, std::size_t total) {
    copied(total > 0 ? static_cast<double>(written) / static_cast<double>(total) : 1.0);
  });
}

// The size of a listed file that a backup copies, 0 for anything it passes over.
double bytes_of(const std::string& name) {
  std::error_code ec;
  const std::string source = platform::find_existing(name);
  if (source.empty() || !std::filesystem::is_regular_file(source, ec)) return 0;
  const auto size = std::filesystem::file_size(source, ec);
  return ec ? 0 : static_cast<double>(size);
}

void no_names_window(Context& tk, const std::string& username) {
  toolkit::open_screen(tk, screens::kNoNamesToBackUp);
  toolkit::WCENTER(tk, 2, "There are no " + username + " names to back-up");
  toolkit::WCENTER(tk, 3, "No action taken");
  toolkit::wait_any_key(tk);
  toolkit::WCLOSE(tk);
}

void disk_error_window(Context& tk) {
  toolkit::open_screen(tk, screens::kDiskError);
  toolkit::wait_any_key(tk);
  toolkit::WCLOSE(tk);
}

// Whatever failed, the windows opened since `level` close and the one disk-error window shows.
void disk_error(Context& tk, int level) {
  toolkit::drop_typed_keys(tk);
  while (tk.win.level > level) toolkit::WCLOSE(tk);
  disk_error_window(tk);
}

}  // namespace

void build_backup_list(const std::string& username) {
  std::vector<std::string> list;
  for (const char* ext : kStandardExtensions) {
    const std::string name = username + "." + ext;
    if (core::file_found(name)) list.push_back(name);
  }
  std::vector<std::string> own;
  if (datafiles::read_optional_lines(kUserFiles, own, loc::kReadUserFiles))
    for (const std::string& line : own)
      if (datafiles::plain_file_name(line)) list.push_back(line);
  platform::write_handoff_file(kBackupList, platform::crlf_lines(list), loc::kWriteBackupList);
}

void back_up_to_drive(Context& tk, const std::string& username, const std::string& directory,
                      platform::WriteFaults* faults) {
  wait_window(tk, "Please Wait ..... Backing-Up Files");
  const int level = tk.win.level;
  try {
    if (!core::file_found(username + ".ZMR")) {
      no_names_window(tk, username);
    } else {
      if (directory.empty()) fail(ENOENT);
      std::vector<std::string> lines;
      if (!platform::read_lines(kBackupList, lines)) fail(errno);
      std::vector<std::string> entries;
      double total = 0;
      for (const std::string& entry : datafiles::file_items(lines)) {
        if (!datafiles::plain_file_name(entry)) continue;
        entries.push_back(entry);
        total += bytes_of(entry);
      }
      // A long backup shows how far it has come above the wait window, and closes before the menu.
      toolkit::ProgressWindow progress(tk, "Backing up", total, toolkit::ProgressUnit::kBytes, 8, 20);
      double done = 0;
      for (const std::string& entry : entries) {
        progress.set_aside();
        toolkit::WCENTER(tk, 2, std::string(18, ' '));
        toolkit::WCENTER(tk, 2, entry);
        if (!progress.done(done)) toolkit::show_now(tk);
        // The bar moves with the bytes of each file, shown again only when its percentage changes.
        const double size = bytes_of(entry);
        int shown = -1;
        copy_to_drive(entry, directory, faults, [&](double share) {
          const double now = done + share * size;
          const int percent = total > 0 ? static_cast<int>(100 * now / total) : 100;
          if (percent != shown && progress.done(now)) shown = percent;
        });
        done += size;
      }
      progress.done(done);
    }
  } catch (const core::FatalError&) {
    disk_error(tk, level);
  } catch (const platform::FileError&) {
    disk_error(tk, level);
  }
  toolkit::drop_typed_keys(tk);
  toolkit::WCLOSE(tk);
}

void backup_screen(Context& tk, const std::string& username, const DriveDirectories& drives) {
  toolkit::hide_cursor_home(tk);
  toolkit::open_screen(tk, screens::kPlaceDisk);
  toolkit::open_screen(tk, screens::kBackupDrives);
  toolkit::MenuItems items;
  for (int i = 1; i <= 8; ++i) items.add(kDriveItems[i]);
  items.itemdefault = 1;
  const int drive = UTILPICK(tk, items, "bflag");
  if (drive >= 1 && drive <= 7) {
    wait_window(tk, "Please Wait ..... Checking Files");
    build_backup_list(username);
    toolkit::drop_typed_keys(tk);
    toolkit::WCLOSE(tk);
    back_up_to_drive(tk, username, drives[drive]);
  }
  toolkit::WCLOSE(tk);
  toolkit::WCLOSE(tk);
}

void backup_screen(Context& tk, const std::string& username) {
  backup_screen(tk, username, configured_drives());
}

}  // namespace zelplot
