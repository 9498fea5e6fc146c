// NOT BUILT YET: the backup and export screens are written on their own; until they are in, choices
// B and E show nothing and return to the menu. This file goes when they arrive.
#include "zelplot/utility_screens.h"

namespace zelplot {

void backup_screen(toolkit::Context&, const std::string&) {}
void export_screen(toolkit::Context&, const std::string&) {}

}  // namespace zelplot
