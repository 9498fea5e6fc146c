#include "zmrecs/day_screen.h"

#include <cctype>

#include "datafiles/calorie_diary.h"
#include "toolkit/context.h"
#include "toolkit/key_codes.h"
#include "toolkit/key_input.h"
#include "toolkit/light_bar.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"
#include "zmrecs/day_values.h"
#include "zmrecs/dialogs.h"
#include "zmrecs/screens.h"

namespace zmrecs {

using namespace toolkit;
using namespace datafiles;

namespace {

struct ValueLine {
  int field;
  const char* label;
};

// In the order a person fills in a day: the weight, what was eaten, what was burned, then the rest.
const ValueLine kLines[] = {
    {kWeight, nullptr},
    {kSumCals, "Calories eaten"},
    {kSumExCals, "Exercise calories burned"},
    {kSumPro, "Protein (g)"},
    {kSumCrb, "Carbohydrate (g)"},
    {kSumFat, "Fat (g)"},
    {kSumChl, "Cholesterol (mg)"},
    {kSumNa, "Sodium (mg)"},
    {kSumPot, "Potassium (mg)"},
    {kSumFib, "Fibre (g)"},
};
constexpr int kCount = static_cast<int>(sizeof kLines / sizeof kLines[0]);
constexpr int kFirstRow = 3;
constexpr int kValueCol = 33;
constexpr int kValueWidth = 7;

std::string shown(const DailyRecord& day, int field, int16_t kgflag) {
  if (field == kWeight) return shown_weight(day.field[kWeight], kgflag);
  if (field == kSumExCals) return shown_burned(day.field[kSumExCals]);
  return day.field[field];
}

void print_value(Context& tk, int line, const std::string& text) {
  COLOR(tk, tk.fcolor[8], tk.bcolor[2]);
  LOCATE(tk, tk.win.top().row + kFirstRow + line, tk.win.top().col + kValueCol);
  PRINT(tk, (text + std::string(kValueWidth, ' ')).substr(0, kValueWidth));
}

// Edits one value; a refused entry is explained and the stored value stays.
void edit_value(Recs& r, DailyRecord& day, int line) {
  Context& tk = r.tk;
  const int field = kLines[line].field;
  const std::string before = shown(day, field, r.kgflag);
  COLOR(tk, tk.fcolor[8], tk.bcolor[2]);
  const std::string typed = typed_number(tk, kFirstRow + line, kValueCol, kValueWidth, before);
  // An untouched kilogram weight keeps its exact pounds rather than coming back rounded.
  if (typed == before) return print_value(tk, line, before);
  std::string stored;
  const Entry got = stored_value(field, typed, r.kgflag, stored);
  if (got == Entry::kNotANumber) {
    message(tk, {"Only digits and one decimal point are taken."});
  } else if (got == Entry::kOutOfRange) {
    message(tk, {field == kWeight ? (r.kgflag == 1 ? "A weight must lie above 0 and up to 681.8 kg."
                                                    : "A weight must lie above 0 and up to 1500 lb.")
                                  : "A daily sum above 99999 is refused."});
  } else {
    day.field[field] = stored;
  }
  print_value(tk, line, shown(day, field, r.kgflag));
}

}  // namespace

bool DAYSCREEN(Recs& r, DailyRecord& day, bool counted) {
  Context& tk = r.tk;
  DailyRecord work = day;
  open_screen(tk, screens::kDay);
  WTITLE(tk, 2, "[ " + r.handoff.username + " ]");
  WCENTER(tk, 1, "Daily data for " + screen_date(work.field[kDate]));
  for (int i = 0; i < kCount; ++i) {
    const char* label = kLines[i].label;
    WPRINT(tk, kFirstRow + i, 3, label != nullptr ? label : (r.kgflag == 1 ? "Weight (kg)" : "Weight (lb)"));
    print_value(tk, i, shown(work, kLines[i].field, r.kgflag));
  }
  if (counted) {
    // A counted day's note takes the place of the line about empty values.
    WPRINT(tk, 16, 3, "Counted foods stay; a sum you change goes");
    WPRINT(tk, 17, 3, "to the entry \"" + std::string(kTypedNote) + "\".");
  }

  // The bar covers the labels; the values keep their own colour beside it.
  LightBar bar = light_bar_on_top_window(tk);
  bar.top += kFirstRow - 1;
  bar.width = kValueCol;
  bar.reach = tk.win.top().width - 2;  // a click on a value edits its line too
  bar.count = kCount;
  bar.hide_cursor = true;
  bar.other_keys_end = true;
  BarRun run;
  int line = 1;
  bool kept = false;
  for (;;) {
    bar.itemsel = line;
    const Choice picked = run_light_bar(tk, bar, run);
    const BarEnd end = picked.end;
    if (end == BarEnd::kEsc) break;
    line = picked.itemsel;
    const char kc = static_cast<char>(std::toupper(static_cast<unsigned char>(run.keychar)));
    if (end == BarEnd::kEnter || kc == 'E') {
      edit_value(r, work, line - 1);
      if (line < kCount) ++line;
    } else if (kc == 'X') {
      kept = true;
      break;
    }
  }
  WCLOSE(tk);
  if (kept) day = work;
  return kept;
}

}  // namespace zmrecs
