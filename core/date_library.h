#pragma once
// Dates as short texts (mm/dd/yy, yy/mm/dd) and serial day numbers for arithmetic.
#include <cstdint>
#include <string>

namespace core {

// The century window every two-digit year is read through, as POSIX reads %y: 69-99 are 1969-1999,
// 00-68 are 2000-2068. The days a two-digit file date can name lie from 1969 to 2068.
constexpr int kFirstWindowYear = 1969;
constexpr int kLastWindowYear = 2068;
constexpr int full_year(int yy) { return yy < kFirstWindowYear % 100 ? 2000 + yy : 1900 + yy; }
// Whether a four-digit year can be kept in two digits and read back as itself.
constexpr bool in_century_window(long long year) { return year >= kFirstWindowYear && year <= kLastWindowYear; }
// Whether a serial day is one a two-digit date can name.
bool in_century_window_day(int32_t n);
// The reason an import gives a day a two-digit date cannot name.
inline const char* const kOutsideWindowReason = "a date outside 1969-2068";

int32_t DATESERIAL(const std::string& t);           // -1 when unreadable
std::string DATETEXT(int32_t n, int layout);        // layouts 0 .. 9, else "ERROR"
// True when an mm/dd/yy text names a day of the calendar: it reads, and that day reads back as it.
bool is_calendar_date(const std::string& mdy);
std::string WEEKDAYTEXT(int32_t n, int layout);     // layouts 0 .. 4, else "ERROR"
std::string PADNUM(long long v, int w);
void DATESTEP(int direction, std::string& t);       // 1 next day, 2 previous day
// The turn DATEFORM makes, without its screen: "mdy" makes yy/mm/dd into mm/dd/yy, "ymd" the reverse,
// and a text whose day part reads above 31 (one already turned) stays as it is. False for any other form.
bool turn_date_form(std::string& t, const std::string& form);

}  // namespace core
