#pragma once
// Reading a file that may be missing: the existence test first, then the whole file.
#include <string>
#include <vector>

namespace datafiles {

// False when FILEEXISTS finds no file (an empty file is deleted by that test). A file that exists
// but cannot be read is a fatal error at the given location.
bool read_optional_lines(std::string name, std::vector<std::string>& lines,
                         int location);
bool read_optional_bytes(std::string name, std::string& bytes, int location);

}  // namespace datafiles
