#include "zmfoods/csv_import.h"

#include <array>
#include <cctype>

namespace zmfoods {

namespace {

// Column keys: 0 name, 1 serving, 2.. the food values in their order.
constexpr int kNameColumn = 0, kServingColumn = 1;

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
  for (char ch : cell + " ") {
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

char separator_of(const std::string& header) {
  if (header.find(',') != std::string::npos) return ',';
  if (header.find(';') != std::string::npos) return ';';
  if (header.find('\t') != std::string::npos) return '\t';
  return ',';
}

bool blank(const std::string& t) { return t.find_first_not_of(" \t") == std::string::npos; }

}  // namespace

std::vector<std::string> csv_fields(const std::string& line, char separator) {
  std::vector<std::string> out(1);
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        out.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        out.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == separator) {
      out.emplace_back();
    } else {
      out.back() += c;
    }
  }
  return out;
}

CsvFoods parse_csv_foods(const std::vector<std::string>& lines) {
  CsvFoods out;
  size_t first = 0;
  while (first < lines.size() && blank(lines[first])) ++first;
  if (first == lines.size()) {
    out.error = "The file holds no header line";
    return out;
  }
  std::string header = lines[first];
  if (header.rfind("\xEF\xBB\xBF", 0) == 0) header.erase(0, 3);  // a spreadsheet's byte-order mark
  const char sep = separator_of(header);
  const std::vector<std::string> cells = csv_fields(header, sep);
  std::vector<int> column(cells.size(), -1);
  bool has_name = false;
  for (size_t i = 0; i < cells.size(); ++i) {
    const int c = column_of_header(cells[i]);
    // The first column of a kind counts; a repeat is ignored.
    bool taken = false;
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
    const std::vector<std::string> fields = csv_fields(lines[l], sep);
    datafiles::Food f;
    bool good = true;
    for (size_t i = 0; i < column.size() && good; ++i) {
      const std::string field = i < fields.size() ? fields[i] : "";
      if (column[i] == kNameColumn) {
        f.name = datafiles::clean_food_text(field, datafiles::kFoodNameLength);
      } else if (column[i] == kServingColumn) {
        f.serving = datafiles::clean_food_text(field, datafiles::kServingLength);
      } else if (column[i] > kServingColumn) {
        const int k = column[i] - 2;
        double v = 0;
        good = datafiles::parse_value(field, v) && v <= datafiles::food_value_limit(k);
        f.value[static_cast<size_t>(k)] = v;
      }
    }
    if (good && !f.name.empty()) out.foods.push_back(f);
    else ++out.skipped;
  }
  return out;
}

ImportReport merge_foods(std::vector<datafiles::Food>& table, const CsvFoods& incoming,
                         const std::function<bool(const datafiles::Food&, const datafiles::Food&)>& replace) {
  ImportReport r;
  r.skipped = incoming.skipped;
  for (const datafiles::Food& f : incoming.foods) {
    const int at = datafiles::find_food(table, f.name);
    if (at < 0) {
      table.push_back(f);
      ++r.added;
    } else if (replace(table[static_cast<size_t>(at)], f)) {
      table[static_cast<size_t>(at)] = f;
      ++r.replaced;
    } else {
      ++r.skipped;
    }
  }
  datafiles::sort_foods(table);
  return r;
}

}  // namespace zmfoods
