#pragma once
// Location numbers of the calorie counter's own failing operations, in the 8000 block.
// A number, once given, never changes or moves to another operation.
namespace zmtally::loc {

constexpr int kCheckDataFile = 8521;  // the day's save: may the data file be written
constexpr int kCheckDiary = 8522;     // the day's save: may the diary be written

}  // namespace zmtally::loc
