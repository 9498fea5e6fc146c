#pragma once
// Today's date screen: the date confirmed, stepped or typed.
#include "zelmaro/main_state.h"

namespace zelmaro {

// Today's date: confirmed, stepped a day at a time, or typed over; sets `today`.
void ENTERTODAY(Main& m);

}  // namespace zelmaro
