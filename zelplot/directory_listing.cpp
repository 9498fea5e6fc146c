/*
 * Builds a fixed-width listing of a directory's plain files whose names fit 8.3.
 * directory_listing() gathers the fitting names, sorts them by their upper-cased form, looks each
 * one up on disk and formats those that remain through listing_line(). listing_extension() reads a
 * line back by column, so its offset and the widths in listing_line() must change together. A
 * directory that cannot be opened ends in a FatalError carrying kListDirectory.
 */
#include "zelplot/directory_listing.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <set>
#include <system_error>

#include "core/fatal_error.h"
#include "core/text_services.h"
#include "datafiles/user_name.h"
#include "platform/files.h"
#include "zelplot/error_locations.h"

namespace zelplot {

namespace {

bool all_allowed(const std::string& part) {
  return std::all_of(part.begin(), part.end(), datafiles::user_name_char_allowed);
}

std::string listing_line(const std::string& base, const std::string& ext, const struct stat& st) {
  struct tm t {};
  const time_t when = st.st_mtime;
  localtime_r(&when, &t);
  int hour = t.tm_hour % 12;
  // Hours 0 and 12 both leave 0 and show as 12, told apart by the letter: 00:05 is 12:05a and
  // 12:05 is 12:05p.
  if (hour == 0) hour = 12;
  char buf[80];
  std::snprintf(buf, sizeof buf, "%-8s %-3s %9lld %02d-%02d-%02d  %2d:%02d%c", base.c_str(), ext.c_str(),
                static_cast<long long>(st.st_size), t.tm_mon + 1, t.tm_mday, t.tm_year % 100, hour,
                t.tm_min, t.tm_hour < 12 ? 'a' : 'p');
  return buf;
}

}  // namespace

bool fits_eight_three(const std::string& name) {
  const std::size_t dot = name.find('.');
  const std::string base = name.substr(0, dot);
  // A second point stays in ext: A.B.C gives B.C, three long, so only the character test can
  // refuse it.
  const std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
  if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
  if (dot != std::string::npos && ext.empty()) return false;
  return all_allowed(base) && all_allowed(ext);
}

std::vector<std::string> directory_listing(const std::string& dir) {
  std::error_code ec;
  std::filesystem::directory_iterator it(dir, ec);
  if (ec) throw core::FatalError(platform::error_number_for_errno(ec.value()), loc::kListDirectory);
  std::vector<std::string> names;
  for (const auto& entry : it) {
    const std::string name = entry.path().filename().string();
    if (fits_eight_three(name)) names.push_back(name);
  }
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return core::UCASE(a) < core::UCASE(b); });
  std::set<std::string> seen;
  std::vector<std::string> lines;
  for (const std::string& name : names) {
    struct stat st {};
    // Only what the directory command showed as a file: no directories, pipes or broken links.
    if (::stat((std::filesystem::path(dir) / name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    const std::string upper = core::UCASE(name);
    // Marked as seen only after the file test, so a directory named Data does not hide a file
    // named DATA.
    if (!seen.insert(upper).second) continue;
    const std::size_t dot = upper.find('.');
    lines.push_back(listing_line(upper.substr(0, dot),
                                 dot == std::string::npos ? "" : upper.substr(dot + 1), st));
  }
  return lines;
}

std::string listing_extension(const std::string& line) {
  if (line.size() < 10) return "";
  const std::string rest = line.substr(9);
  // A line without an extension has a blank in column 10 itself, which gives an empty word.
  return rest.substr(0, rest.find(' '));
}

}  // namespace zelplot
