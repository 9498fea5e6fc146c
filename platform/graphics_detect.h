#pragma once
// Which presenter shows the charts: told by the environment, or asked of the terminal once per run.
#include <optional>
#include <string>

#include "platform/terminal_answers.h"

namespace platform {

enum class Presenter { kText, kKitty, kSixel };

// The environment variables that decide without asking; null where unset.
struct GraphicsEnvironment {
  const char* graphics = nullptr;  // ZELMARO_GRAPHICS
  const char* tmux = nullptr;      // TMUX
  const char* sty = nullptr;       // STY (screen)
  const char* term = nullptr;      // TERM
  static GraphicsEnvironment current();
};

// The presenter the environment names, or nothing when the terminal has to be asked.
std::optional<Presenter> presenter_from_environment(const GraphicsEnvironment& env);
// Whether the kitty query may be sent (the Linux console would print it).
bool may_ask_kitty(const GraphicsEnvironment& env);
Presenter presenter_from_answers(const TerminalAnswers& answers);

// Sends the question on out_fd and reads the answers from in_fd until the device attributes come or
// timeout_ms has run out, whichever is first: a terminal that never answers costs the timeout once.
TerminalAnswers ask_terminal(int in_fd, int out_fd, const std::string& question, int timeout_ms);

// One character cell in pixels as the terminal's size report gives it; 0 x 0 when it does not say.
struct CellPixels {
  int width = 0;
  int height = 0;
};
CellPixels cell_pixels_of(int fd);

// Writes all of bytes, through interruptions and partial writes; false when the terminal has gone.
bool write_all(int fd, const std::string& bytes);

}  // namespace platform
