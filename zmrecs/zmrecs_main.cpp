// zmrecs: the daily records and file management of the weight-reduction system, started by zelmaro.
#include <cstdio>
#include <exception>

#include "platform/clock.h"
#include "platform/program_start.h"
#include "platform/terminal_backend.h"
#include "toolkit/context.h"
#include "zmrecs/program.h"
#include "zmrecs/recs_state.h"

int main() {
  try {
    platform::TerminalBackend backend;
    platform::SystemClock clock;
    toolkit::Context tk(backend, clock);
    platform::take_handed_over_screen(tk.screen);
    platform::ExecStarter starter(backend, tk.screen);
    zmrecs::Recs r(tk, starter);
    const int status = zmrecs::run_zmrecs(r);
    backend.shutdown();
    if (status != 0) std::fputs("zmrecs: zelmaro could not be started\n", stderr);
    return status;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zmrecs: %s\n", e.what());
    return 1;
  }
}
