#include "zmrecs/file_menu.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "core/date_library.h"
#include "core/typed_path.h"
#include "datafiles/daily_records.h"
#include "toolkit/key_codes.h"
#include "zmrecs/print_report.h"
#include "zmrecs/recs_test_rig.h"

namespace zmrecs {
namespace {

using testing_rig::read_lines_of;
using zmrecs_testing::record;
using zmrecs_testing::RecsRig;
namespace keys = toolkit::keys;

using Lines = std::vector<std::string>;

// ANNE's days 03/01 .. 03/05/95.
Lines anne_days() {
  // The gaps matter: 03/02 has no weight and 03/03 no exercise, so counts and averages differ from
  // value to value. Changing a number here changes the sums, trend and report expected below.
  return {"Z3.0,,,,,,,,",
          record("95/03/01", "182", {"-100", "2000", "80"}),
          record("95/03/02", "", {"-200", "2100", "90"}),
          record("95/03/03", "180.5", {"", "1900", "70"}),
          record("95/03/04", "180", {"-300", "2200", "100"}),
          record("95/03/05", "179", {"-100", "1800", "60"})};
}

// The 6 handed over here comes back as the last line of temp1.dat on exit. Today is 03/14/95,
// later than all five days, so the default range is 03/01 to 03/05.
void start(RecsRig& t, const std::string& printer = "NONE") {
  t.handoff(6, "ANNE", "03/14/95", printer);
  testing_rig::write_lines("ANNE.ZMR", anne_days());
}

TEST(FileMenu, OpensInTheSystemsStyleAndExitsBackToTheMainProgramOnF) {
  RecsRig look;
  start(look);
  EXPECT_EQ(look.run(), "waiting");
  EXPECT_TRUE(look.shows("[ FILE MANAGEMENT ]"));
  for (const char* line : {"C  Change Calorie Counter Date", "D  Delete daily data", "O  cOpy daily data",
                           "P  Print daily data", "S  Sum your daily values", "X  eXit"})
    EXPECT_TRUE(look.shows(line)) << line;
  EXPECT_EQ(look.shown_attr(9, 30), toolkit::ATTR(0, 7));  // the bar on the first line

  RecsRig t;
  start(t);
  // Esc makes the menu return 0, which FILEMENU treats as X.
  t.keys().key(keys::kEsc);
  EXPECT_EQ(t.run(), "started zelmaro");
  EXPECT_EQ(read_lines_of("temp1.dat").back(), "6");
  EXPECT_EQ(read_lines_of("ANNE.ZMR"), anne_days());
}

TEST(FileMenu, ChangesTheCalorieCounterDateHandedBack) {
  RecsRig t;
  start(t);
  // Two steps on from 03/14 give 03/16. Enter accepts the date and x leaves the menu.
  t.keys().type("c++").key(13).type("x");
  EXPECT_EQ(t.run(), "started zelmaro");
  EXPECT_EQ(read_lines_of("temp1.dat"),
            (Lines{"ANNE", " 11 ", "CGA Color", "03/16/95", "NONE", "", "3.03c", "6"}));

  RecsRig typed;
  start(typed);
  // Here the date is typed out instead of stepped to, which takes a second Enter before Esc can
  // leave the menu.
  typed.keys().type("ce").keys({1000 + keys::kCtrlEnd}).type("12/31/99").key(13).key(13).key(keys::kEsc);
  EXPECT_EQ(typed.run(), "started zelmaro");
  EXPECT_EQ(read_lines_of("temp1.dat")[3], "12/31/99");
}

TEST(FileMenu, DeletesADateRangeAfterYes) {
  // From the oldest day stepped on to 03/02, to the newest stepped back to 03/04.
  RecsRig no;
  start(no);
  // After n no message follows, so x reaches the menu directly.
  no.keys().type("d+").key(13).type("-").key(13).type("n").type("x");
  EXPECT_EQ(no.run(), "started zelmaro");
  EXPECT_EQ(read_lines_of("ANNE.ZMR"), anne_days());

  RecsRig look;
  start(look);
  // Without an answer the run stops at the question. The three days are 03/02, 03/03 and 03/04.
  look.keys().type("d+").key(13).type("-").key(13);
  EXPECT_EQ(look.run(), "waiting");
  EXPECT_TRUE(look.shows("Delete 3 days from 03/02/95 to 03/04/95? (Y/N)"));

  RecsRig t;
  start(t);
  // The calorie counter's foods and exercise of the deleted days go with them; other days and a
  // damaged line stay.
  const std::string apple = ",1,Apple,1 medium,95,.5,25,.3,0,2,195,4.4";
  testing_rig::write_lines("ANNE.CAL", {"F,95/13/40" + apple, "F,95/03/01" + apple, "X,95/03/02,200",
                                        "F,95/03/03" + apple, "F,95/03/04" + apple, "F,95/03/05" + apple});
  t.keys().type("d+").key(13).type("-").key(13).type("y ").type("x");
  // The space after y in the keys dismisses the "deleted" message, so that x reaches the menu.
  EXPECT_EQ(t.run(), "started zelmaro");
  const Lines all = anne_days();
  EXPECT_EQ(read_lines_of("ANNE.ZMR"), (Lines{all[0], all[1], all[5]}));
  // Writing the data file leaves its former content in temp.dat, here all five days.
  EXPECT_EQ(read_lines_of("temp.dat"), all);
  EXPECT_EQ(read_lines_of("ANNE.CAL"), (Lines{"F,95/13/40" + apple, "F,95/03/01" + apple, "F,95/03/05" + apple}));
}

TEST(FileMenu, ADeleteIsRefusedWholeWhenTheDiaryIsReadOnly) {
  RecsRig t;
  start(t);
  testing_rig::write_lines("ANNE.CAL", {"X,95/03/02,200", "X,95/03/05,100"});
  // Only the diary is read-only; the data file could be written, so finding it unchanged proves
  // that both are checked before the first change.
  ASSERT_EQ(::chmod("ANNE.CAL", 0444), 0);
  t.keys().type("d+").key(13).type("-").key(13).type("y");
  EXPECT_EQ(t.run(), "waiting");  // on the error screen
  EXPECT_TRUE(t.shows("Path/File access error"));
  EXPECT_EQ(t.at_wait().lines("ANNE.ZMR"), anne_days());
  EXPECT_EQ(t.at_wait().lines("ANNE.CAL"), (Lines{"X,95/03/02,200", "X,95/03/05,100"}));
  // A data file write would have left temp.dat, so its absence shows that none was begun.
  EXPECT_FALSE(t.at_wait().has("temp.dat"));
}

TEST(FileMenu, AReadOnlyReportIsLeftAndNotPrinted) {
  RecsRig t;
  start(t, "Epson");
  testing_rig::write_lines("ANNE.PRT", {"an older report"});
  ASSERT_EQ(::chmod("ANNE.PRT", 0444), 0);
  // This spooler command succeeds whenever it is run, so the message can come only from the report
  // file that could not be written.
  t.r.lp_paths = {"/bin/true"};
  t.keys().type("p").key(13).key(13);
  EXPECT_EQ(t.run(), "waiting");
  EXPECT_TRUE(t.shows("The report of 5 days was not written:"));
  EXPECT_TRUE(t.shows("ANNE.PRT is read-only."));
  EXPECT_EQ(t.at_wait().lines("ANNE.PRT"), Lines{"an older report"});
}

TEST(FileMenu, CopiesARangeToAnotherUserAskingBeforeReplacingADay) {
  RecsRig t;
  start(t);
  // BOB has 03/02 in common with ANNE, which brings up the question, and 03/09 outside the copied
  // range, which must survive.
  const Lines bob{"Z3.0,M,C,200,95/01/01,M,72, 170, 2500", record("95/03/02", "199"), record("95/03/09", "198")};
  testing_rig::write_lines("BOB.ZMR", bob);
  // To bob, 03/01 .. 03/03: 03/02 is bob's already and stays (n).
  t.keys().type("o").type("bob").key(13).key(13).type("--").key(13).type("n ").type("x");
  // Two steps back from 03/05 end the range at 03/03. The n keeps BOB's 03/02 and the space
  // dismisses the count.
  EXPECT_EQ(t.run(), "started zelmaro");
  const Lines anne = anne_days();
  // The copied days are merged in date order around BOB's own, and his first line, with his
  // settings, stays.
  EXPECT_EQ(read_lines_of("BOB.ZMR"), (Lines{bob[0], anne[1], bob[1], anne[3], bob[2]}));
  EXPECT_EQ(read_lines_of("ANNE.ZMR"), anne);

  RecsRig replace;
  start(replace);
  testing_rig::write_lines("BOB.ZMR", bob);
  // The apple holds 95 calories and 0.5 g of protein. Against the copied 2100 and 90 that leaves
  // 2005 and 89.5 for the typed entry, so the day's total equals the copied sums.
  const std::string apple = "F,95/03/02,1,Apple,1 medium,95,.5,25,.3,0,2,195,4.4";
  testing_rig::write_lines("BOB.CAL", {apple});
  replace.keys().type("o").type("bob").key(13).key(13).type("--").key(13).type("y ").type("x");
  EXPECT_EQ(replace.run(), "started zelmaro");
  EXPECT_EQ(read_lines_of("BOB.ZMR"), (Lines{bob[0], anne[1], anne[2], anne[3], bob[2]}));
  // Bob's counter shows the copied sums: typed entries, his apple kept and the difference beside it.
  EXPECT_EQ(read_lines_of("BOB.CAL"),
            (Lines{"X,95/03/01,100", "Q,95/03/01,2000,80,0,0,0,0,0,0,Typed in the daily log", "X,95/03/02,200", apple,
                   "Q,95/03/02,2005,89.5,0,0,0,0,0,0,Typed in the daily log",
                   "Q,95/03/03,1900,70,0,0,0,0,0,0,Typed in the daily log"}));
}

TEST(FileMenu, CopyRefusesAUserWithoutAFileAndTheUserThemself) {
  // The names are typed in lower case but answered in upper case, which shows that anne is
  // recognised as the user ANNE.
  struct Case {
    std::string name;
    std::string shown;
  } cases[] = {{"carl", "There is no user CARL."}, {"anne", "The days are already ANNE's."},
               {"a.b", "A.B cannot be a user name."}};
  for (const auto& c : cases) {
    RecsRig t;
    start(t);
    t.keys().type("o").type(c.name).key(13);
    EXPECT_EQ(t.run(), "waiting");
    EXPECT_TRUE(t.shows(c.shown)) << c.name;
    // Asking for an unknown user must not create a data file for that name.
    EXPECT_FALSE(t.at_wait().has("CARL.ZMR"));
  }
}

TEST(FileMenu, PrintsAReportToAFileAndSendsItToTheSpoolerWhenAPrinterIsChosen) {
  struct Case {
    std::string printer;
    std::vector<std::string> spooler;
    std::string shown;
  } cases[] = {
      {"NONE", {"/bin/true"}, "The report of 5 days is in the file"},
      {"Epson", {"/nonexistent/lp"}, "No print spooler (lp) was found."},
      {"Epson", {"/nonexistent/lp", "/bin/true"}, "The report of 5 days was sent to the printer"},
      {"Epson", {"/bin/false"}, "The printer did not take the report."},
  };
  for (const auto& c : cases) {
    RecsRig t;
    start(t, c.printer);
    t.r.lp_paths = c.spooler;
    t.keys().type("p").key(13).key(13);
    EXPECT_EQ(t.run(), "waiting");
    EXPECT_TRUE(t.shows(c.shown)) << c.printer << " " << c.spooler.back();
    EXPECT_TRUE(t.shows(core::shown_path((std::filesystem::current_path() / "ANNE.PRT").string()))) << c.printer;
    const Lines report = t.at_wait().lines("ANNE.PRT");
    ASSERT_EQ(report.size(), 11u);
    EXPECT_EQ(report[0], "ZELMARO daily data of ANNE, 03/01/95 to 03/05/95");
    EXPECT_EQ(report[4], "03/01/95    182   2000    100   1900    80");
    EXPECT_EQ(report[5].substr(0, 15), "03/02/95       ");
    EXPECT_EQ(report[10], "Days: 5");
  }
}

TEST(FileMenu, SumsTheDailyValuesOfARange) {
  RecsRig first_look;
  start(first_look);
  first_look.keys().type("s").key(13).key(13);
  EXPECT_EQ(first_look.run(), "waiting");
  EXPECT_TRUE(first_look.shows("From 02/06/95 to 03/05/95"));  // the 28 days that end on the newest

  RecsRig t;
  start(t);
  // 03/02 .. 03/05: four days, three of them weighed, three with exercise, none with fibre.
  t.keys().type("s" + std::string(24, '+')).key(13).key(13);
  EXPECT_EQ(t.run(), "waiting");
  EXPECT_TRUE(t.shows("From 03/02/95 to 03/05/95"));
  EXPECT_TRUE(t.shows("Days counted: 4"));
  // Each average divides by the days that hold that value, the count beside it.
  EXPECT_TRUE(t.shows("Calories eaten            8000           2000      4"));
  EXPECT_TRUE(t.shows("Calories burned            600            200      3"));
  EXPECT_TRUE(t.shows("Protein (g)                320             80      4"));
  EXPECT_TRUE(t.shows("Fibre (g)                    0                     0"));
  EXPECT_TRUE(t.shows("Weight change: -1.5 lb"));
  EXPECT_TRUE(t.shows("180.5 lb on 03/03/95 to 179 lb on 03/05/95"));
  // The trend of 03/03 starts from 03/01, before the range: 182 + 0.19 * (180.5 - 182). The rate
  // now takes 03/01 too (-1.21 lb a week, worked by hand); the range's takes only its own three days.
  EXPECT_TRUE(t.shows("Trend: 181.7 lb on 03/03/95 to 181.3 lb on 03/05/95"));
  EXPECT_TRUE(t.shows("Now:   losing 1.2 lb a week over the last 28 days"));
  EXPECT_TRUE(t.shows("Range: losing 1.5 lb a week from 03/02/95 to 03/05/95"));
  EXPECT_TRUE(t.shows("Daily balance now: -606 calories"));
  EXPECT_TRUE(t.shows("No goal date: no weight goal is set"));
  // The maintenance rests on every day to the range's end, 03/01 too.
  EXPECT_TRUE(t.shows("Maintenance: needs 14 logged days, 5 so far, and 10 weights"));

  RecsRig back;
  start(back);
  back.keys().type("s").key(13).key(13).type(" x");
  EXPECT_EQ(back.run(), "started zelmaro");
  EXPECT_EQ(read_lines_of("temp1.dat").back(), "6");
}

// Days 02/01 .. 03/12/95 at a steady 150 lb, eating 2,000 and burning 200 on all but every fifth day.
Lines steady_days() {
  // With the weight steady, maintenance equals the food less the exercise of a logged day, 2000 -
  // 200 = 1800, whichever range is taken. The cases therefore differ only in their counts of days.
  Lines lines{"Z3.0,,,,,,,,"};
  const int32_t first = core::DATESERIAL("02/01/95");
  for (int d = 0; d < 40; ++d) {
    // False for d = 4, 9, ... 39, so eight of the 40 days have a weight but neither food nor
    // exercise.
    const bool eats = d % 5 != 4;
    lines.push_back(record(datafiles::file_date(core::DATETEXT(first + d, 0)), "150", {eats ? "-200" : "", eats ? "2000" : ""}));
  }
  return lines;
}

TEST(FileMenu, SumsGiveTheMaintenanceTheRangesEndLeaves) {
  struct Range {
    int from_back;  // the first date stepped back this many days from its default, 02/13
    int to_back;    // the last date stepped back this many days from 03/12
    const char* line;
  } ranges[] = {
      // Every day to 03/12, without food on 02/05, 02/10, ... 03/12; ending two days earlier, two
      // days and one such day fewer. Where the range starts does not matter.
      {0, 0, "Maintenance: 1,800 \xF1 50 calories a day (40 days, 32 logged)"},
      {0, 2, "Maintenance: 1,800 \xF1 60 calories a day (38 days, 31 logged)"},
      {12, 0, "Maintenance: 1,800 \xF1 50 calories a day (40 days, 32 logged)"},
      // To 02/15: 15 days, 12 of them logged, and no personal data to start from.
      {12, 25, "Maintenance: needs 14 logged days, 12 so far"},
  };
  for (const Range& c : ranges) {
    RecsRig t;
    t.handoff(6, "ANNE", "03/14/95");
    testing_rig::write_lines("ANNE.ZMR", steady_days());
    t.keys()
        .type("s" + std::string(static_cast<size_t>(c.from_back), '-'))
        .key(13)
        .type(std::string(static_cast<size_t>(c.to_back), '-'))
        .key(13);
    EXPECT_EQ(t.run(), "waiting");
    EXPECT_TRUE(t.shows(c.line)) << c.line;
  }
}

TEST(FileMenu, ARangeWithoutDaysSaysSo) {
  RecsRig t;
  start(t);
  t.keys().type("d++++++").key(13).key(13);  // 03/07 .. 03/05 is taken in order: 03/05 .. 03/07
  EXPECT_EQ(t.run(), "waiting");
  // Of the three dates in the range only 03/05 has a record, which also checks the singular "1
  // day".
  EXPECT_TRUE(t.shows("Delete 1 day from 03/05/95 to 03/07/95? (Y/N)"));

  RecsRig none;
  none.handoff(6);
  testing_rig::write_lines("ANNE.ZMR", {"Z3.0,,,,,,,,"});
  none.keys().type("s").key(13).key(13);
  EXPECT_EQ(none.run(), "waiting");
  // With no days on file both defaults fall back to today, 03/14, and the four-week start is 27
  // days before it. Summing nothing still shows its screen.
  EXPECT_TRUE(none.shows("From 02/15/95 to 03/14/95"));
  EXPECT_TRUE(none.shows("Days counted: 0"));
}

}  // namespace
}  // namespace zmrecs
