/*
 * Shows short notices in a bordered window that stays up until a key is pressed. The public
 * functions differ only in text, place and size, and share one routine that opens the window,
 * centres the lines, waits and closes it again.
 */
#include "zelplot/chart_messages.h"

#include <initializer_list>
#include <string>

#include "toolkit/context.h"
#include "toolkit/key_input.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"

namespace zelplot {

namespace {

// The caller must size the box to its text: each height used here is the number of lines plus 2,
// as in 4 for two lines.
void message_box(toolkit::Context& tk, int row, int col, int height, int width,
                 std::initializer_list<const char*> lines) {
  toolkit::WOPEN(tk, row, col, height, width, toolkit::ATTR(tk.fcolor[1], tk.bcolor[8]), 2, 1, 1);
  int r = 1;
  for (const char* line : lines) toolkit::WCENTER(tk, r++, line);
  toolkit::hide_cursor_home(tk);
  toolkit::wait_ordinary_key(tk);
  toolkit::WCLOSE(tk);
}

}  // namespace

void no_daily_data_box(toolkit::Context& tk) {
  message_box(tk, 18, 5, 4, 30, {"There is no daily data ", " stored in your file."});
}

void ideal_weight_box(toolkit::Context& tk) {
  message_box(tk, 18, 5, 5, 70,
              {"Your ideal weight has not been calculated. Please ",
               "review Your personal data and goals to obtain your",
               "ideal weight and calories. (Press Y at main menu) "});
}

void calorie_box(toolkit::Context& tk) {
  // All four strings are padded to 48 characters, so centring starts them in the same column and
  // the text keeps a straight left edge.
  message_box(tk, 17, 5, 6, 60,
              {"Your ideal calorie data has not been calculated.",
               "Please review Your personal data & goals and run",
               "your ideal weight and calorie calculations.     ",
               "        (Press Y at the main menu)              "});
}

}  // namespace zelplot
