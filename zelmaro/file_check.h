#pragma once
// The check of the user's data file after sign-in, and the tidy leaving of the program.
#include "zelmaro/main_state.h"

namespace zelmaro {

// The backup copy, the header and latest record, and the conversion of older files.
void FILECHECK(Main& m);
// Removes the scratch files, gives the demonstration files back and clears the screen.
void LEAVE(Main& m);

}  // namespace zelmaro
