// zelmaro: the main program of the weight-reduction system.
#include <string>

#include "toolkit/program_entry.h"
#include "zelmaro/main_state.h"
#include "zelmaro/program.h"
#include "zelmaro/summary.h"

namespace {

// Both routes through main are handed this same text, summary_main as an argument and the toolkit
// as p.usage.
constexpr const char* kUsage =
    "Usage: zelmaro [-d DIR] [NAME | BW | BW NAME]\n"
    "       zelmaro [-d DIR] --summary NAME [--date mm/dd/yy]\n"
    "\n"
    "ZELMARO, a personal weight-reduction program.\n"
    "  NAME      skip the title sequence and use this user's display settings\n"
    "            (the first name is still asked at sign-in)\n"
    "  BW        monochrome presentation\n"
    "  BW NAME   monochrome presentation for this user\n"
    "  -d DIR    keep every file in the folder DIR (as ZELMARO_DIR=DIR does)\n"
    "  --summary NAME  print NAME's weight, trend, maintenance and budget for today (or the\n"
    "            --date) as the screens show them, one a line, and end; no terminal needed\n"
    "  --help    this text;  --version  the program's revision and the commit it was built from\n"
    "\n"
    "Every file lives in the data folder: DIR, else the current directory, except when that is the\n"
    "home folder or cannot be written: then $XDG_DATA_HOME/zelmaro (~/.local/share/zelmaro).\n"
    "Environment: ZELMARO_MOUSE=0 turns the mouse off; ZELMARO_GRAPHICS=none refuses graphics;\n"
    "ESCDELAY is how many milliseconds a lone Esc waits for the rest of a key (100).\n"
    "See zelmaro(1).\n";

}  // namespace

int main(int argc, char** argv) {
  // Tested first because a summary needs no terminal, and because --summary starts with a dash,
  // which the argument callback below would refuse.
  if (zelmaro::summary_asked(argc, argv)) return zelmaro::summary_main(argc, argv, kUsage);
  std::string command_line;
  toolkit::Program p;
  p.name = "zelmaro";
  p.starts_session = true;
  p.usage = kUsage;
  // Plain words are joined by single spaces, so the arguments BW and ANNE reach run_zelmaro as "BW
  // ANNE". An empty argument is taken too, since arg[0] of an empty string is the null character,
  // not a dash.
  p.argument = [&command_line](const std::string& arg) {
    if (arg[0] == '-') return toolkit::Argument::kNotMine;
    if (!command_line.empty()) command_line += ' ';
    command_line += arg;
    return toolkit::Argument::kTaken;
  };
  // Captured by reference so that the body reads the words gathered by the argument callback, not
  // the string as it is now, still empty; command_line must therefore outlive program_main.
  p.body = [&command_line](toolkit::Context& tk, platform::ProgramStarter& starter) {
    zelmaro::Main m(tk, starter);
    return zelmaro::run_zelmaro(m, command_line);
  };
  return toolkit::program_main(p, argc, argv);
}
