#pragma once
// A long read's report of bytes done of the file's total, and a whole-file read that gives it.
#include <functional>
#include <istream>
#include <string>

namespace datafiles {

// Called with the bytes read so far and the file's size, once a piece: often enough for a bar,
// seldom enough to cost nothing.
using ReadProgress = std::function<void(double done, double total)>;

inline constexpr std::size_t kProgressPiece = 64 * 1024;

// The rest of the stream, read a piece at a time so the report can follow it.
inline std::string read_all(std::istream& in, double total, const ReadProgress& progress) {
  std::string text;
  std::string piece(kProgressPiece, '\0');
  while (in.read(piece.data(), static_cast<std::streamsize>(piece.size())) || in.gcount() > 0) {
    text.append(piece.data(), static_cast<std::size_t>(in.gcount()));
    if (progress) progress(static_cast<double>(text.size()), total);
  }
  return text;
}

}  // namespace datafiles
