#pragma once
// The tiny stroke font of the graphic charts: digits and signs placed at exact chart positions, and the
// point marker, all drawn with the graphics device's relative stroke language.
#include <string>

#include "toolkit/context_fwd.h"

namespace zelplot {

// The command string of "0" .. "9", "-" and "+", or of the point marker for 'o'; nullptr for others.
const char* stroke_glyph(char c);

// The point marker around the current point.
void MARKER(toolkit::Context& tk);
// The glyph of a digit "0" .. "9" at the current point; any other text draws nothing.
void DRAWDIGIT(toolkit::Context& tk, const std::string& digit);
// A mark under the weekly chart: the digits 8 units apart from (x, y), each centred where the point
// is set, and noted as whole text for a presenter of text cells.
void draw_mark(toolkit::Context& tk, double x, double y, const std::string& digits);
// A y-axis label of the VGA chart: value for division k (1 .. 20), its last character centred at x = -12.
void DRAWLABEL(toolkit::Context& tk, int k, long long value);

}  // namespace zelplot
