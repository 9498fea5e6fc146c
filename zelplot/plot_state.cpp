/*
 * Builds the run-wide state from the caller's toolkit and program starter, held by reference, and
 * the installed chart drawers.
 */
#include "zelplot/plot_state.h"

#include "zelplot/chart_dispatch.h"

namespace zelplot {

PlotState::PlotState(toolkit::Context& tk_, platform::ProgramStarter& starter_)
    : tk(tk_), starter(starter_), drawers(installed_chart_drawers()) {}

}  // namespace zelplot
