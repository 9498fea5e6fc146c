/*
 * Turns a folder of release files into one food database in memory. read_release first learns from
 * NUTR_DEF which nutrient numbers to keep and where each value goes, then loads groups and foods,
 * and after them the nutrient values and measures, whose rows name a food by number and are
 * attached through an index built from FOOD_DES. At each step read_lines cuts the file into lines
 * and release_fields cuts a line into UTF-8 fields. A line that fails its checks stops the reading
 * with a reason in error.
 */
#include "tools/usda_release.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/screen.h"

namespace tools {

namespace {

// Ties a nutrient number of the release to its slot in per_100g. Values are stored without
// conversion, so units must equal the text NUTR_DEF gives.
struct Kept {
  const char* number;  // Nutr_No
  const char* units;
  int value;           // where the food table keeps it
};

const Kept kKept[] = {
    {"208", "kcal", datafiles::kCalories}, {"203", "g", datafiles::kProtein},    {"205", "g", datafiles::kCarbohydrate},
    {"204", "g", datafiles::kFat},         {"601", "mg", datafiles::kCholesterol}, {"307", "mg", datafiles::kSodium},
    {"306", "mg", datafiles::kPotassium},  {"291", "g", datafiles::kFibre},
};

// Windows-1252's characters at 0x80 .. 0x9F; 0 where it has none.
constexpr char32_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Binary mode leaves \r\n as it stands, so the \r is dropped by hand. Blank lines are left out,
// and a last line without a line end still counts, because a missing '\n' is taken as the end of
// the text.
bool read_lines(const std::string& dir, const char* name, std::vector<std::string>& lines, std::string& error) {
  std::ifstream in(dir + "/" + name, std::ios::binary);
  if (!in) {
    error = std::string(name) + " not found in " + dir;
    return false;
  }
  std::ostringstream s;
  s << in.rdbuf();
  const std::string text = s.str();
  lines.clear();
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(std::move(line));
    start = end + 1;
  }
  return true;
}

// The whole text must be one plain decimal of zero or more: "0.26" passes, while "", "1e3", "5 g"
// and "-1" fail. v may already be changed when the answer is false.
bool number_of(const std::string& t, double& v) {
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::fixed);
  return !t.empty() && ec == std::errc{} && end == t.data() + t.size() && v >= 0;
}

}  // namespace

std::string windows1252_to_utf8(const std::string& text) {
  std::string out;
  // unsigned char matters: as a signed char, 0xE9 would be negative and miss the range test.
  // Outside 0x80 to 0x9F the byte is its own code point, so 0xE9 becomes U+00E9; 0x91 goes through
  // the table to U+2018, and 0x81, which has no character, becomes U+FFFD.
  for (unsigned char c : text) {
    char32_t u = c;
    if (c >= 0x80 && c < 0xA0) u = kHigh[c - 0x80] != 0 ? kHigh[c - 0x80] : 0xFFFD;
    platform::append_utf8(out, u);
  }
  return out;
}

// Cuts at each caret, even one between tildes, and keeps empty fields so that positions hold:
// "~09003~^~208~^52^0^^~4~" gives 09003, 208, 52, 0, an empty text and 4. An empty line gives one
// empty field.
std::vector<std::string> release_fields(const std::string& line) {
  std::vector<std::string> f;
  size_t start = 0;
  for (;;) {
    const size_t caret = line.find('^', start);
    std::string t = line.substr(start, caret == std::string::npos ? std::string::npos : caret - start);
    if (t.size() >= 2 && t.front() == '~' && t.back() == '~') t = t.substr(1, t.size() - 2);
    f.push_back(windows1252_to_utf8(t));
    if (caret == std::string::npos) return f;
    start = caret + 1;
  }
}

bool read_release(const std::string& dir, foodlib::FoodDatabase& db, std::string& error) {
  db = foodlib::FoodDatabase{};
  std::vector<std::string> lines;
  // Empties db and returns false, so a caller can report a bad line in one return statement.
  const auto bad = [&](const char* file, const std::string& line) {
    error = std::string(file) + ": not a line of the release: " + line.substr(0, 60);
    db = foodlib::FoodDatabase{};
    return false;
  };

  if (!read_lines(dir, "NUTR_DEF.txt", lines, error)) return false;
  std::map<std::string, int> kept;  // Nutr_No -> value
  for (const std::string& line : lines) {
    const std::vector<std::string> f = release_fields(line);
    if (f.size() < 2) return bad("NUTR_DEF.txt", line);
    for (const Kept& k : kKept) {
      if (f[0] != k.number) continue;
      if (f[1] != k.units) {
        error = "NUTR_DEF.txt: nutrient " + f[0] + " is in " + f[1] + ", the food table keeps " + k.units;
        return false;
      }
      // The map holds a repeated definition once, so the size test below counts distinct
      // nutrients.
      kept[f[0]] = k.value;
    }
  }
  if (kept.size() != std::size(kKept)) {
    error = "NUTR_DEF.txt lacks one of the eight nutrients the food table keeps";
    return false;
  }

  if (!read_lines(dir, "FD_GROUP.txt", lines, error)) return false;
  for (const std::string& line : lines) {
    const std::vector<std::string> f = release_fields(line);
    if (f.size() != 2) return bad("FD_GROUP.txt", line);
    db.groups.push_back({f[0], f[1]});
  }

  if (!read_lines(dir, "FOOD_DES.txt", lines, error)) return false;
  std::map<std::string, size_t> index;
  for (const std::string& line : lines) {
    const std::vector<std::string> f = release_fields(line);
    if (f.size() < 3 || f[0].empty() || f[2].empty()) return bad("FOOD_DES.txt", line);
    foodlib::DatabaseFood food;
    food.number = f[0];
    food.group = f[1];
    food.name = f[2];
    // Positions are kept instead of pointers because db.foods moves its elements as it grows. This
    // has to come before the move below, which takes the number out of food.
    index[food.number] = db.foods.size();
    db.foods.push_back(std::move(food));
  }

  if (!read_lines(dir, "NUT_DATA.txt", lines, error)) return false;
  for (const std::string& line : lines) {
    const std::vector<std::string> f = release_fields(line);
    if (f.size() < 3) return bad("NUT_DATA.txt", line);
    // Rows of other nutrients are skipped before their food and value are looked at, so those are
    // not checked.
    const auto k = kept.find(f[1]);
    if (k == kept.end()) continue;  // the full release file holds every nutrient
    const auto at = index.find(f[0]);
    double v = 0;
    if (at == index.end() || !number_of(f[2], v)) return bad("NUT_DATA.txt", line);
    // A nutrient without a row keeps its slot without a value, which is how unknown stays apart
    // from a measured 0.
    db.foods[at->second].per_100g[static_cast<size_t>(k->second)] = v;
  }

  if (!read_lines(dir, "WEIGHT.txt", lines, error)) return false;
  // Sized once db.foods is complete, so both lists share the same positions. Measures wait here
  // with their sequence number until they can be sorted.
  std::vector<std::vector<std::pair<double, foodlib::Measure>>> measures(db.foods.size());
  for (const std::string& line : lines) {
    const std::vector<std::string> f = release_fields(line);
    foodlib::Measure m;
    double seq = 0;
    // A row with too few fields gets index.end(), and the test below then stops before it reads
    // f[1] to f[4].
    const auto at = f.size() >= 5 ? index.find(f[0]) : index.end();
    if (at == index.end() || !number_of(f[1], seq) || !number_of(f[2], m.amount) || !number_of(f[4], m.grams) ||
        m.amount <= 0 || f[3].empty())
      return bad("WEIGHT.txt", line);
    m.description = f[3];
    measures[at->second].emplace_back(seq, std::move(m));
  }
  for (size_t i = 0; i < db.foods.size(); ++i) {
    auto& ms = measures[i];
    // Rows may come in another order than their sequence numbers: 2 then 1 is stored as 1 then 2.
    // Equal numbers keep the file's order.
    std::stable_sort(ms.begin(), ms.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [seq, m] : ms) db.foods[i].measures.push_back(std::move(m));
  }
  error.clear();
  return true;
}

// These lines become part of the written file, so a change of wording here changes the database
// text too.
std::vector<std::string> database_notes() {
  return {
      "ZELMARO food database, written by zel_food_convert from the USDA release files; foods/README.md",
      "describes the form. Per 100 g edible portion: calories kcal, protein g, carbohydrate g, fat g,",
      "cholesterol mg, sodium mg, potassium mg, fibre g; an empty field is a value the release does not give.",
      "",
      "Source: US Department of Agriculture, Agricultural Research Service, Nutrient Data Laboratory.",
      "USDA National Nutrient Database for Standard Reference, Release 28 (slightly revised).",
      "Version Current: May 2016.",
      "A work of the US Government, in the public domain; the USDA asks for the citation above.",
  };
}

}  // namespace tools
