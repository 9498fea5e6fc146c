#pragma once
// Location numbers of the graphs program's failing operations, in its 5000 block.
// A number, once given, never changes or moves to another operation.
namespace zelplot::loc {

constexpr int kReadLimits = 5001;      // reading username + ".lmt"
constexpr int kReadWeekly = 5002;      // reading username + ".WDF"
constexpr int kDeleteWeekly = 5003;    // deleting a weekly data file cut short by a line "OR"
constexpr int kWriteWeekly = 5004;     // writing username + ".WDF" anew
constexpr int kRangeOverflow = 5005;   // a daily value too large for its 16-bit range
constexpr int kWeeklyOverflow = 5006;  // a weekly weight too large for its 16-bit range
constexpr int kOutOfMemory = 5007;     // memory ran out anywhere in the run
constexpr int kChartOverflow = 5008;   // a chart's axis value too large for its 16-bit variable
constexpr int kWriteChartPng = 5009;   // writing a chart's picture on F2

}  // namespace zelplot::loc
