/*
 * Runs the file management menu over one user's daily records, which its choices share in r.days.
 * The loop reads the records before the first choice other than exit, then dispatches by letter.
 * Deleting, copying, printing and summing take their dates from one range dialogue, which first
 * offers a span drawn from the user's own days. Deleting and copying change records and diary in
 * memory, then hand both to one save call, whose refusal ends in a message that nothing was done.
 */
#include "zmrecs/file_menu.h"

#include <utility>

#include "core/date_library.h"
#include "core/text_services.h"
#include "datafiles/calorie_diary.h"
#include "datafiles/daily_records.h"
#include "datafiles/user_name.h"
#include "datafiles/records_and_diary.h"
#include "toolkit/refused_save.h"
#include "core/date_library.h"
#include "platform/files.h"
#include "toolkit/context.h"
#include "toolkit/file_services.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"
#include "zmrecs/dialogs.h"
#include "zmrecs/error_locations.h"
#include "zmrecs/print_report.h"
#include "zmrecs/range_sums.h"
#include "zmrecs/screens.h"
#include "zmrecs/diary_csv_io.h"
#include "zmrecs/weight_import.h"

namespace zmrecs {

using namespace toolkit;
using namespace core;
using namespace datafiles;

namespace {

// A line's place here, counted from 1, is the number letter_menu hands back, and FILEMENU turns it
// into the key again. Lines can change order freely, but a new key also needs a case in FILEMENU's
// switch.
const std::vector<MenuLine> kMenu = {
    {'C', "C  Change Calorie Counter Date"},
    {'D', "D  Delete daily data          "},
    {'I', "I  Import from other programs "},
    {'O', "O  cOpy daily data            "},
    {'P', "P  Print daily data           "},
    {'S', "S  Sum your daily values      "},
    {'W', "W  Write the diary as CSV     "},
    {'X', "X  eXit                       "},
};

std::string plural(std::size_t n) { return std::to_string(n) + (n == 1 ? " day" : " days"); }

// The user's oldest and newest readable days, or today when there are none.
void default_range(const Recs& r, std::string& from, std::string& to) {
  // Today stands for both ends until a dated record replaces it. With days 03/01 to 03/05/95 and
  // today 03/14/95, the range becomes 03/01/95 to 03/05/95.
  from = to = r.handoff.today;
  const EditedRecords& days = r.days;
  const auto date = [&](std::size_t i) { return screen_date(days.record(i).field[kDate]); };
  // From the oldest day that is not today, else today; to the newest. Records of no day sort first.
  std::size_t i = 0;
  while (i < days.size() && days.day(i) < 0) ++i;
  // If every dated record is today's, from stays today.
  for (; i < days.size() && from == r.handoff.today; ++i) from = date(i);
  if (!days.empty() && days.day(days.size() - 1) >= 0) to = date(days.size() - 1);
}

}  // namespace

// What the caller passes in from and to is overwritten by the defaults. After a cancel they may
// hold a half-chosen range, so callers must drop them. With four_weeks, a newest day of 03/05/95
// offers 02/06/95 as the start: 27 days back, plus the day itself.
bool choose_range(Recs& r, const std::string& what, std::string& from, std::string& to, bool four_weeks) {
  default_range(r, from, to);
  // A summary looks at this month's work first: the 28 days that end on the newest day.
  if (four_weeks && DATESERIAL(to) >= 0) from = DATETEXT(DATESERIAL(to) - 27, 0);
  if (!choose_date(r.tk, what + ": from which date?", from)) return false;
  if (!choose_date(r.tk, what + ": to which date?", to)) return false;
  // Dates chosen backwards, such as 03/07 then 03/05, are swapped, so callers can rely on from not
  // being after to.
  if (DATESERIAL(from) > DATESERIAL(to)) std::swap(from, to);
  return true;
}

void change_date(Recs& r) {
  // Works on a copy, so a cancelled dialogue leaves the date in the handoff as it was.
  std::string date = r.handoff.today;
  if (choose_date(r.tk, "Calorie Counter Date", date)) r.handoff.today = date;
}

void delete_days(Recs& r) {
  std::string from, to;
  if (!choose_range(r, "Delete", from, to)) return;
  const int32_t first = DATESERIAL(from), last = DATESERIAL(to);
  const auto [begin, end] = r.days.between(first, last);
  const std::size_t n = end - begin;
  if (n == 0) return message(r.tk, {"There are no daily data from " + from + " to " + to + "."});
  if (!yes_no(r.tk, "Delete " + plural(n) + " from " + from + " to " + to + "? (Y/N)")) return;
  // Both files are refused before either changes, so the diary never keeps days the file lost.
  platform::check_writable(data_file_name(r.handoff.username), loc::kCheckDelete);
  platform::check_writable(diary_name(r.handoff.username), loc::kCheckDelete);
  r.days.remove_days(first, last);
  // The foods counted on those days go too, or the calorie counter would still show the deleted days.
  Diary diary;
  // The diary goes to the save only if it was read and the removal changed it; otherwise a null
  // pointer is passed for it.
  const bool diary_changed = read_diary(r.handoff.username, diary) && remove_diary_days(diary, first, last);
  const std::string records = r.days.file_bytes();
  if (!save_keeping_edit(r.tk, [&] {
        save_records_and_diary(r.handoff.username, &records, diary_changed ? &diary : nullptr);
      })) {
    // remove_days has already changed r.days, so a refused save is undone by reading the file
    // again; else later choices would work without those days.
    r.days.read(r.handoff.username);
    return message(r.tk, {"Nothing was deleted."});
  }
  message(r.tk, {plural(n) + " deleted."});
}

void copy_days(Recs& r) {
  Context& tk = r.tk;
  open_screen(tk, screens::kCopyToUser);
  COLOR(tk, tk.fcolor[8], tk.bcolor[2]);
  WPRINT(tk, 3, 14, std::string(8, ' '));
  // Upper-cased before the checks, so that "anne" is recognised below as ANNE herself.
  const std::string other = UCASE(CLEANSTR(typed_text(tk, 3, 14, 8, ""), 2));
  WCLOSE(tk);
  if (other.empty()) return;
  if (!user_name_acceptable(other)) return message(tk, {other + " cannot be a user name."});
  if (other == UCASE(r.handoff.username)) return message(tk, {"The days are already " + other + "'s."});
  EditedRecords theirs;
  if (!file_found(tk, data_file_name(other)) || !theirs.read(other))
    return message(tk, {"There is no user " + other + "."});

  std::string from, to;
  if (!choose_range(r, "Copy", from, to)) return;
  const auto days = r.days.records_between(DATESERIAL(from), DATESERIAL(to));
  if (days.empty()) return message(tk, {"There are no daily data from " + from + " to " + to + "."});
  // Their counter's diary is kept true to the sums their days now have, as every save of a day does.
  Diary their_diary;
  read_diary(other, their_diary);
  bool diary_changed = false;
  std::size_t copied = 0;
  for (const auto& d : days) {
    const int at = theirs.find(d.field[kDate]);
    // Answering no keeps their day and goes on to the next one; days already taken stay copied.
    if (at >= 0 && !yes_no(tk, other + " has " + screen_date(d.field[kDate]) + " already. Replace it? (Y/N)"))
      continue;
    // Their old day must be caught before put replaces it, because keep_typed_sums needs both old
    // and new. Where they have no such day, a record holding just the date stands in.
    DailyRecord before;
    before.field[kDate] = d.field[kDate];
    if (at >= 0) before = theirs.record(static_cast<std::size_t>(at));
    theirs.put(d);
    if (keep_typed_sums(their_diary, before, d)) diary_changed = true;
    ++copied;
  }
  const std::string records = copied > 0 ? theirs.file_bytes() : std::string();
  // If every day was declined, nothing is saved and the message counts 0 days. Since theirs is
  // local, a refused save leaves nothing in memory to restore.
  if ((copied > 0 || diary_changed) && !save_keeping_edit(tk, [&] {
        save_records_and_diary(other, copied > 0 ? &records : nullptr, diary_changed ? &their_diary : nullptr);
      }))
    return message(tk, {"Nothing was copied."});
  message(tk, {plural(copied) + " copied to " + other + "."});
}

void FILEMENU(Recs& r) {
  Context& tk = r.tk;
  int bar = 1;
  bool file_read = false;
  for (;;) {
    WOPEN(tk, 7, 21, static_cast<int>(kMenu.size()) + 4, 40, ATTR(tk.fcolor[5], tk.bcolor[6]), 2, 2, 0);
    WTITLE(tk, 2, "[ FILE MANAGEMENT ]");
    WTITLE(tk, 5, "[ ***** " + r.handoff.username + " ***** ]");
    const int chosen = letter_menu(tk, kMenu, 2, bar);
    // 0 means no line was chosen and counts as exit.
    const char key = chosen == 0 ? 'X' : kMenu[static_cast<std::size_t>(chosen - 1)].key;
    std::string from, to;
    // Read once per visit to the menu; later choices go on with r.days in memory, so a choice that
    // changes it must leave it matching the file.
    if (key != 'X' && !file_read) {
      r.days.read(r.handoff.username);
      file_read = true;
    }
    switch (key) {
      case 'C': change_date(r); break;
      case 'D': delete_days(r); break;
      case 'I': import_weights(r); break;
      case 'W': write_diary_csv(r); break;
      case 'O': copy_days(r); break;
      case 'P':
        if (choose_range(r, "Print", from, to)) PRINTREPORT(r, from, to);
        break;
      case 'S':
        if (choose_range(r, "Sum", from, to, true)) SUMSCREEN(r, from, to);
        break;
      default: break;
    }
    WCLOSE(tk);
    if (key == 'X') return;
  }
}

}  // namespace zmrecs
