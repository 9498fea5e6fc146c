/*
 * Runs the summary command in-process against small data files in a scratch folder and checks its
 * status, stdout and stderr. thirty_days writes the log, summary makes the call, and listing shows
 * whether files came or went. The first test follows the printed figures, the second the refusals.
 * Within a test the cases share one folder, so files written for one case remain for the next.
 */
#include "zelmaro/summary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/date_library.h"
#include "datafiles/daily_records.h"
#include "tests/support/main_menu_terminal.h"
#include "tests/support/scratch_dir.h"

namespace zelmaro {
namespace {

constexpr const char* kUsage = "Usage: zelmaro ...\n";

struct Outcome {
  int status = 0;
  std::string out, err;
};

// argv points into the strings of args, so the program name is inserted before the pointers are
// taken; a later insertion could leave them dangling. Both captures must be ended on each call, or
// the next one could not start.
Outcome summary(std::vector<std::string> args) {
  args.insert(args.begin(), "zelmaro");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  Outcome r;
  r.status = summary_main(static_cast<int>(argv.size()), argv.data(), kUsage);
  r.out = testing::internal::GetCapturedStdout();
  r.err = testing::internal::GetCapturedStderr();
  return r;
}

// A man of activity C (a start of 2,700): 30 days to 03/13/95 at a steady 180 lb, eating 2,500 and
// burning 100.
void thirty_days(const std::string& name) {
  std::string file = "Z3.0,M,C,180,95/01/15,M,70, 158, 2370\r\n";
  const int32_t last = core::DATESERIAL("03/13/95");
  // Both ends count: from last - 29, which is 02/12/95, to 03/13/95 makes 30 records.
  for (int32_t d = last - 29; d <= last; ++d)
    file += testing_rig::stored_day(datafiles::file_date(core::DATETEXT(d, 0)), "180", "-100", "2500");
  std::ofstream(name + ".ZMR", std::ios::binary) << file;
}

// Compares names, so it notices files made or removed but not a change inside one.
std::set<std::string> listing() {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(".")) names.insert(e.path().filename().string());
  return names;
}

TEST(Summary, PrintsTheDayAsTheScreensShowItAndWritesNothing) {
  testing_rig::ScratchDir dir;
  thirty_days("BOB");
  struct Case {
    bool kilograms;
    const char* lmt_goal;
    std::vector<std::string> lines;
  } cases[] = {
      {false, nullptr,
       {"Weight: none on 03/14/95", "Trend 180.0 lb, steady over the last 28 days",
        "Maintenance: 2,410 \u00b1 60 calories a day (30 days, 30 logged)",
        "Budget 1,910 = maintenance 2,410 - 500 for 1 lb a week"}},
      {true, "1.1",
       {"Weight: none on 03/14/95", "Trend 81.8 kg, steady over the last 28 days",
        "Maintenance: 2,410 \u00b1 60 calories a day (30 days, 30 logged)",
        "Budget 1,860 = maintenance 2,410 - 550 for 0.5 kg a week"}},
  };
  // The order matters: the pound case must run before cgs.dat exists. In the second case the goal
  // of 1.1 lb is shown as 0.5 kg, and the budget is 2,410 - 550 = 1,860.
  for (const Case& c : cases) {
    if (c.kilograms) testing_rig::write_lines("cgs.dat", {"x"});
    if (c.lmt_goal) testing_rig::write_lines("BOB.LMT", {"0", "0", "0", "0", "0", "0", "0", "0", c.lmt_goal});
    const std::set<std::string> before = listing();
    const Outcome r = summary({"-d", dir.path().string(), "--summary", "BOB", "--date", "03/14/95"});
    EXPECT_EQ(r.status, 0) << r.err;
    std::string expected;
    for (const std::string& l : c.lines) expected += l + "\n";
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(listing(), before);
  }
  // The day's own weight, and a day inside the log rests only on the days before it.
  const Outcome r = summary({"--summary", "bob", "--date", "03/01/95"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Weight: 81.8 kg on 03/01/95\n"), std::string::npos) << r.out;
  // The log starts on 02/12/95, so 17 days lie before 03/01/95, and the day itself is not counted.
  // The weight is in kilograms because cgs.dat remains from the loop.
  EXPECT_NE(r.out.find("(17 days, 17 logged)"), std::string::npos) << r.out;
}

TEST(Summary, TheNameIsAUserAndWrongOptionsAreRefused) {
  testing_rig::ScratchDir dir;
  thirty_days("BW");
  testing_rig::write_lines("EMPTY.LMT", {});
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* said;  // on stdout for 0, else on stderr
  } cases[] = {
      {{"--summary", "BW", "--date", "03/14/95"}, 0, "Maintenance: 2,410"},
      {{"--summary", "ANNE"}, 1, "ANNE has no data in "},
      {{"-d", "/nonexistent/zelmaro", "--summary", "BW"}, 1, "the data folder /nonexistent/zelmaro cannot be used"},
      {{"--summary"}, 2, "option --summary needs a user name"},
      {{"--summary", "A/B"}, 2, "--summary needs a user name"},
      {{"--summary", "BW", "--date", "02/30/95"}, 2, "--date takes a day as mm/dd/yy, not 02/30/95"},
      {{"--summary", "BW", "--dates", "03/14/95"}, 2, "not --dates"},
      {{"--summary", "BW", "ANNE"}, 2, "not ANNE"},
  };
  // Cases after the missing folder still find BW.ZMR, because a failed chdir leaves the current
  // folder as it was. Usage is expected with status 2 only; "A/B" gets it because a slash is not
  // allowed in a name.
  for (const Case& c : cases) {
    const Outcome r = summary(c.args);
    EXPECT_EQ(r.status, c.status) << c.said;
    EXPECT_NE((c.status == 0 ? r.out : r.err).find(c.said), std::string::npos) << r.out << r.err;
    if (c.status == 2) {
      EXPECT_NE(r.err.find(kUsage), std::string::npos);
    }
  }
  EXPECT_TRUE(std::filesystem::exists("EMPTY.LMT"));
}

}  // namespace
}  // namespace zelmaro
