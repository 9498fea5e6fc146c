/*
 * Turns lines of text into foods, foods into CSV lines, and merges incoming foods into a table.
 * Reading first decides whether the lines are a bare food table or a CSV with a header; for a CSV
 * it maps each header cell to a column key, and the rows are then read through that map. The merge
 * takes the parsed result, including its count of skipped lines, and asks its caller about names
 * that clash. Reading and writing share one order of food values, so the word list, the written
 * header and the value array must stay in step.
 */
#include "zmfoods/csv_import.h"

#include <array>
#include <cctype>
#include <optional>
#include <unordered_map>

#include "core/text_services.h"
#include "datafiles/weight_csv.h"

namespace zmfoods {

namespace {

// Column keys: 0 name, 1 serving, 2.. the food values in their order.
constexpr int kNameColumn = 0, kServingColumn = 1;

// Expects a lower-case word and returns its place in kWord, which is the column key; the order
// must match the food values, as key - 2 indexes them. The plural goes before the other spellings
// are tried, so "carbs" becomes "carb" and then "carbohydrate".
int column_of_word(const std::string& w) {
  static const std::array<const char*, 10> kWord = {"name",   "serving",  "calorie",     "protein", "carbohydrate",
                                                    "fat",    "cholesterol", "sodium",   "potassium", "fiber"};
  std::string s = w;
  if (s.size() > 3 && s.back() == 's') s.pop_back();  // plurals: calories, carbohydrates, servings
  if (s == "fibre") s = "fiber";
  if (s == "carb") s = "carbohydrate";
  for (size_t i = 0; i < kWord.size(); ++i)
    if (s == kWord[i]) return static_cast<int>(i);
  return -1;
}

// A header cell's column: the first of its words that names one; bracketed units are ignored.
int column_of_header(const std::string& cell) {
  std::string word;
  int depth = 0;
  auto take = [&]() {
    const int c = word.empty() ? -1 : column_of_word(word);
    word.clear();
    return c;
  };
  // The added blank ends the last word, which would otherwise never be looked up. Any character
  // that is not a letter ends a word, so "Carbohydrate_g" gives "carbohydrate", and in "Fat [g]"
  // the g is never collected.
  for (char ch : cell + " ") {
    // isalpha and tolower are undefined for negative values, which a plain char can hold for bytes
    // above 127.
    const unsigned char u = static_cast<unsigned char>(ch);
    if (ch == '(' || ch == '[') ++depth;
    else if ((ch == ')' || ch == ']') && depth > 0) --depth;
    if (depth == 0 && std::isalpha(u)) {
      word += static_cast<char>(std::tolower(u));
      continue;
    }
    const int c = take();
    if (c >= 0) return c;
  }
  return -1;
}

// Judged from the header alone and used for all rows. A comma wins over a semicolon, and that over
// a tab; a header of one column has none of them and gets the comma.
char separator_of(const std::string& header) {
  if (header.find(',') != std::string::npos) return ',';
  if (header.find(';') != std::string::npos) return ';';
  if (header.find('\t') != std::string::npos) return '\t';
  return ',';
}

bool blank(const std::string& t) { return t.find_first_not_of(" \t") == std::string::npos; }

}  // namespace

CsvFoods parse_csv_foods(const std::vector<std::string>& lines) {
  CsvFoods out;
  size_t first = 0;
  while (first < lines.size() && blank(lines[first])) ++first;
  if (first == lines.size()) {
    out.error = "The file holds no header line";
    return out;
  }
  datafiles::Food f;
  if (datafiles::parse_food_line(lines[first], f)) {
    // Starts again at the first line, since that line is itself a food.
    for (size_t l = first; l < lines.size(); ++l) {
      if (blank(lines[l])) continue;
      if (datafiles::parse_food_line(lines[l], f)) out.foods.push_back(f);
      else ++out.skipped;
    }
    return out;
  }
  std::string header = lines[first];
  if (header.rfind("\xEF\xBB\xBF", 0) == 0) header.erase(0, 3);  // a spreadsheet's byte-order mark
  const char sep = separator_of(header);
  const std::vector<std::string> cells = datafiles::split_csv_line(header, sep);
  std::vector<int> column(cells.size(), -1);
  bool has_name = false;
  for (size_t i = 0; i < cells.size(); ++i) {
    const int c = column_of_header(cells[i]);
    // The first column of a kind counts; a repeat is ignored.
    bool taken = false;
    // An unnamed cell (-1) may also find itself taken by an earlier one; the c >= 0 test below
    // leaves it at -1 either way.
    for (size_t j = 0; j < i; ++j) taken = taken || column[j] == c;
    if (c >= 0 && !taken) column[i] = c;
    has_name = has_name || column[i] == kNameColumn;
  }
  if (!has_name) {
    out.error = "The header names no name column";
    return out;
  }
  for (size_t l = first + 1; l < lines.size(); ++l) {
    if (blank(lines[l])) continue;
    const std::vector<std::string> fields = datafiles::split_csv_line(lines[l], sep);
    // A new food for each row, so no value or unknown mark carries over from the row before.
    datafiles::Food f;
    bool good = true;
    for (size_t i = 0; i < column.size() && good; ++i) {
      // A row shorter than the header is read as if its missing fields were empty. With
      // "name,calories,protein" the row "Tea" keeps calories and protein at 0, and both are marked
      // unknown.
      const std::string field = i < fields.size() ? fields[i] : "";
      if (column[i] == kNameColumn) {
        f.name = datafiles::clean_food_text(field, datafiles::kFoodNameLength);
      } else if (column[i] == kServingColumn) {
        f.serving = datafiles::clean_food_text(field, datafiles::kServingLength);
      } else if (column[i] > kServingColumn) {
        // Keys 0 and 1 are name and serving, so key 2, calories, is value 0. A field that is no
        // number, or is over its limit, ends the row, which then counts as skipped.
        const int k = column[i] - 2;
        double v = 0;
        good = datafiles::parse_value(field, v) && v <= datafiles::food_value_limit(k);
        f.value[static_cast<size_t>(k)] = v;
        if (blank(field)) f.unknown |= 1u << k;
      }
    }
    if (good && !f.name.empty()) out.foods.push_back(f);
    else ++out.skipped;
  }
  return out;
}

std::vector<std::string> csv_lines(const std::vector<datafiles::Food>& foods) {
  std::vector<std::string> out = {
      "name,serving,calories,protein (g),carbohydrate (g),fat (g),cholesterol (mg),sodium (mg),potassium (mg),"
      "fibre (g)"};
  // A name never holds a comma (the table keeps it as ";"), but a quote mark must be doubled inside quotes.
  const auto quoted = [](const std::string& t) {
    // Semicolons and tabs are quoted as well as commas and quote marks. A name such as Rye "dark"
    // is written as "Rye ""dark""".
    if (t.find_first_of("\",;\t") == std::string::npos) return t;
    std::string q = "\"";
    for (char ch : t) q += ch == '"' ? std::string("\"\"") : std::string(1, ch);
    return q + "\"";
  };
  for (const datafiles::Food& f : foods) {
    std::string line = quoted(f.name) + "," + quoted(f.serving);
    // An unknown value is written as an empty field, not as 0, so that reading it back sets the
    // unknown bit again.
    for (int k = 0; k < datafiles::kFoodValues; ++k)
      line += "," + ((f.unknown >> k) & 1u ? std::string() : datafiles::value_text(f.value[static_cast<size_t>(k)]));
    out.push_back(line);
  }
  return out;
}

ImportReport merge_foods(std::vector<datafiles::Food>& table, const CsvFoods& incoming,
                         const std::function<Replace(const datafiles::Food&, const datafiles::Food&)>& ask) {
  ImportReport r;
  r.skipped = incoming.skipped;
  std::optional<bool> every;  // set by an answer for all the rest
  // Each name's first index, so every incoming food is one look-up instead of a scan of the table.
  std::unordered_map<std::string, std::size_t> index;
  index.reserve(table.size() + incoming.foods.size());
  // emplace does not overwrite, so when two foods in the table share a key the lower index stays.
  for (std::size_t i = 0; i < table.size(); ++i) index.emplace(datafiles::food_key(table[i]), i);
  for (const datafiles::Food& f : incoming.foods) {
    const std::size_t b = f.name.find_first_not_of(" \t");
    const std::string key =
        b == std::string::npos ? std::string() : core::UCASE(f.name.substr(b, f.name.find_last_not_of(" \t") - b + 1));
    const auto at = index.find(key);
    if (at == index.end()) {
      // The new food is indexed at once, so a second row of the same name in the same file is
      // asked about instead of being added twice.
      index.emplace(datafiles::food_key(f), table.size());
      table.push_back(f);
      ++r.added;
      continue;
    }
    bool replace = false;
    if (every) {
      replace = *every;
    } else {
      const Replace a = ask(table[at->second], f);
      replace = a == Replace::kYes || a == Replace::kAll;
      // Only "all" and "none" are remembered, as true and false; from then on ask is not called
      // again.
      if (a == Replace::kAll || a == Replace::kNone) every = replace;
    }
    if (replace) {
      // The index is copied out because erasing the key below makes the iterator unusable.
      const std::size_t i = at->second;
      table[i] = f;
      if (const std::string now = datafiles::food_key(f); now != key) {
        // Outer blanks in the incoming name: the table now names that food otherwise.
        const int next = datafiles::find_food(table, key);
        if (next < 0) index.erase(key);
        else index[key] = static_cast<std::size_t>(next);
        const auto [it, fresh] = index.emplace(now, i);
        // Keeps the rule that a key leads to its first food: if the new key was already held by a
        // later entry, it moves down to this one.
        if (!fresh && it->second > i) it->second = i;
      }
      ++r.replaced;
    } else {
      ++r.skipped;
    }
  }
  // Sorting waits until the end because the map holds positions in the table; until then foods are
  // only appended or replaced in place.
  datafiles::sort_foods(table);
  return r;
}

}  // namespace zmfoods
