// zelplot: the graphs and utilities of the weight-reduction system, started by zelmaro.
#include "platform/picture_encoders.h"
#include "toolkit/program_entry.h"
#include "zelplot/plot_state.h"
#include "zelplot/startup.h"

// Only fills in the Program; the work starts when program_main calls body.
int main(int argc, char** argv) {
  toolkit::Program p;
  p.name = "zelplot";
  p.usage =
      "Usage: zelplot [-d DIR]\n"
      "\n"
      "The graphs and utilities of ZELMARO. zelmaro starts it with the hand-off file temp1.dat;\n"
      "started by hand it refuses. Every file lives in the data folder of\n"
      "zelmaro, which it hands on (-d DIR names it by hand).\n"
      "See zelmaro(1).\n";
  // PlotState is built from the context and starter that program_main hands over, so it cannot
  // exist earlier, and it is destroyed when body returns, before program_main gets the result.
  p.body = [](toolkit::Context& tk, platform::ProgramStarter& starter) {
    zelplot::PlotState ps(tk, starter);
    return zelplot::run_zelplot(ps);
  };
  p.failure_note = "zelmaro could not be started";
  p.pictures = platform::picture_encoders();
  return toolkit::program_main(p, argc, argv);
}
