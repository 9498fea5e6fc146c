// zmfoods: the food-table editor of the weight-reduction system, started by zelmaro (choice T).
#include "toolkit/program_entry.h"
#include "foodlib/companion.h"
#include "zmfoods/food_editor.h"

int main(int argc, char** argv) {
  toolkit::Program p;
  p.name = "zmfoods";
  p.usage =
      "Usage: zmfoods [-d DIR]\n"
      "\n"
      "The food-table editor of ZELMARO. zelmaro starts it (choice T) with the hand-off file temp1.dat;\n"
      "started by hand it refuses. Every file lives in the data folder of\n"
      "zelmaro, which it hands on (-d DIR names it by hand).\n"
      "See zelmaro(1).\n";
  // The Companion is local to the body, so it lives until run_companion has returned; that result
  // is passed on as the body's own.
  p.body = [](toolkit::Context& tk, platform::ProgramStarter& starter) {
    foodlib::Companion c(tk, starter);
    return foodlib::run_companion(c, zmfoods::FOODEDITOR, "zmfoods");
  };
  p.failure_note = "zelmaro could not be started";
  // Comes last because p must be complete by now; what it returns is the exit status.
  return toolkit::program_main(p, argc, argv);
}
