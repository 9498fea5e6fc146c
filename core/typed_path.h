#pragma once
// A path as a person types it on a path line, or as a drag and drop pastes it, made into one the
// programs can open, and the names a Tab can complete it with.
#include <string>
#include <vector>

namespace core {

// Blanks and the quotes round it taken off, a file:// address turned into its path (%20 and the like
// decoded), ~ expanded to `home`, and a relative path or a bare name taken from `start` (the folder
// the person started zelmaro in); "" for a line of blanks.
std::string typed_path(const std::string& typed, const std::string& start, const std::string& home);

// What Tab makes of a path line: the names in the folder the text names that begin as its last
// part does (a folder's with "/" after it, hidden ones only for a part that begins with "."), in
// byte order, and the text completed as far as they agree.
struct Completion {
  std::string text;                  // the line after the Tab: as typed when nothing was added
  std::vector<std::string> choices;  // the names that fit, each as it stands in its folder
};
Completion complete_path(const std::string& typed, const std::string& start, const std::string& home);

// A path as a window shows it: whole when it fits, else its end after "...", which says most about
// which file it is.
std::string shown_path(const std::string& path, std::size_t width = 70);

}  // namespace core
