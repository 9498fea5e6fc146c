#pragma once
// Forwarding header while other branches still include the toolkit path; removed after the merge.
#include "core/date_library.h"
#include "toolkit/date_form.h"

namespace toolkit {

using core::DATESERIAL;
using core::DATESTEP;
using core::DATETEXT;
using core::is_calendar_date;
using core::PADNUM;
using core::WEEKDAYTEXT;

}  // namespace toolkit
