#include "zelplot/weekly_data_file.h"

#include <cerrno>
#include <vector>

#include "core/date_library.h"
#include "core/fatal_error.h"
#include "core/text_services.h"
#include "datafiles/optional_file.h"
#include "datafiles/weight_rule.h"
#include "platform/files.h"
#include "zelplot/error_locations.h"

namespace zelplot {

std::string weekly_file_name(const std::string& username) { return username + ".WDF"; }

bool merge_weekly_lines(const std::vector<std::string>& lines, PlotSeries& s) {
  int start = 1;
  const std::size_t count = lines.size() < kWeeks ? lines.size() : kWeeks;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string& line = lines[i];
    // A file written over an unreadable grid has lines "OR/ERROR,": it is dropped and written anew.
    if (line.compare(0, 2, "OR") == 0) return true;
    const std::string date = line.substr(0, 8);
    std::string value;
    if (line.size() > 9) {
      value = core::CLEANSTR(line.substr(9), 2);
      core::ROUND1(value);
      // A weight no one has counts as a week without one.
      if (!datafiles::weight_of_field(value)) value.clear();
    }
    for (int j = start; j <= kWeeks; ++j) {
      if (s.wkdate[j] == date) {
        s.wkwt[j] = value;
        start = j + 1;
        break;
      }
    }
  }
  return false;
}

void merge_weekly_file(const std::string& username, PlotSeries& s) {
  merge_weekly_file(username, read_weekly_lines(username), s);
}

std::vector<std::string> read_weekly_lines(const std::string& username) {
  std::vector<std::string> lines;
  if (!datafiles::read_optional_lines(weekly_file_name(username), lines, loc::kReadWeekly)) lines.clear();
  return lines;
}

void merge_weekly_file(const std::string& username, const std::vector<std::string>& lines, PlotSeries& s) {
  const std::string name = weekly_file_name(username);
  // A read-only file is the person's to keep: it is neither removed nor rewritten.
  if (merge_weekly_lines(lines, s) && platform::derived_file_writable(name)) {
    errno = 0;
    if (!platform::remove_file(name))
      throw core::FatalError(platform::error_number_for_errno(errno), loc::kDeleteWeekly);
  }
}

std::vector<std::string> weekly_file_lines(PlotSeries& s) {
  std::vector<std::string> lines;
  lines.reserve(kWeeks);
  s.nweeks = 0;
  s.lastweek.clear();
  for (int j = 1; j <= kWeeks; ++j) {
    s.wkwt[j] = core::CLEANSTR(s.wkwt[j].text, 8);
    lines.push_back(s.wkdate[j] + "," + s.wkwt[j].text);
    if (!s.wkwt[j].text.empty()) {
      s.lastweek = s.wkdate[j];
      s.nweeks = j;
    }
  }
  if (!s.lastweek.empty()) core::turn_date_form(s.lastweek, "mdy");
  return lines;
}

std::string weekly_file_bytes(PlotSeries& s) { return platform::crlf_lines(weekly_file_lines(s)); }

void write_weekly_file(const std::string& username, PlotSeries& s) { save_weekly_file(username, weekly_file_bytes(s)); }

void save_weekly_file(const std::string& username, const std::string& bytes) {
  const std::string name = weekly_file_name(username);
  // A file that already holds exactly these bytes is complete as it stands: rewriting it would
  // change nothing but cost two syncs.
  std::string old;
  if (platform::presence(name) == platform::Presence::kHasContent &&
      datafiles::read_optional_bytes(name, old, loc::kReadWeekly) && old == bytes)
    return;
  platform::write_derived_file(name, bytes, loc::kWriteWeekly);
}

}  // namespace zelplot
