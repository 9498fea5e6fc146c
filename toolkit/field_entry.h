#pragma once
// The one-line text editor with overwrite and insert modes.
#include <string>

namespace toolkit {

struct Context;

void EDITFIELD(Context& tk, int& row, int& col, int maxlen, std::string& text, std::string& initial);

}  // namespace toolkit
