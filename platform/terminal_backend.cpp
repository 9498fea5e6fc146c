#include "platform/terminal_backend.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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

// ---------------------------------------------------------------- the terminal

namespace {

// What a signal handler needs to give the terminal back, and to take it again after a stop; a handler
// can reach nothing else.
struct SignalRestore {
  bool armed = false;
  bool have_termios = false;
  struct termios termios {};  // the shell's
  char text[512] = {};
  size_t length = 0;
  bool have_program_termios = false;
  struct termios program_termios {};
  char enter[256] = {};  // what takes the terminal again: the alternate screen, keypad, mouse, paste
  size_t enter_length = 0;
};
SignalRestore g_restore;

constexpr const char* kMouseOn = "\033[?1003h\033[?1006h";
constexpr const char* kMouseOff = "\033[?1003l\033[?1006l\033[?1002l\033[?1000l";
// Bracketed paste: pasted text arrives marked, so an Esc inside it can never leave a screen.
constexpr const char* kPasteOn = "\033[?2004h";
constexpr const char* kPasteOff = "\033[?2004l";

// A window resize wakes the input wait through this pipe; the handler can do nothing else safely.
int g_resize_pipe[2] = {-1, -1};

void poke_resize_pipe() {
  char b = 1;
  ssize_t ignored = write(g_resize_pipe[1], &b, 1);
  (void)ignored;
}

// A resize wakes the wait; the terminal may have changed size: it is read again and everything drawn afresh.
void on_winch(int) {
  const int saved = errno;
  poke_resize_pipe();
  errno = saved;
}

// Set by a continue: the wait takes the terminal again (its modes, the alternate screen, the mouse)
// outside any handler, where a call that finds the process in the background stops it as a terminal
// program should, and the next continue simply goes on.
volatile sig_atomic_t g_continued = 0;

void on_cont(int) {
  const int saved = errno;
  g_continued = 1;
  poke_resize_pipe();
  errno = saved;
}

void install_stop_handler();

// Ctrl+Z: the terminal goes back to the shell while stopped. ncurses' own handler would redraw from
// inside the handler at the old size, over a chart it knows nothing of. Under a parent that waits (make)
// the shell takes the terminal back as soon as the parent stops, maybe before this runs, so nothing
// here may stop the process but the stop itself, and a continue arriving at any moment must win.
void on_stop(int) {
  const int saved = errno;
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(SIGTSTP, &dfl, nullptr);
  // Pending while blocked in this handler: a continue from now on discards it, so a quick fg never
  // leaves the process stopped with no one to continue it.
  raise(SIGTSTP);
  if (g_restore.armed) {
    // SIGTTOU is blocked in this handler, so neither call stops the process from a background group.
    ssize_t ignored = write(STDOUT_FILENO, g_restore.text, g_restore.length);
    (void)ignored;
    // The shell's modes only while the terminal is still ours: a shell that has taken it set its own.
    if (g_restore.have_termios && tcgetpgrp(STDIN_FILENO) == getpgrp())
      tcsetattr(STDIN_FILENO, TCSADRAIN, &g_restore.termios);
  }
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);  // stopped here until continued, unless already continued
  install_stop_handler();
  errno = saved;
}

void install_stop_handler() {
  struct sigaction sa {};
  sa.sa_handler = on_stop;
  sigemptyset(&sa.sa_mask);
  sigaddset(&sa.sa_mask, SIGTTOU);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGTSTP, &sa, nullptr);
}

int64_t now_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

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
  struct sigaction old_int {}, old_term {}, old_winch {}, old_tstp {}, old_cont {};
  bool default_pair_is_white_on_black = false;
};

TerminalBackend::TerminalBackend(PictureEncoders pictures)
    : saved_(std::make_unique<SavedTerminal>()), graphics_(0, 1, pictures) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) throw std::runtime_error("ZELMARO needs a terminal");
  saved_->have_termios = tcgetattr(STDIN_FILENO, &saved_->termios) == 0;
  sigaction(SIGTSTP, nullptr, &saved_->old_tstp);  // before ncurses puts in its own
  ensure_utf8_ctype();
  saved_->screen = newterm(nullptr, stdout, stdin);
  if (saved_->screen == nullptr) throw std::runtime_error("this terminal type is not known");
  set_term(saved_->screen);
  active_ = true;

  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  // Input is read and decoded here, not by ncurses; keypad mode only asks the keys to send their codes.
  keypad(stdscr, TRUE);
  typeahead(-1);
  decoder_ = KeyDecoder(escape_delay_ms(std::getenv("ESCDELAY")));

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
  refresh();
  if (mouse_) putp(kMouseOn);
  putp(kPasteOn);
  fflush(stdout);

  std::string restore = std::string(kMouseOff) + kPasteOff + plain_capability("sgr0") + plain_capability("cnorm") +
                        plain_capability("rmkx") + plain_capability("rmcup");
  restore.resize(std::min(restore.size(), sizeof g_restore.text));
  std::memcpy(g_restore.text, restore.data(), restore.size());
  g_restore.length = restore.size();
  g_restore.have_termios = saved_->have_termios;
  g_restore.termios = saved_->termios;
  std::string enter = plain_capability("smcup") + plain_capability("smkx") + (mouse_ ? kMouseOn : "") + kPasteOn;
  enter.resize(std::min(enter.size(), sizeof g_restore.enter));
  std::memcpy(g_restore.enter, enter.data(), enter.size());
  g_restore.enter_length = enter.size();
  g_restore.have_program_termios = tcgetattr(STDIN_FILENO, &g_restore.program_termios) == 0;
  g_restore.armed = true;
  struct sigaction sa {};
  sa.sa_handler = restore_on_signal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, &saved_->old_int);
  sigaction(SIGTERM, &sa, &saved_->old_term);

  // Closed on exec: the next program of the session makes its own, and a hand-over must not add two
  // descriptors to every program after it.
  if (g_resize_pipe[0] < 0) pipe2(g_resize_pipe, O_CLOEXEC | O_NONBLOCK);
  struct sigaction winch {};
  winch.sa_handler = on_winch;
  sigemptyset(&winch.sa_mask);
  winch.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &winch, &saved_->old_winch);
  struct sigaction cont = winch;
  cont.sa_handler = on_cont;
  sigaction(SIGCONT, &cont, &saved_->old_cont);
  install_stop_handler();

  on_resize();
}

TerminalBackend::~TerminalBackend() { shutdown(); }

void TerminalBackend::shutdown() {
  if (!active_) return;
  graphics_.end();
  active_ = false;
  if (mouse_) {
    putp(kMouseOff);
    mousemask(0, nullptr);
  }
  putp(kPasteOff);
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
  sigaction(SIGWINCH, &saved_->old_winch, nullptr);
  sigaction(SIGCONT, &saved_->old_cont, nullptr);
  sigaction(SIGTSTP, &saved_->old_tstp, nullptr);
}

// The next program takes over the same alternate screen, so the shell's screen never shows between them.
void TerminalBackend::hand_over() {
  if (!active_) return;
  if (mouse_) putp(kMouseOff);
  putp(kPasteOff);
  putp(plain_capability("rmkx").c_str());
  fflush(stdout);
  if (saved_->have_termios) tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_->termios);
}

void TerminalBackend::resume() {
  if (!active_) return;
  reset_prog_mode();
  keypad(stdscr, TRUE);
  if (mouse_) putp(kMouseOn);
  putp(kPasteOn);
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
  // A terminal that has gone shows nothing; the save path on the way out still presents its windows.
  if (!live()) return;
  shown_ = screen;
  // A resize that came while the program was busy is taken first, so nothing is drawn at the old size.
  while (take_input(0)) {
  }
  // A cut-off screen is never shown: wait here until the terminal is large enough. A signal ends the
  // wait unseen, so a save on the way out goes on; the next wait for input ends the run.
  while (!place_.fits && !gone_ && ending_signal() == 0) take_input(-1);
  if (!place_.fits || gone_) return;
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
  // What the terminal shows now is not known (the old size's cells, the shell's screen after a stop):
  // every cell is cleared and drawn again, those outside the area included.
  clearok(curscr, TRUE);
  if (graphics_.showing()) {
    // The chart went to the terminal behind ncurses: draw the chart again for the new size.
    if (place_.fits) {
      draw_surroundings();
      refresh();
      graphics_.redraw({place_.top, place_.left, LINES, COLS, colors_});
      need_full_ = true;
      return;
    }
    graphics_.conceal();
  }
  if (place_.fits) {
    draw_full();
    place_cursor();
  } else {
    need_full_ = true;
    curs_set(0);
    attrset(A_NORMAL);
    int y = 0;
    for (const std::string& line : wrap_words(place_.notice, COLS)) mvaddnstr(y++, 0, line.c_str(), COLS);
  }
  refresh();
}

// Never throws: a signal or a hang-up is only noted here, and the waits end by it (end_wait_if_ending),
// so a save on the way out may still present its windows.
bool TerminalBackend::take_input(int timeout_ms) {
  if (gone_) return false;
  // An unfinished sequence is decided when its escape delay runs out, so the wait never outlasts that.
  const int pending = decoder_.wait_ms(now_ms());
  int wait = timeout_ms;
  if (pending >= 0 && (wait < 0 || pending < wait)) wait = pending;
  struct pollfd p[2] = {{STDIN_FILENO, POLLIN, 0}, {g_resize_pipe[0], POLLIN, 0}};
  const int ready = poll(p, g_resize_pipe[0] >= 0 ? 2 : 1, wait);
  if (ready < 0) return false;  // interrupted by a signal
  bool happened = false;
  if (ready > 0 && (p[1].revents & POLLIN) != 0) {
    char drain[64];
    while (read(g_resize_pipe[0], drain, sizeof drain) > 0) {
    }
    if (g_continued != 0) take_terminal_again();
    struct winsize ws {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) resize_term(ws.ws_row, ws.ws_col);
    on_resize();
    happened = true;
  }
  if (ready > 0 && (p[0].revents & POLLIN) != 0) {
    char bytes[512];
    const ssize_t got = read(STDIN_FILENO, bytes, sizeof bytes);
    if (got > 0) decoder_.feed(std::string_view(bytes, static_cast<size_t>(got)), now_ms());
    else if (got == 0 || (errno != EINTR && errno != EAGAIN)) terminal_gone();
  } else if (ready > 0 && (p[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
    terminal_gone();
  }
  for (const InputEvent& e : decoder_.take(now_ms())) {
    happened = true;
    if (e.kind == InputEvent::kMouse) on_mouse(e.mouse);
    else if (e.kind == InputEvent::kDropped && answers_) answers_(e.dropped);
    // Keys typed at the size notice would act on a screen nobody can see.
    else if (e.kind == InputEvent::kKey && place_.fits) keys_.push_back(e.key);
  }
  return happened;
}

// After a stop: the program's modes and what the screen needs, as the terminal had them before.
void TerminalBackend::take_terminal_again() {
  g_continued = 0;
  if (g_restore.armed) {
    if (g_restore.have_program_termios) tcsetattr(STDIN_FILENO, TCSADRAIN, &g_restore.program_termios);
    ssize_t ignored = write(STDOUT_FILENO, g_restore.enter, g_restore.enter_length);
    (void)ignored;
  }
}

// The window was closed: the hang-up may come as a signal, as end of input or as a read error, in either order.
void TerminalBackend::terminal_gone() {
  gone_ = true;
  note_hang_up();
}

// A signal that interrupted the wait ends the run while the terminal is still ours.
void TerminalBackend::end_wait_if_ending() {
  if (gone_) note_hang_up();
  check_ending_signal();
}

void TerminalBackend::on_mouse(const SgrMouse& m) {
  mouse_event_ = true;
  tracker_.pointer_at(m.y - 1 - place_.top, m.x - 1 - place_.left);
  if (m.button == 64 || m.button == 65) {
    if (!m.release && !m.motion) tracker_.wheel(m.button == 64 ? -2 : 2);
    return;
  }
  if (m.motion) return;
  if (m.button == 3 && m.release) {  // the old report form does not say which button was let go
    tracker_.release(1 | 2);
    return;
  }
  int bit = m.button == 0 ? 1 : m.button == 2 ? 2 : 0;
  if (bit == 0) return;
  if (m.release) tracker_.release(bit);
  else tracker_.press(bit);
}

bool TerminalBackend::key_waiting() {
  if (!live()) return false;
  while (keys_.empty() && take_input(0)) {
  }
  return !keys_.empty();
}

Key TerminalBackend::read_key() {
  if (!active_) return Key{27, 0};
  while (keys_.empty()) {
    end_wait_if_ending();
    take_input(-1);
  }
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
    end_wait_if_ending();
    if (!take_input(static_cast<int>(left))) break;
  }
  mouse_event_ = false;
}

void TerminalBackend::drop_typed_keys() {
  while (live() && take_input(0)) {
  }
  keys_.clear();
  tracker_.status();
  tracker_.report();
  mouse_event_ = false;
}

void TerminalBackend::mouse_pos(int row, int col) {
  // Events already sent count as motion before the reference was set.
  while (live() && take_input(0)) {
  }
  tracker_.set_reference(row, col);
}

MouseState TerminalBackend::mouse_status() {
  while (live() && take_input(0)) {
  }
  return tracker_.status();
}

// ---------------------------------------------------------------- graphics modes

void TerminalBackend::present_graphics(const Framebuffer& fb) {
  if (!live()) return;
  while (take_input(0)) {
  }
  while (!place_.fits && !gone_ && ending_signal() == 0) take_input(-1);
  if (!place_.fits || gone_) return;
  curs_set(0);
  refresh();
  fflush(stdout);
  graphics_.present(fb, {place_.top, place_.left, LINES, COLS, colors_});
  // Keys typed while the terminal was asked go back to the key reader, in their order.
  if (!graphics_.typed.empty()) {
    decoder_.feed(graphics_.typed, now_ms());
    graphics_.typed.clear();
    take_input(0);
  }
}

void TerminalBackend::end_graphics() {
  if (!active_ || !graphics_.showing()) return;
  graphics_.end();
  // The terminal's screen is no longer what ncurses thinks: clear it and draw the text screen whole.
  clearok(curscr, TRUE);
  need_full_ = true;
}

PointerReport TerminalBackend::pointer_report() {
  while (live() && take_input(0)) {
  }
  return tracker_.report();
}

void TerminalBackend::beep() {
  if (active_) ::beep();
}

}  // namespace platform
