// The floor for a hand-over that needs the records: the curses screen of zel_ncurses_floor, plus
// reading the data file, finding every record's fourteen delimiters, turning each date into a day
// number and keeping the weights, the least a program that lists or charts the days must do.
#include <array>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <curses.h>

namespace {

constexpr unsigned char kDelimiter[15] = {0, 1, 3, 4, 20, 254, 127, 128, 129, 156, 157, 224, 225, 226, 2};

int two(const char* p) { return (p[0] - '0') * 10 + (p[1] - '0'); }

// Days since 1 March of year 0 (proleptic Gregorian), enough to order and space the days.
int32_t day_number(int y, int m, int d) {
  y -= m <= 2;
  const int era = y / 400, yoe = y - era * 400;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy;
}

struct Day {
  int32_t day;
  float weight;
};

void draw_screen() {
  start_color();
  init_pair(1, COLOR_BLUE, COLOR_WHITE);
  init_pair(2, COLOR_YELLOW, COLOR_BLUE);
  init_pair(3, COLOR_BLACK, COLOR_WHITE);
  const wchar_t shade[] = {L'\u2593', 0};
  cchar_t backdrop;
  setcchar(&backdrop, shade, 0, 1, nullptr);
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 80; ++c) mvadd_wch(r, c, &backdrop);
  attrset(COLOR_PAIR(2));
  for (int r = 5; r < 20; ++r) mvaddwstr(r, 20, L"\u2551  A  menu line of the window          \u2551");
  attrset(COLOR_PAIR(3));
  mvaddwstr(7, 22, L"G  Graph your progress");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zel_hand_over_floor FILE\n");
    return 2;
  }
  std::setlocale(LC_ALL, "");
  initscr();
  raw();
  noecho();
  keypad(stdscr, TRUE);
  curs_set(0);

  std::string bytes;
  if (FILE* f = std::fopen(argv[1], "rb")) {
    std::fseek(f, 0, SEEK_END);
    bytes.resize(static_cast<std::size_t>(std::ftell(f)));
    std::fseek(f, 0, SEEK_SET);
    if (std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size()) bytes.clear();
    std::fclose(f);
  }
  std::array<int8_t, 256> slot{};
  for (int k = 1; k <= 14; ++k) slot[kDelimiter[k]] = static_cast<int8_t>(k);
  std::vector<Day> days;
  days.reserve(bytes.size() / 48);
  std::size_t at = bytes.find('\n');
  at = at == std::string::npos ? bytes.size() : at + 1;  // the header
  std::size_t pos[15];
  long checksum = 0;
  while (at < bytes.size()) {
    std::size_t end = bytes.find('\n', at);
    if (end == std::string::npos) end = bytes.size();
    for (auto& p : pos) p = 0;
    for (std::size_t i = at; i < end; ++i)
      if (const int k = slot[static_cast<unsigned char>(bytes[i])]; k != 0 && pos[k] == 0) pos[k] = i;
    checksum += static_cast<long>(pos[14] - pos[1]);
    if (pos[2] > pos[1] + 8) {
      const char* d = bytes.data() + pos[1] + 1;  // yy/mm/dd
      days.push_back({day_number(1900 + two(d), two(d + 3), two(d + 6)),
                      std::strtof(bytes.data() + pos[2] + 1, nullptr)});
    }
    at = end + 1;
  }
  draw_screen();
  mvprintw(24, 0, "%zu days %ld", days.size(), checksum % 10);
  refresh();
  getch();
  endwin();
  return 0;
}
