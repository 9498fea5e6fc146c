#include "platform/terminal_backend.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <ncursesw/curses.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/signals.h"

namespace platform {
namespace {

TEST(TerminalLook, AttributeBecomesColoursBoldAndBlink) {
  struct Case {
    int attr;
    int colors;
    CellLook want;
  };
  // Terminal colours: 0 black 1 red 2 green 3 yellow 4 blue 5 magenta 6 cyan 7 white, +8 bright.
  const Case cases[] = {
      {0x07, 256, {7, 0, false, false, false}},    // white on black
      {0x1F, 256, {15, 4, false, false, false}},   // bright white on blue
      {0x70, 16, {0, 7, false, false, false}},     // the menu bar: black on white
      {0x34, 256, {1, 6, false, false, false}},    // red on cyan
      {0x46, 256, {3, 1, false, false, false}},    // brown on red
      {0x1E, 16, {11, 4, false, false, false}},    // yellow on blue
      {0x1E, 8, {3, 4, true, false, false}},       // 8 colours: yellow is bold brown
      {0x8F, 256, {15, 0, false, true, false}},    // ATTR(31, 0): blinking bright white
      {0xFF, 8, {7, 7, true, true, false}},        // ATTR(31, 7) on 8 colours
      {0x70, 0, {7, 0, false, false, true}},       // no colour: light background reversed
      {0x0F, 0, {7, 0, true, false, false}},       // no colour: bright is bold
  };
  for (const Case& c : cases) {
    EXPECT_EQ(look_of(static_cast<uint8_t>(c.attr), c.colors), c.want) << "attr " << c.attr << " colors " << c.colors;
  }
}

TEST(TerminalLook, BorderColourKeepsBrightOnlyWithSixteenColours) {
  EXPECT_EQ(border_background(1, 256), 4);
  EXPECT_EQ(border_background(9, 16), 12);
  EXPECT_EQ(border_background(9, 8), 4);
  EXPECT_EQ(border_background(9, 0), 0);
}

TEST(TerminalPlacement, CentresOrExplainsTheSizeNeeded) {
  struct Case {
    int lines, cols;
    bool fits;
    int top, left;
  };
  const Case cases[] = {
      {25, 80, true, 0, 0},   {40, 120, true, 7, 20}, {26, 81, true, 0, 0},
      {24, 80, false, 0, 0},  {25, 79, false, 0, 0},  {20, 70, false, 0, 0},
  };
  for (const Case& c : cases) {
    Placement p = place_screen(c.lines, c.cols);
    EXPECT_EQ(p.fits, c.fits) << c.lines << "x" << c.cols;
    if (c.fits) {
      EXPECT_EQ(p.top, c.top);
      EXPECT_EQ(p.left, c.left);
      EXPECT_TRUE(p.notice.empty());
    }
  }
  EXPECT_EQ(place_screen(20, 70).notice,
            "ZELMARO needs a terminal of at least 80 x 25 (this one is 70 x 20). Make it larger, or press Ctrl+C to leave.");
  // Wrapped to any width of 20 or more, nothing of it is lost.
  for (int width : {20, 21, 33, 79}) {
    const std::string notice = place_screen(10, width).notice;
    std::string joined;
    for (const std::string& line : wrap_words(notice, width)) {
      EXPECT_LE(static_cast<int>(line.size()), width) << width;
      joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, notice) << width;
  }
  EXPECT_EQ(wrap_words("abcdefgh ij", 3), (std::vector<std::string>{"abc", "def", "gh", "ij"}));
}

TEST(TerminalDiff, OnlyChangedCellsAsRunsPerRow) {
  Screen a, b;
  EXPECT_TRUE(changed_runs(a, b).empty());
  b.at(1, 1).ch = 'x';                      // first cell
  b.at(3, 10).attr = 0x70;                  // attribute alone counts
  b.at(3, 11).ch = 'y';
  b.at(3, 13).ch = 'z';                     // a gap of one unchanged cell splits the run
  for (int c = 75; c <= 80; ++c) b.at(12, c).ch = '#';
  b.at(13, 1).ch = '#';                     // the next row starts a run of its own
  b.at(25, 80).ch = 219;                    // last cell
  std::vector<ChangedRun> want = {{1, 1, 1}, {3, 10, 11}, {3, 13, 13}, {12, 75, 80}, {13, 1, 1}, {25, 80, 80}};
  EXPECT_EQ(changed_runs(a, b), want);
  // Replaying the runs onto the old screen gives the new one.
  Screen replay = a;
  for (const ChangedRun& r : changed_runs(a, b))
    for (int c = r.first; c <= r.last; ++c) replay.at(r.row, c) = b.at(r.row, c);
  EXPECT_TRUE(changed_runs(replay, b).empty());
}

TEST(TerminalKeys, TypedCharactersBecomeCodePage437) {
  struct Case {
    char32_t ch;
    int want;  // -1: dropped
  };
  const Case cases[] = {
      {U'\r', 13}, {U'\n', 13}, {8, 8},      {127, 8},       {27, 27},      {U'a', 'a'},
      {U' ', ' '}, {U'~', '~'}, {9, 9},      {U'\u00e9', 130}, {U'\u00bd', 171}, {U'\u2592', 177},
      {0, -1},     {U'\u2190', -1},  // the glyph of code 27 must not type an Esc
      {U'\u4e2d', -1},
  };
  for (const Case& c : cases) {
    std::optional<Key> k = key_for_char(c.ch);
    if (c.want < 0) {
      EXPECT_FALSE(k.has_value()) << static_cast<unsigned>(c.ch);
    } else {
      ASSERT_TRUE(k.has_value()) << static_cast<unsigned>(c.ch);
      EXPECT_EQ(k->keychar, c.want);
      EXPECT_EQ(k->extchar, 0);
    }
  }
}

TEST(TerminalMouse, SgrReportsParse) {
  struct Case {
    const char* body;
    bool ok;
    int button;
    bool motion, release;
    int x, y;
  };
  const Case cases[] = {
      {"0;10;5M", true, 0, false, false, 10, 5},    {"2;80;25m", true, 2, false, true, 80, 25},
      {"35;41;12M", true, 3, true, false, 41, 12},  {"32;1;1M", true, 0, true, false, 1, 1},
      {"64;3;4M", true, 64, false, false, 3, 4},    {"65;3;4M", true, 65, false, false, 3, 4},
      {"16;2;2M", true, 0, false, false, 2, 2},     // control held: still the left button
      {"0;10M", false, 0, false, false, 0, 0},      {"0;10;5", false, 0, false, false, 0, 0},
      {"0;;5M", false, 0, false, false, 0, 0},      {"0;1a;5M", false, 0, false, false, 0, 0},
      {"0;1;2;3M", false, 0, false, false, 0, 0},
  };
  for (const Case& c : cases) {
    std::optional<SgrMouse> m = parse_sgr_mouse(c.body);
    ASSERT_EQ(m.has_value(), c.ok) << c.body;
    if (!c.ok) continue;
    EXPECT_EQ(m->button, c.button) << c.body;
    EXPECT_EQ(m->motion, c.motion) << c.body;
    EXPECT_EQ(m->release, c.release) << c.body;
    EXPECT_EQ(m->x, c.x) << c.body;
    EXPECT_EQ(m->y, c.y) << c.body;
  }
}

TEST(TerminalMouse, MotionCountsFromWhereThePointerWasAtTheReference) {
  MouseTracker t;
  t.pointer_at(3, 70);  // first report: the pointer is found there, it has not moved
  t.set_reference(10, 40);
  MouseState s = t.status();
  EXPECT_EQ(s.row, 10);
  EXPECT_EQ(s.col, 40);
  t.pointer_at(5, 72);
  s = t.status();
  EXPECT_EQ(s.row, 12);
  EXPECT_EQ(s.col, 42);
  t.set_reference(10, 40);  // re-centred: no motion until the pointer moves again
  EXPECT_EQ(t.status().row, 10);
  t.pointer_at(4, 72);
  EXPECT_EQ(t.status().row, 9);
}

TEST(TerminalMouse, FirstReportIsNoMotion) {
  MouseTracker t;
  t.set_reference(10, 40);
  t.pointer_at(20, 5);
  MouseState s = t.status();
  EXPECT_EQ(s.row, 10);
  EXPECT_EQ(s.col, 40);
}

TEST(TerminalMouse, QuickClickIsReportedOnceAndHeldButtonStays) {
  MouseTracker t;
  t.press(1);
  t.release(1);
  EXPECT_EQ(t.status().buttons, 1);
  EXPECT_EQ(t.status().buttons, 0);
  t.press(2);
  EXPECT_EQ(t.status().buttons, 2);
  EXPECT_EQ(t.status().buttons, 2);  // still held
  t.press(1);
  EXPECT_EQ(t.status().buttons, 3);
  t.release(1);
  t.release(2);
  EXPECT_EQ(t.status().buttons, 0);
}

TEST(TerminalMouse, WheelIsAVirtualMoveOfTwoRowsReportedOnce) {
  MouseTracker t;
  t.pointer_at(12, 40);
  t.set_reference(10, 40);
  t.wheel(-2);
  EXPECT_EQ(t.status().row, 8);
  EXPECT_EQ(t.status().row, 10);
  t.wheel(2);
  t.set_reference(10, 40);  // a turn made before the reader re-centres still counts
  EXPECT_EQ(t.status().row, 12);
}

// A child on a fresh 25 x 80 terminal of its own (xterm, no mouse) that runs body and ends with
// what it returns; the parent gets the terminal's other end in master. Ended by an alarm if it hangs.
pid_t child_on_terminal(int& master, const std::function<int()>& body) {
  struct winsize ws {};
  ws.ws_row = 25;
  ws.ws_col = 80;
  int slave = -1;
  master = -1;
  if (openpty(&master, &slave, nullptr, nullptr, &ws) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    alarm(10);
    close(master);
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    close(slave);
    setenv("TERM", "xterm-256color", 1);
    setenv("ZELMARO_MOUSE", "0", 1);
    _exit(body());
  }
  close(slave);
  return pid;
}

// The window closed with no SIGHUP to say so (the terminal is not the run's controlling one): end of input
// alone ends the run as a hang-up. Whether the signal came first or not, the save on the way out can still
// present and look for keys, and the next wait for a key ends the run.
TEST(TerminalHangUp, EndOfInputEndsTheRunAsAHangUpAndTheWayOutStillWorks) {
  for (const bool signal_first : {false, true}) {
    SCOPED_TRACE(signal_first ? "SIGHUP noted before the save" : "end of input alone");
    int master = -1;
    const pid_t pid = child_on_terminal(master, [signal_first] {
      forget_ending_signal();
      int code = 10;
      try {
        TerminalBackend backend;
        Screen screen;
        for (int c = 0; c < 5; ++c) screen.at(1, c + 1).ch = static_cast<uint8_t>("READY"[c]);
        backend.present(screen);
        if (signal_first) {
          // The signal handler noted the hang-up and the save path runs before the terminal is read.
          struct pollfd p {STDIN_FILENO, POLLIN, 0};
          while (poll(&p, 1, 5000) > 0 && (p.revents & POLLHUP) == 0) usleep(10000);
          note_ending_signal(SIGHUP);
          screen.at(2, 1).ch = 'S';
          backend.present(screen);
          if (backend.key_waiting()) code = 13;
        }
        try {
          backend.read_key();
          code = 11;
        } catch (const EndingSignal& e) {
          if (code == 10) code = e.sig == SIGHUP && ending_signal() == SIGHUP ? 0 : 12;
          screen.at(3, 1).ch = 'S';
          backend.present(screen);
          if (backend.key_waiting()) code = 13;
        }
        backend.shutdown();
      } catch (...) {
        code = 14;
      }
      return code;
    });
    ASSERT_GE(pid, 0);
    std::string out;
    while (out.find("READY") == std::string::npos) {
      struct pollfd p {master, POLLIN, 0};
      if (poll(&p, 1, 5000) <= 0) break;
      char buf[4096];
      const ssize_t n = read(master, buf, sizeof buf);
      if (n <= 0) break;
      out.append(buf, static_cast<size_t>(n));
    }
    EXPECT_NE(out.find("READY"), std::string::npos);
    close(master);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10 no terminal, 11 a key came, 12 not a hang-up, 13 a key waiting, 14 threw";
  }
}

// Every program of a session starts the next by exec: nothing the back end opens may reach it.
TEST(TerminalHandOver, NoDescriptorOfTheBackEndOutlivesAnExec) {
  int master = -1;
  const pid_t pid = child_on_terminal(master, [] {
    // What the test program itself was given to pass on does not count.
    auto passed_on = [] {
      std::vector<int> fds;
      for (int fd = 3; fd < 1024; ++fd)
        if (const int flags = fcntl(fd, F_GETFD); flags >= 0 && (flags & FD_CLOEXEC) == 0) fds.push_back(fd);
      return fds;
    };
    const std::vector<int> before = passed_on();
    int inherited = 0;
    try {
      TerminalBackend backend;
      inherited = static_cast<int>(passed_on().size() - before.size());
      backend.shutdown();
    } catch (...) {
      inherited = 100;
    }
    return inherited;
  });
  ASSERT_GE(pid, 0);
  // Drain what the child draws, so it never blocks on a full terminal.
  char buf[4096];
  struct pollfd p {master, POLLIN, 0};
  while (poll(&p, 1, 5000) > 0 && read(master, buf, sizeof buf) > 0) {
  }
  close(master);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "descriptors left open across exec (100: no terminal)";
}

}  // namespace
}  // namespace platform
