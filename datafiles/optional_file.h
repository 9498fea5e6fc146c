#pragma once
// Reading a file that may be missing: the existence test first, then the whole file.
#include <string>
#include <vector>

#include "toolkit/context.h"

namespace datafiles {

// False when FILEEXISTS finds no file (an empty file is deleted by that test). A file that exists
// but cannot be read is a fatal error at the given location.
bool read_optional_lines(toolkit::Context& tk, std::string name, std::vector<std::string>& lines,
                         int location);
bool read_optional_bytes(toolkit::Context& tk, std::string name, std::string& bytes, int location);

}  // namespace datafiles
