#pragma once
// Location numbers of the food-table editor's and the calorie counter's failing operations, in the 8000 block.
// A number, once given, never changes or moves to another operation.
namespace zmfoods::loc {

constexpr int kOutOfMemory = 8501;  // memory ran out anywhere in the run
constexpr int kReadCsv = 8502;      // reading the comma-separated file of an import

}  // namespace zmfoods::loc
