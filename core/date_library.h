#pragma once
// Dates as short texts (mm/dd/yy, yy/mm/dd) and serial day numbers for arithmetic.
#include <cstdint>
#include <string>

namespace core {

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
