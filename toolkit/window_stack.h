#pragma once
// Nested framed pop-up windows that leave the screen exactly as it was when they close.
#include <string>

namespace toolkit {

struct Context;

void WOPEN(Context& tk, int row, int col, int height, int width, int attr, int frame, int shadow, int explode);
void WCLOSE(Context& tk);
void WTITLE(Context& tk, int position, const std::string& text);
void WCLEAR(Context& tk);
void WPRINT(Context& tk, int r, int c, const std::string& text);
void WCENTER(Context& tk, int r, const std::string& text);

}  // namespace toolkit
