// zmtally: the calorie counter of the weight-reduction system, started by zelmaro (choice C).
#include <cstdio>
#include <exception>

#include "platform/clock.h"
#include "platform/program_start.h"
#include "platform/terminal_backend.h"
#include "toolkit/context.h"
#include "zmfoods/companion.h"
#include "zmtally/tally.h"

int main() {
  try {
    platform::TerminalBackend backend;
    platform::SystemClock clock;
    toolkit::Context tk(backend, clock);
    platform::take_handed_over_screen(tk.screen);
    platform::ExecStarter starter(backend, tk.screen);
    zmfoods::Companion c(tk, starter);
    const int status = zmfoods::run_companion(c, zmtally::TALLY);
    backend.shutdown();
    if (status != 0) std::fputs("zmtally: zelmaro could not be started\n", stderr);
    return status;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zmtally: %s\n", e.what());
    return 1;
  }
}
