#pragma once
// The existence test before every optional file, and deletion of a file that exists.
#include <string>

namespace core {

// Cleans the name (no blanks, upper case) and writes it back; found 1 for a file with content. An
// empty file counts as missing and is deleted; a file that cannot be read is fatal.
void FILEEXISTS(std::string& name, int& found);
// FILEEXISTS as a yes or no, for callers that do not keep the cleaned name.
bool file_found(std::string name);
void KILLFILE(std::string name);

}  // namespace core
