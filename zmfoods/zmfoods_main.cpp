// zmfoods: the food-table editor of the weight-reduction system, started by zelmaro (choice T).
#include <cstdio>
#include <exception>

#include "platform/clock.h"
#include "platform/program_start.h"
#include "platform/terminal_backend.h"
#include "toolkit/context.h"
#include "zmfoods/companion.h"
#include "zmfoods/food_editor.h"

int main() {
  try {
    platform::TerminalBackend backend;
    platform::SystemClock clock;
    toolkit::Context tk(backend, clock);
    platform::take_handed_over_screen(tk.screen);
    platform::ExecStarter starter(backend, tk.screen);
    zmfoods::Companion c(tk, starter);
    const int status = zmfoods::run_companion(c, zmfoods::FOODEDITOR);
    backend.shutdown();
    if (status != 0) std::fputs("zmfoods: zelmaro could not be started\n", stderr);
    return status;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zmfoods: %s\n", e.what());
    return 1;
  }
}
