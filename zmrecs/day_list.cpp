#include "zmrecs/day_list.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "core/date_library.h"
#include "datafiles/calorie_diary.h"
#include "datafiles/maintenance.h"
#include "datafiles/records_and_diary.h"
#include "datafiles/day.h"
#include "toolkit/refused_save.h"
#include "platform/memory_heir.h"
#include "platform/signals.h"
#include "toolkit/context.h"
#include "toolkit/key_codes.h"
#include "toolkit/key_input.h"
#include "toolkit/light_bar.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"
#include "zmrecs/day_screen.h"
#include "zmrecs/day_trend.h"
#include "zmrecs/day_values.h"
#include "zmrecs/dialogs.h"

namespace zmrecs {

using namespace toolkit;
using namespace datafiles;

namespace {

constexpr int kFirstRow = 3;
constexpr int kWidth = 64;  // the 62 of a line and a margin of 2 on each side

std::string right(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string left(const std::string& text, std::size_t width) {
  return (text + std::string(width, ' ')).substr(0, width);
}

// Display line i (0 = newest) is record size - 1 - i.
std::size_t record_of(const Recs& r, int line) { return r.days.size() - 1 - static_cast<std::size_t>(line); }
int line_of(const Recs& r, std::size_t index) { return static_cast<int>(r.days.size() - 1 - index); }

void draw(Recs& r, const std::vector<TrendDay>& trend, const std::string& maintenance, int top) {
  Context& tk = r.tk;
  const int count = static_cast<int>(r.days.size());
  for (int i = 0; i < kListRows; ++i) {
    const int line = top + i;
    std::string text;
    if (line < count) {
      // Only the rows shown are split.
      const DailyRecord day = r.days.record(record_of(r, line));
      text = list_line(day, r.kgflag, trend_text(trend, day, r.kgflag));
    }
    else if (count == 0 && i == 0) text = "  No days recorded yet: press A to add one.";
    WPRINT(tk, kFirstRow + i, 1, left(text, kWidth));
  }
  WPRINT(tk, kFirstRow + kListRows, 1, left(top + kListRows < count ? "  \x19 more days below" : "", kWidth));
  // The summary under the days: the trend and the rate now; the measured maintenance on the row after it.
  WPRINT(tk, kFirstRow + kListRows + 1, 1, left("  " + summary_line(trend, r.kgflag, handed_day(r.handoff.today, tk.clock)), kWidth));
  WPRINT(tk, kFirstRow + kListRows + 2, 1, left("  " + maintenance, kWidth));
}

}  // namespace

std::string list_line(const DailyRecord& record, int16_t kgflag, const std::string& trend) {
  const Day day = day_of_record(record);
  return "  " + left(screen_date(day.stored(kDate)), 8) + right(listed_weight(day.stored(kWeight), kgflag), 10) +
         right(trend, 9) + right(day.stored(kCalories), 11) + right(shown_burned(day.stored(kExercise)), 11) +
         right(net_calories(day), 11);
}

void DAYLIST(Recs& r) {
  Context& tk = r.tk;
  EditedRecords& days = r.days;
  // The first trend from the weights found as the file is read: no second pass over the days.
  std::vector<DayWeight> weights;
  days.read(r.handoff.username, &weights);
  std::vector<TrendDay> trend = weight_trend(std::move(weights));
  WOPEN(tk, 3, 7, kListRows + 7, kWidth + 2, ATTR(tk.fcolor[5], tk.bcolor[6]), 2, 2, 0);
  WTITLE(tk, 2, "[ DAILY DATA OF " + r.handoff.username + " ]");
  WTITLE(tk, 5, "[ A add  E edit  D delete  X save & exit ]");
  WPRINT(tk, 1, 1,
         "  " + left("Date", 8) + right(r.kgflag == 1 ? "Weight kg" : "Weight lb", 10) + right("Trend", 9) +
             right("Calories", 11) +
             right("Burned", 11) + right("Net", 11));
  WPRINT(tk, 2, 1, "  " + std::string(60, '\xc4'));

  // Line i of the bar is display line i - 1, the newest day first.
  LightBar list = light_bar_on_top_window(tk);
  list.top += kFirstRow - 1;
  list.rows = kListRows;
  list.wraps = false;
  list.other_keys_end = true;
  list.hide_cursor = true;
  std::string maintenance;
  list.show = [&r, &trend, &maintenance](int first) { draw(r, trend, maintenance, first - 1); };
  BarRun run;
  int bar = 0;
  bool changed = false;
  // The calorie counter's diary, kept true to what is typed here and saved with the days.
  Diary diary;
  read_diary(r.handoff.username, diary);
  bool diary_changed = false;
  const auto kept = [&](const DailyRecord& before, const DailyRecord& after) {
    changed = true;
    if (keep_typed_sums(diary, before, after)) diary_changed = true;
  };
  const auto save = [&] {
    if (!changed && !diary_changed) return;
    const std::string records = changed ? days.file_bytes() : std::string();
    save_records_and_diary(r.handoff.username, changed ? &records : nullptr, diary_changed ? &diary : nullptr);
  };
  const int32_t today = core::DATESERIAL(r.handoff.today);
  maintenance = day_maintenance_line(days, trend, today, kWidth - 2);
  bool stale = false;
  // A signal ends the list as X does: the changed list is saved.
  try {
    for (;;) {
      const int count = static_cast<int>(days.size());
      // Worked afresh after every key that changed a day (an edited or deleted day changes the
      // trend of every day after it), but not at each move of the bar.
      if (stale) {
        trend = records_trend(days);
        maintenance = day_maintenance_line(days, trend, today, kWidth - 2);
        stale = false;
      }
      list.count = count;
      list.itemsel = std::clamp(bar + 1, 1, std::max(count, 1));
      const Choice picked = run_light_bar(tk, list, run);
      const BarEnd end = picked.end;
      bar = std::max(picked.itemsel - 1, 0);
      const char kc = end == BarEnd::kEnter ? keys::kEnter
                      : end == BarEnd::kEsc ? keys::kEsc
                                            : static_cast<char>(std::toupper(static_cast<unsigned char>(run.keychar)));
      if ((kc == keys::kEnter || kc == 'E') && count > 0) {
        const std::size_t index = record_of(r, bar);
        DailyRecord day = days.record(index);
        const DailyRecord before = day;
        if (DAYSCREEN(r, day, day_has_entries(diary, day.field[kDate]))) {
          kept(before, day);
          days.set(index, day);
          stale = true;
        }
      } else if (kc == 'A') {
        std::string date = r.handoff.today;
        if (!choose_date(tk, "Date of the day to add", date)) continue;
        const std::string stored_date = file_date(date);
        const int at = days.find(stored_date);
        // A date that already has a record opens it: one record per day.
        DailyRecord day;
        if (at >= 0) day = days.record(static_cast<std::size_t>(at));
        else day.field[kDate] = stored_date;
        const DailyRecord before = day;
        if (!DAYSCREEN(r, day, day_has_entries(diary, stored_date))) {
          if (at >= 0) bar = line_of(r, static_cast<std::size_t>(at));
          continue;
        }
        kept(before, day);
        stale = true;
        if (at >= 0) {
          days.set(static_cast<std::size_t>(at), day);
          bar = line_of(r, static_cast<std::size_t>(at));
        } else {
          bar = line_of(r, days.put(day));
        }
      } else if (kc == 'D' && count > 0) {
        const std::size_t index = record_of(r, bar);
        if (yes_no(tk, "Delete the day " + screen_date(days.record(index).field[kDate]) + "? (Y/N)")) {
          // Its foods and exercise go in the same save, or the counter would bring the day back.
          const int32_t n = days.day(index);
          if (n >= 0 && remove_diary_days(diary, n, n)) diary_changed = true;
          days.erase(index);
          changed = true;
          stale = true;
        }
      } else if (kc == 'X' || kc == keys::kEsc) {
        break;
      }
    }
  } catch (const platform::EndingSignal&) {
    save();
    throw;
  }
  // Left without saving after a refusal: the days are as the file still holds them.
  if (!save_keeping_edit(tk, save)) days.read(r.handoff.username);
  WCLOSE(tk);
  // The main program is started next: the trend of every day goes with that exec, not freed before it.
  platform::keep_until_exec(std::move(trend));
}

}  // namespace zmrecs
