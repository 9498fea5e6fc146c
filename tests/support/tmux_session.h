#pragma once
// A program running in a real terminal: a detached tmux session on a private server, typed into and read back.
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testing_rig {

// One cell of a captured pane: its glyph (UTF-8) and how it is drawn.
// Colours are terminal colour numbers (0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white,
// 8 .. 15 bright), -1 the terminal's default.
struct PaneCell {
  std::string glyph = " ";
  int fg = -1;
  int bg = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
};
using PaneRow = std::vector<PaneCell>;

// Splits `capture-pane -e` lines into cells; a style carries on into the next line, as tmux writes it.
std::vector<PaneRow> parse_styled_lines(const std::vector<std::string>& lines);
// The glyphs of a row of cells from column first (0-based), n of them (fewer at the end of the row).
std::string glyphs(const PaneRow& row, size_t first = 0, size_t n = std::string::npos);

struct TmuxOptions {
  std::vector<std::string> command;  // argv; run directly, no shell
  int width = 80;
  int height = 25;
  std::string directory = ".";
  std::map<std::string, std::string> env;  // added to (or replacing) the test's own environment
  std::string term = "tmux-256color";      // TERM inside the pane
};

class TmuxSession {
 public:
  // True when a tmux binary is on PATH; tests that need one skip otherwise.
  static bool available();
  // The path of a built program: $ZEL_BUILD_DIR/name.
  static std::string built_program(const std::string& name);

  // Starts the command; throws std::runtime_error when tmux will not start it.
  explicit TmuxSession(const TmuxOptions& options);
  ~TmuxSession();  // kills the private server and everything in it
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Key names as tmux knows them: "Enter", "Escape", "Up", "Down", "End", "C-End", "F1", ...
  void send_keys(const std::vector<std::string>& keys);
  // Text typed literally, character by character.
  void send_text(const std::string& text);

  // The pane's rows as UTF-8, trailing blanks dropped; with_escapes keeps the colour sequences and every blank.
  std::vector<std::string> capture(bool with_escapes = false);
  std::string capture_text();  // rows joined by '\n'
  std::vector<PaneRow> capture_cells();
  // Polls the pane until text appears; false on timeout.
  bool wait_for(const std::string& text, std::chrono::milliseconds timeout = std::chrono::seconds(15));
  // Polls until the pane's text differs from before; false on timeout.
  bool wait_for_change(const std::string& before, std::chrono::milliseconds timeout = std::chrono::seconds(15));
  // Polls until text is gone from the pane; false on timeout.
  bool wait_for_gone(const std::string& text, std::chrono::milliseconds timeout = std::chrono::seconds(15));
  // Polls until the program has ended; its exit status, or nothing on timeout.
  std::optional<int> wait_exit(std::chrono::milliseconds timeout = std::chrono::seconds(15));

  // The pane's process id: the program, through every hand-over from one program of the system to the next.
  int pane_pid();
  // How many bytes the pane's program has read and written so far, terminal and files alike (-1 when
  // the system does not say): a test sees by it that a key was taken in or a picture sent out.
  struct Io {
    long long read = -1, written = -1;
  };
  Io program_io();
  // Asks again every 40 ms until done says yes; false when the time is up first.
  template <typename F>
  static bool poll_until(std::chrono::milliseconds timeout, F done) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
      if (done()) return true;
      if (std::chrono::steady_clock::now() >= end) return false;
      pause_between_polls();
    }
  }
  // Closes the window as a person closes a terminal window, and waits until its program has ended (and
  // every program started in it); false on timeout. The session is gone afterwards.
  bool close_window(std::chrono::milliseconds timeout = std::chrono::seconds(15));

  void resize(int width, int height);
  // Any tmux command against this session's server, e.g. {"display-message", "-p", "#{pane_width}"}.
  std::string tmux(const std::vector<std::string>& args);

  const std::string& target() const { return target_; }

 private:
  static void pause_between_polls();
  std::string socket_;
  std::string target_ = "zel";
  std::map<std::string, std::string> env_;
};

}  // namespace testing_rig
