/*
 * Checks that a date column settles day-first or month-first from all its lines together. Each
 * case feeds its dates through see() first, since question(), mixed() and day() answer from what
 * the column has seen by then. A second test gives single texts to a column that has seen nothing
 * and expects -1.
 */
#include "datafiles/date_column.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/date_library.h"

namespace datafiles {
namespace {

// Expected days are written month-first whatever order the case's own dates use.
int32_t day(const char* mmddyyyy) { return core::DATESERIAL(mmddyyyy); }

TEST(DateColumn, TheWholeColumnDecidesWhichNumberIsTheDay) {
  struct Case {
    const char* name;
    std::vector<const char*> dates;  // lines 2 on
    DateOrder given;
    std::vector<int32_t> days;
    const char* question;
    const char* mixed;
  };
  const Case cases[] = {
      {"a first number above 12 makes every line day-first", {"10/03/2024", "13/03/2024", "14/03/2024"},
       DateOrder::kUndecided, {day("03/10/2024"), day("03/13/2024"), day("03/14/2024")}, "", ""},
      {"a second number above 12 makes it month-first", {"03/10/2024", "03/13/2024"}, DateOrder::kUndecided,
       {day("03/10/2024"), day("03/13/2024")}, "", ""},
      {"no line decides: asked, read month-first until answered", {"03/04/2024", "05/06/24"}, DateOrder::kUndecided,
       {day("03/04/2024"), day("05/06/2024")}, "03/04/2024: 3 April (D) or 4 March (M)?", ""},
      {"the answer is taken as it is", {"03/04/2024", "05/06/24"}, DateOrder::kDayFirst,
       {day("04/03/2024"), day("06/05/2024")}, "", ""},
      {"a date the same both ways asks nothing", {"03/03/2024"}, DateOrder::kUndecided, {day("03/03/2024")}, "", ""},
      {"dotted, year-first and ISO dates say their order", {"10.03.2024", "1.3.24", "2024.03.10", "2024-03-11T07:00"},
       DateOrder::kUndecided, {day("03/10/2024"), day("03/01/2024"), day("03/10/2024"), day("03/11/2024")}, "", ""},
      {"d/m/yy through the century window", {"13/3/99", "1/2/00"}, DateOrder::kUndecided,
       {day("03/13/1999"), day("02/01/2000")}, "", ""},
      {"a column that mixes orders is refused at the line that breaks it",
       {"13/03/2024", "01/02/2024", "03/14/2024"}, DateOrder::kUndecided, {}, "",
       "Line 4 \"03/14/2024\" is month-first, line 2 day-first"},
  };
  for (const Case& c : cases) {
    DateColumn column(c.given);
    for (size_t i = 0; i < c.dates.size(); ++i) column.see(static_cast<int>(i) + 2, c.dates[i]);
    EXPECT_EQ(column.question(), c.question) << c.name;
    EXPECT_EQ(column.mixed(), c.mixed) << c.name;
    // Runs over days, not dates: the refused column lists no days and so checks none, and a case
    // must not list more days than dates.
    for (size_t i = 0; i < c.days.size(); ++i) EXPECT_EQ(column.day(c.dates[i]), c.days[i]) << c.name << " " << i;
  }
}

// "31/31/2024" names no day in either order, and "10.13.2024" fails because a dotted date is
// day-first, which makes 13 the month.
TEST(DateColumn, TextsThatAreNoDate) {
  DateColumn column;
  for (const char* t : {"", "2024-13-01", "31/31/2024", "03/04/202", "03-04/2024", "2024-03-01X", "yesterday", "10.13.2024"})
    EXPECT_EQ(column.day(t), -1) << t;
}

}  // namespace
}  // namespace datafiles
