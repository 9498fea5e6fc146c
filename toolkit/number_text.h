#pragma once
// Forwarding header while other branches still include the toolkit path; removed after the merge.
#include "core/number_text.h"

namespace toolkit {

using core::decimal_figure;
using core::decimal_text;
using core::number_text;
using core::one_decimal;
using core::print_form;
using core::round_even;
using core::val;

}  // namespace toolkit
