#pragma once
// Names read from files may only name plain files in the current directory.
#include <string>

namespace datafiles {

// False for an empty name, ".", "..", or a name holding a path separator or a NUL.
bool plain_file_name(const std::string& name);

}  // namespace datafiles
