/*
 * Turns date texts into serial day numbers and back, so that stepping a day or finding a weekday
 * is plain integer arithmetic. DATESERIAL reads a text into month, day and year and counts the
 * days; date_parts undoes that count, and DATETEXT lays the parts out through PADNUM. Reading is
 * lenient, since a day past its month's end runs on into the next, while is_calendar_date is the
 * strict test. Unreadable input travels as -1, which lies below the first day and so becomes
 * "ERROR" when written.
 */
#include "core/date_library.h"

#include "core/text_services.h"

#include <array>
#include <cctype>
#include <cmath>

#include "core/number_text.h"

namespace core {

namespace {

// Both ends are inclusive and bound what date_parts and DATESTEP accept. DATESERIAL does not apply
// them, so it can return a serial that DATETEXT answers with "ERROR".
constexpr int32_t kFirstDay = 1721426;  // 1 January 1
constexpr int32_t kLastDay = 2524593;   // 31 December 2199

// Entry 0 is a filler so that a month number 1 to 12 indexes its name directly.
const std::array<const char*, 13> kMonthNames = {"",     "January", "February",  "March",   "April",
                                                 "May",  "June",    "July",      "August",  "September",
                                                 "October", "November", "December"};
const std::array<const char*, 8> kWeekdayNames = {"",       "Monday",   "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday", "Sunday"};
// Three letters a month with no gaps, because DATESERIAL works out the month from the position of
// the match.
const std::string kMonthAbbreviations = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";

// Characters first .. first + count - 1 (1-based), as much of them as the text has.
std::string mid(const std::string& t, size_t first, size_t count = std::string::npos) {
  // A start past the end gives an empty text; substr would throw there.
  if (first < 1 || first > t.size()) return "";
  return t.substr(first - 1, count);
}

// The leading number of a text as a whole number; a number too large for a date counts as unreadable.
bool leading_whole(const std::string& t, long long& out) {
  const double v = val(t);
  // This test must come before round_even, which throws a FatalError for huge values, and it also
  // keeps the day count's products well inside long long.
  if (std::fabs(v) > 1e9) return false;
  out = round_even(v);
  return true;
}

// A month, day and year from the text, or false.
bool date_parts(int32_t n, long long& m, long long& d, long long& y) {
  if (n < kFirstDay || n > kLastDay) return false;
  long long j = n - 1721119LL;
  // Peels off 400-year spans of 146097 days, then 4-year spans of 1461, then five-month spans of
  // 153, in years that begin in March. For 2449782, j starts at 728663, giving century 19, year
  // 95, month 0 and day 5.
  y = (4 * j - 1) / 146097;
  j = 4 * j - 1 - 146097 * y;
  d = j / 4;
  j = (4 * d + 3) / 1461;
  d = 4 * d + 3 - 1461 * j;
  d = (d + 4) / 4;
  m = (5 * d - 3) / 153;
  d = 5 * d - 3 - 153 * m;
  d = (d + 5) / 5;
  y = 100 * y + j;
  // Months 0 to 9 are March to December; 10 and 11 are January and February, which belong to the
  // next calendar year.
  if (m < 10) {
    m += 3;
  } else {
    m -= 9;
    y += 1;
  }
  return true;
}

}  // namespace

namespace {

// mm/dd/yy in digits, the form nearly every date has: read without building texts for val.
bool plain_month_day_year(const std::string& t, long long& month, long long& day, long long& year) {
  if (t.size() != 8 || t[2] != '/' || t[5] != '/') return false;
  for (int i : {0, 1, 3, 4, 6, 7})
    if (t[i] < '0' || t[i] > '9') return false;
  auto two = [&](int i) { return (t[i] - '0') * 10LL + (t[i + 1] - '0'); };
  // The results are written only after the whole text has passed, so a refused text leaves the
  // caller's zeros in place, as DATESERIAL needs. Ranges are not checked: 13/01/95 is accepted
  // here.
  month = two(0);
  day = two(3);
  year = full_year(static_cast<int>(two(6)));
  return true;
}

}  // namespace

int32_t DATESERIAL(const std::string& t) {
  long long month = 0, day = 0, year = 0;
  if (!plain_month_day_year(t, month, day, year)) {
    std::string s;
    if (mid(t, 3, 1) == "/") {
      // Dropping the separators brings every form to month in places 1-2, day in 3-4 and year from
      // 5 on.
      s = mid(t, 1, 2) + mid(t, 4, 2) + mid(t, 7);
    } else if (mid(t, 3, 1) == "-") {
      const std::string abbreviation = UCASE(mid(t, 4, 3));
      const size_t found = abbreviation.empty() ? std::string::npos : kMonthAbbreviations.find(abbreviation);
      const long long position = found == std::string::npos ? 0 : static_cast<long long>(found) + 1;
      // MAR is found at offset 6, so position is 7 and (7 + 2) / 3 gives 3. No match gives
      // position 0 and month 0, which ends as unreadable.
      month = (position + 2) / 3;
      // Two blanks stand where the month digits would be, so the day and year fall in the same
      // places as in the other forms.
      s = "  " + mid(t, 1, 2) + mid(t, 8);
    } else {
      s = t;
    }
    // A month already found by name is kept; only a zero month is read from the digits.
    if (month == 0 && !leading_whole(mid(s, 1, 2), month)) return -1;
    if (!leading_whole(mid(s, 3, 2), day) || !leading_whole(mid(s, 5), year)) return -1;
    // Six characters mean a two-character year. It goes through the century window, so 95 becomes
    // 1995 and 27 becomes 2027.
    if (s.size() == 6) year = year >= 0 && year <= 99 ? full_year(static_cast<int>(year)) : year + 1900;
  }
  // Text without digits reads as 0, so this also turns away words and empty input.
  if (month == 0 || day == 0 || year == 0) return -1;
  // Counting the year from March puts the leap day last, so month lengths before it never depend
  // on the year.
  if (month > 2) {
    month -= 3;
  } else {
    month += 9;
    year -= 1;
  }
  const long long c = year / 100;
  const long long ya = year - 100 * c;
  // (153 * month + 2) / 5 is the days before the month: 0 for March, 31 for April, 61 for May. For
  // 03/05/95 the sum is 693960 + 34698 + 0 + 5 + 1721119 = 2449782.
  const long long n = (146097 * c) / 4 + (1461 * ya) / 4 + (153 * month + 2) / 5 + day + 1721119;
  // Garbage that lands outside the serial type is as unreadable as any other.
  if (n < INT32_MIN || n > INT32_MAX) return -1;
  return static_cast<int32_t>(n);
}

std::string DATETEXT(int32_t n, int layout) {
  long long m, d, y;
  if (!date_parts(n, m, d, y)) return "ERROR";
  const std::string mm = PADNUM(m, 2), dd = PADNUM(d, 2), yy = PADNUM(y, 2), yyyy = PADNUM(y, 4);
  const std::string name = kMonthNames[m];
  switch (layout) {
    case 0: return mm + "/" + dd + "/" + yy;
    case 1: return mm + "/" + dd + "/" + yyyy;
    case 2: return mm + dd + yy;
    case 3: return mm + dd + yyyy;
    case 4: return dd + "-" + name.substr(0, 3) + "-" + yy;
    case 5: return dd + "-" + name.substr(0, 3) + "-" + yyyy;
    case 6: return yy + mm + dd;
    case 7: return yyyy + mm + dd;
    case 8: return name + " " + std::to_string(d) + ", " + yyyy;
    case 9: return std::to_string(d) + " " + name + ", " + yyyy;
    default: return "ERROR";
  }
}

bool in_century_window_day(int32_t n) {
  long long m, d, y;
  return date_parts(n, m, d, y) && in_century_window(y);
}

bool is_calendar_date(const std::string& mdy) {
  long long m = 0, d = 0, y = 0;
  // The plain form by the calendar's rules, without building the day's text to compare.
  if (plain_month_day_year(mdy, m, d, y)) {
    static constexpr std::array<int, 13> kDays = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12 || d < 1) return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return d <= kDays[static_cast<std::size_t>(m)] + (m == 2 && leap ? 1 : 0);
  }
  const int32_t n = DATESERIAL(mdy);
  // A four-digit year fails here, because layout 0 writes 02/29/1996 back as 02/29/96.
  return n >= 0 && DATETEXT(n, 0) == mdy;
}

std::string WEEKDAYTEXT(int32_t n, int layout) {
  // Rounds down rather than toward zero, so the weekday stays in 1 to 7 below zero too: -1 gives
  // floor7 -1 and weekday 7.
  const long long floor7 = n >= 0 ? n / 7 : -((-static_cast<long long>(n) + 6) / 7);
  const int w = static_cast<int>(n - 7 * floor7 + 1);
  const std::string name = kWeekdayNames[w];
  switch (layout) {
    case 0: return std::to_string(w);
    case 1: return name.substr(0, 3);
    case 2: return name;
    case 3: return name + ", " + DATETEXT(n, 8);
    case 4: return name + ", " + DATETEXT(n, 9);
    default: return "ERROR";
  }
}

std::string PADNUM(long long v, int w) {
  // Negating as unsigned keeps the smallest long long from overflowing. The sign itself is not
  // written.
  const unsigned long long magnitude =
      v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
  const size_t width = static_cast<size_t>(w < 0 ? -static_cast<long long>(w) : w);
  // Padding by the full width first makes the text at least that long, so the cut below cannot run
  // under zero. It keeps the rightmost characters: 1995 at width 2 gives 95.
  const std::string padded = std::string(width, w > 0 ? '0' : ' ') + std::to_string(magnitude);
  return padded.substr(padded.size() - width);
}

void DATESTEP(int direction, std::string& t) {
  // An unreadable text gives -1, and one step either way still lies below the first day, so it
  // ends as "ERROR".
  long long n = DATESERIAL(t);
  if (direction == 1) ++n;
  if (direction == 2) --n;
  t = n < kFirstDay || n > kLastDay ? "ERROR" : DATETEXT(static_cast<int32_t>(n), 0);
}

bool turn_date_form(std::string& t, const std::string& form) {
  const auto digit = [&](std::size_t i) { return t[i] >= '0' && t[i] <= '9'; };
  // The stored yy/mm/dd of every daily record: the same turn, without the texts for val.
  if (form == "mdy" && t.size() == 8 && digit(6) && digit(7)) {
    // 95/03/05 becomes 03/05/95; a text ending in 95 is over 31 and stays.
    if ((t[6] - '0') * 10 + (t[7] - '0') <= 31) t = std::string{t[3], t[4], t[5], t[6], t[7], '/', t[0], t[1]};
    return true;
  }
  const std::string first2 = t.substr(0, 2);
  const std::string last2 = t.size() >= 2 ? t.substr(t.size() - 2) : t;
  const std::string last5 = t.size() >= 5 ? t.substr(t.size() - 5) : t;
  const std::string first5 = t.substr(0, 5);
  if (form == "mdy") {
    if (val(last2) <= 31) t = last5 + "/" + first2;
  } else if (form == "ymd") {
    // Here the leading pair decides: 03/05/95 becomes 95/03/05, while a text starting with 95
    // stays.
    if (val(first2) <= 31) t = last2 + "/" + first5;
  } else {
    return false;
  }
  return true;
}

}  // namespace core
