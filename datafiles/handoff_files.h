#pragma once
// Files that carry state from one program of the system to the next: temp1.dat, nuname.dat,
// and the scratch files removed when the main program is left.
#include <cstdint>
#include <string>

namespace datafiles {

constexpr const char* kHandoffFile = "temp1.dat";
constexpr const char* kNewUserFile = "nuname.dat";
constexpr const char* kScratchListFile = "tempdat.dat";

struct Handoff {
  std::string username;
  int16_t backdrop = 0;
  std::string display;
  std::string today;
  std::string printer;
  std::string version;
  std::string returncode;
};

enum class NameRead {
  kMissing,      // no file (or an empty one): nothing changed
  kRead,         // values taken
  kNameRefused,  // values taken except the user name, which is not an acceptable name
};

// Lines 1-7, replacing the file: user, backdrop number line, display, today, printer, an empty
// reserved line, version.
void write_handoff(const Handoff& h);
// Lines 1-7 as write_handoff writes them, then line 8: the choice number as plain digits.
void write_handoff_with_choice(const Handoff& h, int choice);

// Main program: lines 1-8 (6 ignored); missing lines keep their values; then the file is deleted.
NameRead read_handoff_lines(Handoff& h);
// The programs that hand back to the main program: lines 1-8 as above, but the file stays.
NameRead peek_handoff_lines(Handoff& h);
// Graphs program: items 1, 2, 3, 4 and 8 (the name upper-cased); the file stays.
NameRead read_handoff_items(Handoff& h);
// Deletes temp1.dat if present.
void remove_handoff();

// nuname.dat: one line, the user to sign in next.
void write_new_user(const std::string& username);
// The first line becomes username; the file is then deleted.
NameRead read_new_user(std::string& username);
// Utilities cycle: the first comma-delimited field becomes username; the file stays.
NameRead read_new_user_items(std::string& username);

// Leaving the main program: the fixed scratch files, every plain file name listed in tempdat.dat,
// then tempdat.dat itself. Lines naming a path, "." or ".." are skipped.
void remove_scratch_files(const std::string& username);

}  // namespace datafiles
