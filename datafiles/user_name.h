#pragma once
// A user name becomes a file name, so it may hold only what a PC file name could.
#include <string>

namespace datafiles {

// Letters, digits and ! # $ % & ' ( ) - @ ^ _ ` { } ~
bool user_name_char_allowed(char c);
// True when the name has 1 to 8 characters and every one is allowed.
bool user_name_acceptable(const std::string& name);

}  // namespace datafiles
