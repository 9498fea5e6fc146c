// Apple Health's export.xml: <Record type="HKQuantityTypeIdentifierBodyMass" unit="kg" value="80.5"
// startDate="2017-03-19 08:10:00 +0100" .../> among millions of other records. A tokenizer of just
// the XML this needs reads it a piece at a time; no entity is expanded and nothing is fetched.
#include <charconv>
#include <cstring>

#include "datafiles/weight_formats.h"

namespace datafiles {

namespace {

constexpr size_t kPiece = 64 * 1024;
// No tag this reader needs comes near this; a longer one is passed over whole, unread.
constexpr size_t kLongestTag = 16 * 1024;

// The value of attribute `name` in the text of a tag, without its quotes; empty when absent.
std::string_view attribute(std::string_view tag, std::string_view name) {
  size_t i = 0;
  while (i < tag.size()) {
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    const size_t name_from = i;
    while (i < tag.size() && tag[i] != '=' && !std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    const std::string_view found = tag.substr(name_from, i - name_from);
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    if (i >= tag.size() || tag[i] != '=') {
      ++i;
      continue;
    }
    ++i;
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
    const char quote = tag[i++];
    const size_t end = tag.find(quote, i);
    if (end == std::string_view::npos) return {};
    if (found == name) return tag.substr(i, end - i);
    i = end + 1;
  }
  return {};
}

class Tokenizer {
 public:
  explicit Tokenizer(Weighings& found) : found_(found) {}

  void feed(const char* p, size_t n) {
    const char* end = p + n;
    while (p < end) {
      if (state_ == State::kText) {
        // Most of the file lies between tags: go straight to the next one, counting lines.
        const char* lt = static_cast<const char*>(std::memchr(p, '<', static_cast<size_t>(end - p)));
        const char* stop = lt == nullptr ? end : lt;
        for (const char* q = p; q < stop; ++q) line_ += *q == '\n';
        p = stop;
        if (lt == nullptr) break;
        ++p;
        state_ = State::kOpened;
        mark_.clear();
        continue;
      }
      if (state_ == State::kTag) {
        // Inside a tag only a quote, or outside quotes its end, matters: take the rest in one piece.
        const char* q = p;
        if (quote_ != '\0') {
          while (q < end && *q != quote_ && *q != '\n') ++q;
        } else {
          while (q < end && *q != '"' && *q != '\'' && *q != '>' && *q != '\n') ++q;
        }
        if (q > p) {
          const size_t n = static_cast<size_t>(q - p);
          if (tag_.size() + n <= kLongestTag) tag_.append(p, n);
          else too_long_ = true;
          p = q;
          continue;
        }
      }
      const char c = *p++;
      if (c == '\n') ++line_;
      step(c);
    }
  }
  bool saw_health_data() const { return saw_health_data_; }

 private:
  enum class State { kText, kOpened, kTag, kSkipTo, kDeclaration };

  void step(char c) {
    switch (state_) {
      case State::kOpened:
        // What follows "<" says what the markup is: a comment, a declaration, a processing
        // instruction, a character section, or a tag.
        mark_ += c;
        if (mark_ == "!--") return skip_to("-->");
        if (mark_ == "![CDATA[") return skip_to("]]>");
        if (mark_ == "?") return skip_to("?>");
        if (mark_[0] == '!') {
          if (std::string_view("![CDATA[").substr(0, mark_.size()) == mark_ || mark_ == "!-") return;
          quote_ = '\0';
          depth_ = 0;
          recent_.clear();
          in_comment_ = false;
          state_ = State::kDeclaration;
          return step_declaration(c);
        }
        tag_ = mark_;
        tag_line_ = line_;
        quote_ = '\0';
        state_ = State::kTag;
        if (c == '>') end_tag();
        return;
      case State::kTag:
        if (quote_ != '\0') {
          if (c == quote_) quote_ = '\0';
        } else if (c == '"' || c == '\'') {
          quote_ = c;
        } else if (c == '>') {
          return end_tag();
        }
        if (tag_.size() < kLongestTag) tag_ += c;
        else too_long_ = true;
        return;
      case State::kSkipTo:
        // The last few characters against the end mark, so "]]]>" ends a character section too.
        if (recent_.size() == until_.size()) recent_.erase(0, 1);
        recent_ += c;
        if (recent_ == until_) state_ = State::kText;
        return;
      case State::kDeclaration:
        return step_declaration(c);
      case State::kText:
        return;
    }
  }

  // <!DOCTYPE HealthData [ <!ATTLIST ...> <!-- ... --> ]>: passed over to its end, its quoted texts,
  // its bracketed internal subset and the markup inside that included.
  void step_declaration(char c) {
    recent_ = recent_.substr(recent_.size() == 4 ? 1 : 0) + c;
    if (in_comment_) {
      if (recent_.size() >= 3 && recent_.substr(recent_.size() - 3) == "-->") in_comment_ = false;
      return;
    }
    if (quote_ == '\0' && recent_ == "<!--") {
      in_comment_ = true;
      --depth_;  // its "<" was counted as markup opening
      return;
    }
    if (quote_ != '\0') {
      if (c == quote_) quote_ = '\0';
      return;
    }
    if (c == '"' || c == '\'') quote_ = c;
    else if (c == '[' || c == '<') ++depth_;
    else if (c == ']' || (c == '>' && depth_ > 0)) --depth_;
    else if (c == '>') state_ = State::kText;
  }

  void skip_to(const char* until) {
    until_ = until;
    recent_.clear();
    state_ = State::kSkipTo;
  }

  void end_tag() {
    state_ = State::kText;
    if (too_long_) {
      too_long_ = false;
      return;
    }
    std::string_view tag(tag_);
    if (tag.substr(0, 10) == "HealthData") saw_health_data_ = true;
    if (tag.substr(0, 6) != "Record" || tag.size() < 7 || !std::isspace(static_cast<unsigned char>(tag[6]))) return;
    tag.remove_prefix(6);
    if (attribute(tag, "type") != "HKQuantityTypeIdentifierBodyMass") return;
    record(attribute(tag, "unit"), attribute(tag, "value"), attribute(tag, "startDate"));
  }

  void record(std::string_view unit, std::string_view value, std::string_view start) {
    const int32_t day = csv_date(start);
    if (day < 0) return found_.skip(tag_line_, "unreadable date \"" + std::string(start.substr(0, 20)) + "\"");
    double w = 0;
    auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), w);
    if (value.empty() || ec != std::errc() || p != value.data() + value.size())
      return found_.skip(tag_line_, "unreadable weight \"" + std::string(value.substr(0, 20)) + "\"");
    WeightUnit u = WeightUnit::kUnknown;
    if (unit == "kg") u = WeightUnit::kKilos;
    else if (unit == "lb") u = WeightUnit::kPounds;
    else if (unit == "g") u = WeightUnit::kKilos, w /= 1000;
    else if (unit == "st") u = WeightUnit::kPounds, w *= 14;
    else return found_.skip(tag_line_, "unknown unit \"" + std::string(unit.substr(0, 10)) + "\"");
    if (!(w > 0 && w <= 1500)) return found_.skip(tag_line_, "weight out of range");
    found_.add({tag_line_, day, w, csv_minute(start.substr(std::min<size_t>(start.size(), 8))), u});
  }

  Weighings& found_;
  State state_ = State::kText;
  std::string mark_, tag_, until_, recent_;
  bool in_comment_ = false;
  char quote_ = '\0';
  int depth_ = 0;
  bool too_long_ = false;
  bool saw_health_data_ = false;
  int line_ = 1, tag_line_ = 1;
};

}  // namespace

WeightCsv read_apple_health(std::istream& in, const ReadProgress& progress, double total) {
  WeightCsv out;
  Weighings found;
  Tokenizer tokens(found);
  std::vector<char> piece(kPiece);
  double done = 0;
  while (in.read(piece.data(), static_cast<std::streamsize>(piece.size())) || in.gcount() > 0) {
    tokens.feed(piece.data(), static_cast<size_t>(in.gcount()));
    done += static_cast<double>(in.gcount());
    if (progress) progress(done, total);
  }
  found.finish(out);
  out.format = "Apple Health export";
  if (!tokens.saw_health_data()) out.error = "An XML file, but not an Apple Health export";
  else if (out.weights.empty() && out.skipped.empty()) out.error = "The export holds no weights";
  return out;
}

}  // namespace datafiles
