#pragma once
// Location numbers of the daily-records program's failing operations (the 7000 block; never reused).
namespace zmrecs::loc {

constexpr int kOutOfMemory = 7001;   // the program ran out of memory
constexpr int kWriteReport = 7002;   // writing the printed report
constexpr int kCheckDelete = 7011;
constexpr int kWriteDiaryCsv = 7021;  // writing the whole diary as CSV   // deleting days: may the data file and the diary be written

}  // namespace zmrecs::loc
