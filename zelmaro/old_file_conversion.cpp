#include "zelmaro/old_file_conversion.h"

#include <cmath>

#include "core/date_library.h"
#include "core/fatal_error.h"
#include "core/number_text.h"
#include "core/text_services.h"
#include "datafiles/comma_items.h"
#include "datafiles/user_data_file.h"
#include "platform/files.h"
#include "toolkit/context.h"
#include "toolkit/date_form.h"
#include "toolkit/key_input.h"
#include "toolkit/menu_items.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"
#include "zelmaro/locations.h"
#include "zelmaro/screens.h"

namespace zelmaro {

using namespace toolkit;
using namespace core;

namespace {

constexpr int kInputPastEnd = 62;

class ItemReader {
 public:
  explicit ItemReader(const std::vector<std::string>& items) : items_(items) {}
  bool at_end() const { return next_ >= items_.size(); }
  std::string take() {
    if (at_end()) throw FatalError(kInputPastEnd, loc::kConvertRead);
    return items_[next_++];
  }

 private:
  const std::vector<std::string>& items_;
  size_t next_ = 0;
};

// A record date of the converted file must name a day: "50/1850" shows the items were read as the
// wrong revision even where the third character is a slash.
bool names_a_day(Context& tk, std::string ymd) {
  DATEFORM(tk, ymd, "mdy");
  return is_calendar_date(ymd);
}

std::vector<std::string> source_items(Main& m) {
  std::vector<std::string> lines;
  if (!platform::read_lines(m.username + ".BAK", lines)) throw FatalError(53, loc::kConvertRead);
  return datafiles::file_items(lines);
}

// The old file is put back line by line from the backup, without its empty lines.
void restore_from_backup(Main& m) {
  Context& tk = m.tk;
  WCLEAR(tk);
  WCENTER(tk, 1, "Error Detected");
  WCENTER(tk, 2, "Wrong Revision Translated");
  WTITLE(tk, 5, "[ press any key... ]");
  wait_any_key(tk);
  WCLEAR(tk);
  WCENTER(tk, 1, "Will now correct error");
  WCENTER(tk, 2, "Copying " + m.username + ".BAK into " + m.username + ".ZMR");
  WTITLE(tk, 5, "[ press any key... ]");
  std::vector<std::string> lines, kept;
  if (!platform::read_lines(m.username + ".BAK", lines)) throw FatalError(53, loc::kConvertRestore);
  for (const std::string& line : lines)
    if (!line.empty()) kept.push_back(line);
  platform::write_file_safely(m.username + ".ZMR", platform::crlf_lines(kept), loc::kConvertRestore);
  wait_any_key(tk);
}

// Converts as the given revision; returns false when the data showed it was the other one.
bool convert(Main& m, int revision) {
  Context& tk = m.tk;
  if (revision == 1) {
    open_screen(tk, screens::kTranslatingRev1);
  } else {
    open_screen(tk, screens::kTranslatingRev2);
  }
  show_now(tk);
  bool failed = false;
  std::vector<std::string> lines = convert_items(m, source_items(m), revision, failed);
  drop_typed_keys(tk);
  // A wrong guess never reaches the disk, so a stop during its messages leaves no misread file.
  if (failed) restore_from_backup(m);
  else platform::write_file_safely(m.username + ".ZMR", platform::crlf_lines(lines), loc::kConvertWrite);
  WCLOSE(tk);
  return !failed;
}

}  // namespace

std::vector<std::string> convert_items(Main& m, const std::vector<std::string>& items, int revision,
                                       bool& failed) {
  failed = false;
  ItemReader in(items);
  std::string fields[9];
  for (int i = 1; i <= 8; ++i) fields[i] = in.take();
  in.take();  // the old layout's count, not kept
  DATEFORM(m.tk, fields[4], "ymd");
  std::string header = "Z3.0";
  for (int i = 1; i <= 8; ++i) header += "," + fields[i];
  std::vector<std::string> out{CLEANSTR(header, 2)};

  std::string latest;
  while (!in.at_end()) {
    datafiles::DailyRecord r;
    std::string date = in.take();
    std::string weight = in.take();
    if (revision == 1) {
      date = CLEANSTR(date, 8);
      weight = CLEANSTR(weight, 8);
      DATEFORM(m.tk, date, "ymd");
      if (!date.empty()) latest = date;
      if (!latest.empty() && (latest.size() < 3 || latest[2] != '/')) failed = true;
    } else {
      std::string calories = in.take();
      std::string fat = in.take();
      DATEFORM(m.tk, date, "ymd");
      if (calories.size() >= 3 && calories[2] == '/') failed = true;
      r.field[datafiles::kSumCals] = calories;
      r.field[datafiles::kSumFat] =
          fat.empty() ? std::string() : CLEANSTR(number_text(static_cast<double>(std::floor(val(fat)))), 8);
    }
    if (!date.empty() && !names_a_day(m.tk, CLEANSTR(date, 2))) failed = true;
    r.field[datafiles::kDate] = date;
    r.field[datafiles::kWeight] = weight;
    out.push_back(CLEANSTR(datafiles::record_line(r), 2));
  }
  return out;
}

void CONVERTOLD(Main& m) {
  Context& tk = m.tk;
  hide_cursor_home(tk);
  open_screen(tk, screens::kOldFileMenu);
  WTITLE(tk, 2, "[ OLD ZELMARO " + m.username + ".ZMR FILE ? ]");
  const MenuItems items{"Do Nothing / Return", "Convert ZELMARO Rev 1 file to Rev 3",
                        "Convert ZELMARO Rev 2 file to Rev 3"};
  const int itemsel = PICKBAR(tk, items).itemsel;
  hide_cursor_home(tk);
  if (itemsel == 2 || itemsel == 3) {
    int revision = itemsel == 2 ? 1 : 2;
    // Each revision is tried at most once: a file both reject is left as it was.
    if (!convert(m, revision)) convert(m, 3 - revision);
  }
  WCLOSE(tk);
}

}  // namespace zelmaro
