/*
 * Checks the date routines against fixed serials, against a calendar counted day by day, and
 * against each other. The fixed cases pin each text form, the edges of the supported range and the
 * answers for unreadable input. Two sweeps cover the rest: one walks from 1900 to 2199 and demands
 * consecutive serials that read back as the same text, the other holds the strict date test to the
 * lenient reader's round trip.
 */
#include "core/date_library.h"

#include <cstdio>

#include <gtest/gtest.h>

namespace core {
namespace {

// All the readable spellings of 5 March 1995 must give one serial, whatever their separators,
// letter case or year length. The zero month, zero day, unknown month name and empty text must all
// give -1.
TEST(DateSerial, ReadsEveryTextForm) {
  const struct {
    const char* text;
    int32_t serial;
  } cases[] = {
      {"03/05/95", 2449782},   {"03/05/1995", 2449782},  {"030595", 2449782},   {"03051995", 2449782},
      {"05-mar-95", 2449782},  {"05-MAR-1995", 2449782}, {"00/05/95", -1},      {"", -1},
      {"03/00/95", -1},        {"05-xyz-95", -1},        {"ERROR", -1},         {"01/01/0001", 1721426},
      {"12/31/2199", 2524593}, {"02/30/95", 2449779},    {"03/02/95", 2449779}, {"12/31/99", 2451544},
      {"01/01/00", 2451545},   {"1/5/95", 2449723},  // no slash third: read as 1/, 5/, 95
  };
  for (const auto& c : cases) EXPECT_EQ(DATESERIAL(c.text), c.serial) << c.text;
}

// The reader does not check ranges, so the excess carries over: 30 February 1995 is two days past
// the 28th, and month 13 is January of the next year.
TEST(DateSerial, OutOfRangeDaysRunIntoTheNextMonth) {
  EXPECT_EQ(DATESERIAL("02/30/95"), DATESERIAL("03/02/95"));
  EXPECT_EQ(DATESERIAL("04/31/95"), DATESERIAL("05/01/95"));
  EXPECT_EQ(DATESERIAL("13/01/95"), DATESERIAL("01/01/96"));
}

// The first two fail on a year above the reader's 1e9 limit. The third is cut by position into 1e,
// 30 and a rest starting with 0, so it fails on a zero year.
TEST(DateSerial, GarbageNeverOverflows) {
  EXPECT_EQ(DATESERIAL("99999999999999999999"), -1);
  EXPECT_EQ(DATESERIAL("01/01/9999999999999"), -1);
  EXPECT_EQ(DATESERIAL("1e300/1e300/1e300"), -1);
}

TEST(DateText, AllLayouts) {
  // The place in this list is the layout number, so the order must follow DATETEXT's cases.
  const char* expected[] = {"03/05/95", "03/05/1995", "030595",   "03051995",      "05-Mar-95",
                            "05-Mar-1995", "950305", "19950305", "March 5, 1995", "5 March, 1995"};
  for (int layout = 0; layout <= 9; ++layout) EXPECT_EQ(DATETEXT(2449782, layout), expected[layout]) << layout;
  EXPECT_EQ(DATETEXT(2449782, 10), "ERROR");
  EXPECT_EQ(DATETEXT(2449782, -1), "ERROR");
  // One day before the first supported day; the next line is one day after the last.
  EXPECT_EQ(DATETEXT(1721425, 0), "ERROR");
  EXPECT_EQ(DATETEXT(2524594, 0), "ERROR");
  EXPECT_EQ(DATETEXT(-1, 0), "ERROR");
  EXPECT_EQ(DATETEXT(1721426, 1), "01/01/0001");
  EXPECT_EQ(DATETEXT(2524593, 1), "12/31/2199");
}

TEST(DateText, EveryDayFrom1900To2199RoundTrips) {
  const int32_t first = DATESERIAL("01/01/1900"), last = DATESERIAL("12/31/2199");
  // Raised by one for each calendar day and never recomputed, so a skipped or repeated serial
  // fails at the day where it happens.
  int32_t expected = first;
  int days_in_feb_2000 = 0;
  for (int y = 1900; y <= 2199; ++y) {
    for (int m = 1; m <= 12; ++m) {
      // The test keeps its own month lengths and leap rule, so it does not lean on the code it
      // checks.
      static const int lengths[] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
      const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
      const int length = lengths[m] + (m == 2 && leap ? 1 : 0);
      for (int d = 1; d <= length; ++d) {
        const std::string t = PADNUM(m, 2) + "/" + PADNUM(d, 2) + "/" + PADNUM(y, 4);
        ASSERT_EQ(DATESERIAL(t), expected) << t;
        ASSERT_EQ(DATETEXT(expected, 1), t);
        // Only these years survive two digits: 1968 would be written as 68 and read back as 2068.
        if (y >= 1969 && y <= 2068) {
          const std::string t2 = DATETEXT(expected, 0);
          ASSERT_EQ(DATESERIAL(t2), expected) << t2;
        }
        if (y == 2000 && m == 2) ++days_in_feb_2000;
        ++expected;
      }
    }
  }
  // The count has moved one past the final day when the loops end.
  EXPECT_EQ(expected - 1, last);
  // 2000 is a leap year by the 400 rule, unlike 1900 and 2100, which the same walk crosses.
  EXPECT_EQ(days_in_feb_2000, 29);
}

// Two-digit years through the window: 69-99 are 19yy, 00-68 are 20yy, in every text form.
TEST(CenturyWindow, TwoDigitYears) {
  const struct {
    const char* text;
    const char* four;
  } cases[] = {
      {"01/01/69", "01/01/1969"}, {"12/31/99", "12/31/1999"}, {"01/01/00", "01/01/2000"},
      {"02/29/00", "02/29/2000"}, {"12/31/68", "12/31/2068"}, {"010527", "01/05/2027"},
      {"05-Jan-27", "01/05/2027"},
  };
  for (const auto& c : cases) EXPECT_EQ(DATETEXT(DATESERIAL(c.text), 1), c.four) << c.text;
  // The year falls from 99 to 00 here, yet the days must stay neighbours across the century.
  EXPECT_EQ(DATESERIAL("01/01/00") - DATESERIAL("12/31/99"), 1);
  EXPECT_EQ(WEEKDAYTEXT(DATESERIAL("01/01/00"), 2), "Saturday");
  EXPECT_EQ(WEEKDAYTEXT(DATESERIAL("01/05/27"), 2), "Tuesday");
  EXPECT_TRUE(in_century_window_day(DATESERIAL("01/01/1969")));
  EXPECT_TRUE(in_century_window_day(DATESERIAL("12/31/2068")));
  // The last day before the window, paired with the first day after it below.
  EXPECT_FALSE(in_century_window_day(DATESERIAL("12/31/1968")));
  EXPECT_FALSE(in_century_window_day(DATESERIAL("12/31/1899")));
  EXPECT_FALSE(in_century_window_day(DATESERIAL("01/01/2069")));
  EXPECT_FALSE(in_century_window_day(-1));
}

TEST(WeekdayText, Layouts) {
  EXPECT_EQ(WEEKDAYTEXT(2449782, 0), "7");
  EXPECT_EQ(WEEKDAYTEXT(2449782, 1), "Sun");
  EXPECT_EQ(WEEKDAYTEXT(2449782, 2), "Sunday");
  EXPECT_EQ(WEEKDAYTEXT(2449782, 3), "Sunday, March 5, 1995");
  EXPECT_EQ(WEEKDAYTEXT(2449782, 4), "Sunday, 5 March, 1995");
  EXPECT_EQ(WEEKDAYTEXT(2449783, 2), "Monday");
  EXPECT_EQ(WEEKDAYTEXT(DATESERIAL("01/01/2000"), 2), "Saturday");
  EXPECT_EQ(WEEKDAYTEXT(2449782, 5), "ERROR");
  EXPECT_EQ(WEEKDAYTEXT(-1, 0), "7");  // the rule holds below zero too
}

TEST(Padnum, WidthsAndPads) {
  EXPECT_EQ(PADNUM(5, 2), "05");
  EXPECT_EQ(PADNUM(1995, 2), "95");
  EXPECT_EQ(PADNUM(7, -3), "  7");
  // The sign is dropped and the width is filled with zeros.
  EXPECT_EQ(PADNUM(-7, 3), "007");
  EXPECT_EQ(PADNUM(1995, 4), "1995");
  // Width 0 keeps no characters at all.
  EXPECT_EQ(PADNUM(12, 0), "");
}

// Covers year, century and leap-day crossings. An unreadable text must stay "ERROR" in both
// directions, and 02/30/95 is first read as 2 March, so its next day is the 3rd.
TEST(DateStep, NeighbouringDays) {
  const struct {
    int direction;
    const char* in;
    const char* out;
  } cases[] = {
      {1, "12/31/99", "01/01/00"}, {2, "01/01/00", "12/31/99"}, {2, "ERROR", "ERROR"}, {1, "", "ERROR"},
      {1, "02/28/96", "02/29/96"}, {1, "02/28/95", "03/01/95"}, {2, "03/01/96", "02/29/96"},
      {1, "02/30/95", "03/03/95"}, {1, "02/28/00", "02/29/00"},
  };
  for (const auto& c : cases) {
    // A fresh copy for each case, since DATESTEP writes its answer over the text.
    std::string t = c.in;
    DATESTEP(c.direction, t);
    EXPECT_EQ(t, c.out) << c.in << " " << c.direction;
  }
}

// Every mm/dd/yy of two-digit parts, months and days one past their ends included: a calendar day
// exactly when the day's own text is the text.
TEST(CalendarDate, PlainTextsAgreeWithTheDaysOwnText) {
  char t[16];
  // 100 years by 14 months by 33 days, 46200 texts, small enough to try every one.
  for (int y = 0; y <= 99; ++y)
    for (int m = 0; m <= 13; ++m)
      for (int d = 0; d <= 32; ++d) {
        std::snprintf(t, sizeof t, "%02d/%02d/%02d", m, d, y);
        const int32_t n = DATESERIAL(t);
        // is_calendar_date decides these texts by month lengths alone; the right side is the
        // slower round trip it must agree with. For 13/01/95 the round trip gives 01/01/96, so
        // both sides must be false.
        ASSERT_EQ(is_calendar_date(t), n >= 0 && DATETEXT(n, 0) == t) << t;
      }
  EXPECT_TRUE(is_calendar_date("02/29/96"));
  EXPECT_TRUE(is_calendar_date("02/29/00"));  // 2000
  // 69 is read as 1969, which is not a leap year.
  EXPECT_FALSE(is_calendar_date("02/29/69"));
  // With one month digit the year is read from the second slash on, which gives 0 and makes the
  // text unreadable.
  EXPECT_FALSE(is_calendar_date("2/29/96"));
  EXPECT_FALSE(is_calendar_date("02/29/1996"));  // the four-digit year is not the day's text
}

}  // namespace
}  // namespace core
