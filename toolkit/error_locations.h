#pragma once
// Location numbers of the toolkit's failing operations, in the 1400s of the toolkit's block.
// A number, once given, never changes or moves to another operation.
#include "core/error_locations.h"

namespace toolkit::loc {

// Window stack
constexpr int kWindowOpen = 1401;  // a window beyond the 29 levels or the save area

// Forwarding while other branches still name the core numbers through the toolkit; removed after the merge.
using core::loc::kFileExistsDelete;
using core::loc::kFileExistsOpen;
using core::loc::kKillFile;
using core::loc::kNumberToText;
using core::loc::kRoundWhole;

}  // namespace toolkit::loc
