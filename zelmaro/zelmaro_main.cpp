// zelmaro: the main program of the weight-reduction system.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/program_start.h"
#include "platform/signals.h"
#include "platform/terminal_backend.h"
#include "toolkit/context.h"
#include "zelmaro/main_state.h"
#include "zelmaro/program.h"

namespace {

constexpr const char* kVersion = "3.03c";

constexpr const char* kUsage =
    "Usage: zelmaro [NAME | BW | BW NAME]\n"
    "\n"
    "ZELMARO, a personal weight-reduction program.\n"
    "  NAME      sign in as this user without the title sequence\n"
    "  BW        monochrome presentation\n"
    "  BW NAME   monochrome presentation for this user\n"
    "  --help    this text;  --version  the program's revision\n"
    "\n"
    "Every file lives in the current directory: start zelmaro where the data should be kept.\n"
    "Environment: ZELMARO_MOUSE=0 turns the mouse off; ZELMARO_GRAPHICS=none refuses graphics;\n"
    "ESCDELAY is how many milliseconds a lone Esc waits for the rest of a key (100).\n"
    "See zelmaro(1).\n";

}  // namespace

int main(int argc, char** argv) {
  std::string command_line;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("zelmaro %s\n", kVersion);
      return 0;
    }
    // A user name never starts with '-', so this is a mistyped option, not someone signing in.
    if (argv[i][0] == '-') {
      std::fprintf(stderr, "zelmaro: unknown option %s\n%s", argv[i], kUsage);
      return 2;
    }
    if (!command_line.empty()) command_line += ' ';
    command_line += argv[i];
  }
  if (const std::string refusal = platform::terminal_refusal(std::getenv("TERM")); !refusal.empty()) {
    std::fprintf(stderr, "zelmaro: %s\n", refusal.c_str());
    return 1;
  }
  platform::remove_orphan_temporaries();
  int status = 1;
  try {
    platform::TerminalBackend backend;
    platform::catch_ending_signals();
    platform::SystemClock clock;
    toolkit::Context tk(backend, clock);
    platform::take_handed_over_screen(tk.screen);
    platform::ExecStarter starter(backend, tk.screen);
    zelmaro::Main m(tk, starter);
    status = zelmaro::run_zelmaro(m, command_line);
    backend.shutdown();
    if (!tk.exit_note.empty()) std::fprintf(stderr, "%s\n", tk.exit_note.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zelmaro: %s\n", e.what());
    status = 1;
  }
  // The terminal is back; a run ended by a signal now ends by it, as its parent expects.
  platform::end_by_noted_signal();
  return status;
}
