#pragma once
// Location numbers of the failing operations the calorie counter and the food-table editor share, in the 8000 block.
// A number, once given, never changes or moves to another operation.
namespace foodlib::loc {

constexpr int kOutOfMemory = 8501;  // memory ran out anywhere in the run

}  // namespace foodlib::loc
