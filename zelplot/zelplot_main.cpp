// zelplot: the graphs and utilities of the weight-reduction system, started by zelmaro.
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
#include "zelplot/plot_state.h"
#include "zelplot/startup.h"

namespace {

constexpr const char* kUsage =
    "Usage: zelplot\n"
    "\n"
    "The graphs and utilities of ZELMARO. zelmaro starts it with the hand-off file temp1.dat;\n"
    "started by hand it refuses. Every file lives in the current directory.\n"
    "See zelmaro(1).\n";

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (argv[i][0] == '-') {
      std::fprintf(stderr, "zelplot: unknown option %s\n%s", argv[i], kUsage);
      return 2;
    }
  }
  if (const std::string refusal = platform::terminal_refusal(std::getenv("TERM")); !refusal.empty()) {
    std::fprintf(stderr, "zelplot: %s\n", refusal.c_str());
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
    zelplot::PlotState ps(tk, starter);
    status = zelplot::run_zelplot(ps);
    backend.shutdown();
    if (!tk.exit_note.empty()) std::fprintf(stderr, "%s\n", tk.exit_note.c_str());
    else if (status != 0 && platform::ending_signal() == 0) std::fputs("zelplot: zelmaro could not be started\n", stderr);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zelplot: %s\n", e.what());
    status = 1;
  }
  // The terminal is back; a run ended by a signal now ends by it, as its parent expects.
  platform::end_by_noted_signal();
  return status;
}
