// zmrecs: the daily records and file management of the weight-reduction system, started by zelmaro.
#include "toolkit/program_entry.h"
#include "zmrecs/program.h"
#include "zmrecs/recs_state.h"

// Only describes the program; program_main runs it, and its result is the exit status.
int main(int argc, char** argv) {
  toolkit::Program p;
  p.name = "zmrecs";
  p.usage =
      "Usage: zmrecs [-d DIR]\n"
      "\n"
      "The daily records and file management of ZELMARO. zelmaro starts it (choices R and F) with the\n"
      "hand-off file temp1.dat; started by hand it refuses. Every file lives in the data folder of\n"
      "zelmaro, which it hands on (-d DIR names it by hand).\n"
      "See zelmaro(1).\n";
  // The state is built inside the body because it needs the context and starter passed in, and it
  // lasts exactly as long as run_zmrecs.
  p.body = [](toolkit::Context& tk, platform::ProgramStarter& starter) {
    zmrecs::Recs r(tk, starter);
    return zmrecs::run_zmrecs(r);
  };
  p.failure_note = "zelmaro could not be started";
  return toolkit::program_main(p, argc, argv);
}
