/*
 * Turns a user's daily file into a few lines of text and prints them as a shell command.
 * summary_main checks the options first, then changes into the data folder, and then has
 * summary_lines read the files there by relative name. That order is needed: summary_lines opens
 * whatever the current folder holds. Refused options end with status 2 before the folder is
 * touched, and trouble with the folder or the data ends with 1.
 */
#include "zelmaro/summary.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>

#include "core/date_library.h"
#include "core/number_text.h"
#include "datafiles/daily_records.h"
#include "datafiles/limits_file.h"
#include "datafiles/maintenance.h"
#include "datafiles/user_name.h"
#include "datafiles/weight_rule.h"
#include "datafiles/day.h"
#include "platform/clock.h"
#include "platform/data_folder.h"
#include "platform/files.h"
#include "platform/screen.h"

namespace zelmaro {

namespace {

// A file with something in it; the readers' existence test deletes an empty one, and the summary
// writes nothing, so it never asks them about such a file.
bool has_content(const std::string& name) { return platform::presence(name) == platform::Presence::kHasContent; }

// Weights are kept in pounds and converted for display alone, so 180 becomes "81.8 kg".
std::string shown_pounds(double pounds, bool kilograms) {
  return core::one_decimal(kilograms ? pounds / datafiles::kPoundsPerKilo : pounds) + (kilograms ? " kg" : " lb");
}

// Returns the exit status so that callers can return the call itself. The usage text must bring
// its own line end.
int wrong_option(const std::string& why, const std::string& usage) {
  std::fprintf(stderr, "zelmaro: %s\n%s", why.c_str(), usage.c_str());
  return 2;
}

}  // namespace

bool summary_asked(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]) == "--summary") return true;
  return false;
}

std::vector<std::string> summary_lines(const std::string& username, int32_t day, bool kilograms) {
  datafiles::DailyFile file;
  datafiles::read_daily_file(username, file);
  datafiles::UserData person;
  datafiles::apply_header_line(file.header, person);
  const std::string mdy = core::DATETEXT(day, 0);

  std::vector<std::string> lines;
  std::optional<double> weight;
  // `!weight` keeps the first weight found for the day; a later record of the same day does not
  // replace it.
  for (const datafiles::DailyRecord& r : file.records)
    if (datafiles::record_day(r) == day && !weight) weight = datafiles::day_of_record(r).weight;
  lines.push_back(weight ? "Weight: " + shown_pounds(*weight, kilograms) + " on " + mdy : "Weight: none on " + mdy);

  // The trend as it stood on the day, the days after it unknown then.
  std::vector<datafiles::TrendDay> trend = datafiles::records_weight_trend(file.records);
  std::vector<datafiles::TrendDay> to_day;
  for (const datafiles::TrendDay& t : trend)
    if (t.day <= day) to_day.push_back(t);
  lines.push_back(datafiles::trend_and_rate(to_day, kilograms, day));

  // The default stands when the limits file is absent or empty. Asking has_content first also
  // keeps read_limits_file from deleting an empty one.
  double weekly_goal = datafiles::kDefaultWeeklyGoal;
  if (has_content(datafiles::limits_file_name(username))) {
    datafiles::Limits lmt{};
    datafiles::read_limits_file(username, lmt, &weekly_goal);
  }
  // Gets the whole log and the whole trend, not to_day; `day` is what tells day_budget where to
  // stop.
  const datafiles::Budget b =
      datafiles::day_budget(datafiles::records_energy(file.records), trend, day, weekly_goal, person);
  constexpr size_t kWhole = 200;  // a line of the shell is as long as it needs
  lines.push_back(datafiles::maintenance_line(b.maintenance, kWhole));
  if (const std::string warning = datafiles::weekend_warning(b.maintenance); !warning.empty()) lines.push_back(warning);
  lines.push_back(datafiles::budget_reason(b, kilograms, kWhole));
  return lines;
}

int summary_main(int argc, const char* const* argv, const std::string& usage) {
  std::string dir, username, date;
  bool has_name = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool has_value = i + 1 < argc;
    if (arg == "-d" && has_value) {
      dir = argv[++i];
    } else if (arg == "--summary" && has_value) {
      username = argv[++i];
      has_name = true;
    } else if (arg == "--date" && has_value) {
      date = argv[++i];
    } else if (arg == "-d" || arg == "--summary" || arg == "--date") {
      // Reached when one of these options is the last argument. Otherwise the next argument is
      // taken as its value, even one that begins with a dash.
      return wrong_option("option " + arg + " needs " + (arg == "-d" ? "a folder" : arg == "--date" ? "a date" : "a user name"),
                          usage);
    } else {
      return wrong_option("--summary takes only -d DIR and --date mm/dd/yy, not " + arg, usage);
    }
  }
  if (!has_name || !datafiles::user_name_acceptable(username))
    return wrong_option("--summary needs a user name of 1 to 8 letters, digits or ! # $ % & ' ( ) - @ ^ _ ` { } ~", usage);
  if (date.empty()) {
    platform::SystemClock clock;
    const platform::Date d = clock.today();
    date = core::PADNUM(d.month, 2) + "/" + core::PADNUM(d.day, 2) + "/" + core::PADNUM(d.year % 100, 2);
  }
  // The length test insists on two digits for each part, since the calendar test alone need not.
  if (!core::is_calendar_date(date) || date.size() != 8)
    return wrong_option("--date takes a day as mm/dd/yy, not " + date, usage);

  const platform::DataFolder folder = platform::choose_data_folder(platform::data_folder_sources(dir));
  // Only read there: no folder is made, and nothing is handed on to another program.
  if (::chdir(folder.path.c_str()) != 0) {
    std::fprintf(stderr, "zelmaro: the data folder %s cannot be used: %s\n", folder.path.c_str(), std::strerror(errno));
    return 1;
  }
  if (!has_content(username + ".ZMR")) {
    std::fprintf(stderr, "zelmaro: %s has no data in %s\n", username.c_str(), folder.path.c_str());
    return 1;
  }
  // summary_lines builds the full list before the first line is printed, so an exception from a
  // reader leaves stdout empty. A cgs.dat with content selects kilograms.
  try {
    for (const std::string& line : summary_lines(username, core::DATESERIAL(date), has_content("cgs.dat")))
      std::printf("%s\n", platform::cp437_to_utf8(line).c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zelmaro: %s\n", e.what());
    return 1;
  }
  return 0;
}

}  // namespace zelmaro
