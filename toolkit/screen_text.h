#pragma once
// Direct writes of screen cells, the colour attribute, the colour presets and the console output.
#include <string>

namespace toolkit {

struct Context;

int ATTR(int fg, int bg);

// None of these moves the cursor; a text past column 80 runs on into the next row.
void QPRINT(Context& tk, int row, int col, const std::string& text, int attr);
void QPRINTC(Context& tk, int row, int leftcol, int rightcol, const std::string& text, int attr);
void QFILL(Context& tk, int row, int col, int nrows, int ncols, int ch, int attr);
void QATTR(Context& tk, int row, int col, int nrows, int ncols, int attr);
void QSAVE(Context& tk, int row, int col, int nrows, int ncols, int k);
void QREST(Context& tk, int row, int col, int nrows, int ncols, int k);

// Console output: a cursor, a colour, and text that advances the cursor.
void LOCATE(Context& tk, int row, int col);  // 0 leaves that coordinate unchanged
void cursor_on(Context& tk);
void cursor_off(Context& tk);
void COLOR(Context& tk, int fg, int bg);
void PRINT(Context& tk, const std::string& text);
void PRINT_NUMBER(Context& tk, double value);
void PRINT_NUMBER(Context& tk, float value);
void NEWLINE(Context& tk);
void CLS(Context& tk);
// Cursor off at (1, 1): how every screen waits for a choice.
void hide_cursor_home(Context& tk);

}  // namespace toolkit
