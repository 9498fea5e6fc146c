#include "datafiles/user_name.h"

#include <string_view>

namespace datafiles {

bool user_name_char_allowed(char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  constexpr std::string_view signs = "!#$%&'()-@^_`{}~";
  return signs.find(c) != std::string_view::npos;
}

bool user_name_acceptable(const std::string& name) {
  // A PC file name's base held at most eight characters.
  if (name.empty() || name.size() > 8) return false;
  for (char c : name)
    if (!user_name_char_allowed(c)) return false;
  return true;
}

}  // namespace datafiles
