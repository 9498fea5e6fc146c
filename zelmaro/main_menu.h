#pragma once
// The main menu: its screen, its chooser and the dispatch of a choice.
#include "zelmaro/main_state.h"

namespace zelmaro {

// The main-menu loop: runs until the user leaves with X or Esc (or another program starts).
void MAINMENU(Main& m);
// One showing of the menu screen with its chooser and the dispatch of the choice.
void MENUSCREEN(Main& m);
// The choice number of a bar row, and the row of a choice.
int choice_of_row(int row);
int row_of_choice(int choice);

}  // namespace zelmaro
