#pragma once
// A file operation the platform could not carry out. The platform knows nothing of screens: the
// program's top turns this into the fatal error screen.
#include <stdexcept>
#include <string>
#include <utility>

namespace platform {

// The error table's number for an operating-system errno.
int error_number_for_errno(int err);

struct FileError : std::runtime_error {
  // number: the error table's number, mapped from err unless given.
  FileError(int err_, std::string operation_, std::string file_, int location_, int number_ = 0)
      : std::runtime_error(operation_ + " " + file_ + ": error " +
                           std::to_string(number_ ? number_ : error_number_for_errno(err_))),
        err(err_),
        number(number_ ? number_ : error_number_for_errno(err_)),
        location(location_),
        operation(std::move(operation_)),
        file(std::move(file_)) {}
  int err;                // the operating system's errno
  int number;             // the error table's number
  int location;           // stable number of the failing operation
  std::string operation;  // "writing", "appending to"
  std::string file;       // the name as given, with any directory part
};

}  // namespace platform
