#pragma once
// Reading a text as a comma-separated item list, the way the header, the settings fields and the
// graphs program's hand-off reader take their values.
#include <string>
#include <vector>

namespace datafiles {

// The items of one line: each ends at a comma or at the line's end, leading blanks skipped.
std::vector<std::string> line_items(const std::string& line);
// The fields of one line split at every comma exactly as they stand, blanks kept: "a, b," is
// "a", " b" and "".
std::vector<std::string> comma_fields(const std::string& line);
// The items of every line in order; a line holds at least one item, an empty line an empty one.
std::vector<std::string> file_items(const std::vector<std::string>& lines);

}  // namespace datafiles
