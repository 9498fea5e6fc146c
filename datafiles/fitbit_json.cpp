// Fitbit's weight export: [{"logId":...,"weight":193.2,"bmi":...,"date":"03/19/17","time":"13:26:50",
// "source":"API"},...], a file a month; and its food log: [{"logDate":"2017-03-19","logId":...,
// "loggedFood":{...},"nutritionalValues":{"calories":752,"carbs":66.5,"fat":49,"fiber":0.5,
// "protein":12.5,"sodium":186}},...]. Read by a small scanner of just the JSON these need.
#include <cctype>
#include <charconv>
#include <istream>
#include <map>
#include <streambuf>

#include "datafiles/nutrition_formats.h"
#include "datafiles/weight_formats.h"

namespace datafiles {

namespace {

// The text comes in pieces of 1 MB, so a file of any size or shape holds one piece and the short
// values this reader keeps; a longer string or number is passed over beyond its first kLongestValue
// characters (no name, date or weight this reader needs is longer).
class Scanner {
 public:
  Scanner(std::istream& in, const ReadProgress& progress, double total) : in_(in), progress_(progress), total_(total) {
    if (peek() == 0xEF && piece_.compare(at_, 3, "\xEF\xBB\xBF") == 0) at_ += 3;
  }
  int line() const { return line_; }
  bool at_end() {
    blanks();
    return peek() < 0;
  }
  // The next character after blanks, taken when it is c.
  bool take(char c) {
    blanks();
    if (peek() == static_cast<unsigned char>(c)) {
      ++at_;
      return true;
    }
    return false;
  }
  bool string(std::string& out) {
    if (!take('"')) return false;
    out.clear();
    for (int c; (c = get()) >= 0;) {
      if (c == '"') return true;
      if (c == '\n') return false;
      if (c != '\\') {
        keep(out, static_cast<char>(c));
        continue;
      }
      const int e = get();
      if (e < 0) return false;
      if (e == 'u') {
        for (int k = 0; k < 4; ++k)
          if (get() < 0) return false;
        keep(out, '?');  // no name or number this reader needs holds one
      } else {
        keep(out, e == 'n' ? '\n' : e == 't' ? '\t' : static_cast<char>(e));
      }
    }
    return false;
  }
  // A scalar value as its text: a string's contents, or a number, true, false or null as written.
  bool scalar(std::string& out) {
    blanks();
    if (peek() == '"') return string(out);
    out.clear();
    for (int c; (c = peek()) >= 0 && (std::isalnum(c) || c == '-' || c == '+' || c == '.'); ++at_)
      keep(out, static_cast<char>(c));
    return !out.empty();
  }
  // Whether the next value is a scalar (not an object or an array).
  bool peek_scalar() {
    blanks();
    const int c = peek();
    return c >= 0 && c != '{' && c != '[';
  }
  // Any value, nested to any depth, passed over without recursion.
  bool skip_value() {
    blanks();
    const int first = peek();
    if (first < 0) return false;
    std::string ignored;
    if (first != '[' && first != '{') return scalar(ignored);
    size_t depth = 0;
    for (int c; (c = peek()) >= 0;) {
      if (c == '"') {
        if (!string(ignored)) return false;
        continue;
      }
      if (c == '\n') ++line_;
      ++at_;
      if (c == '[' || c == '{') ++depth;
      if ((c == ']' || c == '}') && --depth == 0) return true;
    }
    return false;
  }

 private:
  static constexpr size_t kPiece = 1 << 20;
  static constexpr size_t kLongestValue = 4096;
  static void keep(std::string& out, char c) {
    if (out.size() < kLongestValue) out += c;
  }
  // The character at the read point, or -1 at the end of the text.
  int peek() {
    if (at_ == piece_.size()) {
      piece_.resize(kPiece);
      in_.read(piece_.data(), static_cast<std::streamsize>(kPiece));
      piece_.resize(static_cast<size_t>(in_.gcount()));
      at_ = 0;
      if (piece_.empty()) return -1;
      done_ += static_cast<double>(piece_.size());
      if (progress_) progress_(done_, total_);
    }
    return static_cast<unsigned char>(piece_[at_]);
  }
  int get() {
    const int c = peek();
    if (c >= 0) ++at_;
    return c;
  }
  void blanks() {
    for (int c; (c = peek()) == ' ' || c == '\t' || c == '\r' || c == '\n'; ++at_)
      if (c == '\n') ++line_;
  }
  std::istream& in_;
  const ReadProgress& progress_;
  double total_ = 0, done_ = 0;
  std::string piece_;
  size_t at_ = 0;
  int line_ = 1;
};

// A text in memory as a stream, read in place.
struct TextBuffer : std::streambuf {
  explicit TextBuffer(std::string_view text) {
    char* p = const_cast<char*>(text.data());
    setg(p, p, p + text.size());
  }
};

bool number(const std::string& text, double& out) {
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The whole text must be used up: "193.2" passes, "193.2lb" and an empty text do not.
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
  TextBuffer buffer(text);
  std::istream in(&buffer);
  const ReadProgress no_progress;
  // The data file's order of sums, and Fitbit's name of each it gives (cholesterol and potassium it does not).
  static const char* const kValues[kNutritionSums] = {"calories", "protein", "carbs", "fat", nullptr, "sodium", nullptr, "fiber"};
  Scanner s(in, no_progress, 0);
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
  TextBuffer buffer(text);
  std::istream in(&buffer);
  return read_fitbit_json(in, source);
}

WeightCsv read_fitbit_json(std::istream& in, const std::string& source, const ReadProgress& progress, double total) {
  WeightCsv out;
  out.format = "Fitbit weight JSON";
  const std::string where = source.empty() ? "" : source + " ";
  Scanner s(in, progress, total);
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
