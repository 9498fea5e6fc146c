#pragma once
// The one light-bar engine under every chooser. A chooser is a small table over it: where its lines
// stand, which letters choose a line at once, and which extra keys step the bar. The engine reads the
// keyboard and the mouse itself: arrows, Home/End/PgUp/PgDn, Enter and Esc; the pointer's row moves the
// bar, a left click on a line takes that line as its letter would, a left click elsewhere is Enter on
// the bar, the right button is Esc and the wheel is Up/Down. The bar wraps round unless told not to.
//
//   LightBar bar = light_bar_on_top_window(tk, items);  // lines 1 .. items.itemcount of the top window
//   bar.letters = "LFAWDGHCX";                          // optional: line i's letter is letters[i - 1]
//   bar.itemsel = line;                                 // optional: where the bar starts
//   Choice c = run_light_bar(tk, bar);                  // c.itemsel is the line, 0 after Esc
//
// Drawing the lines is the chooser's own business; the engine only lays the bar over them. A list
// longer than its window scrolls: give `rows` and `show`, and keep a BarRun whose `first` line the
// engine moves to keep the bar in sight. A list with keys of its own (add, delete, find by typing)
// sets other_keys_end and acts on what BarRun reports, then runs the bar again.
#include <functional>
#include <string>

#include "toolkit/choice.h"

namespace toolkit {

struct Context;
struct MenuItems;

struct LightBar {
  int top = 0;    // the window's line i (line first - 1 + i of a scrolling list) is on screen row top + i
  int left = 0;   // the bar, and unless `reach` says more the cells where the pointer counts as on a
  int width = 0;  //   line: columns left + 1 .. left + width - 2
  int attr = 0;   // what the bar's cells get back when it moves on
  int reach = 0;  // the pointer counts as on a line this many columns from left + 1 (0: the bar's width)
  int count = 0;  // lines 1 .. count
  // letters[i - 1] chooses line i at once, in either case (' ' for none); empty: letters do nothing.
  std::string letters;
  bool sides_step = false;      // Left and Right step as Up and Down
  bool keypad_steps = false;    // '-', '8', '4' step up and '+', '2', '6' down, as the PC keypad sent them
  bool by_second_byte = false;  // an extended key counts as its second byte, so capital H, P, ... step too
  bool hide_cursor = false;     // park the cursor before each wait
  bool wraps = true;            // false: Up on the first line and Down on the last stay put
  bool other_keys_end = false;  // a key the bar has no use for ends it as kKey (otherwise it is passed over)
  std::function<void(int line)> moved;  // told the bar's line after each step key and each pointer move
  // A scrolling list: `rows` lines show at once (0: all count of them), line first .. on rows top + 1 ..;
  // show(first) draws them, at the start and whenever the window moves. PgUp and PgDn then move the
  // bar and the window a window's height; in a list that does not scroll they go to the ends.
  int rows = 0;
  std::function<void(int first)> show;
  // A scrolling list whose lines take more than one row: the rows line i takes (unset: one each).
  // `rows` then counts rows, and the bar covers every row of its line.
  std::function<int(int line)> line_rows;
  // Where the bar starts: line itemsel, or itemdefault (1 when that is 0) when itemsel is 0.
  int itemsel = 0;
  int itemdefault = 0;
};

// What a run of the bar reports beyond the line, and what a scrolling list keeps between runs.
struct BarRun {
  int first = 1;     // the first line in the window
  int line = 0;      // the bar's line whenever show is called
  char keychar = 0;  // kKey: the key, as the keyboard sent it
  char extchar = 0;
};

// The bar across the top window's interior in its attribute, nothing else switched on; the caller
// gives the count.
LightBar light_bar_on_top_window(const Context& tk);
// The same over a menu's lines 1 .. itemcount, from its itemdefault.
LightBar light_bar_on_top_window(const Context& tk, const MenuItems& items);

// Runs the bar from its itemsel (itemdefault, or 1, when itemsel is 0; 1 when it lies past count) until
// a line is taken or Esc. kLetter: taken by its letter or a click on it. A list of no lines shows no
// bar, gives itemsel 0 and still reads Enter, Esc and keys.
Choice run_light_bar(Context& tk, const LightBar& bar);
Choice run_light_bar(Context& tk, const LightBar& bar, BarRun& run);

}  // namespace toolkit
