// The shared half of the nutrition readers: which header names the sums, their units, and a day's
// lines added together.
#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>

#include "datafiles/nutrition_formats.h"

namespace datafiles {

namespace {

// A header as its name and its unit: "Vitamin B12 (µg)" is "vitaminb12" and "µg".
void name_and_unit(const std::string& header, std::string& name, std::string& unit) {
  const size_t open = header.rfind('(');
  const size_t close = header.rfind(')');
  if (open != std::string::npos && close != std::string::npos && close > open) {
    name = lower_letters(header.substr(0, open));
    unit = trim_blanks(header.substr(open + 1, close - open - 1));
  } else {
    name = lower_letters(header);
    unit.clear();
  }
}

// Grams per unit; 0 for a unit that is not one of mass.
double grams(const std::string& unit) {
  if (unit == "g") return 1;
  if (unit == "mg") return 1e-3;
  if (unit == "\xC2\xB5g" || unit == "\xCE\xBCg" || unit == "mcg" || unit == "ug") return 1e-6;
  return 0;
}

// "1,000.0" as written with a thousands separator, or a plain number; blank is 0.
bool amount(const std::string& field, double& out) {
  std::string t = trim_blanks(field);
  t.erase(std::remove(t.begin(), t.end(), ','), t.end());
  if (t.empty()) {
    out = 0;
    return true;
  }
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
  return ec == std::errc() && p == t.data() + t.size() && out >= 0;
}

}  // namespace

NutritionColumns nutrition_columns(const std::vector<std::string>& head) {
  struct Known {
    const char* names[3];
    double per_gram;  // the sum's unit, per gram: 0 for calories
    const char* unit_when_none;
  };
  static const Known kKnown[kNutritionSums] = {
      {{"energy", "calories", "calorie"}, 0, "kcal"},
      {{"protein", "protein", "protein"}, 1, "g"},
      {{"carbs", "carbohydrates", "carbohydrate"}, 1, "g"},
      {{"fat", "totalfat", "fat"}, 1, "g"},
      {{"cholesterol", "cholesterol", "cholesterol"}, 1e3, "mg"},
      {{"sodium", "sodium", "sodium"}, 1e3, "mg"},
      {{"potassium", "potassium", "potassium"}, 1e3, "mg"},
      {{"fiber", "fibre", "dietaryfiber"}, 1, "g"},
  };
  NutritionColumns out;
  out.column.fill(-1);
  out.factor.fill(1);
  for (size_t i = 0; i < head.size(); ++i) {
    std::string name, unit;
    name_and_unit(head[i], name, unit);
    for (int k = 0; k < kNutritionSums; ++k) {
      const Known& known = kKnown[k];
      if (out.column[k] >= 0 || std::none_of(std::begin(known.names), std::end(known.names),
                                             [&](const char* n) { return name == n; }))
        continue;
      if (unit.empty()) unit = known.unit_when_none;
      if (known.per_gram == 0) {
        // Energy in kilojoules, as diaries set to them write it, is calories times 4.184.
        if (lower_letters(unit) == "kj") {
          out.factor[k] = 1 / kJoulesPerCalorie;
          out.kilojoules = true;
        } else if (lower_letters(unit) != "kcal") {
          continue;
        }
      } else if (grams(unit) == 0) {
        continue;
      } else {
        out.factor[k] = grams(unit) * known.per_gram;
      }
      out.column[k] = static_cast<int>(i);
    }
  }
  return out;
}

NutritionCsv nutrition_from_lines(const std::vector<std::string_view>& lines, size_t first, const NutritionColumns& c,
                                  DateOrder order) {
  NutritionCsv out;
  out.kilojoules = c.kilojoules;
  std::map<int32_t, size_t> at;  // a day's place in out.days
  DateColumn dates(order);
  for (size_t i = first; i < lines.size(); ++i)
    if (!trim_blanks(lines[i]).empty()) dates.see(static_cast<int>(i) + 1, split_csv_line(lines[i], ',')[0]);
  if (!dates.mixed().empty()) {
    out.error = dates.mixed();
    return out;
  }
  out.date_question = dates.question();
  out.day_first = dates.order() == DateOrder::kDayFirst;
  for (size_t i = first; i < lines.size(); ++i) {
    const int line_no = static_cast<int>(i) + 1;
    if (trim_blanks(lines[i]).empty()) continue;
    const std::vector<std::string> f = split_csv_line(lines[i], ',');
    const int32_t day = dates.day(f[0]);
    if (day < 0) {
      out.skipped.push_back({line_no, "unreadable date \"" + trim_blanks(f[0]).substr(0, 20) + "\""});
      continue;
    }
    std::array<double, kNutritionSums> v{};
    bool readable = true;
    for (int k = 0; k < kNutritionSums && readable; ++k) {
      if (c.column[k] < 0 || static_cast<size_t>(c.column[k]) >= f.size()) continue;
      readable = amount(f[static_cast<size_t>(c.column[k])], v[k]);
      v[k] *= c.factor[k];
    }
    if (!readable) {
      out.skipped.push_back({line_no, "an unreadable number"});
      continue;
    }
    add_to_day(out, at, line_no, day, v);
  }
  return out;
}

void add_to_day(NutritionCsv& out, std::map<int32_t, size_t>& at, int line, int32_t day,
                const std::array<double, kNutritionSums>& values) {
  auto [place, fresh] = at.emplace(day, out.days.size());
  if (fresh) out.days.push_back({line, day, {}});
  else ++out.lines_summed;
  for (size_t k = 0; k < kNutritionSums; ++k) out.days[place->second].sum[k] += values[k];
}

std::optional<NutritionCsv> parse_nutrition(std::string_view text, DateOrder order) {
  const size_t mark = text.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
  if (mark != std::string_view::npos && text[mark] == '[') return parse_fitbit_food_json(text);
  std::vector<CsvSkip> too_long;
  const std::vector<std::string_view> lines = text_lines(text, &too_long);
  for (auto reader : {read_myfitnesspal_csv, read_cronometer_csv})
    if (std::optional<NutritionCsv> found = reader(lines, order)) {
      if (found->days.empty() && found->skipped.empty() && found->error.empty()) found->error = "The file holds no days";
      skip_overlong(found->skipped, too_long);
      return found;
    }
  return std::nullopt;
}

std::optional<NutritionCsv> read_nutrition(const std::string& path, const ReadProgress& progress, DateOrder order) {
  struct stat st {};
  // The weight readers give the reasons a file cannot be read; only a readable file is looked at.
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > 64 * 1024 * 1024) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  // The CSV diaries start with their Date column, Fitbit's food log with its array; anything else is
  // not read whole for nothing.
  char first[8] = {};
  in.read(first, sizeof first);
  const std::string start(first, static_cast<size_t>(in.gcount()));
  const size_t mark = start.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
  if (start.find("Date,") == std::string::npos && (mark == std::string::npos || start[mark] != '[')) return std::nullopt;
  in.clear();
  in.seekg(0);
  return parse_nutrition(read_all(in, static_cast<double>(st.st_size), progress), order);
}

}  // namespace datafiles
