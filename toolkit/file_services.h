#pragma once
// The existence test before every optional file, deletion, the missing-program message,
// the free-memory display and the fatal error screen.
#include <string>
#include <utility>

#include "core/fatal_error.h"
#include "core/file_existence.h"

namespace toolkit {

struct Context;

// The screens' documented calls of the file rules, which need no screen.
inline void FILEEXISTS(Context&, std::string& name, int& found) { core::FILEEXISTS(name, found); }
inline void KILLFILE(Context&, std::string name) { core::KILLFILE(std::move(name)); }
inline bool file_found(Context&, std::string name) { return core::file_found(std::move(name)); }
void FILENOTFOUND(Context& tk, const std::string& name);
void SHOWMEMORY(Context& tk);  // only when memory.dat exists
// The free-memory figure as the corner shows it, at most ten characters.
std::string memory_figure(long long bytes);
// The error table's text for a number, "" when unlisted.
std::string error_text(int number);
// The line for standard error after the fatal error screen: the error, the file (or the location) and the
// directory, e.g. "zelmaro: Permission denied (error 70) writing MARY.CFG in /home/mary".
std::string fatal_error_note(const std::string& program, const core::FatalError& e);
// Shows the error screen and waits for a key; the caller then ends the program.
void FATALERROR(Context& tk, const core::FatalError& e);

}  // namespace toolkit
