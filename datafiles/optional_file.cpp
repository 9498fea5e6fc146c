/*
 * Reads a whole file that is allowed to be absent, as lines or as raw bytes. When no file is found
 * the caller's container is left untouched; a file that is found but fails to read ends in a
 * thrown FatalError, so a true result means fresh contents.
 */
#include "datafiles/optional_file.h"

#include <cerrno>

#include "core/fatal_error.h"
#include "core/file_existence.h"
#include "platform/files.h"

namespace datafiles {

namespace {

[[noreturn]] void read_failed(int location, const std::string& name) {
  // When the failed read set no errno, 75 is reported instead.
  int number = errno != 0 ? platform::error_number_for_errno(errno) : 75;
  throw core::FatalError(number, location, "reading", name);
}

}  // namespace

bool read_optional_lines(std::string name, std::vector<std::string>& lines,
                         int location) {
  int found = 0;
  core::FILEEXISTS(name, found);
  if (found == 0) return false;
  lines.clear();
  // Cleared just before the read, so an errno left by the existence test is not reported as the
  // read's.
  errno = 0;
  if (!platform::read_lines(name, lines)) read_failed(location, name);
  return true;
}

bool read_optional_bytes(std::string name, std::string& bytes, int location) {
  int found = 0;
  core::FILEEXISTS(name, found);
  if (found == 0) return false;
  bytes.clear();
  errno = 0;
  if (!platform::read_all(name, bytes)) read_failed(location, name);
  return true;
}

}  // namespace datafiles
