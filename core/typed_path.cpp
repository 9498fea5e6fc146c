/*
 * Turns a typed or dropped line into a normalised path and completes such a line from the names in
 * its folder. typed_path and complete_path both pass the line through plain first, then from sets
 * a relative result under the start folder. Completion reads the directory, while typed_path works
 * on the text alone, so the file need not exist. No state is kept between calls.
 */
#include "core/typed_path.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace core {

namespace {

std::string trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

int hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

std::string percent_decoded(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // A "%" without two hex digits after it stays as it stands, as does a cut-off "%2" at the end.
    // "%20" gives 2 * 16 + 0 = 32, a blank.
    if (s[i] == '%' && i + 2 < s.size() && hex(s[i + 1]) >= 0 && hex(s[i + 2]) >= 0) {
      out += static_cast<char>(hex(s[i + 1]) * 16 + hex(s[i + 2]));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// The line with its quotes and address form removed, ~ expanded, but not yet made absolute.
std::string plain(const std::string& typed, const std::string& home) {
  std::string t = trimmed(typed);
  // A dropped path comes quoted; a line still being typed may have its opening quote alone.
  if (!t.empty() && (t.front() == '"' || t.front() == '\'')) {
    const char quote = t.front();
    // The opening quote goes first, so for a line of one lone quote the text is already empty and
    // back() is not called on it.
    t.erase(0, 1);
    if (!t.empty() && t.back() == quote) t.pop_back();
  }
  if (t.rfind("file://", 0) == 0) {
    t = t.substr(7);
    // file:///home/... or file://localhost/home/...: the host part goes.
    const size_t slash = t.find('/');
    // "localhost/tmp/a.csv" becomes "/tmp/a.csv"; with no slash there is no path at all. Only
    // addresses are decoded, so a "%20" in an ordinary path is left alone.
    t = slash == std::string::npos ? "" : percent_decoded(t.substr(slash));
  }
  // With an empty home the "~" stays in place, which complete_path relies on below.
  if (!home.empty() && (t == "~" || t.rfind("~/", 0) == 0)) t = home + t.substr(1);
  return t;
}

std::string from(const std::string& start, const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  return (std::filesystem::path(start) / path).string();
}

}  // namespace

std::string shown_path(const std::string& path, std::size_t width) {
  // Lengths are in bytes. At width 70 a path of 100 bytes shows "..." and its last 67; a width
  // below 3 would wrap the unsigned subtraction.
  return path.size() <= width ? path : "..." + path.substr(path.size() - (width - 3));
}

std::string typed_path(const std::string& typed, const std::string& start, const std::string& home) {
  const std::string t = plain(typed, home);
  if (t.empty()) return "";
  return std::filesystem::path(from(start, t)).lexically_normal().string();
}

Completion complete_path(const std::string& typed, const std::string& start, const std::string& home) {
  Completion out;
  out.text = typed;
  const std::string t = plain(typed, home);
  const size_t slash = t.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : t.substr(0, slash + 1);
  const std::string part = slash == std::string::npos ? t : t.substr(slash + 1);
  const std::string where = folder.empty() ? start : from(start, folder);
  std::error_code ec;
  // A folder that cannot be opened sets ec and gives an empty loop instead of an exception, so the
  // line comes back as typed.
  for (const auto& entry : std::filesystem::directory_iterator(where.empty() ? "." : where, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(part, 0) != 0 || (name[0] == '.' && (part.empty() || part[0] != '.'))) continue;
    std::error_code dir_ec;
    out.choices.push_back(entry.is_directory(dir_ec) ? name + "/" : name);
  }
  if (out.choices.empty()) return out;
  std::sort(out.choices.begin(), out.choices.end());
  std::string common = out.choices.front();
  for (const std::string& c : out.choices) {
    size_t n = 0;
    while (n < common.size() && n < c.size() && common[n] == c[n]) ++n;
    // "weights-2024.csv" and "weights-2025.csv" leave "weights-202"; "withings.csv" would then cut
    // that to "w".
    common.resize(n);
  }
  // The line keeps the person's own form (~, a relative folder) and gains only the letters that fit.
  if (common.size() > part.size()) {
    // For a bare name rfind gives npos, and npos + 1 wraps to 0, so the folder part is empty and
    // "exp" becomes just "exports/".
    const std::string as_typed = plain(typed, "");
    out.text = as_typed.substr(0, as_typed.rfind('/') + 1) + common;
  }
  return out;
}

}  // namespace core
