/*
 * Reads the dates of a column whose order, day or month first, may not be known beforehand.
 * date_fields splits a text into numbers without deciding the order, and day_of turns them into a
 * day number under a given one. DateColumn gathers evidence line by line in see; after that order,
 * question and day answer from what it found. An order given from outside goes before the
 * evidence, while year-first and dotted dates follow their own form.
 */
#include "datafiles/date_column.h"

#include <cctype>

#include "core/date_library.h"

namespace datafiles {

namespace {

// The casts matter: std::isspace is undefined for a negative char, which a byte above 127 can be.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// The date itself: what comes before a time of day.
std::string_view date_part(std::string_view raw) {
  // Trimmed first, or a leading blank would cut the date to nothing. "2024-03-04T10:00" gives
  // "2024-03-04".
  std::string_view t = trimmed(raw);
  const size_t cut = t.find_first_of(" Tt");
  return cut == std::string_view::npos ? t : t.substr(0, cut);
}

// A run of 1 .. 4 digits from `at`, its value and length.
bool number_at(std::string_view t, size_t& at, int& value, size_t& length) {
  value = 0;
  length = 0;
  // A fifth digit is read so that a longer run fails the length test below; stopping there also
  // keeps the value from overflowing.
  while (at < t.size() && std::isdigit(static_cast<unsigned char>(t[at])) && length < 5) {
    value = value * 10 + (t[at] - '0');
    ++at;
    ++length;
  }
  return length >= 1 && length <= 4;
}

int32_t serial_of(int year, int month, int day) {
  // Returns -1 for numbers out of range, which includes a month of 13 or more when the order tried
  // is the wrong one.
  if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1800 || year > 2999) return -1;
  const std::string text = core::PADNUM(month, 2) + "/" + core::PADNUM(day, 2) + "/" + core::PADNUM(year, 4);
  const int32_t n = core::DATESERIAL(text);
  // A day that does not exist (02/30) comes back as another date: refuse it.
  if (n < 0 || core::DATETEXT(n, 1) != text) return -1;
  return n;
}

// "4 March" of a day.
std::string day_and_month(int32_t n) {
  // Cuts the long form of the date at its comma, leaving out what follows the day and month.
  const std::string t = core::DATETEXT(n, 9);
  return t.substr(0, t.find(','));
}

}  // namespace

// Wants three numbers with the same separator between them and nothing after. When it returns
// false, out may be untouched or already reset, so it must not be used.
bool date_fields(std::string_view raw, DateFields& out) {
  const std::string_view t = date_part(raw);
  int v[3] = {};
  size_t len[3] = {};
  size_t at = 0;
  char separator = '\0';
  for (int i = 0; i < 3; ++i) {
    if (!number_at(t, at, v[i], len[i])) return false;
    if (i == 2) break;
    if (at >= t.size()) return false;
    const char c = t[at];
    if (c != '/' && c != '.' && c != '-') return false;
    if (i == 0) separator = c;
    else if (c != separator) return false;
    ++at;
  }
  if (at != t.size()) return false;
  out = DateFields{};
  // Year first means month, then day: first holds the month here. dotted stays false even for
  // 2024.03.04, so day does not take it as day-first.
  if (len[0] == 4) {
    if (len[1] > 2 || len[2] > 2) return false;
    out.year_first = true;
    out.year = v[0];
    out.first = v[1];
    out.second = v[2];
    return true;
  }
  if (len[0] > 2 || len[1] > 2 || (len[2] != 2 && len[2] != 4)) return false;
  out.first = v[0];
  out.second = v[1];
  out.year = len[2] == 2 ? core::full_year(v[2]) : v[2];
  out.dotted = separator == '.';
  return true;
}

int32_t day_of(const DateFields& f, DateOrder order) {
  if (f.year_first) return serial_of(f.year, f.first, f.second);
  // With no order known, 03.04.2024 is 3 April and 03/04/2024 is 4 March.
  if (order == DateOrder::kUndecided) order = f.dotted ? DateOrder::kDayFirst : DateOrder::kMonthFirst;
  return order == DateOrder::kDayFirst ? serial_of(f.year, f.second, f.first) : serial_of(f.year, f.first, f.second);
}

void DateColumn::see(int line, std::string_view text) {
  // The first contradiction settles the matter; later lines add nothing to the message.
  if (given_ != DateOrder::kUndecided || !mixed_.empty()) return;
  DateFields f;
  // Year-first and dotted dates say their order by their form.
  if (!date_fields(text, f) || f.year_first || f.dotted) return;
  // A number from 13 to 31 can be no month: 25/03/2024 is day-first, 03/25/2024 month-first, and
  // 03/04/2024 says nothing.
  const bool day_first = f.first > 12 && f.first <= 31, month_first = f.second > 12 && f.second <= 31;
  if (day_first && month_first) return;  // no day either way round: that line is skipped when read
  const DateOrder says = day_first ? DateOrder::kDayFirst : month_first ? DateOrder::kMonthFirst : DateOrder::kUndecided;
  if (says == DateOrder::kUndecided) {
    const int32_t m = day_of(f, DateOrder::kMonthFirst), d = day_of(f, DateOrder::kDayFirst);
    // Keeps the first date worth asking about: both readings exist and differ. 04/04/2024 is the
    // same day either way and is passed over.
    if (undecided_.empty() && m >= 0 && d >= 0 && m != d) undecided_ = std::string(date_part(text));
    return;
  }
  if (found_ == DateOrder::kUndecided) {
    found_ = says;
    found_line_ = line;
  } else if (found_ != says) {
    const std::string shown = "\"" + std::string(date_part(text)).substr(0, 20) + "\"";
    mixed_ = "Line " + std::to_string(line) + " " + shown + (says == DateOrder::kDayFirst ? " is day-first" : " is month-first") +
             ", line " + std::to_string(found_line_) + (found_ == DateOrder::kDayFirst ? " day-first" : " month-first");
  }
}

DateOrder DateColumn::order() const {
  if (given_ != DateOrder::kUndecided) return given_;
  return found_ == DateOrder::kUndecided ? DateOrder::kMonthFirst : found_;
}

std::string DateColumn::question() const {
  if (given_ != DateOrder::kUndecided || found_ != DateOrder::kUndecided || undecided_.empty()) return "";
  DateFields f;
  // The result needs no check, since see stores a text here after date_fields has accepted it.
  // 03/04/2024 asks: 3 April (D) or 4 March (M)?
  date_fields(undecided_, f);
  return undecided_ + ": " + day_and_month(day_of(f, DateOrder::kDayFirst)) + " (D) or " +
         day_and_month(day_of(f, DateOrder::kMonthFirst)) + " (M)?";
}

// Call it once see has had the whole column: a 25/03/2024 further down changes how an earlier
// 03/04/2024 is read. Returns -1 for a text that is no date or no day in that order.
int32_t DateColumn::day(std::string_view text) const {
  DateFields f;
  if (!date_fields(text, f)) return -1;
  // A dotted date is day-first by its form; an order the person chose holds for the others.
  return day_of(f, f.dotted ? DateOrder::kDayFirst : order());
}

}  // namespace datafiles
