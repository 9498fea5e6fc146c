#pragma once
// Forwarding header while other branches still include the toolkit path; removed after the merge.
#include "core/text_services.h"

namespace toolkit {

using core::CLEANSTR;
using core::ROUND1;
using core::UCASE;

}  // namespace toolkit
