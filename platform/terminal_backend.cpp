#include "platform/terminal_backend.h"

#include <langinfo.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "platform/signals.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <ncursesw/curses.h>

namespace platform {

// ---------------------------------------------------------------- pure pieces

int terminal_color(int pc_color) {
  // PC order: black blue green cyan red magenta brown white; terminals swap blue/red and cyan/brown.
  static constexpr int kMap[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kMap[pc_color & 7] + (pc_color & 8);
}

CellLook look_of(uint8_t attr, int terminal_colors) {
  const int fg = attr & 0x0F;
  const int bg = (attr >> 4) & 0x07;
  CellLook look;
  look.blink = (attr & 0x80) != 0;
  if (terminal_colors <= 0) {
    // Without colour: a light background shows reversed, a bright foreground bold.
    look.fg = 7;
    look.bg = 0;
    look.reverse = bg != 0;
    look.bold = (fg & 8) != 0;
    return look;
  }
  look.bg = terminal_color(bg);
  if (terminal_colors >= 16) {
    look.fg = terminal_color(fg);
  } else {
    look.fg = terminal_color(fg & 7);
    look.bold = (fg & 8) != 0;
  }
  return look;
}

int border_background(int border, int terminal_colors) {
  if (terminal_colors <= 0) return 0;
  return terminal_colors >= 16 ? terminal_color(border & 15) : terminal_color(border & 7);
}

Placement place_screen(int lines, int cols) {
  Placement p;
  if (lines >= kRows && cols >= kCols) {
    p.fits = true;
    p.top = (lines - kRows) / 2;
    p.left = (cols - kCols) / 2;
    return p;
  }
  p.notice = "ZELMARO needs a terminal of at least " + std::to_string(kCols) + " x " + std::to_string(kRows) +
             " (this one is " + std::to_string(cols) + " x " + std::to_string(lines) + ")";
  return p;
}

std::vector<ChangedRun> changed_runs(const Screen& before, const Screen& after) {
  std::vector<ChangedRun> runs;
  for (int r = 1; r <= kRows; ++r) {
    int c = 1;
    while (c <= kCols) {
      if (before.at(r, c) == after.at(r, c)) {
        ++c;
        continue;
      }
      int first = c;
      while (c <= kCols && !(before.at(r, c) == after.at(r, c))) ++c;
      runs.push_back({r, first, c - 1});
    }
  }
  return runs;
}

std::optional<Key> key_for_code(int code) {
  auto ext = [](int n) { return Key{0, static_cast<uint8_t>(n)}; };
  if (code >= KEY_F(1) && code <= KEY_F(10)) return ext(59 + (code - KEY_F(1)));
  switch (code) {
    case KEY_HOME: case KEY_A1: case KEY_FIND: return ext(71);
    case KEY_UP: return ext(72);
    case KEY_PPAGE: case KEY_A3: return ext(73);
    case KEY_LEFT: return ext(75);
    case KEY_B2: return ext(76);
    case KEY_RIGHT: return ext(77);
    case KEY_END: case KEY_C1: case KEY_SELECT: return ext(79);
    case KEY_DOWN: return ext(80);
    case KEY_NPAGE: case KEY_C3: return ext(81);
    case KEY_IC: return ext(82);
    case KEY_DC: return ext(83);
    case KEY_BTAB: return ext(15);
    case KEY_F(11): return ext(133);
    case KEY_F(12): return ext(134);
    case kCodeCtrlEnd: return ext(117);
    case kCodeAltF1: case KEY_F(49): return ext(104);
    case KEY_ENTER: return Key{13, 0};
    case KEY_BACKSPACE: return Key{8, 0};
    default: return std::nullopt;
  }
}

std::optional<Key> key_for_char(char32_t ch) {
  if (ch == '\r' || ch == '\n') return Key{13, 0};
  if (ch == 8 || ch == 127) return Key{8, 0};
  if (ch == 0) return std::nullopt;
  if (ch < 127) return Key{static_cast<uint8_t>(ch), 0};
  // Only the upper half: a typed arrow glyph must not become the control code (Esc) it stands for.
  int code = unicode_to_cp437(ch);
  if (code >= 128) return Key{static_cast<uint8_t>(code), 0};
  return std::nullopt;
}

std::optional<SgrMouse> parse_sgr_mouse(const std::string& body) {
  if (body.size() < 6) return std::nullopt;
  char final = body.back();
  if (final != 'M' && final != 'm') return std::nullopt;
  int values[3] = {0, 0, 0};
  int n = 0;
  bool digit = false;
  for (size_t i = 0; i + 1 < body.size(); ++i) {
    char c = body[i];
    if (c >= '0' && c <= '9') {
      if (values[n] > 100000) return std::nullopt;
      values[n] = values[n] * 10 + (c - '0');
      digit = true;
    } else if (c == ';' && digit && n < 2) {
      ++n;
      digit = false;
    } else {
      return std::nullopt;
    }
  }
  if (n != 2 || !digit) return std::nullopt;
  SgrMouse m;
  m.motion = (values[0] & 32) != 0;
  m.button = values[0] & ~(4 | 8 | 16 | 32);  // drop shift, meta, control and the motion bit
  m.release = final == 'm';
  m.x = values[1];
  m.y = values[2];
  return m;
}

void MouseTracker::pointer_at(int row, int col) {
  if (!known_) {
    known_ = true;
    ref_at_row_ = row;
    ref_at_col_ = col;
  }
  row_ = row;
  col_ = col;
}

void MouseTracker::press(int button_bit) {
  held_ |= button_bit;
  latched_ |= button_bit;
}

void MouseTracker::release(int button_bit) { held_ &= ~button_bit; }

void MouseTracker::wheel(int rows) { wheel_ += rows; }

void MouseTracker::set_reference(int row, int col) {
  ref_given_row_ = row;
  ref_given_col_ = col;
  ref_at_row_ = row_;
  ref_at_col_ = col_;
}

MouseState MouseTracker::status() {
  MouseState s;
  s.buttons = held_ | latched_;
  s.row = ref_given_row_ + (row_ - ref_at_row_) + wheel_;
  s.col = ref_given_col_ + (col_ - ref_at_col_);
  latched_ = 0;
  wheel_ = 0;
  return s;
}

// ---------------------------------------------------------------- the terminal

namespace {

// What a signal handler needs to give the terminal back; a handler can reach nothing else.
struct SignalRestore {
  bool armed = false;
  bool have_termios = false;
  struct termios termios {};
  char text[512] = {};
  size_t length = 0;
};
SignalRestore g_restore;

constexpr const char* kMouseOn = "\033[?1003h\033[?1006h";
constexpr const char* kMouseOff = "\033[?1003l\033[?1006l\033[?1002l\033[?1000l";

void restore_on_signal(int sig) {
  if (g_restore.armed) {
    ssize_t ignored = write(STDOUT_FILENO, g_restore.text, g_restore.length);
    (void)ignored;
    if (g_restore.have_termios) tcsetattr(STDIN_FILENO, TCSADRAIN, &g_restore.termios);
  }
  signal(sig, SIG_DFL);
  raise(sig);
}

// A terminfo string without its padding marks, for writing straight to the terminal.
std::string plain_capability(const char* name) {
  char* s = tigetstr(const_cast<char*>(name));
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
  std::string out;
  for (const char* p = s; *p; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      while (*p && *p != '>') ++p;
      if (!*p) break;
      continue;
    }
    out += *p;
  }
  return out;
}

void ensure_utf8_ctype() {
  // Only the character type: numbers must keep the C locale's decimal point.
  setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) setlocale(LC_CTYPE, "C.UTF-8");
}

bool env_is(const char* name, const char* value) {
  const char* v = std::getenv(name);
  return v != nullptr && std::strcmp(v, value) == 0;
}

}  // namespace

struct TerminalBackend::SavedTerminal {
  SCREEN* screen = nullptr;
  bool have_termios = false;
  struct termios termios {};
  struct sigaction old_int {}, old_term {};
  bool default_pair_is_white_on_black = false;
};

TerminalBackend::TerminalBackend() : saved_(std::make_unique<SavedTerminal>()) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) throw std::runtime_error("ZELMARO needs a terminal");
  saved_->have_termios = tcgetattr(STDIN_FILENO, &saved_->termios) == 0;
  ensure_utf8_ctype();
  saved_->screen = newterm(nullptr, stdout, stdin);
  if (saved_->screen == nullptr) throw std::runtime_error("this terminal type is not known");
  set_term(saved_->screen);
  active_ = true;

  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  set_escdelay(25);

  if (has_colors()) {
    start_color();
    colors_ = COLORS;
    saved_->default_pair_is_white_on_black = assume_default_colors(COLOR_WHITE, COLOR_BLACK) == OK;
  }
  color_ = has_colors() && !env_is("ZELMARO_GRAPHICS", "none");

  if (!env_is("ZELMARO_MOUSE", "0")) {
    mmask_t got = mousemask(ALL_MOUSE_EVENTS | REPORT_MOUSE_POSITION, nullptr);
    mouse_ = got != 0;
    mouseinterval(0);  // presses and releases as they come, no waiting to make clicks
  }
  // Our own codes for sequences terminal descriptions name differently or not at all; SGR mouse reports we parse.
  for (const char* seq : {"\033[1;5F", "\033[4;5~", "\033[8^"}) define_key(seq, kCodeCtrlEnd);
  std::string kend5 = plain_capability("kEND5");
  if (!kend5.empty()) define_key(kend5.c_str(), kCodeCtrlEnd);
  define_key("\033[1;3P", kCodeAltF1);
  // Home and End as the common terminals send them, where the description does not say.
  for (const char* seq : {"\033[1~", "\033[7~", "\033[H", "\033OH"})
    if (key_defined(seq) == 0) define_key(seq, KEY_HOME);
  for (const char* seq : {"\033[4~", "\033[8~", "\033[F", "\033OF"})
    if (key_defined(seq) == 0) define_key(seq, KEY_END);
  define_key("\033[<", kCodeSgrMouse);

  refresh();
  if (mouse_) {
    putp(kMouseOn);
    fflush(stdout);
  }

  std::string restore = std::string(kMouseOff) + plain_capability("sgr0") + plain_capability("cnorm") +
                        plain_capability("rmkx") + plain_capability("rmcup");
  restore.resize(std::min(restore.size(), sizeof g_restore.text));
  std::memcpy(g_restore.text, restore.data(), restore.size());
  g_restore.length = restore.size();
  g_restore.have_termios = saved_->have_termios;
  g_restore.termios = saved_->termios;
  g_restore.armed = true;
  struct sigaction sa {};
  sa.sa_handler = restore_on_signal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, &saved_->old_int);
  sigaction(SIGTERM, &sa, &saved_->old_term);

  on_resize();
}

TerminalBackend::~TerminalBackend() { shutdown(); }

void TerminalBackend::shutdown() {
  if (!active_) return;
  active_ = false;
  if (mouse_) {
    putp(kMouseOff);
    mousemask(0, nullptr);
  }
  curs_set(1);
  refresh();
  endwin();
  delscreen(saved_->screen);
  saved_->screen = nullptr;
  fflush(stdout);
  if (saved_->have_termios) tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_->termios);
  g_restore.armed = false;
  sigaction(SIGINT, &saved_->old_int, nullptr);
  sigaction(SIGTERM, &saved_->old_term, nullptr);
}

// The next program takes over the same alternate screen, so the shell's screen never shows between them.
void TerminalBackend::hand_over() {
  if (!active_) return;
  if (mouse_) putp(kMouseOff);
  putp(plain_capability("rmkx").c_str());
  fflush(stdout);
  if (saved_->have_termios) tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_->termios);
}

void TerminalBackend::resume() {
  if (!active_) return;
  reset_prog_mode();
  keypad(stdscr, TRUE);
  if (mouse_) putp(kMouseOn);
  fflush(stdout);
  need_full_ = true;
}

short TerminalBackend::pair_for(int fg, int bg) {
  if (colors_ <= 0) return 0;
  if (fg == COLOR_WHITE && bg == COLOR_BLACK && saved_->default_pair_is_white_on_black) return 0;
  int index = (fg & 15) * 16 + (bg & 15);
  if (pairs_[index] != 0) return pairs_[index];
  if (next_pair_ >= COLOR_PAIRS) return 0;
  init_pair(next_pair_, static_cast<short>(fg), static_cast<short>(bg));
  pairs_[index] = next_pair_;
  return next_pair_++;
}

void TerminalBackend::draw_cells(int row, int first, int last) {
  for (int c = first; c <= last; ++c) {
    const Cell& cell = shown_.at(row, c);
    CellLook look = look_of(cell.attr, colors_);
    attr_t attrs = A_NORMAL;
    if (look.bold) attrs |= A_BOLD;
    if (look.blink) attrs |= A_BLINK;
    if (look.reverse) attrs |= A_REVERSE;
    wchar_t glyph[2] = {static_cast<wchar_t>(cp437_to_unicode(cell.ch)), 0};
    cchar_t cc;
    setcchar(&cc, glyph, attrs, pair_for(look.fg, look.bg), nullptr);
    // The terminal's last cell cannot advance the cursor; ncurses still draws it and reports ERR.
    mvadd_wch(place_.top + row - 1, place_.left + c - 1, &cc);
    drawn_.at(row, c) = cell;
  }
}

void TerminalBackend::draw_surroundings() {
  short pair = pair_for(COLOR_WHITE, border_background(shown_.border, colors_));
  cchar_t blank;
  wchar_t sp[2] = {L' ', 0};
  setcchar(&blank, sp, A_NORMAL, pair, nullptr);
  for (int y = 0; y < LINES; ++y) {
    for (int x = 0; x < COLS; ++x) {
      bool inside = y >= place_.top && y < place_.top + kRows && x >= place_.left && x < place_.left + kCols;
      if (!inside) mvadd_wch(y, x, &blank);
    }
  }
  drawn_border_ = shown_.border;
}

void TerminalBackend::draw_full() {
  draw_surroundings();
  for (int r = 1; r <= kRows; ++r) draw_cells(r, 1, kCols);
  need_full_ = false;
}

void TerminalBackend::place_cursor() {
  if (!shown_.cursor_visible) {
    curs_set(0);
    move(place_.top, place_.left);
    return;
  }
  int r = std::clamp(shown_.cursor_row, 1, kRows);
  int c = std::clamp(shown_.cursor_col, 1, kCols);
  move(place_.top + r - 1, place_.left + c - 1);
  curs_set(1);
}

void TerminalBackend::present(const Screen& screen) {
  if (!active_) return;
  shown_ = screen;
  // A resize that came while the program was busy is taken first, so nothing is drawn at the old size.
  while (take_input(0)) {
  }
  // A cut-off screen is never shown: wait here until the terminal is large enough.
  while (!place_.fits) take_input(-1);
  if (need_full_) {
    draw_full();
  } else {
    if (drawn_border_ != shown_.border) draw_surroundings();
    for (const ChangedRun& run : changed_runs(drawn_, shown_)) draw_cells(run.row, run.first, run.last);
  }
  place_cursor();
  refresh();
}

void TerminalBackend::on_resize() {
  place_ = place_screen(LINES, COLS);
  erase();
  if (place_.fits) {
    draw_full();
    place_cursor();
  } else {
    need_full_ = true;
    curs_set(0);
    attrset(A_NORMAL);
    mvaddnstr(0, 0, place_.notice.c_str(), COLS);
  }
  refresh();
}

bool TerminalBackend::take_input(int timeout_ms) {
  timeout(timeout_ms);
  wint_t ch = 0;
  int kind = get_wch(&ch);
  if (kind == ERR) {
    check_ending_signal();  // the signal that interrupted the read ends the run, the terminal still ours
    // A wait without time limit ends only with input; an error there means the terminal itself is gone.
    struct pollfd p {STDIN_FILENO, POLLIN, 0};
    if (timeout_ms < 0 && poll(&p, 1, 0) >= 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0)
      throw std::runtime_error("the terminal has gone");
    return false;
  }
  if (kind == KEY_CODE_YES) {
    switch (ch) {
      case KEY_RESIZE: on_resize(); return true;
      case kCodeSgrMouse: read_sgr_mouse(); return true;
      case KEY_MOUSE: read_curses_mouse(); return true;
      default: break;
    }
  }
  std::optional<Key> key = kind == KEY_CODE_YES ? key_for_code(static_cast<int>(ch))
                                                : key_for_char(static_cast<char32_t>(ch));
  // Keys typed at the size notice would act on a screen nobody can see.
  if (key && place_.fits) keys_.push_back(*key);
  return true;
}

void TerminalBackend::read_sgr_mouse() {
  std::string body;
  timeout(50);
  while (body.size() < 32) {
    wint_t ch = 0;
    int kind = get_wch(&ch);
    if (kind == ERR || kind == KEY_CODE_YES) return;
    body += static_cast<char>(ch);
    if (ch == 'M' || ch == 'm') break;
    if (!(ch == ';' || (ch >= '0' && ch <= '9'))) return;
  }
  std::optional<SgrMouse> m = parse_sgr_mouse(body);
  if (!m) return;
  mouse_event_ = true;
  tracker_.pointer_at(m->y - 1 - place_.top, m->x - 1 - place_.left);
  if (m->button == 64 || m->button == 65) {
    if (!m->release && !m->motion) tracker_.wheel(m->button == 64 ? -2 : 2);
    return;
  }
  if (m->motion) return;
  int bit = m->button == 0 ? 1 : m->button == 2 ? 2 : 0;
  if (bit == 0) return;
  if (m->release) tracker_.release(bit);
  else tracker_.press(bit);
}

void TerminalBackend::read_curses_mouse() {
  MEVENT ev;
  if (getmouse(&ev) != OK) return;
  mouse_event_ = true;
  tracker_.pointer_at(ev.y - place_.top, ev.x - place_.left);
  mmask_t b = ev.bstate;
  if (b & (BUTTON1_PRESSED | BUTTON1_CLICKED | BUTTON1_DOUBLE_CLICKED)) tracker_.press(1);
  if (b & (BUTTON1_RELEASED | BUTTON1_CLICKED | BUTTON1_DOUBLE_CLICKED)) tracker_.release(1);
  if (b & (BUTTON3_PRESSED | BUTTON3_CLICKED | BUTTON3_DOUBLE_CLICKED)) tracker_.press(2);
  if (b & (BUTTON3_RELEASED | BUTTON3_CLICKED | BUTTON3_DOUBLE_CLICKED)) tracker_.release(2);
  if (b & BUTTON4_PRESSED) tracker_.wheel(-2);
#ifdef BUTTON5_PRESSED
  if (b & BUTTON5_PRESSED) tracker_.wheel(2);
#endif
}

bool TerminalBackend::key_waiting() {
  if (!active_) return false;
  while (keys_.empty() && take_input(0)) {
  }
  return !keys_.empty();
}

Key TerminalBackend::read_key() {
  if (!active_) return Key{27, 0};
  while (keys_.empty()) take_input(-1);
  Key k = keys_.front();
  keys_.pop_front();
  return k;
}

void TerminalBackend::wait_input(double seconds) {
  if (!active_) return;
  using Clock = std::chrono::steady_clock;
  auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  while (keys_.empty() && !mouse_event_) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) break;
    if (!take_input(static_cast<int>(left))) break;
  }
  mouse_event_ = false;
}

void TerminalBackend::mouse_pos(int row, int col) {
  // Events already sent count as motion before the reference was set.
  while (active_ && take_input(0)) {
  }
  tracker_.set_reference(row, col);
}

MouseState TerminalBackend::mouse_status() {
  while (active_ && take_input(0)) {
  }
  return tracker_.status();
}

void TerminalBackend::beep() {
  if (active_) ::beep();
}

}  // namespace platform
