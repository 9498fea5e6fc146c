// The floor for a first screen and for each hand-over: the least a curses program does to start,
// draw one full 80 x 25 screen of coloured glyphs and wait for a key.
#include <clocale>

#include <curses.h>

int main() {
  std::setlocale(LC_ALL, "");
  initscr();
  raw();
  noecho();
  keypad(stdscr, TRUE);
  curs_set(0);
  start_color();
  init_pair(1, COLOR_BLUE, COLOR_WHITE);   // the backdrop
  init_pair(2, COLOR_YELLOW, COLOR_BLUE);  // a framed window
  init_pair(3, COLOR_BLACK, COLOR_WHITE);  // its light bar
  const wchar_t shade[] = {L'\u2593', 0};
  cchar_t backdrop;
  setcchar(&backdrop, shade, 0, 1, nullptr);
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 80; ++c) mvadd_wch(r, c, &backdrop);
  attrset(COLOR_PAIR(2));
  for (int r = 5; r < 20; ++r) mvaddwstr(r, 20, r == 5 || r == 19 ? L"\u2554\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2557"
                                                         : L"\u2551  A  menu line of the window          \u2551");
  attrset(COLOR_PAIR(3));
  mvaddwstr(7, 22, L"G  Graph your progress");
  refresh();
  getch();
  endwin();
  return 0;
}
