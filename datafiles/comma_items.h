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
// A field as CSV holds it (RFC 4180): quoted, its quotes doubled, when it carries a comma, a quote,
// a semicolon or a line end; as it stands otherwise.
std::string quoted_field(const std::string& text);
// One field of a line that starts at `at`: a quoted field whole (its quotes undoubled), else up to
// the next comma. A quote that does not close a field before a comma or the line's end is a
// character of a plain field, as lines written before quoting hold one. `at` moves past the comma;
// `quoted` says which it was.
std::string next_field(const std::string& line, size_t& at, bool* quoted = nullptr);
// The items of every line in order; a line holds at least one item, an empty line an empty one.
std::vector<std::string> file_items(const std::vector<std::string>& lines);

}  // namespace datafiles
