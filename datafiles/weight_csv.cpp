/*
 * Reads a weight history from a CSV file and gives one weight for each day, along with the lines
 * it had to pass over. Control runs from read_weight_csv, which checks and loads the file, through
 * parse_weight_csv, which cuts it into lines, to parse_weight_lines, which settles the separator
 * and the columns. weights_from_columns then goes over the lines twice, first to learn the order
 * of day and month and then to take the values, and Weighings gathers the results. A problem with
 * the whole file goes into error; a problem with one line is listed as a skip and reading goes on.
 */
#include "datafiles/weight_csv.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <set>
#include <sstream>

#include "core/date_library.h"
#include "datafiles/date_column.h"
#include "datafiles/weight_rule.h"
#include "datafiles/weight_trend.h"

namespace datafiles {

namespace {

// Years of daily weights fit in a few hundred kilobytes; a larger file is not one, and is not read
// into memory whole.
constexpr off_t kLargestFile = 64 * 1024 * 1024;

std::string trim(std::string_view s) { return trim_blanks(s); }

// Expects a name already passed through lower_letters, so "Date (UTC)" arrives here as "dateutc"
// and is caught by the prefix test.
bool is_date_name(const std::string& name) {
  static const char* const kNames[] = {"date", "day", "datetime", "time", "timestamp"};
  for (const char* n : kNames)
    if (name == n) return true;
  return name.rfind("date", 0) == 0;  // "date (utc)", "dateofmeasurement"
}

// The word may stand anywhere in the name, so "bodyweightkg" matches as well.
bool is_weight_name(const std::string& name) {
  for (const std::string& word : weight_words())
    if (name.find(word) != std::string::npos) return true;
  return false;
}

// Reads exactly n digits starting at from. It fails when the text is too short or another
// character stands among them, and out may then hold a partial value.
bool digits(std::string_view s, size_t from, size_t n, int& out) {
  if (from + n > s.size()) return false;
  out = 0;
  for (size_t i = from; i < from + n; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

// A number with a point, or with a comma where the separator is a semicolon; nothing may follow it.
bool weight_value(std::string text, char separator, double& out) {
  text = trim(text);
  if (separator == ';') std::replace(text.begin(), text.end(), ',', '.');
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  // from_chars ignores the locale and stops at the first character it cannot use, so the test of p
  // against end refuses trailing text. "82,5" becomes 82.5 in a semicolon file; in a comma file,
  // where it can only come from a quoted cell, it is refused.
  auto [p, ec] = std::from_chars(text.data(), end, out);
  if (ec != std::errc() || p != end) return false;
  return true;
}

// A weight with its unit in the cell, as some programs write it: "82.5 kg", "182lb", "13 st 2 lb".
bool weight_with_unit(const std::string& cell, char separator, double& out, WeightUnit& unit) {
  std::string t = trim(cell);
  if (separator == ';') std::replace(t.begin(), t.end(), ',', '.');
  size_t end = 0;
  while (end < t.size() && (std::isdigit(static_cast<unsigned char>(t[end])) || t[end] == '.')) ++end;
  // Needs both a number at the front and something after it; a cell that is only a number is
  // weight_value's to read.
  if (end == 0 || end == t.size()) return false;
  // The point is passed as separator because any decimal commas were already replaced above.
  if (!weight_value(t.substr(0, end), '.', out)) return false;
  std::string rest = trim(t.substr(end));
  size_t letters = 0;
  while (letters < rest.size() && std::isalpha(static_cast<unsigned char>(rest[letters]))) ++letters;
  const double per = pounds_per(rest.substr(0, letters));
  // pounds_per answers 1 for an empty unit, so the count of letters must be tested too, or "82 %"
  // would pass as pounds.
  if (per == 0 || letters == 0) return false;
  if (per == 14) {
    // Stones, perhaps with pounds after them.
    double pounds = 0;
    std::string more = trim(rest.substr(letters));
    size_t unit_at = more.find_first_not_of("0123456789.");
    // Nothing after the stones is fine, and so is a number alone or one followed by a pounds unit;
    // anything else refuses the whole cell. For "13 st 2 lb", more is "2 lb" and unit_at is 1, so
    // the number is "2" and the unit "lb".
    if (!more.empty() && (unit_at == 0 || !weight_value(more.substr(0, unit_at), '.', pounds) ||
                          (unit_at != std::string::npos && pounds_per(trim(more.substr(unit_at))) != 1)))
      return false;
    // "13 st 2 lb" gives 13 * 14 + 2 = 184, and "13 st" gives 182. Stones are turned into pounds
    // here, so the caller sees only pounds or kilos.
    out = out * 14 + pounds;
    unit = WeightUnit::kPounds;
    return true;
  }
  if (!trim(rest.substr(letters)).empty()) return false;
  unit = per == 1 ? WeightUnit::kPounds : WeightUnit::kKilos;
  return true;
}

}  // namespace

// The whole name must match, unlike the English prefix test: a prefix test on "data" would also
// take a column called "datasource".
bool translated_date_name(const std::string& n) {
  return n == "date" || n == "datum" || n == "fecha" || n == "data" || n == "dato";
}

// The words are searched for in names that lower_letters has reduced, so an entry has to be in
// lower case, without blanks or signs.
const std::vector<std::string>& weight_words() {
  static const std::vector<std::string> kWords = {"weight", "gewicht", "poids", "peso", "vikt", "vekt", "paino", "waga"};
  return kWords;
}

// Text of blanks only gives an empty string. The casts to unsigned char are needed because isspace
// is undefined for the negative values a plain char may hold.
std::string trim_blanks(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return std::string(s.substr(a, b - a));
}

// Drops blanks and signs along with the case, so "Weight (kg)" becomes "weightkg" and "Lbs."
// becomes "lbs".
std::string lower_letters(std::string_view s) {
  std::string out;
  for (char c : s)
    if (std::isalnum(static_cast<unsigned char>(c))) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The first weighing of a day goes in; every later one counts as merged, whether or not it takes
// the place. Only when both have a time can it do so: 07:10 (430) replaces 21:30 (1290), while a
// line without a time leaves the first one standing.
void Weighings::add(const CsvWeight& w) {
  auto [at, fresh] = by_day_.emplace(w.day, w);
  if (fresh) return;
  ++merged_;
  CsvWeight& kept = at->second;
  // The morning weight: a later line of the file that was weighed earlier in the day takes the place.
  if (w.minute >= 0 && kept.minute >= 0 && w.minute < kept.minute) kept = w;
}

// The list stops growing at kSkipsKept, so a file full of bad lines costs little memory; the rest
// are only counted.
void Weighings::skip(int line, std::string reason) {
  if (skipped_.size() < kSkipsKept) skipped_.push_back({line, std::move(reason)});
  else ++unlisted_;
}

void Weighings::finish(WeightCsv& out) {
  out.weights.clear();
  out.weights.reserve(by_day_.size());
  for (const auto& [day, w] : by_day_) out.weights.push_back(w);
  // Puts the weights in the order of the lines they came from, not the order of the container.
  std::stable_sort(out.weights.begin(), out.weights.end(),
                   [](const CsvWeight& a, const CsvWeight& b) { return a.line < b.line; });
  out.skipped = std::move(skipped_);
  out.skipped_unlisted = unlisted_;
  out.merged = merged_;
  by_day_.clear();
  skipped_.clear();
}

// The views point into text, so the caller must keep it alive as long as the lines are used. A
// line that is too long or has too many columns is replaced by an empty one rather than left out,
// which keeps every later line's number right.
std::vector<std::string_view> text_lines(std::string_view text, std::vector<CsvSkip>* too_long) {
  // The UTF-8 byte order mark would otherwise become part of the first cell and spoil a date
  // there.
  if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<std::string_view> lines;
  // The <= lets text that ends in a newline yield one last empty line, and empty text yield a
  // single one.
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const char* reason = nullptr;
    if (line.size() > kLongestLine) reason = "a line over 16 MB";
    else if (line.size() > kMostColumns &&
             static_cast<size_t>(std::count_if(line.begin(), line.end(), [](char c) {
               return c == ',' || c == ';' || c == '\t';
             })) >= kMostColumns)
      reason = "a line of more than 65,536 columns";
    if (reason != nullptr) {
      if (too_long != nullptr) too_long->push_back({static_cast<int>(lines.size()) + 1, reason});
      line = {};
    }
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// The overlong lines were noted while the text was cut, before the others were skipped, so the
// joined list is sorted back into file order.
void skip_overlong(std::vector<CsvSkip>& skipped, const std::vector<CsvSkip>& too_long) {
  if (too_long.empty()) return;
  skipped.insert(skipped.end(), too_long.begin(), too_long.end());
  std::stable_sort(skipped.begin(), skipped.end(), [](const CsvSkip& a, const CsvSkip& b) { return a.line < b.line; });
}

// Gives the minutes since midnight, or -1 when there is no usable time. At most two digits before
// the first colon are taken as the hour, so a date in front does no harm: "2024-03-01 13:26" gives
// 13 * 60 + 26 = 806.
int csv_minute(std::string_view raw) {
  const std::string t = trim(raw);
  const size_t colon = t.find(':');
  if (colon == std::string::npos || colon == 0) return -1;
  size_t from = colon;
  while (from > 0 && std::isdigit(static_cast<unsigned char>(t[from - 1])) && colon - from < 2) --from;
  int h = 0, m = 0;
  // Finding both minute digits also guarantees that colon + 3 is no further than the end, which
  // substr needs below.
  if (!digits(t, from, colon - from, h) || !digits(t, colon + 1, 2, m)) return -1;
  // "1:26 PM" as US programs write it; a zone such as +0100 or Z after the time is not read.
  std::string rest = lower_letters(t.substr(colon + 3));
  const bool pm = rest.find("pm") != std::string::npos, am = rest.find("am") != std::string::npos;
  if ((pm || am) && (h < 1 || h > 12)) return -1;
  // 12 PM stays 12 and 12 AM becomes 0; the other afternoon hours gain 12, so "1:26 PM" is 13:26.
  if (pm && h != 12) h += 12;
  if (am && h == 12) h = 0;
  if (h > 23 || m > 59) return -1;
  return h * 60 + m;
}

WeightCsv weights_from_columns(const std::vector<std::string_view>& lines, const WeightColumns& c) {
  WeightCsv out;
  out.unit = c.unit;
  Weighings found;
  // The highest column index in use. A line needs more fields than this before any of the three
  // can be read; an absent time column counts as 0 and adds nothing.
  const size_t needed = std::max({c.date, c.weight, c.time < 0 ? size_t{0} : static_cast<size_t>(c.time)});
  const auto data_line = [&](size_t i) {
    return !trim(lines[i]).empty() && !(c.comment != '\0' && lines[i].front() == c.comment);
  };
  // The column's order first, from every line's date.
  DateColumn dates(c.order);
  // This pass must finish before any date is turned into a day, because a date such as 03/04 may
  // only be settled by a later line such as 25/04.
  for (size_t i = c.first_data; i < lines.size(); ++i) {
    if (!data_line(i)) continue;
    const std::vector<std::string> f = split_csv_line(lines[i], c.separator);
    if (f.size() > c.date) dates.see(static_cast<int>(i) + 1, f[c.date]);
  }
  // Dates that contradict each other about the order make every day doubtful, so the file is
  // refused whole with no weights.
  if (!dates.mixed().empty()) {
    out.error = dates.mixed();
    return out;
  }
  out.date_question = dates.question();
  out.day_first = dates.order() == DateOrder::kDayFirst;
  for (size_t i = c.first_data; i < lines.size(); ++i) {
    const int line_no = static_cast<int>(i) + 1;
    if (!data_line(i)) continue;
    const std::vector<std::string> f = split_csv_line(lines[i], c.separator);
    if (f.size() <= needed) {
      found.skip(line_no, "too few columns");
      continue;
    }
    const int32_t day = dates.day(f[c.date]);
    if (day < 0) {
      found.skip(line_no, "unreadable date \"" + trim(f[c.date]).substr(0, 20) + "\"");
      continue;
    }
    double w = 0;
    if (trim(f[c.weight]).empty()) {
      if (!c.blank_is_absent) found.skip(line_no, "no weight");
      continue;
    }
    WeightUnit unit = WeightUnit::kUnknown;
    // A plain number is tried first and leaves unit unknown; only a cell that names its own unit
    // sets it.
    if (!weight_value(f[c.weight], c.separator, w) && !weight_with_unit(f[c.weight], c.separator, w, unit)) {
      found.skip(line_no, "unreadable weight \"" + trim(f[c.weight]).substr(0, 20) + "\"");
      continue;
    }
    if (w == 0 && c.zero_is_absent) continue;
    // Checked in the file's own unit: a weight above the pounds limit is no person's in either.
    if (!usable_weight(w)) {
      found.skip(line_no, "weight out of range");
      continue;
    }
    // Without a time column the time is looked for in the date cell after its first eight
    // characters: "2024-03-01 07:15" leaves "01 07:15", which gives 435. The min keeps substr from
    // throwing on a shorter cell.
    const int minute = csv_minute(c.time >= 0 ? std::string_view(f[static_cast<size_t>(c.time)])
                                              : std::string_view(f[c.date]).substr(std::min<size_t>(f[c.date].size(), 8)));
    found.add({line_no, day, w, minute, unit});
  }
  found.finish(out);
  return out;
}

// Separators inside quotes belong to the field, and a doubled quote there stands for one: "a,b",c
// gives two fields, the first being a,b. A quote left open takes in the rest of the line, since a
// field cannot run on to the next one.
std::vector<std::string> split_csv_line(std::string_view line, char separator) {
  std::vector<std::string> fields;
  // Room for every field at once: a line of a million columns must not be copied as the table grows.
  fields.reserve(static_cast<size_t>(std::count(line.begin(), line.end(), separator)) + 1);
  // There is one field from the start, so an empty line gives a single empty field and back() can
  // always be used.
  fields.emplace_back();
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        // Steps over the second quote of the pair, which would otherwise be read as the closing
        // one.
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        fields.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == separator) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// Counts only the signs outside quotes. A tie, or a line with neither sign, goes to the comma.
char csv_separator(std::string_view first_line) {
  int commas = 0, semicolons = 0;
  bool quoted = false;
  for (char c : first_line) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == ',') ++commas;
    if (c == ';') ++semicolons;
  }
  return semicolons > commas ? ';' : ',';
}

// One date on its own has no column to settle its order, so it is read as undecided; -1 means it
// could not be read.
int32_t csv_date(std::string_view raw) {
  DateFields f;
  return date_fields(raw, f) ? day_of(f, DateOrder::kUndecided) : -1;
}

// Gives 0 for an unknown unit, but 1 for an empty one, so a caller that needs a unit to be named
// must check that itself. Callers compare the result with 1 and 14 exactly.
double pounds_per(std::string_view unit) {
  const std::string u = lower_letters(unit);
  if (u.empty() || u == "lb" || u == "lbs" || u == "pound" || u == "pounds") return 1;
  if (u == "kg" || u == "kgs" || u == "kilo" || u == "kilos" || u == "kilograms") return kPoundsPerKilo;
  if (u == "st" || u == "stone") return 14;
  return 0;
}

WeightCsv parse_weight_csv(std::string_view text, DateOrder order) {
  std::vector<CsvSkip> too_long;
  // Overlong lines reach the parser as blank ones and are passed over there, so their reasons have
  // to be added afterwards.
  WeightCsv out = parse_weight_lines(text_lines(text, &too_long), order);
  skip_overlong(out.skipped, too_long);
  return out;
}

WeightCsv parse_weight_lines(const std::vector<std::string_view>& lines, DateOrder order) {
  WeightCsv out;
  size_t first = 0;
  while (first < lines.size() && trim(lines[first]).empty()) ++first;
  if (first == lines.size()) {
    out.error = "The file is empty";
    return out;
  }
  WeightColumns c;
  // The first line that is not blank decides the separator for the whole file.
  c.separator = csv_separator(lines[first]);
  c.first_data = first;

  // A header is a first line that names a date column; otherwise the columns are date,weight.
  const std::vector<std::string> head = split_csv_line(lines[first], c.separator);
  int found_date = -1, found_weight = -1;
  for (size_t i = 0; i < head.size(); ++i) {
    const std::string name = lower_letters(head[i]);
    // The first matching column wins, so a second date or weight column further right is ignored.
    if (found_date < 0 && is_date_name(name)) found_date = static_cast<int>(i);
    if (found_weight < 0 && is_weight_name(name)) found_weight = static_cast<int>(i);
  }
  // A date column named in another language, where none is named in English.
  for (size_t i = 0; i < head.size() && found_date < 0; ++i)
    if (translated_date_name(lower_letters(head[i]))) found_date = static_cast<int>(i);
  // With a date column named, a weight column must be named too. With neither, the line is taken
  // as data and the default columns stand; a weight name alone is an error, not data.
  if (found_date >= 0) {
    if (found_weight < 0) {
      out.error = "The header names no weight column";
      return out;
    }
    c.date = static_cast<size_t>(found_date);
    c.weight = static_cast<size_t>(found_weight);
    const std::string wname = lower_letters(head[c.weight]);
    // The unit is sought within the column's name, as in "weightkg"; a name without one leaves
    // c.unit as it was.
    if (wname.find("kg") != std::string::npos || wname.find("kilo") != std::string::npos) {
      c.unit = WeightUnit::kKilos;
    } else if (wname.find("lb") != std::string::npos || wname.find("pound") != std::string::npos) {
      c.unit = WeightUnit::kPounds;
    }
    c.first_data = first + 1;
  } else if (found_weight >= 0) {
    out.error = "The header names no date column";
    return out;
  }
  c.order = order;
  // This replaces out as a whole, so the format can only be set after it.
  out = weights_from_columns(lines, c);
  out.format = "CSV with a date and a weight column";
  // Said only when nothing else explains the empty result; skipped lines or an earlier error
  // already do.
  if (out.weights.empty() && out.skipped.empty() && out.error.empty()) out.error = "The file holds no weights";
  return out;
}

WeightCsv read_weight_csv(const std::string& path) {
  WeightCsv out;
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) {
    out.error = "File not found";
    return out;
  }
  if (S_ISDIR(st.st_mode)) {
    out.error = "That is a directory, not a file";
    return out;
  }
  // A pipe or a device can be opened too, but its size says nothing about how much would be read,
  // so the limit below would not hold.
  if (!S_ISREG(st.st_mode)) {
    out.error = "That is not a plain file";
    return out;
  }
  if (st.st_size > kLargestFile) {
    out.error = "The file is too large for a weight history";
    return out;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    out.error = "The file cannot be read";
    return out;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // The temporary string lives until the call returns, which covers the views that
  // parse_weight_csv makes into it. An empty file arrives as empty text and is reported as empty
  // there.
  return parse_weight_csv(text.str());
}

}  // namespace datafiles
