#pragma once
// A screen declared as data: its window, its colour role and its static lines, opened by one call.
// A program keeps its screens in one table, so a screen's coordinates are found in one place and a
// test can name the screen it expects on top.
//
//   const ScreenDecl kHelp{{12, 20, 3, 40}, {6, 3}, 2, 1, 1, {{ScreenLine::kCentre, 1, 0, "Select..."}}};
//   open_screen(tk, kHelp);   // WOPEN, then the lines in order
#include <vector>

namespace toolkit {

struct Context;
struct Palette;

struct WindowPlace {
  int row = 0;
  int col = 0;
  int height = 0;
  int width = 0;
};

// The window colour ATTR(fcolor(fore), bcolor(back)) of the colour set.
struct ColourRole {
  int fore = 0;
  int back = 0;
};

struct ScreenLine {
  enum How { kAt, kCentre, kTitle };  // WPRINT(row, col), WCENTER(row), WTITLE(position = row)
  enum When { kAlways, kWithMouse, kWithoutMouse };
  How how = kAt;
  int row = 0;
  int col = 0;
  const char* text = "";
  When when = kAlways;
};

struct ScreenDecl {
  WindowPlace place;
  ColourRole colour;
  int frame = 0;
  int shadow = 0;
  int explode = 0;
  std::vector<ScreenLine> lines;
};

int role_attr(const Palette& p, ColourRole role);
// Opens the screen's window and writes its lines (those for the mouse only when one is in use).
void open_screen(Context& tk, const ScreenDecl& screen);

}  // namespace toolkit
