#pragma once
// Location numbers of the toolkit's failing operations, in the 1400s of the toolkit's block.
// A number, once given, never changes or moves to another operation.
namespace toolkit::loc {

// Window stack
constexpr int kWindowOpen = 1401;  // a window beyond the 29 levels or the save area

}  // namespace toolkit::loc
