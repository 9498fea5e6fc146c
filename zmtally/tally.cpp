#include "zmtally/tally.h"
#include "toolkit/context.h"
#include "zmtally/error_locations.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <tuple>
#include <utility>

#include "core/date_library.h"
#include "core/number_text.h"
#include "core/text_services.h"
#include "datafiles/day_targets.h"
#include "datafiles/edited_records.h"
#include "datafiles/maintenance.h"
#include "datafiles/weight_rule.h"
#include "datafiles/weight_trend.h"
#include "datafiles/records_and_diary.h"
#include "toolkit/refused_save.h"
#include "platform/files.h"
#include "platform/memory_heir.h"
#include "platform/signals.h"
#include "toolkit/date_form.h"
#include "toolkit/field_engine.h"
#include "toolkit/key_codes.h"
#include "toolkit/key_input.h"
#include "toolkit/light_bar.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"
#include "foodlib/food_form.h"
#include "foodlib/food_list.h"
#include "foodlib/food_measures.h"
#include "foodlib/food_text.h"
#include "foodlib/measure_list.h"
#include "platform/utf8_text.h"
#include "zmtally/screens.h"
#include "zmtally/week_screen.h"

namespace zmtally {

using namespace toolkit;
using namespace core;
using datafiles::DailyRecord;

namespace {

constexpr int kFirstEntry = 3;  // window row of the first entry line
constexpr int kEntryLines = 7;
constexpr int kMoreRow = kFirstEntry + kEntryLines;  // "more above/below" under the entries
constexpr int kDetailRow = kMoreRow + 1;  // two rows: the highlighted entry whole
constexpr int kStatusRow = kDetailRow + 1;  // what the last key did, over the detail's second row
constexpr int kMaintenanceRow = kStatusRow + 1;
constexpr size_t kLineCells = 73;
constexpr size_t kNameCells = 40;
constexpr int kBudgetRow = 20;  // a row of its own: the budget, what was eaten and what is left

std::string pad(const std::string& t, size_t n) { return (t + std::string(n, ' ')).substr(0, n); }
std::string right(const std::string& t, size_t n) { return t.size() >= n ? t.substr(0, n) : std::string(n - t.size(), ' ') + t; }


// A text on two rows of n cells, the first cut at a blank where one stands (the second may be cut).
std::pair<std::string, std::string> two_rows(const std::string& t, size_t n) {
  if (t.size() <= n) return {t, ""};
  size_t cut = t.rfind(' ', n);
  if (cut == std::string::npos || cut == 0) cut = n;
  const size_t next = t.find_first_not_of(' ', cut);
  return {t.substr(0, cut), next == std::string::npos ? "" : t.substr(next, n)};
}

std::string ymd_of(Context& tk, const std::string& mdy) {
  std::string t = mdy;
  DATEFORM(tk, t, "ymd");
  return t;
}

std::string computer_today(Context& tk) {
  const platform::Date d = tk.clock.today();
  return PADNUM(d.month, 2) + "/" + PADNUM(d.day, 2) + "/" + PADNUM(d.year % 100, 2);
}

// A chooser of the four meals (and the whole day, as A, when asked): the meal, kNoMeal for the
// whole day, nothing on Esc.
std::optional<char> choose_meal(Context& tk, const std::string& title, bool whole_day) {
  open_screen(tk, whole_day ? screens::kMealOrDay : screens::kMeal);
  WTITLE(tk, 2, title);
  int row = 1;
  if (whole_day) WPRINT(tk, row++, 4, "A  All of the day");
  for (char m : datafiles::kMeals) WPRINT(tk, row++, 4, std::string(1, m) + "  " + datafiles::meal_name(m));
  hide_cursor_home(tk);
  std::optional<char> chosen;
  for (;;) {
    std::string k, e;
    GETKEY(tk, k, e);
    const char c = k.empty() ? 0 : k[0];
    if (c == keys::kEsc) break;
    if (whole_day && (c == 'a' || c == 'A')) {
      chosen = datafiles::kNoMeal;
      break;
    }
    const char m = datafiles::meal_of_key(static_cast<unsigned char>(c));
    if (m != datafiles::kNoMeal) {
      chosen = m;
      break;
    }
    BEEP(tk);
  }
  WCLOSE(tk);
  return chosen;
}

const char* kSumLabel[datafiles::kFoodValues] = {"Calories", "Protein", "Carbs", "Fat",
                                                 "Chol mg",  "Sodium",  "Potass", "Fibre"};

// One day on screen: its entries, weight and exercise, with the bar over an entry.
struct DayScreen {
  DayScreen(Tally& t_, std::string ymd_) : t(t_), ymd(std::move(ymd_)) {}
  Tally& t;
  std::string ymd;
  bool had_entries = false;
  bool changed = false;
  bool diary_changed = false;  // also when sums typed in the daily log became the day's entry
  std::string weight;  // pounds, as the record holds it
  int sel = 0;
  int top = 0;
  std::string status;  // what the last key did, shown until the next one
  // The entries D removed from this day, each with its place in the diary, the last one last.
  std::vector<std::pair<size_t, datafiles::DiaryEntry>> removed;
  datafiles::Limits lmt{};
  datafiles::Limits least{};
  double weekly_goal = datafiles::kDefaultWeeklyGoal;  // pounds a week
  datafiles::Budget budget;

  Context& tk() { return t.c.tk; }

  // The limits and the budget they reach; the budget counts only the days before this one.
  void read_limits() {
    datafiles::read_limits_file(t.c.username, lmt, &weekly_goal, &least);
    budget = counted_budget(t, DATESERIAL(t.day), weekly_goal);
  }
  // The day's entries by meal, the order the list shows them in.
  std::vector<size_t> entries() const { return datafiles::day_entries_by_meal(t.diary, ymd); }

  // An impossible weight counts as none; it is shown as it stands, marked, until it is typed over.
  bool weight_impossible() const { return datafiles::impossible_weight_field(weight); }
  std::string weight_shown() const {
    if (weight_impossible()) return weight.substr(0, 9) + "!";
    if (weight.empty() || t.c.kgflag != 1) return weight;
    return decimal_figure(val(weight) / datafiles::kPoundsPerKilo, 1);
  }

  void draw() {
    Context& k = tk();
    const std::string weekday = WEEKDAYTEXT(DATESERIAL(t.day), 2);
    WPRINT(k, 1, 2, pad("Date: " + t.day + "  " + (weekday == "ERROR" ? "" : weekday), 40));
    const std::string unit = t.c.kgflag == 1 ? " kg" : " lbs";
    WPRINT(k, 1, 46, pad("Weight: " + (weight.empty() ? std::string("none") : weight_shown() + unit), 27));
    WPRINT(k, 2, 2, pad("Meal", 10) + right("Amount", 6) + " " + pad("Food", kNameCells + 2) + pad("Measure", 8) +
                        right("Cal", 6));
    const std::vector<size_t> e = entries();
    const int n = static_cast<int>(e.size());
    sel = std::clamp(sel, 0, std::max(0, n - 1));
    if (sel < top) top = sel;
    if (sel >= top + kEntryLines) top = sel - kEntryLines + 1;
    for (int i = 0; i < kEntryLines; ++i) {
      std::string line;
      if (top + i < n) {
        const datafiles::DiaryEntry& d = t.diary.foods[e[static_cast<size_t>(top + i)]];
        // A meal is named at its first entry on the screen.
        const bool first = i == 0 || t.diary.foods[e[static_cast<size_t>(top + i - 1)]].meal != d.meal;
        const std::string meal = d.meal == datafiles::kNoMeal ? "Earlier" : datafiles::meal_name(d.meal);
        line = pad(first ? meal : "", 10) + right(d.quick ? "" : datafiles::value_text(d.servings), 5) + "  " +
               foodlib::shown(d.food.name, kNameCells) + "  " + foodlib::shown(d.food.serving, 8) +
               right(decimal_figure(d.servings * d.food.value[datafiles::kCalories], 1), 6);
      } else if (n == 0 && i == 0) {
        line = "          (no foods counted for this day)";
      }
      WPRINT(k, kFirstEntry + i, 2, pad(line, kLineCells));
    }
    // Entries past the window are said, or the first ones of a long day would look lost.
    WPRINT(k, kMoreRow, 2, pad(top > 0 ? "\x18 more above" : "", 36) + right(top + kEntryLines < n ? "\x19 more below" : "", 37));

    // A day's sums are the sums of its entries, those typed in the daily log among them.
    std::array<std::string, datafiles::kFoodValues> shown;
    const datafiles::DaySums s = datafiles::day_sums(t.diary, ymd);
    for (int v = 0; v < datafiles::kFoodValues; ++v) shown[static_cast<size_t>(v)] = decimal_figure(s.food[static_cast<size_t>(v)], 1);
    const std::string exercise = decimal_figure(s.exercise, 1);
    // A line of the diary that is no entry (a cut-off last line) is said, not passed over unseen.
    const size_t unread = t.diary.kept.size();
    const std::string unread_note = unread == 0 ? "" : std::to_string(unread) + (unread == 1 ? " line of " : " lines of ") +
                                                           datafiles::diary_name(t.c.username) + " could not be read; kept as " +
                                                           (unread == 1 ? "it stands." : "they stand.");
    // The entry under the bar whole: its name, measure and values, over two rows.
    const auto [detail, rest] = n == 0 ? std::pair<std::string, std::string>() : entry_detail(t.diary.foods[e[static_cast<size_t>(sel)]]);
    WPRINT(k, kDetailRow, 2, pad(detail, kLineCells));
    WPRINT(k, kStatusRow, 2, pad(!status.empty() ? status : !unread_note.empty() ? unread_note : rest, kLineCells));
    // A row of its own: the maintenance the budget rests on.
    WPRINT(k, kMaintenanceRow, 2, pad(datafiles::maintenance_line(budget.maintenance, 72), kLineCells));
    std::string labels = "Totals  ", values = "        ";
    for (int v = 0; v < datafiles::kFoodValues; ++v) {
      labels += right(kSumLabel[v], 8);
      values += right(shown[static_cast<size_t>(v)], 8);
    }
    WPRINT(k, 14, 2, pad(labels, kLineCells));
    WPRINT(k, 15, 2, pad(values, kLineCells));
    WPRINT(k, 16, 2, pad(datafiles::targets_line(s.food, lmt, least, 72), kLineCells));
    const double net = val(shown[datafiles::kCalories]) - val(exercise);
    std::string ex_limit = lmt[1] > 0 ? "  (limit " + datafiles::value_text(lmt[1]) + ")" : "";
    WPRINT(k, 17, 2, pad("Calories burned: " + exercise + ex_limit, 40) + pad("Net calories: " + decimal_figure(net, 1), 32));
    WPRINT(k, 18, 2, pad(meal_totals(), 72));
    WPRINT(k, 19, 2, pad(trend_now(), 72));
    WPRINT(k, kBudgetRow, 2, pad(datafiles::budget_line(budget, t.c.kgflag == 1, s.food[datafiles::kCalories], s.exercise, 72), 72));
    WPRINT(k, 21, 2, pad("A Add food  Q Quick add  Enter/S Edit  D Delete  U Undo  M Meal  C Copy", kLineCells));
    WPRINT(k, 22, 2, pad("+ - Day  V Week  W Weight  E Exercise  L Limits  X eXit (or press ESC)", kLineCells));
  }

  // The entry under the bar whole: "Egg, whole, cooked, fried  2 x 1 large (50 g)" on one row and
  // the values of its amount on the next ("180 cal  P 12.6g C .8g ..."), an unknown value left out; a
  // name and measure too long for a row go on into the second.
  static std::pair<std::string, std::string> entry_detail(const datafiles::DiaryEntry& d) {
    static const char* kDetail[datafiles::kFoodValues] = {" cal", "P ", "C ", "F ", "chol ", "Na ", "K ", "fibre "};
    static const char* kUnit[datafiles::kFoodValues] = {"", "g", "g", "g", "mg", "mg", "mg", "g"};
    std::string what = foodlib::shown(d.food.name);
    if (!d.quick)
      what += "  " + (d.servings == 1 ? "" : datafiles::value_text(d.servings) + " x ") + foodlib::shown(d.food.serving);
    std::string values;
    for (int v = 0; v < datafiles::kFoodValues; ++v) {
      if (d.food.unknown >> v & 1) continue;
      const double x = d.servings * d.food.value[static_cast<size_t>(v)];
      const std::string figure = decimal_figure(x, kUnit[v][0] == 'm' ? 0 : 1);
      // One blank between values (two after the calories) keeps all eight on the row.
      values += (values.empty() ? "" : v == 1 ? "  " : " ") + (v == 0 ? figure + kDetail[v] : kDetail[v] + figure + kUnit[v]);
    }
    if (what.size() <= kLineCells) return {what, values};
    return two_rows(what + "  " + values, kLineCells);
  }

  // "Breakfast 450  Lunch 0  Dinner 700  Snacks 120", earlier entries first when the day has them.
  std::string meal_totals() const {
    std::array<double, 5> cal{};
    bool earlier = false;
    for (size_t i : entries()) {
      const datafiles::DiaryEntry& d = t.diary.foods[i];
      cal[static_cast<size_t>(datafiles::meal_rank(d.meal))] += d.servings * d.food.value[datafiles::kCalories];
      earlier = earlier || d.meal == datafiles::kNoMeal;
    }
    std::string line = earlier ? datafiles::meal_name(datafiles::kNoMeal) + " " + decimal_figure(cal[0], 1) + "  " : "";
    for (char m : datafiles::kMeals)
      line += datafiles::meal_name(m) + " " + decimal_figure(cal[static_cast<size_t>(datafiles::meal_rank(m))], 1) + "  ";
    return line;
  }

  // The trend and the rate now, the weight on screen counted for its day; worked again only when
  // that weight or today changed, not at every key.
  std::string trend_now() const {
    const int32_t today = DATESERIAL(DATESERIAL(t.c.today) >= 0 ? t.c.today : computer_today(t.c.tk));
    if (trend_made && trend_weight == weight && trend_today == today) return trend_shown;
    trend_shown = datafiles::trend_and_rate(datafiles::weight_trend(weights_shown(t, ymd, weight)), t.c.kgflag == 1, today);
    trend_made = true;
    trend_weight = weight;
    trend_today = today;
    return trend_shown;
  }
  mutable bool trend_made = false;
  mutable std::string trend_weight, trend_shown;
  mutable int32_t trend_today = 0;

  // The meal a food goes to: the one it was last counted in, else the meal of the hour.
  // The last entry of this food: by name first, else by its database number, so a food counted
  // under its everyday name and under the database's name is one food.
  const datafiles::DiaryEntry* last_entry(const std::string& name, const std::string& usda, bool with_meal) const {
    // Compared as the diary's line holds names.
    const std::string key = datafiles::clean_food_text(name, datafiles::kFoodNameLength);
    const auto fits = [&](const datafiles::DiaryEntry& e) { return !with_meal || e.meal != datafiles::kNoMeal; };
    for (auto it = t.diary.foods.rbegin(); it != t.diary.foods.rend(); ++it)
      if (fits(*it) && datafiles::clean_food_text(it->food.name, datafiles::kFoodNameLength) == key) return &*it;
    if (!usda.empty())
      for (auto it = t.diary.foods.rbegin(); it != t.diary.foods.rend(); ++it)
        if (fits(*it) && it->usda == usda) return &*it;
    return nullptr;
  }

  char meal_for(const std::string& name, const std::string& usda = "") const {
    if (const datafiles::DiaryEntry* e = last_entry(name, usda, true)) return e->meal;
    return datafiles::meal_at_minute(t.c.tk.clock.minute_of_day());
  }

  // The screen row of entry line i.
  int entry_row(int i) { return tk().win.top().row + kFirstEntry + i; }

  void add_entry(const datafiles::Food& f, double servings, char meal, bool quick = false, const std::string& usda = "") {
    datafiles::DiaryEntry e;
    e.usda = usda;
    e.date = ymd;
    e.servings = servings;
    e.food = f;
    e.meal = meal;
    e.quick = quick;
    e.usda = usda;
    t.diary.foods.push_back(e);
    select(t.diary.foods.size() - 1);
    changed = diary_changed = true;
  }

  // The bar onto diary entry i.
  void select(size_t i) {
    const std::vector<size_t> e = entries();
    const auto at = std::find(e.begin(), e.end(), i);
    if (at != e.end()) sel = static_cast<int>(at - e.begin());
  }

  // The meal row of a window, in the window's own colours.
  void show_meal_row(int meal_row, const std::string& text) {
    Context& k = tk();
    COLOR(k, k.fcolor[1], k.bcolor[4]);
    WPRINT(k, meal_row, 3, pad(text, 48));
    COLOR(k, k.fcolor[8], k.bcolor[2]);
  }

  // A number field of a window in which B, L, D, S or Tab changes the meal shown on its meal row
  // (0: a window without a meal). amounts: the field takes what the measures' amount takes
  // ("1.5", "1/2", "1 1/2"), checked on Enter.
  bool meal_number(int row, int col, int width, double most, int meal_row, char& meal, std::string& text,
                   bool amounts = false) {
    Context& k = tk();
    const auto show = [&] {
      if (meal_row > 0) show_meal_row(meal_row, foodlib::meal_hint(meal, true));
    };
    show();
    Field f = amounts ? foodlib::amount_field(row, col, width, most) : counted_number_field(row, col, width, most);
    f.other_key = [&](char keychar, char extchar) {
      if (meal_row > 0 && foodlib::meal_key(keychar, extchar, true, meal)) show();
    };
    std::string v = text.substr(0, static_cast<size_t>(width));
    show_field(k, f, v);
    const bool ok = run_field(k, f, v) != FieldEnd::kEsc;
    cursor_off(k);
    if (ok) text = v;
    return ok;
  }

  // A food of the person's table: how many servings, and the meal; false on Esc.
  bool own_servings(const datafiles::Food& f, double& servings, char& meal) {
    Context& k = tk();
    open_screen(k, screens::kServings);
    WCENTER(k, 1, foodlib::shown(f.name).substr(0, 50));
    WCENTER(k, 2, foodlib::shown(f.serving).substr(0, 50));
    COLOR(k, k.fcolor[8], k.bcolor[2]);
    std::string s = datafiles::value_text(servings);
    const bool ok = meal_number(k.win.top().row + 3, k.win.top().col + 27, 6, datafiles::kMaxServings, 4,
                                meal, s, true);
    WCLOSE(k);
    return ok && foodlib::parse_amount(s, servings);
  }

  void count_own(const datafiles::Food& f) {
    const auto last = last_use(f.name);
    double servings = last && last->measure == datafiles::table_name_as_written(f.serving) ? last->amount : 1;
    char meal = meal_for(f.name);
    // The table stores a comma of a name as ";": the entry keeps the name as it was written.
    datafiles::Food entry = f;
    entry.name = datafiles::table_name_as_written(f.name);
    entry.serving = datafiles::table_name_as_written(f.serving);
    if (own_servings(entry, servings, meal)) add_entry(entry, servings, meal);
  }

  // The measure and amount this food was last counted in, from the diary.
  std::optional<foodlib::LastUse> last_use(const std::string& name, const std::string& usda = "") const {
    if (const datafiles::DiaryEntry* e = last_entry(name, usda, false)) return foodlib::LastUse{e->food.serving, e->servings};
    return std::nullopt;
  }

  // Ins on the list: a new food of the person's own, named as typed, into the table and the day.
  void add_new_food(const std::string& typed) {
    Context& k = tk();
    datafiles::Food f;
    f.name = datafiles::clean_food_text(typed, datafiles::kFoodNameLength);
    if (!foodlib::edit_food(k, f, "ADD A FOOD")) return;
    std::vector<datafiles::Food> table;
    datafiles::KeptLines<std::string> unread;
    datafiles::read_food_table(t.c.username, table, nullptr, &unread);
    const int same = datafiles::find_food(table, f.name);
    if (same >= 0 && !foodlib::ask_yes_no(k, "Replace " + foodlib::shown(table[static_cast<size_t>(same)].name) + "? (Y/N)"))
      return;
    if (same >= 0) table[static_cast<size_t>(same)] = f;
    else table.push_back(f);
    if (!toolkit::save_keeping_edit(k, [&] { datafiles::write_food_table(t.c.username, table, nullptr, unread); }))
      return;
    datafiles::sort_foods(table);
    t.foods = table;
    count_own(f);
  }

  // The database is read at the first search; without it the person's own table still works,
  // and the person is told once where it was looked for.
  const foodlib::FoodDatabase* database() {
    Context& k = tk();
    if (!t.database_looked_for) {
      t.database_looked_for = true;
      t.search.set_database(t.shelf.get(), &t.shelf.everyday());
      if (!t.shelf.found()) {
        open_screen(k, screens::kNoDatabase);
        const std::string note = foodlib::shown(t.shelf.missing_note());
        for (int i = 0; i < 2 && static_cast<size_t>(i * 72) < note.size(); ++i) WPRINT(k, 1 + i, 2, note.substr(static_cast<size_t>(i * 72), 72));
        hide_cursor_home(k);
        wait_ordinary_key(k);
        WCLOSE(k);
      }
    }
    return t.shelf.get();
  }

  void add_food() {
    Context& k = tk();
    const foodlib::FoodDatabase* db = database();
    if (t.foods.empty() && db == nullptr) {
      foodlib::notice(k, "The food table is empty: add foods with T");
      return;
    }
    t.search.set_own(&t.foods);
    t.search.set_recent(foodlib::recent_counts(t.diary, ymd));
    const auto eaten = foodlib::last_eaten(t.diary);
    const foodlib::ListResult r = foodlib::pick_food(k, {&t.foods, db, &t.search, &eaten}, "PICK A FOOD", false, t.last_pick);
    if (r.action == foodlib::ListAction::kAdd) {
      add_new_food(r.typed);
      return;
    }
    if (r.action != foodlib::ListAction::kChosen || !r.hit) return;
    t.last_pick = r.hit;
    if (r.hit->own) {
      count_own(t.foods[static_cast<size_t>(r.hit->index)]);
      return;
    }
    // An everyday food is its database food's values under its own name, in its usual measure
    // until it has been eaten.
    const foodlib::EverydayFood* everyday = r.hit->everyday ? &t.shelf.everyday()[static_cast<size_t>(r.hit->index)] : nullptr;
    foodlib::DatabaseFood f = db->foods[static_cast<size_t>(everyday != nullptr ? everyday->food : r.hit->index)];
    if (everyday != nullptr) f.name = everyday->name;
    foodlib::Resolved got;
    const std::string name = platform::utf8_prefix(f.name, datafiles::kFoodNameLength);
    char meal = meal_for(name, f.number);
    std::optional<foodlib::LastUse> last = last_use(name, f.number);
    if (!last && everyday != nullptr) last = foodlib::usual_use(*everyday, f);
    if (!foodlib::choose_amount(k, f, last, got, &meal)) return;
    add_entry(got.food, got.servings, meal, false, got.usda);
  }

  // The database food an entry was counted from: by its number, else by its name; none for a food
  // of the person's own table.
  const foodlib::DatabaseFood* database_food(const datafiles::DiaryEntry& d) {
    const std::string key = datafiles::clean_food_text(d.food.name, datafiles::kFoodNameLength);
    if (d.usda.empty() && datafiles::find_food(t.foods, key) >= 0) return nullptr;
    const foodlib::FoodDatabase* db = database();
    if (db == nullptr) return nullptr;
    for (const foodlib::DatabaseFood& f : db->foods)
      if (d.usda.empty() ? datafiles::clean_food_text(platform::utf8_prefix(f.name, datafiles::kFoodNameLength),
                                                      datafiles::kFoodNameLength) == key
                         : f.number == d.usda)
        return &f;
    return nullptr;
  }

  // Enter or S: the entry's own window as it was logged; what is changed there changes the entry.
  void edit_entry() {
    const std::vector<size_t> e = entries();
    if (e.empty()) return;
    const size_t i = e[static_cast<size_t>(sel)];
    datafiles::DiaryEntry d = t.diary.foods[i];
    bool ok = false;
    if (d.quick && d.food.name == datafiles::kTypedNote && d.meal == datafiles::kNoMeal) {
      ok = typed_sums(d.food);
    } else if (d.quick) {
      ok = quick_window(d.food, d.meal);
    } else if (const foodlib::DatabaseFood* f = database_food(d)) {
      // An everyday food keeps the name it was counted under.
      foodlib::DatabaseFood named = *f;
      named.name = d.food.name;
      foodlib::Resolved got;
      ok = foodlib::choose_amount(tk(), named, foodlib::LastUse{d.food.serving, d.servings}, got, &d.meal);
      if (ok) {
        d.food = got.food;
        d.servings = got.servings;
        d.usda = got.usda;
      }
    } else {
      ok = own_servings(d.food, d.servings, d.meal);
    }
    if (!ok) return;
    t.diary.foods[i] = d;
    select(i);
    changed = diary_changed = true;
  }

  // The values of a quick entry: calories, and if wanted protein, carbohydrate and fat, then the
  // note, which ends at Enter; then the meal, which B, L, D, S or Tab choose and Enter takes. False
  // on Esc.
  bool quick_window(datafiles::Food& f, char& meal) {
    Context& k = tk();
    open_screen(k, screens::kQuickAdd);
    static const int kValue[] = {datafiles::kCalories, datafiles::kProtein, datafiles::kCarbohydrate, datafiles::kFat};
    const int r0 = k.win.top().row, c0 = k.win.top().col;
    const bool fresh = f.name.empty();
    for (int i = 0; i < 4; ++i) {
      const double had = f.value[static_cast<size_t>(kValue[i])];
      std::string v = fresh && i == 0 ? "" : datafiles::value_text(had);
      COLOR(k, k.fcolor[8], k.bcolor[2]);
      if (!meal_number(r0 + 1 + i, c0 + 15, 7, datafiles::kMostQuickValue, 7, meal, v)) {
        WCLOSE(k);
        return false;
      }
      f.value[static_cast<size_t>(kValue[i])] = val(v);
    }
    show_meal_row(7, "Meal: " + datafiles::meal_name(meal) + "   asked after the note");
    COLOR(k, k.fcolor[8], k.bcolor[2]);
    // The note is typed in the code page, accented letters too, and kept as UTF-8.
    std::string note = f.name == "Quick add" ? "" : f.name;
    foodlib::enter_food_text(k, r0 + 5, c0 + 15, 28, note);
    bool ok = false;
    for (;;) {
      show_meal_row(7, "Meal: " + datafiles::meal_name(meal) + "   B L D S or Tab, Enter takes it");
      hide_cursor_home(k);
      std::string key, ext;
      GETKEY(k, key, ext);
      const char c = key.empty() ? 0 : key[0];
      if (c == keys::kEnter || c == keys::kEsc) {
        ok = c == keys::kEnter;
        break;
      }
      if (!foodlib::meal_key(c, ext.empty() ? 0 : ext[0], true, meal)) BEEP(k);
    }
    WCLOSE(k);
    if (!ok) return false;
    f.name = CLEANSTR(note, 2).empty() ? "Quick add" : note;
    return true;
  }

  // Q: values without a food, in the meal of the hour unless another is chosen.
  void quick_add() {
    datafiles::Food f;
    char meal = datafiles::meal_at_minute(tk().clock.minute_of_day());
    if (!quick_window(f, meal)) return;
    if (f.value[datafiles::kCalories] <= 0 && f.value[datafiles::kProtein] <= 0 && f.value[datafiles::kCarbohydrate] <= 0 &&
        f.value[datafiles::kFat] <= 0)
      return;
    add_entry(f, 1, meal, true);
  }

  // The eight sums of the day's "Typed in the daily log" entry; false on Esc.
  bool typed_sums(datafiles::Food& f) {
    Context& k = tk();
    open_screen(k, screens::kTypedSums);
    const int r0 = k.win.top().row, c0 = k.win.top().col;
    char no_meal = datafiles::kNoMeal;
    std::array<double, datafiles::kFoodValues> v = f.value;
    for (int i = 0; i < datafiles::kFoodValues; ++i) {
      WPRINT(k, 1 + i, 3, kSumLabel[i]);
      std::string text = datafiles::value_text(v[static_cast<size_t>(i)]);
      COLOR(k, k.fcolor[8], k.bcolor[2]);
      if (!meal_number(r0 + 1 + i, c0 + 15, 7, datafiles::kMostQuickValue, 0, no_meal, text)) {
        WCLOSE(k);
        return false;
      }
      COLOR(k, k.fcolor[1], k.bcolor[4]);
      v[static_cast<size_t>(i)] = val(text);
    }
    WCLOSE(k);
    f.value = v;
    return true;
  }

  // M: the highlighted entry into another meal.
  void move_entry() {
    const std::vector<size_t> e = entries();
    if (e.empty()) return;
    const size_t i = e[static_cast<size_t>(sel)];
    const auto m = choose_meal(tk(), "[ MOVE TO WHICH MEAL? ]", false);
    if (!m || *m == t.diary.foods[i].meal) return;
    t.diary.foods[i].meal = *m;
    select(i);
    changed = diary_changed = true;
  }

  // C: every entry of another day, or one of its meals, copied onto this day.
  void copy_day() {
    Context& k = tk();
    std::string from = t.day;
    DATESTEP(2, from);
    open_screen(k, screens::kCopyFrom);
    COLOR(k, k.fcolor[8], k.bcolor[2]);
    const Field f = date_field(k.win.top().row + 2, k.win.top().col + 11, from);
    show_field(k, f, from);
    const bool ok = run_field(k, f, from) != FieldEnd::kEsc;
    cursor_off(k);
    WCLOSE(k);
    if (!ok || DATESERIAL(from) < 0) return;
    const auto m = choose_meal(k, "[ COPY WHICH MEAL? ]", true);
    if (!m) return;
    const std::string source = ymd_of(k, from);
    if (source == ymd) return;
    const size_t before = t.diary.foods.size();
    const std::optional<char> only = *m == datafiles::kNoMeal ? std::nullopt : std::optional<char>(*m);
    if (datafiles::copy_entries(t.diary, source, ymd, only) == 0) {
      foodlib::notice(k, "Nothing to copy from " + from);
      return;
    }
    select(before);
    changed = diary_changed = true;
  }

  // "Deleted: Egg, whole, cooked, fried - U brings it back", the name cut to what the row holds.
  static std::string said(const std::string& what, const std::string& name, const std::string& after) {
    const std::string tail = foodlib::shown(after);
    std::string cells = foodlib::shown(name);
    const size_t room = kLineCells - what.size() - tail.size();
    if (cells.size() > room) cells.resize(room);
    return what + cells + tail;
  }

  // D: the entry goes at once, and U brings it back while the day is shown.
  void remove_entry() {
    const std::vector<size_t> e = entries();
    if (e.empty()) return;
    const size_t i = e[static_cast<size_t>(sel)];
    removed.emplace_back(i, t.diary.foods[i]);
    status = said("Deleted: ", t.diary.foods[i].food.name, " \xE2\x80\x94 U brings it back");
    t.diary.foods.erase(t.diary.foods.begin() + static_cast<long>(i));
    if (sel > 0 && sel + 1 >= static_cast<int>(e.size())) --sel;
    changed = diary_changed = true;
  }

  // U: the entry removed last goes back to its place.
  void undo() {
    if (removed.empty()) {
      status = "Nothing deleted on this day to bring back";
      return;
    }
    auto [at, entry] = removed.back();
    removed.pop_back();
    at = std::min(at, t.diary.foods.size());
    t.diary.foods.insert(t.diary.foods.begin() + static_cast<long>(at), entry);
    select(at);
    status = said("Back: ", entry.food.name, removed.empty() ? "" : "  (U again for the one before)");
    changed = diary_changed = true;
  }

  // A value asked in a window of its own, after its prompt; the first digit typed replaces the value shown.
  bool ask_number(const std::string& title, const std::string& prompt, double max, std::string& text) {
    Context& k = tk();
    open_screen(k, screens::kAskNumber);
    WTITLE(k, 2, title);
    WPRINT(k, 2, 3, prompt);
    COLOR(k, k.fcolor[8], k.bcolor[2]);
    const bool ok = foodlib::enter_number(k, k.win.top().row + 2,
                                          k.win.top().col + 4 + static_cast<int>(prompt.size()), 7, max, text);
    WCLOSE(k);
    return ok;
  }

  void enter_weight() {
    std::string w = weight_impossible() ? "" : weight_shown();
    const bool kg = t.c.kgflag == 1;
    if (!ask_number("[ WEIGHT ]", kg ? "Weight (kg):" : "Weight (lb):",
                    kg ? datafiles::kMostPounds / datafiles::kPoundsPerKilo : datafiles::kMostPounds, w))
      return;
    const double v = val(w);
    // The data file holds pounds whatever the screen shows.
    weight = v <= 0 ? "" : kg ? decimal_figure(v * datafiles::kPoundsPerKilo, 1) : datafiles::value_text(v);
    changed = true;
  }

  void enter_exercise() {
    std::string x = datafiles::value_text(datafiles::day_exercise(t.diary, ymd));
    if (!ask_number("[ EXERCISE ]", "Exercise: calories burned", datafiles::kMaxExercise, x)) return;
    datafiles::set_exercise(t.diary, ymd, val(x));
    changed = diary_changed = true;
  }

  // Writes what changed. A refused save keeps the day on the screen until it is saved or the person
  // leaves without saving it; then the diary is read again as it stands on disk.
  void leave() {
    if (!changed) return;
    if (!toolkit::save_keeping_edit(tk(), [this] { save(); })) {
      t.diary = datafiles::Diary{};
      datafiles::read_diary(t.c.username, t.diary);
    }
    changed = diary_changed = false;
  }

  void save() {
    // Either file refused refuses the day before anything is written, so a save is never half made.
    platform::check_writable(datafiles::data_file_name(t.c.username), loc::kCheckDataFile);
    if (diary_changed) platform::check_writable(datafiles::diary_name(t.c.username), loc::kCheckDiary);
    DailyRecord r;
    std::string records;
    const bool record_changed = day_record(t, ymd, had_entries, weight, r);
    if (record_changed) {
      // The other days are written as they were read, none of them split.
      datafiles::EditedRecords data;
      data.read(t.c.username);
      data.put(r);
      records = data.file_bytes();
    }
    datafiles::save_records_and_diary(t.c.username, record_changed ? &records : nullptr,
                                      diary_changed ? &t.diary : nullptr);
    if (record_changed) {
      t.weights.clear();
      datafiles::read_record_table(t.c.username, t.table, &t.weights);
    }
  }
};

}  // namespace

datafiles::Budget counted_budget(const Tally& t, int32_t day, double weekly_goal) {
  datafiles::UserData u;
  datafiles::apply_header_line(datafiles::table_header(t.table), u);
  // Only the days of the estimate's window are split for their energy.
  return datafiles::day_budget(datafiles::records_energy(t.table, datafiles::maintenance_first_day(day),
                                                         datafiles::maintenance_last_day(day)),
                               datafiles::weight_trend(t.weights), day, weekly_goal, u);
}

std::vector<datafiles::DayWeight> weights_shown(const Tally& t, const std::string& ymd, const std::string& weight) {
  DailyRecord only;
  only.field[datafiles::kDate] = ymd;
  const int32_t this_day = datafiles::record_day(only);
  // The weight on screen stands for the day's recorded one; a starting weight on a day whose
  // record holds none stays while the screen shows none either.
  const int at = datafiles::find_record(t.table, ymd);
  const bool recorded =
      at >= 0 && datafiles::weight_of_field(
                     datafiles::table_record(t.table, static_cast<size_t>(at)).field[datafiles::kWeight]);
  const bool replaced = recorded || datafiles::weight_of_field(weight).has_value();
  std::vector<datafiles::DayWeight> w;
  w.reserve(t.weights.size() + 1);
  for (const datafiles::DayWeight& d : t.weights)
    if (d.day != this_day || !replaced) w.push_back(d);
  if (const auto pounds = datafiles::weight_of_field(weight)) w.push_back({this_day, *pounds});
  return w;
}

bool day_record(const Tally& t, const std::string& ymd, bool had_entries, const std::string& weight, DailyRecord& r) {
  const int idx = datafiles::find_record(t.table, ymd);
  const bool entries = datafiles::day_has_entries(t.diary, ymd);
  datafiles::Day day;
  if (idx >= 0) {
    day = datafiles::table_day(t.table, static_cast<size_t>(idx));
  } else {
    if (weight.empty() && !entries) return false;
    day.set_stored(datafiles::kDate, ymd);
  }
  day.set_stored(datafiles::kWeight, weight);
  if (entries) datafiles::put_sums(day, datafiles::day_sums(t.diary, ymd));
  else if (had_entries) datafiles::clear_sums(day);
  r = datafiles::day_record(day);
  return true;
}

void TALLY(foodlib::Companion& c) {
  Context& tk = c.tk;
  Tally t(c);
  datafiles::read_record_table(c.username, t.table, &t.weights);
  datafiles::read_diary(c.username, t.diary);
  datafiles::read_food_table(c.username, t.foods);
  t.day = DATESERIAL(c.today) >= 0 ? c.today : computer_today(tk);

  open_screen(tk, screens::kCounter);
  WTITLE(tk, 5, "[ ***** " + c.username + " ***** ]");
  for (;;) {
    DayScreen d(t, ymd_of(tk, t.day));
    // A day shown again has its bar where it was.
    if (const auto place = t.places.find(d.ymd); place != t.places.end()) std::tie(d.sel, d.top) = place->second;
    const int idx = datafiles::find_record(t.table, d.ymd);
    if (idx >= 0) {
      const datafiles::Day day = datafiles::table_day(t.table, static_cast<size_t>(idx));
      d.weight = CLEANSTR(day.stored(datafiles::kWeight), 2);
      // Sums typed in the daily log become the day's entry, shown and added to, and kept when the day is saved.
      if (!datafiles::day_has_entries(t.diary, d.ymd))
        d.diary_changed = datafiles::keep_typed_sums(t.diary, datafiles::Day{}, day);
    }
    d.had_entries = datafiles::day_has_entries(t.diary, d.ymd);
    d.read_limits();
    // The entries are a scrolling list; line i of the bar is entry i - 1.
    LightBar list = light_bar_on_top_window(tk);
    list.top += kFirstEntry - 1;
    list.rows = kEntryLines;
    list.wraps = false;
    list.other_keys_end = true;
    list.hide_cursor = true;
    BarRun run;
    list.show = [&d, &run](int first) {
      d.sel = run.line - 1;
      d.top = first - 1;
      d.draw();
    };
    int step = 0;
    bool quit = false;
    // A signal leaves the day as X does: a changed day writes its record and diary.
    try {
      while (step == 0 && !quit) {
        const int n = static_cast<int>(d.entries().size());
        list.count = n;
        d.sel = std::clamp(d.sel, 0, std::max(0, n - 1));
        list.itemsel = n > 0 ? d.sel + 1 : 0;
        run.first = d.top + 1;
        const Choice picked = run_light_bar(tk, list, run);
        const BarEnd end = picked.end;
        d.status.clear();
        if (n > 0 && end != BarEnd::kEsc) d.sel = picked.itemsel - 1;
        d.top = run.first - 1;
        if (end == BarEnd::kEnter) {
          d.edit_entry();
          continue;
        }
        if (end == BarEnd::kEsc) {
          quit = true;
          break;
        }
        switch (run.extchar) {
          case keys::kIns: d.add_food(); continue;
          case keys::kDel: d.remove_entry(); continue;
          default: break;
        }
        switch (std::toupper(static_cast<unsigned char>(run.keychar))) {
          case 'A': d.add_food(); break;
          case 'Q': d.quick_add(); break;
          case 'C': d.copy_day(); break;
          case 'M': d.move_entry(); break;
          case 'S': d.edit_entry(); break;
          case 'D': d.remove_entry(); break;
          case 'U': d.undo(); break;
          case 'W': d.enter_weight(); break;
          case 'E': d.enter_exercise(); break;
          case 'L': LIMITSSCREEN(c); d.read_limits(); break;
          case 'V': WEEKSCREEN(t, d.ymd, d.weight, d.weekly_goal); break;
          case '+': step = 1; break;
          case '-': step = 2; break;
          case 'X': quit = true; break;
          default: break;
        }
      }
    } catch (const platform::EndingSignal&) {
      d.leave();
      throw;
    }
    t.places[d.ymd] = {d.sel, d.top};
    d.leave();
    if (quit) break;
    std::string next = t.day;
    DATESTEP(step, next);
    next = CLEANSTR(next, 8);
    if (next != "ERROR") t.day = next;
  }
  WCLOSE(tk);
  // The main program is started next: the days and weights go with that exec, not freed before it.
  platform::keep_until_exec(std::move(t.table));
  platform::keep_until_exec(std::move(t.weights));
}

void LIMITSSCREEN(foodlib::Companion& c) {
  Context& tk = c.tk;
  datafiles::Limits lmt{}, least{};
  double goal = datafiles::kDefaultWeeklyGoal;
  datafiles::read_limits_file(c.username, lmt, &goal, &least);
  static const char* kLabel[datafiles::kLimits + 1] = {"",           "Exercise calories", "Protein g",
                                                       "Carbohydrate g", "Fat g",         "Cholesterol mg",
                                                       "Sodium mg",  "Potassium mg",     "Fibre g"};
  // The weekly goal goes by halves of a pound, or quarters of a kilogram; the file keeps pounds.
  const bool kg = c.kgflag == 1;
  const double unit = kg ? datafiles::kPoundsPerKilo : 1.0;
  const double step = kg ? 0.25 : 0.5;
  constexpr int kGoalRow = datafiles::kLimits + 2;
  constexpr int kMostCol = 24, kLeastCol = 34;
  open_screen(tk, screens::kLimits);
  WPRINT(tk, 1, kMostCol, "Most");
  WPRINT(tk, 1, kLeastCol, "Least");
  std::array<std::string, datafiles::kLimits + 1> most_text, least_text;
  for (int n = 1; n <= datafiles::kLimits; ++n) {
    const size_t i = static_cast<size_t>(n);
    most_text[i] = datafiles::value_text(lmt[i]);
    WPRINT(tk, n + 1, 3, kLabel[n]);
    WPRINT(tk, n + 1, kMostCol, most_text[i]);
    if (n < datafiles::kFirstLeast) continue;
    least_text[i] = datafiles::value_text(least[i]);
    WPRINT(tk, n + 1, kLeastCol, least_text[i]);
  }
  std::string goal_text = datafiles::value_text(std::round(goal / unit / step) * step);
  WPRINT(tk, kGoalRow, 3, kg ? "Goal: kg lost a week" : "Goal: lb lost a week");
  WPRINT(tk, kGoalRow, kMostCol, goal_text);
  COLOR(tk, tk.fcolor[8], tk.bcolor[2]);
  const int r0 = tk.win.top().row, c0 = tk.win.top().col;
  // Row by row: the most, then the least beside it.
  for (int n = 1; n <= datafiles::kLimits; ++n) {
    const size_t i = static_cast<size_t>(n);
    foodlib::enter_number(tk, r0 + n + 1, c0 + kMostCol, 8, datafiles::limit_ceiling(n), most_text[i]);
    lmt[i] = val(most_text[i]);
    if (n < datafiles::kFirstLeast) continue;
    foodlib::enter_number(tk, r0 + n + 1, c0 + kLeastCol, 8, datafiles::limit_ceiling(n), least_text[i]);
    least[i] = val(least_text[i]);
  }
  foodlib::enter_number(tk, r0 + kGoalRow, c0 + kMostCol, 8, kg ? 1.0 : 2.0, goal_text);
  goal = std::round(val(goal_text) / step) * step * unit;
  const bool save = foodlib::ask_yes_no(tk, "Save these limits? (Y/N)");
  WCLOSE(tk);
  if (save) toolkit::save_keeping_edit(tk, [&] { datafiles::write_limits_file(c.username, lmt, goal, least); });
}

}  // namespace zmtally
