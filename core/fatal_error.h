#pragma once
// A failure no screen handles: carried to the program's top, where the fatal error screen shows it.
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/file_error.h"

namespace core {

struct FatalError : std::runtime_error {
  FatalError(int number_, int location_)
      : std::runtime_error("error " + std::to_string(number_) + " at " + std::to_string(location_)),
        number(number_),
        location(location_) {}
  FatalError(int number_, int location_, std::string action_, std::string file_)
      : FatalError(number_, location_) {
    action = std::move(action_);
    file = std::move(file_);
  }
  // A file operation the platform could not do, with its number and location kept.
  explicit FatalError(const platform::FileError& e)
      : std::runtime_error(e.what()), number(e.number), location(e.location), action(e.operation), file(e.file) {}
  int number;    // the error table's number
  int location;  // stable number of the failing operation
  std::string action;  // "opening", "deleting", "writing": what was done to file, when known
  std::string file;
};

}  // namespace core
