#pragma once
// A failure no screen handles: carried to the program's top, where the fatal error screen shows it.
#include <stdexcept>
#include <string>

namespace toolkit {

struct FatalError : std::runtime_error {
  FatalError(int number_, int location_)
      : std::runtime_error("error " + std::to_string(number_) + " at " + std::to_string(location_)),
        number(number_),
        location(location_) {}
  int number;    // the error table's number
  int location;  // stable number of the failing operation
};

}  // namespace toolkit
