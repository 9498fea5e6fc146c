#pragma once
// Forwarding header while other branches still include the toolkit path; removed after the merge.
#include "core/fatal_error.h"

namespace toolkit {

using core::FatalError;

}  // namespace toolkit
