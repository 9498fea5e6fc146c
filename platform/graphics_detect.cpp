/*
 * Picks a presenter in two stages: the environment may settle it outright, and otherwise a query
 * goes to the terminal and its reply is ranked. ask_terminal sends the question through write_all,
 * gathers raw bytes until a deadline and leaves their meaning to parse_terminal_answers. Nothing
 * is remembered between calls, and the descriptors stay open for the caller.
 */
#include "platform/graphics_detect.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace platform {

// The pointers are getenv's own, not copies, so a later setenv or putenv may leave them stale.
GraphicsEnvironment GraphicsEnvironment::current() {
  return {std::getenv("ZELMARO_GRAPHICS"), std::getenv("TMUX"), std::getenv("STY"), std::getenv("TERM")};
}

namespace {
bool set(const char* v) { return v != nullptr && *v != '\0'; }
bool starts_with(const char* v, const char* prefix) {
  return v != nullptr && std::strncmp(v, prefix, std::strlen(prefix)) == 0;
}
}  // namespace

// An explicit choice is tested first, so "sixel" inside tmux still gives kSixel. An unrecognised
// value falls through to the later checks as if unset.
std::optional<Presenter> presenter_from_environment(const GraphicsEnvironment& env) {
  if (set(env.graphics)) {
    std::string g = env.graphics;
    if (g == "kitty") return Presenter::kKitty;
    if (g == "sixel") return Presenter::kSixel;
    if (g == "text") return Presenter::kText;
  }
  // The multiplexers swallow image escapes unless a person has set up passthrough.
  if (set(env.tmux) || set(env.sty) || starts_with(env.term, "screen") || starts_with(env.term, "tmux"))
    return Presenter::kText;
  if (starts_with(env.term, "dumb")) return Presenter::kText;
  return std::nullopt;
}

bool may_ask_kitty(const GraphicsEnvironment& env) { return !starts_with(env.term, "linux"); }

Presenter presenter_from_answers(const TerminalAnswers& answers) {
  if (answers.kitty) return Presenter::kKitty;
  if (answers.sixel) return Presenter::kSixel;
  return Presenter::kText;
}

bool write_all(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
      if (errno == EAGAIN) {
        // A full non-blocking descriptor is waited on for up to 100 ms before the retry, which
        // keeps the loop from spinning.
        struct pollfd p {fd, POLLOUT, 0};
        poll(&p, 1, 100);
      }
      continue;
    }
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

TerminalAnswers ask_terminal(int in_fd, int out_fd, const std::string& question, int timeout_ms) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  std::string got;
  if (!write_all(out_fd, question)) return {};
  TerminalAnswers answers;
  for (;;) {
    // Recomputed each round, so interruptions and trickling bytes cannot restart the full timeout.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) break;
    struct pollfd p {in_fd, POLLIN, 0};
    int r = poll(&p, 1, static_cast<int>(left));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0 || (p.revents & POLLIN) == 0) break;
    char buf[512];
    ssize_t n = read(in_fd, buf, sizeof buf);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) break;
    got.append(buf, static_cast<size_t>(n));
    // A terminal that floods us is not answering: stop reading, keep what came.
    if (got.size() > 65536) break;
    // The whole buffer is parsed again because one reply may be split over several reads.
    answers = parse_terminal_answers(got);
    if (answers.complete) return answers;
  }
  answers = parse_terminal_answers(got);
  // Bytes of an answer cut off by the timeout are dropped with it; complete keys are kept.
  return answers;
}

CellPixels cell_pixels_of(int fd) {
  struct winsize ws {};
  if (ioctl(fd, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) return {};
  // Whole pixels, rounded down: 1283 across 80 columns gives 16. A terminal that reports 0 pixels
  // gives 0, which the next check catches.
  CellPixels c{ws.ws_xpixel / ws.ws_col, ws.ws_ypixel / ws.ws_row};
  if (c.width <= 0 || c.height <= 0) return {};
  return c;
}

}  // namespace platform
