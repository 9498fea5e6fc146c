#pragma once
// The entry screens of frame, activity, gender, height and start date, and the digit field they share.
#include <string>

#include "toolkit/context_fwd.h"
#include "zelmaro/main_state.h"

namespace zelmaro {

// Letter choosers: Up/Down cycle, a letter takes it, Enter keeps, Esc restores; changed in place.
// Each says whether Esc ended it, for the new user's sequence, where Esc steps back.
bool ENTERFRAME(toolkit::Context& tk, std::string& framesize);
bool ENTERACTIVITY(toolkit::Context& tk, std::string& activity);
bool ENTERGENDER(toolkit::Context& tk, std::string& gender);

// Height in inches (centimetres on screen when cgs.dat exists); gender chooses the default and
// loses its leading blanks. Sets m.kgflag.
void ENTERHEIGHT(Main& m, std::string& heighttext, std::string& gender);
// The digit field of the height screen; in inches (m.kgflag 0) it shows feet and inches at row 10.
void HEIGHTFIELD(Main& m, int row, int col, int width, std::string& result, std::string& initialtext);

// Start date as mm/dd/yy, typed or stepped a day at a time; changed in place. True when Esc ended it.
bool ENTERDATE(Main& m, std::string& datetext);

// Console text at (row, col) in the console colour.
void print_at(toolkit::Context& tk, int row, int col, const std::string& text);
// The number-to-text form without its leading blank.
std::string plain_number(double value);
// Nearest whole number, an exact half going up: how the height screens round.
double round_half_up(double value);
// A height in inches as whole centimetres, the way the height screen and the listing show it.
std::string centimetres_text(const std::string& inches);
// Digit field of the height and goal screens: Up/Down add or subtract 1, Esc restores initialtext.
// own_colour: the field is redrawn in fcolor(8) on bcolor(2); otherwise in the console colour.
void digit_field(toolkit::Context& tk, int row, int col, int width, std::string& result, std::string& initialtext,
                 bool feet_and_inches, bool beeps, bool own_colour);

}  // namespace zelmaro
