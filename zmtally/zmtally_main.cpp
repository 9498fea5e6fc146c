// zmtally: the calorie counter of the weight-reduction system, started by zelmaro (choice C).
#include "toolkit/program_entry.h"
#include "foodlib/companion.h"
#include "zmtally/tally.h"

// Describes the program in a toolkit::Program record and hands it to program_main, whose return
// value becomes the process exit status.
int main(int argc, char** argv) {
  toolkit::Program p;
  p.name = "zmtally";
  p.usage =
      "Usage: zmtally [-d DIR]\n"
      "\n"
      "The calorie counter of ZELMARO. zelmaro starts it (choice C) with the hand-off file temp1.dat;\n"
      "started by hand it refuses. Every file lives in the data folder of\n"
      "zelmaro, which it hands on (-d DIR names it by hand).\n"
      "See zelmaro(1).\n";
  // Captures nothing, so p's fields are out of reach here and the name is passed again; c dies
  // when this body returns, so no reference to it may outlive the call.
  p.body = [](toolkit::Context& tk, platform::ProgramStarter& starter) {
    foodlib::Companion c(tk, starter);
    return foodlib::run_companion(c, zmtally::TALLY, "zmtally");
  };
  p.failure_note = "zelmaro could not be started";
  return toolkit::program_main(p, argc, argv);
}
