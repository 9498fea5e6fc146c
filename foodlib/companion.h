#pragma once
// What the calorie counter and the food-table editor share as programs the main menu starts:
// the hand-off file, the colours, a few small screens, and the way back to zelmaro.exe.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foodlib/food_database.h"
#include "platform/program_start.h"
#include "toolkit/context_fwd.h"

namespace foodlib {

struct Companion {
  Companion(toolkit::Context& tk_, platform::ProgramStarter& starter_) : tk(tk_), starter(starter_) {}
  toolkit::Context& tk;
  platform::ProgramStarter& starter;
  std::string username;
  std::string display;
  std::string today;  // mm/dd/yy
  int16_t kgflag = 0;
  // Where the shipped food database is looked for, in order (tests point it elsewhere).
  std::vector<std::string> food_database = database_places(executable_directory());
};

// The whole run: with no hand-off file the program says it is started by zelmaro and ends (1, with a
// note for stderr); otherwise it runs body and ends by starting zelmaro.exe, which opens its menu on the
// choice that started this program. A fatal error shows the error screen first and notes it for stderr.
// A signal ends the run where the body left it (each screen saves what it saves on Esc), removes the
// hand-off and scratch files and returns 1 without starting zelmaro.exe. program names the notes.
// Otherwise 1 only when zelmaro.exe could not start.
int run_companion(Companion& c, const std::function<void(Companion&)>& body, const std::string& program);

// A notice in the blank-entry message's style, for two seconds.
void notice(toolkit::Context& tk, const std::string& text);
// A question answered by Y or N (Esc counts as N).
bool ask_yes_no(toolkit::Context& tk, const std::string& question);

// A number typed at a screen position: digits and at most one point, no more than width
// characters; a value above max is refused with a tone. Enter keeps the value (text holds it),
// Esc gives false and leaves text as it was.
bool enter_number(toolkit::Context& tk, int row, int col, int width, double max, std::string& text);
// A text typed with the field editor; Esc gives back the starting text.
void enter_text(toolkit::Context& tk, int row, int col, int width, std::string& text);

}  // namespace foodlib
