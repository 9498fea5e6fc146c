/*
 * Splits lines at commas: line_items drops the blanks before each item, file_items strings
 * together what it returns for several lines, and comma_fields keeps every character between the
 * commas.
 */
#include "datafiles/comma_items.h"

namespace datafiles {

std::vector<std::string> line_items(const std::string& line) {
  std::vector<std::string> items;
  std::size_t start = 0;
  while (true) {
    std::size_t comma = line.find(',', start);
    std::size_t end = comma == std::string::npos ? line.size() : comma;
    std::size_t first = start;
    while (first < end && line[first] == ' ') ++first;
    items.push_back(line.substr(first, end - first));
    // Tested after the push, so a closing comma still yields a last empty item: "a," gives "a" and
    // "".
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return items;
}

std::vector<std::string> file_items(const std::vector<std::string>& lines) {
  std::vector<std::string> items;
  for (const auto& line : lines) {
    auto one = line_items(line);
    items.insert(items.end(), one.begin(), one.end());
  }
  return items;
}

std::vector<std::string> comma_fields(const std::string& line) {
  // Begins with one field, so an empty line gives one empty field.
  std::vector<std::string> out(1);
  for (char c : line) {
    if (c == ',') out.emplace_back();
    else out.back() += c;
  }
  return out;
}

}  // namespace datafiles
