#pragma once
// Turning a date text between mm/dd/yy and yy/mm/dd; an unknown form is reported on the screen.
#include <string>

namespace toolkit {

struct Context;

void DATEFORM(Context& tk, std::string& t, const std::string& form);  // "mdy" or "ymd"

}  // namespace toolkit
