// Fitbit's weight export: [{"logId":...,"weight":193.2,"bmi":...,"date":"03/19/17","time":"13:26:50",
// "source":"API"},...], a file a month; and its food log: [{"logDate":"2017-03-19","logId":...,
// "loggedFood":{...},"nutritionalValues":{"calories":752,"carbs":66.5,"fat":49,"fiber":0.5,
// "protein":12.5,"sodium":186}},...]. Read by a small scanner of just the JSON these need.
#include <charconv>
#include <map>

#include "datafiles/nutrition_formats.h"
#include "datafiles/weight_formats.h"

namespace datafiles {

namespace {

class Scanner {
 public:
  explicit Scanner(std::string_view text) : t_(text) {}
  int line() const { return line_; }
  bool at_end() {
    blanks();
    return i_ >= t_.size();
  }
  // The next character after blanks, taken when it is c.
  bool take(char c) {
    blanks();
    if (i_ < t_.size() && t_[i_] == c) {
      ++i_;
      return true;
    }
    return false;
  }
  bool string(std::string& out) {
    if (!take('"')) return false;
    out.clear();
    while (i_ < t_.size()) {
      const char c = t_[i_++];
      if (c == '"') return true;
      if (c == '\n') return false;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (i_ >= t_.size()) return false;
      const char e = t_[i_++];
      if (e == 'u') {
        if (i_ + 4 > t_.size()) return false;
        i_ += 4;
        out += '?';  // no name or number this reader needs holds one
      } else {
        out += e == 'n' ? '\n' : e == 't' ? '\t' : e;
      }
    }
    return false;
  }
  // A scalar value as its text: a string's contents, or a number, true, false or null as written.
  bool scalar(std::string& out) {
    blanks();
    if (i_ < t_.size() && t_[i_] == '"') return string(out);
    const size_t from = i_;
    while (i_ < t_.size() && (std::isalnum(static_cast<unsigned char>(t_[i_])) || t_[i_] == '-' || t_[i_] == '+' ||
                              t_[i_] == '.'))
      ++i_;
    out = std::string(t_.substr(from, i_ - from));
    return !out.empty();
  }
  // Whether the next value is a scalar (not an object or an array).
  bool peek_scalar() {
    blanks();
    return i_ < t_.size() && t_[i_] != '{' && t_[i_] != '[';
  }
  // Any value, nested to any depth, passed over without recursion.
  bool skip_value() {
    blanks();
    if (i_ >= t_.size()) return false;
    if (t_[i_] != '[' && t_[i_] != '{') {
      std::string ignored;
      return scalar(ignored);
    }
    size_t depth = 0;
    std::string ignored;
    while (i_ < t_.size()) {
      const char c = t_[i_];
      if (c == '"') {
        if (!string(ignored)) return false;
        continue;
      }
      if (c == '\n') ++line_;
      ++i_;
      if (c == '[' || c == '{') ++depth;
      if ((c == ']' || c == '}') && --depth == 0) return true;
    }
    return false;
  }

 private:
  void blanks() {
    while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\t' || t_[i_] == '\r' || t_[i_] == '\n')) {
      if (t_[i_] == '\n') ++line_;
      ++i_;
    }
  }
  std::string_view t_;
  size_t i_ = 0;
  int line_ = 1;
};

bool number(const std::string& text, double& out) {
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size();
}

// One object's scalars by key; an object inside it gives "key.inner" for its scalars, anything
// deeper or an array is passed over. False when the JSON is damaged.
bool object_fields(Scanner& s, std::map<std::string, std::string>& fields) {
  fields.clear();
  if (s.take('}')) return true;
  std::string key, inner, value;
  do {
    if (!s.string(key) || !s.take(':')) return false;
    if (s.take('{')) {
      if (s.take('}')) continue;
      do {
        if (!s.string(inner) || !s.take(':')) return false;
        if (s.peek_scalar()) {
          if (!s.scalar(value)) return false;
          fields[key + "." + inner] = value;
        } else if (!s.skip_value()) {
          return false;
        }
      } while (s.take(','));
      if (!s.take('}')) return false;
    } else if (s.peek_scalar()) {
      if (!s.scalar(value)) return false;
      fields[key] = value;
    } else if (!s.skip_value()) {
      return false;
    }
  } while (s.take(','));
  return s.take('}');
}

}  // namespace

std::optional<NutritionCsv> parse_fitbit_food_json(std::string_view text) {
  if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  // The data file's order of sums, and Fitbit's name of each it gives (cholesterol and potassium it does not).
  static const char* const kValues[kNutritionSums] = {"calories", "protein", "carbs", "fat", nullptr, "sodium", nullptr, "fiber"};
  Scanner s(text);
  NutritionCsv out;
  out.format = "Fitbit food log JSON";
  std::map<int32_t, size_t> at;
  std::map<std::string, std::string> f;
  bool food_log = false;
  if (!s.take('[')) return std::nullopt;
  if (!s.take(']')) {
    do {
      const int line = s.line();
      if (!s.take('{')) {
        if (!s.skip_value()) return std::nullopt;
        continue;
      }
      if (!object_fields(s, f)) {
        if (!food_log) return std::nullopt;
        out.error = "The JSON file is damaged at line " + std::to_string(s.line());
        return out;
      }
      if (!f.count("logDate")) continue;
      food_log = true;
      const int32_t day = csv_date(f["logDate"]);
      if (day < 0) {
        out.skipped.push_back({line, "unreadable date \"" + f["logDate"].substr(0, 20) + "\""});
        continue;
      }
      std::array<double, kNutritionSums> v{};
      bool readable = true;
      for (int k = 0; k < kNutritionSums && readable; ++k) {
        if (kValues[k] == nullptr) continue;
        const auto found = f.find(std::string("nutritionalValues.") + kValues[k]);
        if (found == f.end()) continue;
        readable = number(found->second, v[static_cast<size_t>(k)]) && v[static_cast<size_t>(k)] >= 0;
      }
      if (!readable) {
        out.skipped.push_back({line, "an unreadable number"});
        continue;
      }
      add_to_day(out, at, line, day, v);
    } while (s.take(','));
    if (!s.take(']')) {
      if (!food_log) return std::nullopt;
      out.error = "The JSON file is damaged at line " + std::to_string(s.line());
      return out;
    }
  }
  if (!food_log) return std::nullopt;
  return out;
}

WeightCsv parse_fitbit_json(std::string_view text, const std::string& source) {
  WeightCsv out;
  out.format = "Fitbit weight JSON";
  if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  const std::string where = source.empty() ? "" : source + " ";
  Scanner s(text);
  Weighings found;
  auto damaged = [&] {
    out.error = "The JSON file is damaged at " + where + "line " + std::to_string(s.line());
    return out;
  };
  if (!s.take('[')) return damaged();
  if (!s.take(']')) {
    do {
      if (!s.take('{')) {
        if (!s.skip_value()) return damaged();
        continue;
      }
      const int line = s.line();
      std::string weight, date, time, key, value;
      if (!s.take('}')) {
        do {
          if (!s.string(key) || !s.take(':')) return damaged();
          if (key == "weight" || key == "date" || key == "time") {
            if (!s.scalar(value)) return damaged();
            (key == "weight" ? weight : key == "date" ? date : time) = value;
          } else if (!s.skip_value()) {
            return damaged();
          }
        } while (s.take(','));
        if (!s.take('}')) return damaged();
      }
      const int32_t day = csv_date(date);
      double w = 0;
      if (day < 0) {
        found.skip(line, where + "unreadable date \"" + date.substr(0, 20) + "\"");
      } else if (!number(weight, w)) {
        found.skip(line, where + "unreadable weight \"" + weight.substr(0, 20) + "\"");
      } else if (!(w > 0 && w <= 1500)) {
        found.skip(line, where + "weight out of range");
      } else {
        found.add({line, day, w, csv_minute(time), WeightUnit::kUnknown});
      }
    } while (s.take(','));
    if (!s.take(']')) return damaged();
  }
  if (!s.at_end()) return damaged();
  found.finish(out);
  return out;
}

}  // namespace datafiles
