// zelplot: the graphs and utilities of the weight-reduction system, started by zelmaro.
#include <cstdio>
#include <exception>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/program_start.h"
#include "platform/signals.h"
#include "platform/terminal_backend.h"
#include "toolkit/context.h"
#include "zelplot/plot_state.h"
#include "zelplot/startup.h"

int main() {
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
    if (status != 0 && platform::ending_signal() == 0) std::fputs("zelplot: zelmaro could not be started\n", stderr);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zelplot: %s\n", e.what());
    status = 1;
  }
  // The terminal is back; a run ended by a signal now ends by it, as its parent expects.
  platform::end_by_noted_signal();
  return status;
}
