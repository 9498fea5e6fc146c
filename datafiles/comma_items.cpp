/*
 * Splits text at commas and quotes fields so that they can be read back. line_items and file_items
 * drop the blanks before an item, comma_fields keeps them, and neither way knows quotes.
 * next_field undoes what quoted_field writes; a caller passes it the same position again and
 * again, and it moves that past each field.
 */
#include "datafiles/comma_items.h"

#include <algorithm>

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
  std::vector<std::string> out(1);
  for (char c : line) {
    if (c == ',') out.emplace_back();
    else out.back() += c;
  }
  return out;
}

std::string quoted_field(const std::string& text) {
  if (text.find_first_of(",\";\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

std::string next_field(const std::string& line, size_t& at, bool* quoted) {
  if (quoted != nullptr) *quoted = false;
  if (at < line.size() && line[at] == '"') {
    std::string text;
    for (size_t i = at + 1; i < line.size(); ++i) {
      if (line[i] != '"') {
        text += line[i];
        continue;
      }
      if (i + 1 < line.size() && line[i + 1] == '"') {
        text += '"';
        ++i;
        continue;
      }
      if (i + 1 == line.size() || line[i + 1] == ',') {
        // Past the closing quote and its comma. After a last field this is size + 1, as for a
        // plain one, while a position equal to the size means an empty field still follows a
        // trailing comma.
        at = i + 2;
        if (quoted != nullptr) *quoted = true;
        return text;
      }
      break;  // a quote inside a plain field
    }
  }
  // An opening quote that never closes a field also ends up here: the gathered text is dropped and
  // reading starts again at the quote, so "big" egg,1 gives "big" egg with its quotes.
  const size_t comma = std::min(line.find(',', at), line.size());
  // substr throws when it starts beyond the line's end, so a call after the last field gives an
  // empty text instead.
  std::string text = at <= line.size() ? line.substr(at, comma - at) : std::string();
  at = comma + 1;
  return text;
}

}  // namespace datafiles
