#pragma once
// A file's dates read by their whole column: which number is the day is decided once for the column
// (a first number above 12 makes it day-first, a second above 12 month-first), never guessed line
// by line, and a column that no line decides is asked about.
#include <cstdint>
#include <string>
#include <string_view>

namespace datafiles {

enum class DateOrder { kUndecided, kMonthFirst, kDayFirst };

// A date's numbers as a file writes them, before the column says which is the day: 03/04/2024,
// 3.4.24, 2024-03-04, 2024.03.04, perhaps with a time of day after a blank or a T.
struct DateFields {
  int first = 0, second = 0, year = 0;  // the year in four digits, two-digit years through the window
  bool year_first = false;              // ISO or yyyy.mm.dd: month then day, nothing to decide
  bool dotted = false;                  // dd.mm.yyyy: day-first wherever it is written
};
bool date_fields(std::string_view text, DateFields& out);

// The serial day of the fields in that order, -1 when they name no day; undecided reads dotted
// dates day-first and the others month-first.
int32_t day_of(const DateFields& f, DateOrder order);

class DateColumn {
 public:
  // An order already chosen (the person's answer) is taken as it is.
  explicit DateColumn(DateOrder given = DateOrder::kUndecided) : given_(given) {}
  // The first pass: each line's date text.
  void see(int line, std::string_view text);
  // The order to read the column in: month-first where nothing decided it.
  DateOrder order() const;
  // The question to ask when no line decides and no order was given ("03/04/2024: 4 March (D) or
  // 3 April (M)?"); empty when there is nothing to ask.
  std::string question() const;
  // Why the column is refused: the line that reads in the order other lines exclude; empty if none.
  const std::string& mixed() const { return mixed_; }
  int32_t day(std::string_view text) const;

 private:
  DateOrder given_;
  DateOrder found_ = DateOrder::kUndecided;
  int found_line_ = 0;
  std::string mixed_;
  std::string undecided_;  // the first date that reads as two different days
};

}  // namespace datafiles
