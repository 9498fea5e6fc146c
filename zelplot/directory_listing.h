#pragma once
// The current directory as the PC's directory command listed it, made in-process.
#include <string>
#include <vector>

namespace zelplot {

// Whether a file name fits 8.3: a base of 1 to 8 and an extension of up to 3 characters that a PC
// file name could hold, with at most one point between them.
bool fits_eight_three(const std::string& name);

// One line per plain file of dir whose name fits 8.3, sorted by name: the upper-cased base name in
// columns 1-8, a blank, the extension from column 10, then size, date and time. Names that differ
// only in letter case are listed once. No heading or total lines.
std::vector<std::string> directory_listing(const std::string& dir = ".");

// The extension word of a listing line (from column 10, up to the next blank).
std::string listing_extension(const std::string& line);

}  // namespace zelplot
