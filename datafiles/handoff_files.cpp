/*
 * Passes state between programs through small text files: the hand-off, the next user's name and a
 * list of scratch files to delete. The hand-off readers differ in how they split the file, by line
 * or by comma item, and in whether they delete it, but all of them fill the record through
 * take_handoff. A user name is taken from a file only after user_name_acceptable passes it. Names
 * of scratch files go through remove_if_plain, so a listed path deletes nothing.
 */
#include "datafiles/handoff_files.h"

#include <cctype>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/file_existence.h"
#include "core/number_text.h"
#include "core/text_services.h"
#include "datafiles/comma_items.h"
#include "datafiles/error_locations.h"
#include "datafiles/optional_file.h"
#include "datafiles/plain_file_name.h"
#include "datafiles/settings_files.h"
#include "datafiles/user_name.h"
#include "platform/files.h"

namespace datafiles {

namespace {

// Slots 1 .. 8 of the hand-off, as lines or items; the graphs side leaves out 5 .. 7.
NameRead take_handoff(const std::vector<std::string>& v, Handoff& h, bool graphs_side) {
  // Slots count from 1, so slot n is v[n - 1]. A slot past the end of the file leaves its field as
  // the caller set it.
  auto has = [&](std::size_t slot) { return v.size() >= slot; };
  NameRead result = NameRead::kRead;
  if (has(1)) {
    std::string name = v[0];
    // Upper-cased before the check, so the name tested is the name stored.
    if (graphs_side)
      name = core::UCASE(name);
    // A refused name does not end the reading: the old name stays, and the later slots are still
    // taken.
    if (user_name_acceptable(name))
      h.username = name;
    else
      result = NameRead::kNameRefused;
  }
  if (has(2)) h.backdrop = backdrop_value(v[1]);
  if (has(3)) h.display = v[2];
  if (has(4)) h.today = v[3];
  if (!graphs_side) {
    if (has(5)) h.printer = v[4];
    if (has(7)) h.version = v[6];
  }
  if (has(8)) h.returncode = v[7];
  return result;
}

void remove_if_plain(const std::string& name) {
  // The existence test cleans blanks from the name, so the check looks at the cleaned name.
  const std::string cleaned = core::CLEANSTR(name, 2);
  if (!plain_file_name(cleaned)) return;
  // Only a regular file is scratch: a directory or pipe of that name is left, not fatal.
  const std::string found = platform::find_existing(cleaned);
  // With an error code, a failed status query throws nothing and counts as "not a regular file".
  std::error_code ec;
  if (found.empty() || !std::filesystem::is_regular_file(found, ec)) return;
  core::KILLFILE(name);
}

}  // namespace

namespace {

std::vector<std::string> handoff_lines(const Handoff& h) {
  // The empty sixth line holds its slot: without it the version would land in slot 6, which
  // take_handoff never reads.
  return {h.username, core::print_form(h.backdrop), h.display, h.today, h.printer, "", h.version};
}

}  // namespace

void write_handoff(const Handoff& h) {
  platform::write_handoff_file(kHandoffFile, platform::crlf_lines(handoff_lines(h)), loc::kWriteHandoff);
}

void write_handoff_with_choice(const Handoff& h, int choice) {
  std::vector<std::string> lines = handoff_lines(h);
  lines.push_back(std::to_string(choice));
  platform::write_handoff_file(kHandoffFile, platform::crlf_lines(lines), loc::kWriteHandoff);
}

NameRead read_handoff_lines(Handoff& h) {
  std::vector<std::string> lines;
  if (!read_optional_lines(kHandoffFile, lines, loc::kReadHandoff)) return NameRead::kMissing;
  // The values are in h before the file goes, and it goes even when the name was refused. A second
  // call therefore returns kMissing.
  NameRead result = take_handoff(lines, h, false);
  remove_handoff();
  return result;
}

NameRead peek_handoff_lines(Handoff& h) {
  std::vector<std::string> lines;
  if (!read_optional_lines(kHandoffFile, lines, loc::kReadHandoff)) return NameRead::kMissing;
  return take_handoff(lines, h, false);
}

NameRead read_handoff_items(Handoff& h) {
  std::vector<std::string> lines;
  if (!read_optional_lines(kHandoffFile, lines, loc::kReadHandoff)) return NameRead::kMissing;
  // Commas separate slots as line ends do: "anne,9" fills slots 1 and 2 from one line.
  return take_handoff(file_items(lines), h, true);
}

void remove_handoff() { core::KILLFILE(kHandoffFile); }

void write_new_user(const std::string& username) {
  platform::write_handoff_file(kNewUserFile, platform::crlf_lines({username}), loc::kWriteNewUser);
}

NameRead read_new_user(std::string& username) {
  std::vector<std::string> lines;
  if (!read_optional_lines(kNewUserFile, lines, loc::kReadNewUser)) return NameRead::kMissing;
  // Stays refused unless the first line passes. The file is deleted in both cases, so a bad name
  // is not met again on the next read.
  NameRead result = NameRead::kNameRefused;
  if (!lines.empty() && user_name_acceptable(lines.front())) {
    username = lines.front();
    result = NameRead::kRead;
  }
  core::KILLFILE(kNewUserFile);
  return result;
}

NameRead read_new_user_items(std::string& username) {
  std::vector<std::string> lines;
  if (!read_optional_lines(kNewUserFile, lines, loc::kReadNewUser)) return NameRead::kMissing;
  const std::vector<std::string> items = file_items(lines);
  // Returns before username is assigned, so the caller keeps the old name.
  if (items.empty() || !user_name_acceptable(items.front())) return NameRead::kNameRefused;
  username = items.front();
  return NameRead::kRead;
}

void remove_scratch_files(const std::string& username) {
  // Includes the hand-off file itself, and one name built from the user's.
  const std::string fixed[] = {"datelist.dat", "temp.dat",   username + ".T01", "temp1.dat",
                               "modate1.dat",  "dtltest.dat", "dtlst3.dat",     "zmraddl.dat",
                               "zmrdir.dat",   "datedat.dat"};
  for (const auto& name : fixed) remove_if_plain(name);
  std::vector<std::string> listed;
  // The fixed names above are removed whether or not a list exists. The list is read whole first
  // and deleted last, after its names have been handled.
  if (read_optional_lines(kScratchListFile, listed, loc::kReadScratchList)) {
    for (const auto& name : listed) remove_if_plain(name);
    core::KILLFILE(kScratchListFile);
  }
}

}  // namespace datafiles
