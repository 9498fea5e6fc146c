// zmfoods: the food-table editor of the weight-reduction system, started by zelmaro (choice T).
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "foodlib/food_database.h"
#include "platform/clock.h"
#include "toolkit/program_entry.h"
#include "zmfoods/find_command.h"
#include "foodlib/companion.h"
#include "zmfoods/food_editor.h"

// Splits on the command line. A find request is answered on the standard streams and returns
// before any toolkit program is set up. Any other call fills in a toolkit::Program, whose body
// runs the editor through a foodlib::Companion, and program_main's result becomes the exit status.
int main(int argc, char** argv) {
  // The one way zmfoods runs outside a session: it only reads.
  if (zmfoods::asks_find(argc, argv)) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Help counts anywhere among the arguments and is checked before the search, so "--find apple
    // --help" prints the usage and searches nothing.
    if (std::find(args.begin(), args.end(), "--help") != args.end() || std::find(args.begin(), args.end(), "-h") != args.end()) {
      std::cout << zmfoods::kFindUsage;
      return 0;
    }
    platform::SystemClock clock;
    const platform::Date d = clock.today();
    char today[16];
    // Year first, two digits each: 5 March 2009 becomes "09/03/05", as 2009 % 100 is 9 and %02d
    // pads it.
    std::snprintf(today, sizeof today, "%02d/%02d/%02d", d.year % 100, d.month, d.day);
    return zmfoods::find_command(args, {foodlib::database_places(foodlib::executable_directory()), today}, std::cout,
                                 std::cerr);
  }
  toolkit::Program p;
  p.name = "zmfoods";
  p.usage =
      "Usage: zmfoods [-d DIR]\n"
      "       zmfoods --find WORDS... [--all] [-d DIR --user NAME]\n"
      "\n"
      "The food-table editor of ZELMARO. zelmaro starts it (choice T) with the hand-off file temp1.dat;\n"
      "started by hand it refuses. Every file lives in the data folder of\n"
      "zelmaro, which it hands on (-d DIR names it by hand).\n"
      "\n"
      "--find prints the food list for WORDS from the shell, as the food list orders it, and needs no\n"
      "session; zmfoods --find --help says more.\n"
      "See zelmaro(1).\n";
  // Only stored here, not run; it captures nothing from main and gets its context and starter as
  // arguments.
  p.body = [](toolkit::Context& tk, platform::ProgramStarter& starter) {
    foodlib::Companion c(tk, starter);
    return foodlib::run_companion(c, zmfoods::FOODEDITOR, "zmfoods");
  };
  p.failure_note = "zelmaro could not be started";
  return toolkit::program_main(p, argc, argv);
}
