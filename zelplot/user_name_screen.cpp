#include "zelplot/user_name_screen.h"

#include <algorithm>
#include <cerrno>

#include "core/fatal_error.h"
#include "core/text_services.h"
#include "datafiles/handoff_files.h"
#include "datafiles/optional_file.h"
#include "datafiles/user_count.h"
#include "datafiles/user_name.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "toolkit/context.h"
#include "toolkit/field_entry.h"
#include "toolkit/file_services.h"
#include "toolkit/key_input.h"
#include "toolkit/menu_items.h"
#include "toolkit/refused_save.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"
#include "zelplot/error_locations.h"
#include "zelplot/screens.h"
#include "zelplot/user_file_lists.h"
#include "zelplot/utility_chooser.h"

namespace zelplot {

using toolkit::ATTR;
using toolkit::Context;

namespace {

// The dflag letter table runs from A to R, which is 18 letters, so a nineteenth row would have no
// letter to pick it.
constexpr int kMaxNames = 18;
constexpr const char* kNewUserRecord = "Z3.0,,,,,,,,";

void wait_window(Context& tk) {
  toolkit::open_screen(tk, screens::kCheckingFiles);
  toolkit::hide_cursor_home(tk);
  toolkit::show_now(tk);
}

// A window with two lines, left at any key.
void refusal(Context& tk, const std::string& first, const std::string& second) {
  toolkit::open_screen(tk, screens::kRefusal);
  toolkit::WCENTER(tk, 2, first);
  toolkit::WCENTER(tk, 3, second);
  toolkit::hide_cursor_home(tk);
  toolkit::wait_any_key(tk);
  toolkit::WCLOSE(tk);
}

// The name typed into the field of the edit and add windows, upper-cased.
std::string ask_name(Context& tk, const std::string& prompt, const std::string& start) {
  toolkit::WCENTER(tk, 3, prompt);
  toolkit::WPRINT(tk, 4, 10, "__________");
  toolkit::COLOR(tk, tk.fcolor[6], tk.bcolor[2]);
  int row = 9, col = 31;
  std::string text, initial = start;
  toolkit::EDITFIELD(tk, row, col, 8, text, initial);
  return core::UCASE(text);
}

// "" when the typed name was taken; otherwise the message that refuses it.
std::string name_refusal(std::string& name) {
  if (name.empty()) return "Blank entry - Please try again...";
  // This changes the caller's string, and does so before the check so that the name tested is the
  // name used: LEE A becomes LEE_A.
  std::replace(name.begin(), name.end(), ' ', '_');
  if (!datafiles::user_name_acceptable(name)) return "Invalid name - Please try again...";
  return "";
}

bool same_name(const std::string& a, const std::string& b) { return core::UCASE(a) == core::UCASE(b); }

// The user's files renamed and the lists made again, as one step: a refusal part way puts back the
// files already renamed, so a person who leaves without saving has every file under the old name.
void rename_user_files(Context& tk, const std::vector<std::pair<std::string, std::string>>& plan,
                       const std::string& username) {
  std::vector<std::pair<std::string, std::string>> done;
  const int level = tk.win.level;
  try {
    for (const auto& [from, to] : plan) {
      if (!platform::file_exists(from)) continue;  // listed by an older backup, gone since
      if (!platform::rename_file(from, to)) throw platform::FileError(errno, "renaming", from, loc::kRenameUser);
      done.emplace_back(from, to);
    }
    wait_window(tk);
    toolkit::hide_cursor_home(tk);
    build_file_lists(username);
    toolkit::drop_typed_keys(tk);
    toolkit::WCLOSE(tk);
  } catch (...) {
    while (tk.win.level > level) toolkit::WCLOSE(tk);
    for (auto it = done.rbegin(); it != done.rend(); ++it) platform::rename_file(it->second, it->first);
    throw;
  }
}

void edit_user_name(UtilityState& us) {
  Context& tk = us.tk;
  std::string& username = us.ps.username;
  status_field(tk, 1, 8, username, status_attr(tk));
  const std::string old = username;
  toolkit::open_screen(tk, screens::kNameEntry);
  for (;;) {
    std::string typed = ask_name(tk, "Please Edit Your Name...", username);
    const std::string message = name_refusal(typed);
    if (message.empty()) {
      username = typed;
      break;
    }
    toolkit::hide_cursor_home(tk);
    entry_message(tk, message);
    toolkit::WCLEAR(tk);
    username = old;
  }
  toolkit::hide_cursor_home(tk);

  const std::string old_file = old + ".ZMR", new_file = username + ".ZMR";
  const bool old_exists = core::file_found(old_file);
  const bool new_exists = core::file_found(new_file);
  if (same_name(username, old)) {
    // The same name (in any case, as file names go): no file changes.
  } else if (new_exists) {
    refusal(tk, "User Name " + username + " already exists", "No Change is Made in the Name");
    username = old;
  } else if (old_exists) {
    std::vector<std::string> listed;
    datafiles::read_optional_lines(kBackupListFile, listed, loc::kReadBackupList);
    // zmraddl.dat exists only after a backup in this run: without it the user's settings, weekly
    // weights, limits and last paths would stay behind under the old name, lost to the renamed user.
    for (const char* ext : {"CAL", "NDX", "CFG", "DAT", "WDF", "LMT", "PTH"}) listed.push_back(old + "." + ext);
    const auto plan = rename_plan(listed, old, username);
    // Every new name is checked first, so a refusal leaves all of the user's files as they were.
    std::string taken;
    for (const auto& [from, to] : plan)
      if (platform::file_exists(from) && platform::file_exists(to)) {
        taken = to;
        break;
      }
    if (!taken.empty()) {
      refusal(tk, "File " + core::UCASE(taken) + " already exists", "No Change is Made in the Name");
      username = old;
    } else if (!toolkit::save_keeping_edit(tk, [&] { rename_user_files(tk, plan, username); })) {
      username = old;
    }
  }
  // else: the old user had no data file, so the new name is simply taken.
  status_field(tk, 1, 8, username, status_attr(tk));
  toolkit::hide_cursor_home(tk);
  toolkit::WCLOSE(tk);
}

void choose_user_name(UtilityState& us) {
  Context& tk = us.tk;
  wait_window(tk);
  std::vector<std::string> lines;
  datafiles::read_optional_lines(kUserListFile, lines, loc::kReadUserList);
  // This count sizes the window. names_list cuts it to 18 and reads the file again for the names
  // themselves.
  const int namecount = static_cast<int>(lines.size());
  toolkit::drop_typed_keys(tk);
  toolkit::WCLOSE(tk);
  std::string chosen = names_list(tk, namecount);
  // Stored names are padded to 8, so "JOHN    " is cut to JOHN before it becomes the user name.
  // For an empty string npos + 1 wraps to 0, and the result is empty too.
  std::string name = chosen.substr(0, chosen.find_last_not_of(' ') + 1);
  if (chosen.empty()) {
    chosen = name = us.ps.username;
  } else if (!datafiles::user_name_acceptable(name)) {
    // The line comes from a file, so it is checked like a typed name, and the current user stays
    // if it fails.
    entry_message(tk, "Invalid name in zmrdir.dat");
    chosen = name = us.ps.username;
  }
  status_field(tk, 1, 8, chosen, status_attr(tk));
  toolkit::hide_cursor_home(tk);
  us.ps.username = name;
}

void add_user_name(UtilityState& us) {
  Context& tk = us.tk;
  toolkit::open_screen(tk, screens::kNameEntry);
  std::string name;
  for (;;) {
    name = ask_name(tk, "Please Enter Your Name...", us.ps.username);
    status_field(tk, 1, 8, "", status_attr(tk));
    const std::string message = name_refusal(name);
    if (message.empty()) break;
    toolkit::hide_cursor_home(tk);
    entry_message(tk, message);
    toolkit::WCLEAR(tk);
  }
  // A 19th name would push earlier ones off the names list, out of reach: nothing is created.
  if (datafiles::user_limit_refuses(name)) {
    toolkit::hide_cursor_home(tk);
    entry_message(tk, "Maximum names = 18");
    status_field(tk, 1, 8, us.ps.username, status_attr(tk));
    toolkit::hide_cursor_home(tk);
    toolkit::WCLOSE(tk);
    return;
  }
  const std::string previous = us.ps.username;
  us.ps.username = name;
  status_field(tk, 1, 8, name, status_attr(tk));
  toolkit::hide_cursor_home(tk);
  // The new data file, the lists and the hand-off as one step: a refusal part way takes away the
  // data file it made, so leaving without saving adds no one. The hand-off comes last, so it never
  // names a user who was not added; the lists are made again before each use.
  const bool added = toolkit::save_keeping_edit(tk, [&] {
    const bool made = !core::file_found(name + ".zmr");
    if (made) platform::write_file_safely(name + ".zmr", platform::crlf_lines({kNewUserRecord}), loc::kCreateUser);
    try {
      toolkit::hide_cursor_home(tk);
      build_file_lists(name);
      datafiles::write_new_user(name);
    } catch (...) {
      if (made) platform::remove_file(name + ".zmr");
      throw;
    }
  });
  if (!added) {
    us.ps.username = previous;
    status_field(tk, 1, 8, previous, status_attr(tk));
    toolkit::hide_cursor_home(tk);
  }
  toolkit::WCLOSE(tk);
}

}  // namespace

// Opens its own window on top and closes it again, so the caller's window is the top one
// afterwards and can be cleared or closed.
void entry_message(Context& tk, const std::string& text) {
  toolkit::open_screen(tk, screens::kEntryMessage);
  toolkit::WCENTER(tk, 1, text);
  toolkit::PAUSE(tk, 2);
  toolkit::WCLOSE(tk);
}

std::string names_list(Context& tk, int namecount) {
  namecount = std::clamp(namecount, 0, kMaxNames);
  // Two rows go to the frame: three names make a window of five rows, and no names leave just the
  // frame.
  toolkit::WOPEN(tk, 3, 35, namecount + 2, 27, ATTR(tk.fcolor[1], tk.bcolor[5]), 2, 2, 0);
  toolkit::WTITLE(tk, 2, "[ USER NAMES ]");
  toolkit::WTITLE(tk, 5, "[ Press ESC to Return ]");
  // Written at the same title position as the Esc hint, which it replaces when the list is full.
  if (namecount == kMaxNames) toolkit::WTITLE(tk, 5, "[ Maximum names = 18  ]");
  std::vector<std::string> lines;
  datafiles::read_optional_lines(kUserListFile, lines, loc::kReadUserList);
  // The caller's count came from an earlier read. Taking the smaller number keeps lines[i - 1]
  // within what this read returned.
  namecount = std::min(namecount, static_cast<int>(lines.size()));
  toolkit::MenuItems items;
  // Letters start at 65, so 64 + 1 gives A and 64 + 18 gives R, matching the dflag table.
  for (int i = 1; i <= namecount; ++i) items.add(std::string(1, static_cast<char>(64 + i)) + "  " + lines[i - 1]);
  items.itemdefault = 1;
  const int k = UTILPICK(tk, items, "dflag");
  // Picks count from 1. Esc and the key that leaves an empty list both give 0, and so an empty
  // name.
  const std::string chosen = k >= 1 ? lines[k - 1] : "";
  toolkit::WCLOSE(tk);
  return chosen;
}

void modify_user_name_screen(UtilityState& us) {
  Context& tk = us.tk;
  toolkit::hide_cursor_home(tk);
  toolkit::open_screen(tk, screens::kModifyUserName);
  const toolkit::MenuItems items{"E  Edit Your user name", "C  Choose from existing names", "A  Add new name",
                                 "X  eXit (or press ESC)"};
  // The case numbers follow the order of the items above and of the letters ECAX in the cflag
  // table, so a new item has to be placed in all three. X and Esc fall to the default.
  switch (UTILPICK(tk, items, "cflag")) {
    case 1: edit_user_name(us); break;
    case 2: choose_user_name(us); break;
    case 3: add_user_name(us); break;
    default: break;
  }
  toolkit::WCLOSE(tk);
}

}  // namespace zelplot
