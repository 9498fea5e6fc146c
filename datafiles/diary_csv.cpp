/*
 * Turns a diary and the daily records into comma-separated lines under a fixed header, and reads
 * such lines back into a diary and daily records. The writer collects finished lines under their
 * day number, and the order of its loops sets the order of lines within a day. The reader takes
 * each row by its kind: quick, food and exercise rows go to the diary, weight and day sums rows to
 * a record for their date. A row it cannot take is listed with its line number and a reason, and
 * reading goes on; a wrong header gives no result at all.
 */
#include "datafiles/diary_csv.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>

#include "core/date_library.h"
#include "core/number_text.h"
#include "datafiles/comma_items.h"
#include "datafiles/day.h"

namespace datafiles {

// This text is also how the reader knows the format, compared character for character, so any
// change to it makes files written earlier unreadable. Its columns must agree with kColumns,
// kFirstValue and the order in which line_of writes.
const char* const kDiaryCsvHeader =
    "kind,date,meal,food,measure,amount,calories,protein (g),carbohydrate (g),fat (g),cholesterol (mg),"
    "sodium (mg),potassium (mg),fibre (g)";

namespace {

// Six leading columns, 0 to 5, and then the eight food values make the fourteen.
constexpr size_t kColumns = 14;
constexpr size_t kFirstValue = 6;

// A day as yyyy-mm-dd.
std::string iso_day(int32_t n) {
  const std::string us = core::DATETEXT(n, 1);  // mm/dd/yyyy
  return us.substr(6, 4) + "-" + us.substr(0, 2) + "-" + us.substr(3, 2);
}

// The day of a diary's yy/mm/dd, the century as every date of the system reads it; -1 when unreadable.
int32_t diary_day(const std::string& yymmdd) {
  // A record holding nothing but the date lets record_day apply the same rule here as for the data
  // file.
  DailyRecord r;
  r.field[kDate] = yymmdd;
  return record_day(r);
}

std::string field(const std::string& text) { return quoted_field(text); }

// Food and measure are quoted here, but the amount and the values go out as given, so a caller
// passing stored text, which may hold a comma, must quote it first.
std::string line_of(const std::string& kind, const std::string& date, const std::string& food,
                    const std::string& measure, const std::string& amount, const std::array<std::string, kFoodValues>& v,
                    const std::string& meal = "") {
  std::string out = kind + "," + date + "," + meal + "," + field(food) + "," + field(measure) + "," + amount;
  for (const std::string& x : v) out += "," + x;
  return out;
}

// A meal column as written (its name) or typed by hand (its letter); empty or unknown is no meal.
char meal_of_column(const std::string& text) {
  const std::string t = trim_blanks(text);
  // The first character decides alone, which is why a full name and a single letter both work. The
  // cast keeps a byte above 127 from turning into a negative key.
  return t.empty() ? kNoMeal : meal_of_key(static_cast<unsigned char>(t[0]));
}

// A number as the writer gives it, blank for 0; negative only where `signed_ok` (a quick entry's values).
bool number(const std::string& text, double& out, bool signed_ok = false) {
  std::string t = trim_blanks(text);
  if (t.empty()) {
    out = 0;
    return true;
  }
  // The minus comes off before the leading 0 is put in, so "-.5" goes through ".5" and "0.5" to
  // -0.5. Without signed_ok the minus stays, and the last line refuses the negative result.
  const bool minus = signed_ok && t[0] == '-';
  if (minus) t.erase(0, 1);
  if (!t.empty() && t[0] == '.') t.insert(0, "0");
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
  if (minus) out = -out;
  // The whole text must be used up, so "12abc" is refused, and isfinite turns away "inf" and
  // "nan", which from_chars accepts.
  return ec == std::errc() && p == t.data() + t.size() && std::isfinite(out) && (signed_ok || out >= 0);
}

}  // namespace

std::vector<std::string> diary_csv_lines(const Diary& diary, const std::vector<DailyRecord>& records) {
  // The return type must be spelled out: without it the lambda would return a copy, and the
  // function's reference would point to a record already gone.
  return diary_csv_lines(diary, records.size(), [&](std::size_t i) -> const DailyRecord& { return records[i]; });
}

std::vector<std::string> diary_csv_lines(const Diary& diary, std::size_t count,
                                         const std::function<const DailyRecord&(std::size_t)>& record) {
  // Each day's lines together, oldest day first: weight, typed sums, exercise, then the foods.
  std::map<int32_t, std::vector<std::string>> by_day;
  const std::array<std::string, kFoodValues> none{};
  for (std::size_t i = 0; i < count; ++i) {
    const Day d = day_of_record(record(i));
    // A record whose date names no day has no place in the day order and is left out.
    if (d.day < 0) continue;
    const std::string date = iso_day(d.day);
    // The diary is searched by the date text as the record stores it, not by the day number.
    const std::string ymd = d.stored(kDate);
    if (const std::string weight = d.stored(kWeight); !weight.empty())
      by_day[d.day].push_back(line_of("weight", date, "", "lb", field(weight), none));
    // The sums row is written when at least one sum has text and the diary holds no entries for
    // the day; otherwise the food rows carry the values.
    bool typed = false;
    std::array<std::string, kFoodValues> sums{};
    for (int k = 0; k < kFoodValues; ++k) {
      const std::string stored = d.stored(static_cast<FoodValue>(k));
      sums[static_cast<size_t>(k)] = field(stored);
      typed = typed || !stored.empty();
    }
    if (typed && day_entries(diary, ymd).empty()) by_day[d.day].push_back(line_of("day sums", date, "", "", "", sums));
    // Exercise typed on the day screen, where the counter's diary has none for the day.
    const double burned = -d.value_or_zero(kExercise);
    // The record holds burned calories as a negative number, -200 for 200 burned. The diary's own
    // exercise is written by the next loop, so this test keeps a day from getting both.
    if (burned > 0 && day_exercise(diary, ymd) <= 0)
      by_day[d.day].push_back(line_of("exercise", date, "", "calories burned", value_text(burned), none));
  }
  for (const Diary::Exercise& x : diary.exercise) {
    const int32_t n = diary_day(x.date);
    if (n >= 0 && x.calories > 0)
      by_day[n].push_back(line_of("exercise", iso_day(n), "", "calories burned", value_text(x.calories), none));
  }
  for (const DiaryEntry& e : diary.foods) {
    const int32_t n = diary_day(e.date);
    if (n < 0) continue;
    std::array<std::string, kFoodValues> v{};
    for (int k = 0; k < kFoodValues; ++k) v[static_cast<size_t>(k)] = value_text(e.food.value[static_cast<size_t>(k)]);
    // A quick entry (typed sums, a quick add) is values with a note and no measure.
    by_day[n].push_back(line_of(e.quick ? "quick" : "food", iso_day(n), e.food.name, e.quick ? "" : e.food.serving,
                                value_text(e.servings), v, e.meal == kNoMeal ? "" : meal_name(e.meal)));
  }
  std::vector<std::string> out = {kDiaryCsvHeader};
  // The map runs by ascending day number, which puts the oldest day first without a sort.
  for (auto& [n, lines] : by_day) out.insert(out.end(), lines.begin(), lines.end());
  return out;
}

std::optional<DiaryCsv> read_diary_csv(const std::vector<std::string_view>& lines) {
  if (lines.empty() || lines[0] != kDiaryCsvHeader) return std::nullopt;
  DiaryCsv out;
  std::map<std::string, size_t> day_at;  // a date's record in out.days
  // Weight and day sums rows of one date fill the same record, whichever comes first. The
  // reference it returns holds until the next new date, as adding a record may move the vector's
  // contents; day_at keeps positions for that reason.
  auto day_record = [&](const std::string& date) -> DailyRecord& {
    // The position noted is that of the record about to be added, so a fresh date must get its
    // record before anything else is appended.
    auto [at, fresh] = day_at.emplace(date, out.days.size());
    if (fresh) {
      out.days.emplace_back();
      out.days.back().field[kDate] = date;
    }
    return out.days[at->second];
  };
  for (size_t i = 1; i < lines.size(); ++i) {
    const int line_no = static_cast<int>(i) + 1;
    if (trim_blanks(lines[i]).empty()) continue;
    const std::vector<std::string> f = split_csv_line(lines[i], ',');
    // Everything below indexes the columns without checking again.
    if (f.size() != kColumns) {
      out.skipped.push_back({line_no, "not the diary's fourteen columns"});
      continue;
    }
    const int32_t n = csv_date(f[1]);
    const std::string mmddyy = n < 0 ? "" : core::DATETEXT(n, 0);
    const std::string date = n < 0 ? "" : file_date(mmddyy);
    if (n < 0) {
      out.skipped.push_back({line_no, "unreadable date \"" + trim_blanks(f[1]).substr(0, 20) + "\""});
      continue;
    }
    // The stored date keeps two digits of the year, so a day outside the window would not come
    // back as the same day.
    if (!core::in_century_window_day(n)) {
      out.skipped.push_back({line_no, core::kOutsideWindowReason});
      continue;
    }
    const std::string& kind = f[0];
    std::array<double, kFoodValues> v{};
    double amount = 0;
    // Checked before the kind is looked at, so one unreadable number refuses a row of any kind.
    // Values may be negative in a quick entry, the amount in none.
    bool readable = number(f[5], amount);
    for (size_t k = 0; k < kFoodValues && readable; ++k) readable = number(f[kFirstValue + k], v[k], kind == "quick");
    if (!readable) {
      out.skipped.push_back({line_no, "an unreadable number"});
      continue;
    }
    if (kind == "quick") {
      DiaryEntry e;
      e.date = date;
      e.meal = meal_of_column(f[2]);
      e.quick = true;
      e.food.name = entry_text(f[3], kQuickNoteLength);
      e.food.value = v;
      if (std::any_of(v.begin(), v.end(), [](double x) { return x < -kMostQuickValue || x > kMostQuickValue; })) {
        out.skipped.push_back({line_no, "a quick entry out of range"});
        continue;
      }
      out.diary.foods.push_back(e);
    } else if (kind == "food") {
      DiaryEntry e;
      e.date = date;
      e.meal = meal_of_column(f[2]);
      e.servings = amount;
      e.food.name = entry_text(f[3], kFoodNameLength);
      e.food.serving = entry_text(f[4], kMeasureLength);
      e.food.value = v;
      // The name is tested after entry_text has shaped it, and a blank amount was read as 0, so it
      // is refused here as well.
      if (e.food.name.empty() || amount <= 0 || amount > kMaxServings) {
        out.skipped.push_back({line_no, "a food entry without a name or amount"});
        continue;
      }
      bool held = true;
      // Only the upper limit needs testing, because number() has already refused negative values
      // for this kind.
      for (int k = 0; k < kFoodValues; ++k) held = held && v[static_cast<size_t>(k)] <= food_value_limit(k);
      if (!held) {
        out.skipped.push_back({line_no, "a value out of range"});
        continue;
      }
      out.diary.foods.push_back(e);
    } else if (kind == "exercise") {
      if (amount <= 0 || amount > kMaxExercise) {
        out.skipped.push_back({line_no, "exercise out of range"});
        continue;
      }
      set_exercise(out.diary, date, amount);
    } else if (kind == "weight") {
      // The data file holds pounds; a row written by hand in another unit is turned, or refused.
      const double per = pounds_per(f[4]);
      // A factor of 0 stands for a unit that is not known.
      if (per == 0) {
        out.skipped.push_back({line_no, "a weight in \"" + trim_blanks(f[4]).substr(0, 20) + "\", not lb, kg or st"});
        continue;
      }
      // The limit applies to the converted pounds: 700 kg is about 1,543 lb and is refused.
      if (!(amount > 0 && amount * per <= 1500)) {
        out.skipped.push_back({line_no, "weight out of range"});
        continue;
      }
      // Pounds keep the text as typed, so a figure comes back in the form it had; another unit is
      // rounded to a tenth, 80 kg becoming 176.4.
      day_record(date).field[kWeight] = per == 1 ? trim_blanks(f[5]) : core::decimal_figure(std::round(amount * per * 10) / 10, 1);
    } else if (kind == "day sums") {
      DailyRecord& r = day_record(date);
      // The text is stored, not the parsed number, so a blank sum stays blank instead of turning
      // into 0. Adding k relies on the record's sum fields following the order of the food values
      // without a gap.
      for (int k = 0; k < kFoodValues; ++k) r.field[kSumCals + k] = trim_blanks(f[kFirstValue + static_cast<size_t>(k)]);
    } else {
      out.skipped.push_back({line_no, "unknown kind \"" + kind.substr(0, 20) + "\""});
    }
  }
  return out;
}

// No result means the path is no diary file: missing, not a regular file, larger than 256 MB or
// without the header.
std::optional<DiaryCsv> read_diary_csv_file(const std::string& path) {
  struct stat st {};
  // The weight readers give the reasons a file cannot be read; only a readable file is looked at.
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > 256 * 1024 * 1024) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  // Its header first, so no other file (a large export among them) is read whole for nothing.
  std::string first(std::strlen(kDiaryCsvHeader) + 3, '\0');
  in.read(first.data(), static_cast<std::streamsize>(first.size()));
  first.resize(static_cast<size_t>(in.gcount()));
  // The three extra bytes read leave room for a UTF-8 byte order mark ahead of the header. This is
  // a quick test; read_diary_csv still compares the first line exactly.
  if (first.find(kDiaryCsvHeader) == std::string::npos) return std::nullopt;
  // A file shorter than the bytes asked for leaves the stream in a failed state, and without the
  // clear the next read would give nothing.
  in.clear();
  in.seekg(0);
  // Read once into its own room: a string stream would hold the file twice.
  std::string bytes(static_cast<size_t>(st.st_size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Drops the unread tail should the file have shrunk since its size was taken.
  bytes.resize(static_cast<size_t>(in.gcount()));
  std::vector<CsvSkip> too_long;
  // The lines are views, so bytes must outlive this call.
  std::optional<DiaryCsv> csv = read_diary_csv(text_lines(bytes, &too_long));
  if (csv) skip_overlong(csv->skipped, too_long);
  return csv;
}

}  // namespace datafiles
