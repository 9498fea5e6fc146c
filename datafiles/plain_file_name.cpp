/*
 * Refuses names that could lead out of the current directory.
 */
#include "datafiles/plain_file_name.h"

namespace datafiles {

bool plain_file_name(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The explicit length 3 keeps the NUL in the searched set.
  return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

}  // namespace datafiles
