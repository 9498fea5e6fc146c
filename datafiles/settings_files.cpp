/*
 * Reads and writes a user's three settings, and keeps the units choice and the mouse pause in
 * small files whose names hold no username, so one folder shares them. The functions that take a
 * username make a RealDisk and pass the call to the UserStore method of the same name, which does
 * the work on whichever disk it was given. Both forms of reading end in take_fields, so they
 * differ only in how the text is cut into values. The units choice is simply whether cgs.dat
 * exists.
 */
#include "datafiles/settings_files.h"

#include <cerrno>
#include <cmath>
#include <limits>
#include <vector>

#include "core/file_existence.h"
#include "core/number_text.h"
#include "core/text_services.h"
#include "datafiles/comma_items.h"
#include "datafiles/error_locations.h"
#include "datafiles/optional_file.h"
#include "datafiles/real_disk.h"
#include "datafiles/user_store.h"
#include "platform/file_error.h"
#include "platform/files.h"

namespace datafiles {

namespace {

// count is first cut to the values present, then the leading ones are taken: a count of 2 sets
// backdrop and display and leaves printer alone.
void take_fields(const std::vector<std::string>& values, Settings& s, int count) {
  int n = static_cast<int>(values.size());
  if (count > n) count = n;
  if (count >= 1) s.backdrop = backdrop_value(values[0]);
  if (count >= 2) s.display = values[1];
  if (count >= 3) s.printer = values[2];
}

}  // namespace

std::string settings_file_name(const std::string& username) { return username + ".CFG"; }

int16_t backdrop_value(const std::string& text) {
  double v = core::val(text);
  // NaN would pass both limits below, as its comparisons are false, and converting it to an
  // integer is undefined.
  if (std::isnan(v)) return 0;
  // A hand-edited number beyond 16 bits still paints as a value outside the tables.
  constexpr double lo = std::numeric_limits<int16_t>::min();
  // The limits apply before the conversion, which is undefined out of range: 40000 becomes 32767.
  constexpr double hi = std::numeric_limits<int16_t>::max();
  if (v < lo) v = lo;
  if (v > hi) v = hi;
  // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  return static_cast<int16_t>(core::round_even(v));
}

bool read_settings_lines(const std::string& username, Settings& s,
                         int lines) {
  RealDisk disk;
  return UserStore(disk, username).read_settings_lines(s, lines);
}

// Each line is one value here, so a comma in a display name stays part of it. When the file is
// missing, s is untouched.
bool UserStore::read_settings_lines(Settings& s, int lines) {
  std::vector<std::string> text;
  if (!disk_.read_lines(settings_file_name(username_), text, loc::kReadSettings)) return false;
  take_fields(text, s, lines);
  return true;
}

bool read_settings_fields(const std::string& username, Settings& s) {
  RealDisk disk;
  return UserStore(disk, username).read_settings_fields(s);
}

bool UserStore::read_settings_fields(Settings& s) {
  std::vector<std::string> text;
  if (!disk_.read_lines(settings_file_name(username_), text, loc::kReadSettings)) return false;
  take_fields(file_items(text), s, 3);
  return true;
}

void write_settings(const std::string& username, const Settings& s) {
  RealDisk disk;
  UserStore(disk, username).write_settings(s);
}

// The order must match take_fields, and no value may hold a line end, or the values after it would
// move down a line.
void UserStore::write_settings(const Settings& s) {
  disk_.write(settings_file_name(username_), platform::crlf_lines({core::print_form(s.backdrop), s.display, s.printer}),
              loc::kWriteSettings);
}

// The match is exact, including capitals.
bool is_monochrome_display(const std::string& display) {
  return display == "Monochrome" || display == "CGA Monochrome" || display == "EGA Monochrome" ||
         display == "VGA Monochrome";
}

int16_t read_kgflag() { return core::file_found(kUnitsFile) ? 1 : 0; }

// An existing file is left alone, so its line goes on naming whoever chose kilograms first.
void choose_kilograms(const std::string& username) {
  if (read_kgflag()) return;
  platform::write_file_safely(kUnitsFile,
                              platform::crlf_lines({"CGS - weight in kg - selected by " + username}),
                              loc::kWriteUnits);
}

// The delete is tried only when the file is found, so choosing pounds twice is no error.
void choose_pounds() {
  // A read-only units file is the person's choice kept: it is not removed either.
  platform::check_writable(kUnitsFile, loc::kWriteUnits);
  // Refused like a write, so the screen that chose pounds can keep the choice and try again.
  if (core::file_found(kUnitsFile) && !platform::remove_file(kUnitsFile))
    throw platform::FileError(errno, "deleting", kUnitsFile, loc::kWriteUnits);
}

void read_mouse_pause_at_start(int16_t mouseon, float& mousedelay) {
  if (mouseon == 0) return;
  std::vector<std::string> lines;
  if (!read_optional_lines(kMousePauseFile, lines, loc::kReadMousePause)) return;
  for (const auto& line : lines) {
    double v = core::val(core::CLEANSTR(line, 8));
    if (v > 0 && v <= 0.5) mousedelay = static_cast<float>(v);
  }
}

float read_mouse_pause_first_line() {
  std::vector<std::string> lines;
  if (!read_optional_lines(kMousePauseFile, lines, loc::kReadMousePause) || lines.empty())
    return 0;
  return static_cast<float>(core::val(lines.front()));
}

std::string mouse_pause_text(float mousedelay) {
  double v = mousedelay;
  // Written as a negated test so that NaN becomes 0 along with the negatives.
  if (!(v > 0)) v = 0;
  if (v > 0.999) v = 0.999;  // the form has room for three decimals only
  long thousandths = std::lround(v * 1000.0);
  std::string digits = std::to_string(thousandths);
  // Pads to three digits: 0.05 gives 50, then ".050". The cap above keeps digits to three; 0.9996
  // would otherwise round to 1000 and make 3 - 4 wrap around.
  return "." + std::string(3 - digits.size(), '0') + digits;
}

// Values above .5, and .000, can be written here, but the start-up reading passes over them.
void write_mouse_pause(float mousedelay) {
  platform::write_file_safely(kMousePauseFile, platform::crlf_lines({mouse_pause_text(mousedelay)}),
                              loc::kWriteMousePause);
}

bool memory_display_on() { return core::file_found(kMemoryFile); }

}  // namespace datafiles
