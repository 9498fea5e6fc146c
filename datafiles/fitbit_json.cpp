// Fitbit's weight export: [{"logId":...,"weight":193.2,"bmi":...,"date":"03/19/17","time":"13:26:50",
// "source":"API"},...], a file a month. Read by a small scanner of just the JSON this needs.
#include <charconv>

#include "datafiles/weight_formats.h"

namespace datafiles {

namespace {

// Goes once through text it does not own, which must outlive it. A method that fails may leave the
// position part way through a value, so the caller gives up rather than tries again. The line
// count serves the messages.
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
  // A raw newline fails the string, so one never spans lines and line_ needs no counting here.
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
        // Escapes other than n and t give the character itself, so \/ becomes / and \" a quote.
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
    // Nothing is checked but that the text is not empty; number() decides later whether it is one.
    out = std::string(t_.substr(from, i_ - from));
    return !out.empty();
  }
  // Any value, nested to any depth, passed over without recursion.
  bool skip_value() {
    blanks();
    if (i_ >= t_.size()) return false;
    if (t_[i_] != '[' && t_[i_] != '{') {
      std::string ignored;
      return scalar(ignored);
    }
    // Both kinds of bracket share one count: {"a":[1,2]} goes 1, 2, 1, 0 and ends at the last
    // brace. The first character is an opening one, so the count cannot drop below zero.
    size_t depth = 0;
    std::string ignored;
    while (i_ < t_.size()) {
      const char c = t_[i_];
      // Strings are passed over whole, so a bracket inside one is not counted.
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
  // The whole text must be used up: "193.2" passes, "193.2lb" and an empty text do not.
  return ec == std::errc() && p == text.data() + text.size();
}

}  // namespace

// Broken structure ends the reading with an error and none of the weighings found, since finish is
// not reached; an entry with a bad value is only noted as skipped.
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
        // In a do-while, continue goes to the condition, so the comma after the passed value is
        // still taken.
        continue;
      }
      // Taken at the opening brace, so a message names where the entry starts even if it spans
      // lines.
      const int line = s.line();
      // Fresh for each entry: a missing key leaves its text empty, not the previous entry's.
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
        // The negated test also turns away "nan", which from_chars reads as a number, besides 0
        // and 1500.5.
        found.skip(line, where + "weight out of range");
      } else {
        found.add({line, day, w, csv_minute(time), WeightUnit::kUnknown});
      }
    } while (s.take(','));
    if (!s.take(']')) return damaged();
  }
  // Anything but blanks after the closing bracket counts as damage.
  if (!s.at_end()) return damaged();
  found.finish(out);
  return out;
}

}  // namespace datafiles
