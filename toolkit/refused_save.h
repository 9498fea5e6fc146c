#pragma once
// A save the disk refuses (full, read-only, or a file that may not be written) keeps the edit: the
// screen that was saving stays, the cause is named, and the person frees room or mends the file and
// tries again, or leaves without saving.
#include <functional>
#include <string>

#include "platform/file_error.h"
#include "toolkit/context_fwd.h"

namespace toolkit {

// "The disk is full", "The disk is read-only", "MARY.CAL may not be written"; "" for a failure that
// is no refusal (an I/O error), which stays fatal.
std::string refusal_cause(const platform::FileError& e);

// Runs save; a refusal shows its cause over the screen with "R  try again" and "Esc  leave without
// saving", and R runs save again. True once saved; false when the person left without saving (Esc,
// then Y). Every save writes whole files or none, so a refused one has left nothing half-written.
// Other failures, and a refusal met while the program is ending on a signal, go on as before.
bool save_keeping_edit(Context& tk, const std::function<void()>& save);

}  // namespace toolkit
