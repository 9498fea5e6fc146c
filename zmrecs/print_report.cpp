/*
 * Builds a fixed-width text report of a range of days, saves it under the user's name and, if a
 * printer is chosen, passes the file to a print spooler. PRINTREPORT leads: it fetches the days,
 * has report_lines lay them out, saves the text, and only then looks for a spooler and runs it.
 * The file is written first because the spooler is given its name, not its text. Each outcome ends
 * in one message, and a failed print still leaves the report on disk.
 */
#include "zmrecs/print_report.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "core/date_library.h"
#include "core/text_services.h"
#include "core/typed_path.h"
#include "datafiles/daily_records.h"
#include "datafiles/day.h"
#include "platform/files.h"
#include "toolkit/refused_save.h"
#include "zmrecs/day_values.h"
#include "zmrecs/dialogs.h"
#include "zmrecs/error_locations.h"
#include "zmrecs/range_sums.h"

namespace zmrecs {

using namespace datafiles;

namespace {

// Pads on the left to the width. Text that is already as wide or wider is returned whole, so a
// long value pushes the rest of its line to the right rather than losing digits.
std::string right(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

}  // namespace

std::vector<std::string> report_lines(const std::string& username, const std::string& from, const std::string& to,
                                      const std::vector<DailyRecord>& days, int16_t kgflag) {
  std::vector<std::string> out{"ZELMARO daily data of " + username + ", " + from + " to " + to, ""};
  // The titles are spaced by hand to the widths used below: 8 for the date, then a blank and 6 for
  // the weight, and so on. Changing a width means changing both title lines too.
  out.push_back("  Date   Weight   Cals Burned    Net   Pro   Crb   Fat   Chl     Na    Pot   Fib");
  out.push_back(std::string(kgflag == 1 ? "           (kg)" : "           (lb)") +
                "                      (g)   (g)   (g)  (mg)   (mg)   (mg)   (g)");
  // The values after the net calories, as stored, each in its column's width.
  constexpr struct {
    FoodValue value;
    std::size_t width;
  } kRest[] = {{kProtein, 5}, {kCarbohydrate, 5}, {kFat, 5}, {kCholesterol, 5}, {kSodium, 6}, {kPotassium, 6}, {kFibre, 5}};
  for (const DailyRecord& r : days) {
    const Day d = day_of_record(r);
    // Padding by eight blanks and then cutting to 8 keeps the columns aligned even when the date
    // is empty or short.
    std::string line = (screen_date(d.stored(kDate)) + "        ").substr(0, 8);
    line += " " + right(listed_weight(d.stored(kWeight), kgflag), 6);
    line += " " + right(d.stored(kCalories), 6) + " " + right(shown_burned(d.stored(kExercise)), 6) + " " +
            right(net_calories(d), 6);
    for (const auto& column : kRest) line += " " + right(d.stored(column.value), column.width);
    // An empty last value leaves only padding at the end of the line, which is dropped here.
    line.erase(line.find_last_not_of(' ') + 1);
    out.push_back(line);
  }
  out.push_back("");
  out.push_back("Days: " + std::to_string(days.size()));
  return out;
}

// Takes absolute paths only, so neither the current directory nor PATH decides what is run. A
// directory can also pass the X_OK test, which is why the path must be a regular file as well.
std::string find_program(const std::vector<std::string>& paths) {
  for (const auto& p : paths)
    if (!p.empty() && p.front() == '/' && access(p.c_str(), X_OK) == 0 && std::filesystem::is_regular_file(p))
      return p;
  return "";
}

// Blocks until the spooler ends. A failed fork, a failed exec, death by a signal and a nonzero
// exit status all come back as false.
bool run_spooler(const std::string& program, const std::string& file) {
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    // The spooler's own messages would land on the program's screen.
    const int quiet = open("/dev/null", O_RDWR);
    if (quiet >= 0) dup2(quiet, 0), dup2(quiet, 1), dup2(quiet, 2);
    // execv wants pointers to writable characters, so the child makes its own copies, which must
    // live until the call.
    std::string arg0 = program, arg1 = file;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    execv(program.c_str(), argv);
    // Reached only when execv failed. _exit leaves out the exit handlers and the flushing of
    // buffers copied from the parent, which would otherwise happen twice; 127 makes the parent
    // report failure.
    _exit(127);
  }
  int status = 0;
  // A signal that interrupts the wait is no result, so the wait is taken up again.
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void PRINTREPORT(Recs& r, const std::string& from, const std::string& to) {
  toolkit::Context& tk = r.tk;
  const auto days = r.days.records_between(core::DATESERIAL(from), core::DATESERIAL(to));
  const std::string name = r.handoff.username + ".PRT";
  const std::string lines = platform::crlf_lines(report_lines(r.handoff.username, from, to, days, r.kgflag));
  // Set inside the save, so two failures stay apart: tried is false when the save was given up,
  // while written stays false when the file could not be replaced because it is read-only.
  bool written = false;
  // A full or read-only disk keeps the report to try again once room is made.
  const bool tried =
      toolkit::save_keeping_edit(tk, [&] { written = platform::write_derived_file(name, lines, loc::kWriteReport); });
  const std::string on_disk = platform::name_on_disk(name);
  const std::string where = core::shown_path((std::filesystem::current_path() / on_disk).string());
  const std::string count = std::to_string(days.size()) + (days.size() == 1 ? " day" : " days");
  if (!tried) return message(tk, {"The report of " + count + " was not written."});
  // A read-only report is kept as it is; printing it would print an older report.
  if (!written) return message(tk, {"The report of " + count + " was not written:", on_disk + " is read-only.", where});
  const std::string spooler = find_program(r.lp_paths);
  // An empty printer name counts as none, and NONE matches in upper or lower case.
  const bool no_printer = core::UCASE(r.handoff.printer) == "NONE" || r.handoff.printer.empty();
  if (no_printer || spooler.empty()) {
    // A chosen printer that cannot be reached is said, or the person waits for a page that never comes.
    std::vector<std::string> lines{"The report of " + count + " is in the file", where};
    if (!no_printer) lines.insert(lines.begin(), "No print spooler (lp) was found.");
    message(tk, lines);
  } else if (run_spooler(spooler, on_disk)) {
    message(tk, {"The report of " + count + " was sent to the printer and is kept in", where});
  } else {
    message(tk, {"The printer did not take the report.", "The report of " + count + " is in", where});
  }
}

}  // namespace zmrecs
