/*
 * Reads and writes the text form of the food database and finds where its file lies. database_text
 * and parse_database mirror each other: a line's first field tells its kind, and a measure belongs
 * to the food line before it, so line order carries meaning. The small number and field helpers
 * hold the rules for a single field, and split_tabs and database_number serve other files too.
 */
#include "foodlib/food_database.h"

#include <unistd.h>

#include <charconv>
#include <climits>
#include <cmath>

namespace foodlib {

// A line with n tabs gives n + 1 fields, empty ones included, and an empty line gives one empty
// field, so f[0] can be read without a check. The views point into the caller's text and last only
// as long as it does.
std::vector<std::string_view> split_tabs(std::string_view line) {
  std::vector<std::string_view> f;
  size_t start = 0;
  for (;;) {
    const size_t tab = line.find('\t', start);
    f.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return f;
    start = tab + 1;
  }
}

namespace {

bool read_number(std::string_view t, double& v) {
  if (t.empty()) return false;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::fixed);
  // The whole field must be used up: "1e5" stops at the 'e' in fixed form and is refused.
  // from_chars also reads "inf" and "nan", which isfinite turns away.
  return ec == std::errc{} && end == t.data() + t.size() && std::isfinite(v) && v >= 0;
}

bool all_digits(std::string_view t) {
  if (t.empty()) return false;
  for (char c : t)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

const std::string& FoodDatabase::group_name(const std::string& code) const {
  // Static, so that the reference returned for an unknown code outlives the call.
  static const std::string kNone;
  for (const FoodGroup& g : groups)
    if (g.code == code) return g.name;
  return kNone;
}

std::string database_number(double v) {
  char buf[64];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  return ec == std::errc{} ? std::string(buf, end) : "0";
}

std::string database_text(const FoodDatabase& db, const std::vector<std::string>& notes) {
  std::string out;
  for (const std::string& n : notes) out += n.empty() ? "#\n" : "# " + n + "\n";
  for (const FoodGroup& g : db.groups) out += "G\t" + g.code + "\t" + g.name + "\n";
  for (const DatabaseFood& f : db.foods) {
    out += "F\t" + f.number + "\t" + f.group + "\t" + f.name;
    // An unknown value still writes its tab, which keeps the later values in their columns.
    for (const std::optional<double>& v : f.per_100g) out += "\t" + (v ? database_number(*v) : "");
    out += "\n";
    for (const Measure& m : f.measures)
      out += "M\t" + database_number(m.amount) + "\t" + m.description + "\t" + database_number(m.grams) + "\n";
  }
  return out;
}

bool parse_database(const std::string& text, FoodDatabase& db, std::string& error) {
  db = FoodDatabase{};
  size_t start = 0;
  int line_no = 0;
  const auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(line_no) + ": " + why;
    db = FoodDatabase{};
    return false;
  };
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    start = end + 1;
    // Counted before notes and blank lines are skipped, so the number in an error is the line's
    // place in the file.
    ++line_no;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string_view> f = split_tabs(line);
    if (f[0] == "G" && f.size() == 3 && all_digits(f[1])) {
      db.groups.push_back({std::string(f[1]), std::string(f[2])});
    } else if (f[0] == "F" && f.size() == 4 + datafiles::kFoodValues) {
      DatabaseFood food;
      food.number = f[1];
      food.group = f[2];
      food.name = f[3];
      if (!all_digits(food.number) || !all_digits(food.group) || food.name.empty()) return fail("not a food");
      for (int k = 0; k < datafiles::kFoodValues; ++k) {
        const std::string_view t = f[4 + static_cast<size_t>(k)];
        // The optional stays unset, which keeps an unknown value apart from a measured 0.
        if (t.empty()) continue;
        double v = 0;
        if (!read_number(t, v)) return fail("a value that is not a number");
        food.per_100g[static_cast<size_t>(k)] = v;
      }
      db.foods.push_back(std::move(food));
    } else if (f[0] == "M" && f.size() == 4) {
      Measure m;
      // Measures attach to db.foods.back(), which must exist.
      if (db.foods.empty()) return fail("a measure before any food");
      if (!read_number(f[1], m.amount) || !read_number(f[3], m.grams) || m.amount <= 0 || f[2].empty())
        return fail("not a measure");
      m.description = f[2];
      db.foods.back().measures.push_back(std::move(m));
    } else {
      return fail("not a line of the database");
    }
  }
  error.clear();
  return true;
}

std::vector<std::string> database_places(const std::string& executable_dir) {
  std::vector<std::string> places;
  places.push_back(executable_dir + "/../share/zelmaro/" + kDatabaseFile);
#ifdef ZEL_SOURCE_DIR
  places.push_back(std::string(ZEL_SOURCE_DIR) + "/foods/" + kDatabaseFile);
#endif
  return places;
}

std::string executable_directory() {
  char buf[PATH_MAX];
  // readlink adds no ending zero, so the path is built from the count it returns.
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  const std::string path(buf, static_cast<size_t>(n));
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace foodlib
