#include "zmrecs/day_list.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/date_library.h"
#include "datafiles/daily_records.h"
#include "toolkit/key_codes.h"
#include "zmrecs/recs_test_rig.h"

namespace zmrecs {
namespace {

using platform::HeadlessBackend;
using testing_rig::read_bytes;
using testing_rig::read_lines_of;
using zmrecs_testing::record;
using zmrecs_testing::RecsRig;
namespace keys = toolkit::keys;

constexpr int X = HeadlessBackend::kExt;
constexpr int kFirstListRow = 6;  // screen row of the newest day shown

// ANNE's file with n days from 01/01/95, weight falling a pound a day from 200.
void days_file(int n) {
  std::vector<std::string> lines{"Z3.0,M,C,200,95/01/01,F,64, 130, 1800"};
  const int32_t first = core::DATESERIAL("01/01/95");
  for (int i = 0; i < n; ++i)
    lines.push_back(record(datafiles::file_date(core::DATETEXT(first + i, 0)), std::to_string(200 - i),
                           {"-100", "2000"}));
  testing_rig::write_lines("ANNE.ZMR", lines);
}

TEST(DayList, ScrollsThroughMoreDaysThanAScreenHolds) {
  RecsRig t;
  t.handoff(2);
  days_file(40);
  t.keys().keys({X + keys::kEnd});
  EXPECT_EQ(t.run(), "waiting");
  // The oldest day is at the bottom of the window with the bar on it; the newest has scrolled away.
  EXPECT_NE(t.shown_row(kFirstListRow + kListRows - 1).find("01/01/95       200    200.0       2000        100       1900"),
            std::string::npos);
  EXPECT_EQ(t.shown_attr(kFirstListRow + kListRows - 1, 12), toolkit::ATTR(0, 7));
  EXPECT_FALSE(t.shows("02/09/95"));

  RecsRig u;
  u.handoff(2);
  days_file(40);
  u.keys().keys({X + keys::kPgDn, X + keys::kDown});
  EXPECT_EQ(u.run(), "waiting");
  EXPECT_TRUE(u.shows("\x19 more days below"));
  EXPECT_NE(u.shown_row(kFirstListRow).find("01/25/95"), std::string::npos);  // the 16th newest at the top
  EXPECT_FALSE(u.shows("02/09/95"));
  EXPECT_EQ(u.shown_attr(kFirstListRow + 1, 12), toolkit::ATTR(0, 7));
}

TEST(DayList, TheSummaryLineGivesTheTrendAndTheRateNow) {
  // A pound a day off from 200: the trend (a tenth of the way each day) and the slope of its last 28
  // days, worked by hand: 169.85 and -6.44 lb a week.
  // "Now" is the day confirmed at sign-in, as handed over, not the computer's date.
  struct Case {
    const char* today;
    const char* line;
  } cases[] = {{"02/09/95", "Trend 169.9 lb, losing 6.4 lb a week over the last 28 days"},
               {"03/08/95", "Trend 169.9 lb, no rate: 1 weighed day in the last 28 days"}};
  for (const Case& c : cases) {
    RecsRig t;
    t.handoff(2, "ANNE", c.today);
    t.rig.clock.date = {2026, 12, 26};
    days_file(40);
    EXPECT_EQ(t.run(), "waiting");
    EXPECT_NE(t.shown_row(kFirstListRow + kListRows + 1).find(c.line), std::string::npos) << c.line;
  }
}

TEST(DayList, UnderTheListTheMaintenanceOfToday) {
  // 30 days to 03/13 at a steady 160 lb, eating 2,200 and burning 100: all the days before 03/14.
  std::vector<std::string> lines{"Z3.0,,,,,,,,"};
  const int32_t last = core::DATESERIAL("03/13/95");
  for (int32_t d = last - 29; d <= last; ++d)
    lines.push_back(record(datafiles::file_date(core::DATETEXT(d, 0)), "160", {"-100", "2200"}));
  struct Case {
    std::vector<std::string> file;
    const char* line;
  } cases[] = {
      {lines, "Maintenance: 2,100 \xF1 60 calories a day (30 days, 30 logged)"},
      {{"Z3.0,,,,,,,,"}, "Maintenance: needs 14 logged days, 0 so far, and 10 weights"},
  };
  for (const Case& c : cases) {
    RecsRig t;
    t.handoff(2);
    testing_rig::write_lines("ANNE.ZMR", c.file);
    EXPECT_EQ(t.run(), "waiting");
    EXPECT_NE(t.shown_row(kFirstListRow + kListRows + 2).find(c.line), std::string::npos) << c.line;
  }
}

TEST(DayList, ShowsTheTrendBesideEachWeightInTheUnitInUse) {
  // 03/04 is three days after 03/01: 182 + (1 - 0.9^3) * (180 - 182) = 181.458.
  for (const bool kilograms : {false, true}) {
    RecsRig t;
    t.handoff(2);
    if (kilograms) testing_rig::write_lines("cgs.dat", {"cgs"});
    testing_rig::write_lines("ANNE.ZMR", {"Z3.0,,,,,,,,", record("95/03/01", "182", {"-100", "2000"}),
                                          record("95/03/02", "", {"-100", "2100"}), record("95/03/04", "180")});
    EXPECT_EQ(t.run(), "waiting");
    EXPECT_TRUE(t.shows(kilograms ? "Weight kg    Trend" : "Weight lb    Trend"));
    EXPECT_NE(t.shown_row(kFirstListRow).find(kilograms ? "03/04/95      81.8     82.5" : "03/04/95       180    181.5"),
              std::string::npos) << kilograms;
    EXPECT_NE(t.shown_row(kFirstListRow + 1).find("03/02/95" + std::string(26, ' ') + "2100"), std::string::npos);
    EXPECT_NE(t.shown_row(kFirstListRow + 2).find(kilograms ? "03/01/95      82.7     82.7" : "03/01/95       182    182.0"),
              std::string::npos) << kilograms;
  }
}

TEST(DayList, AddsTodaysWeightToANewFileInTheExactLayout) {
  RecsRig t;
  t.handoff(2, "ANNE", "03/14/95");
  t.keys().type("a").key(13).key(13).type("172.4").key(13).key(13).type("1850").key(13).key(13).type("250");
  t.keys().key(13).type("xx");
  EXPECT_EQ(t.run(), "started zelmaro");
  EXPECT_EQ(read_bytes("ANNE.ZMR"),
            "Z3.0,,,,,,,,\r\n\x01" "95/03/14\x03" "172.4\x04\x14\xfe-250\x7f" "1850\x80\x81\x9c\x9d\xe0\xe1\xe2\x02\r\n");
  // The main program is handed back the same choice and date.
  EXPECT_EQ(read_lines_of("temp1.dat"),
            (std::vector<std::string>{"ANNE", " 11 ", "CGA Color", "03/14/95", "NONE", "", "3.03c", "2"}));
}

TEST(DayList, ADateThatHasARecordOpensItAndDatesStepWithPlusAndMinus) {
  auto start = [](RecsRig& t) {
    t.handoff(2, "ANNE", "03/14/95");
    testing_rig::write_lines("ANNE.ZMR", {"Z3.0,,,,,,,,", record("95/03/13", "181"), record("95/03/14", "180")});
    t.keys().type("a").key(13);
  };
  RecsRig look;
  start(look);
  EXPECT_EQ(look.run(), "waiting");
  EXPECT_TRUE(look.shows("Daily data for 03/14/95"));
  EXPECT_TRUE(look.shows("Weight (lb)                   180"));
  // 03/14 again is kept unchanged; then 03/12 by stepping back twice gets a new record.
  RecsRig t;
  start(t);
  t.keys().type("x").type("a--").key(13).key(13).type("179").key(13).type("xx");
  EXPECT_EQ(t.run(), "started zelmaro");
  EXPECT_EQ(read_lines_of("ANNE.ZMR"), (std::vector<std::string>{"Z3.0,,,,,,,,", record("95/03/12", "179"),
                                                                  record("95/03/13", "181"),
                                                                  record("95/03/14", "180")}));
}

TEST(DayList, EditsAndDeletesTheHighlightedDay) {
  RecsRig t;
  t.handoff(2);
  // Lines that are no record stay where they stood, the one after the deleted day too.
  testing_rig::write_lines("ANNE.ZMR", {"Z3.0,,,,,,,,", record("95/03/01", "182", {"-100", "2000"}),
                                        record("95/03/02", "181", {"-100", "2100"}), "on holiday",
                                        record("95/03/03", "180", {"-100", "2200"}), "home again"});
  // Edit 03/02: calories over-typed, exercise cleared then 300 burned; delete 03/03 (y), keep 03/01 (n).
  t.keys().keys({X + keys::kDown}).type("e").keys({X + keys::kDown, 13, X + keys::kCtrlEnd}).type("1999");
  t.keys().keys({13, 13, X + keys::kCtrlEnd}).type("300").key(13).type("x");
  t.keys().keys({X + keys::kHome}).type("dy").keys({X + keys::kEnd}).type("dn").type("x");
  EXPECT_EQ(t.run(), "started zelmaro");
  EXPECT_EQ(read_lines_of("ANNE.ZMR"), (std::vector<std::string>{"Z3.0,,,,,,,,",
                                                                  record("95/03/01", "182", {"-100", "2000"}),
                                                                  record("95/03/02", "181", {"-300", "1999"}),
                                                                  "on holiday", "home again"}));
  EXPECT_EQ(read_lines_of("temp.dat").size(), 6u);  // the version before this save
}

// The counter's diary stays true to what R saves: typed sums become an entry, a changed sum of a
// counted day moves that entry by the difference, a deleted day's entries go.
TEST(DayList, SavedDaysKeepTheCountersDiaryTrueToTheirSums) {
  const std::string apple = "Apple,1 medium,95,.5,25,.3,0,2,195,4.4";
  const std::string counted = record("95/03/02", "181", {"0", "95", ".5", "25", ".3", "0", "2", "195", "4.4"});
  const std::string typed = record("95/03/01", "182", {"-100", "2000"});
  const auto start = [&](RecsRig& t) {
    t.handoff(2);
    testing_rig::write_lines("ANNE.ZMR", {"Z3.0,,,,,,,,", typed, counted});
    testing_rig::write_lines("ANNE.CAL", {"F,95/03/02,1," + apple});
  };
  RecsRig look;
  start(look);
  look.keys().type("e");
  EXPECT_EQ(look.run(), "waiting");
  EXPECT_TRUE(look.shows("Counted foods stay; a sum you change goes"));

  struct Case {
    const char* name;
    std::vector<int> keys;  // from the list, newest day (03/02) first
    std::vector<std::string> file, diary;
  } cases[] = {
      {"calories of a counted day typed as 200",
       {'e', X + keys::kDown, 13, X + keys::kCtrlEnd, '2', '0', '0', 13, 'x'},
       {typed, record("95/03/02", "181", {"0", "200", ".5", "25", ".3", "0", "2", "195", "4.4"})},
       {"F,95/03/02,1," + apple, "Q,95/03/02,105,0,0,0,0,0,0,0,Typed in the daily log"}},
      {"a typed day's weight changed",
       {X + keys::kDown, 'e', 13, X + keys::kCtrlEnd, '1', '8', '0', 13, 'x'},
       {record("95/03/01", "180", {"-100", "2000"}), counted},
       {"X,95/03/01,100", "Q,95/03/01,2000,0,0,0,0,0,0,0,Typed in the daily log", "F,95/03/02,1," + apple}},
      {"a counted day deleted", {'d', 'y'}, {typed}, {}},
  };
  for (const Case& c : cases) {
    RecsRig t;
    start(t);
    t.keys().keys(c.keys).type("x");
    EXPECT_EQ(t.run(), "started zelmaro") << c.name;
    std::vector<std::string> file{"Z3.0,,,,,,,,"};
    file.insert(file.end(), c.file.begin(), c.file.end());
    EXPECT_EQ(read_lines_of("ANNE.ZMR"), file) << c.name;
    if (c.diary.empty()) EXPECT_FALSE(testing_rig::exists("ANNE.CAL")) << c.name;
    else EXPECT_EQ(read_lines_of("ANNE.CAL"), c.diary) << c.name;
  }
}

TEST(DayList, EscOnTheDayScreenKeepsTheDayAsItWas) {
  RecsRig t;
  t.handoff(2);
  testing_rig::write_lines("ANNE.ZMR", {"Z3.0,,,,,,,,", record("95/03/01", "182")});
  t.keys().key(13).key(13).keys({X + keys::kCtrlEnd}).type("150").key(13).key(keys::kEsc).key(keys::kEsc);
  EXPECT_EQ(t.run(), "started zelmaro");
  EXPECT_EQ(read_lines_of("ANNE.ZMR")[1], record("95/03/01", "182"));
  EXPECT_FALSE(testing_rig::exists("temp.dat"));  // nothing changed, nothing written
}

TEST(DayList, TypingIntoAValueReplacesItAndBackspaceTakesItBackFromTheEnd) {
  const struct {
    std::vector<int> keys;  // in the weight field of 170.1
    std::string typed;
    std::string stored;
  } cases[] = {
      {{}, "172", "172"},
      {{8, 8, 8, 8, 8, 8}, "169.8", "169.8"},
      {{8}, "5", "170.5"},
  };
  for (const auto& c : cases) {
    RecsRig t;
    t.handoff(2);
    testing_rig::write_lines("ANNE.ZMR", {"Z3.0,,,,,,,,", record("95/03/01", "170.1")});
    t.keys().type("e").key(13).keys(c.keys).type(c.typed).key(13).type("xx");
    EXPECT_EQ(t.run(), "started zelmaro");
    EXPECT_EQ(read_lines_of("ANNE.ZMR")[1], record("95/03/01", c.stored)) << c.typed;
  }
}

TEST(DayList, KilogramsAreShownAndStoredAsPoundsWithOneDecimal) {
  auto start = [](RecsRig& t) {
    t.handoff(2);
    testing_rig::write_lines("cgs.dat", {"cgs"});
    testing_rig::write_lines("ANNE.ZMR", {"Z3.0,,,,,,,,", record("95/03/01", "171"), record("95/03/02", "170")});
    t.keys().type("e");
  };
  RecsRig look;
  start(look);
  EXPECT_EQ(look.run(), "waiting");
  EXPECT_TRUE(look.shows("Weight (kg)                   77.3"));
  RecsRig t;
  start(t);
  // 03/02 retyped as 77.5 kg; 03/01 passed through its field untouched keeps its exact 171 pounds.
  t.keys().key(13).keys({X + keys::kCtrlEnd}).type("77.5").key(13).type("x");
  t.keys().keys({X + keys::kDown}).type("e").key(13).key(13).type("xx");
  EXPECT_EQ(t.run(), "started zelmaro");
  EXPECT_EQ(read_lines_of("ANNE.ZMR"), (std::vector<std::string>{"Z3.0,,,,,,,,", record("95/03/01", "171"),
                                                                  record("95/03/02", "170.5")}));
}

TEST(DayList, RefusedValuesAreExplainedAndLeaveTheValue) {
  struct Case {
    std::vector<int> field_keys;  // from the weight line
    std::string typed;
    std::string shown;
  } cases[] = {
      {{}, "1600", "A weight must lie above 0 and up to 1500 lb."},
      {{}, "17a", "Only digits and one decimal point are taken."},
      {{X + keys::kDown}, "100000", "A daily sum above 99999 is refused."},
  };
  for (const auto& c : cases) {
    auto start = [&](RecsRig& t) {
      t.handoff(2);
      testing_rig::write_lines("ANNE.ZMR", {"Z3.0,,,,,,,,", record("95/03/01", "182", {"", "2000"})});
      t.keys().type("e").keys(c.field_keys).key(13).keys({X + keys::kCtrlEnd}).type(c.typed).key(13);
    };
    RecsRig look;
    start(look);
    EXPECT_EQ(look.run(), "waiting");
    EXPECT_TRUE(look.shows(c.shown)) << c.typed;
    RecsRig t;
    start(t);
    t.keys().key(' ').type("xx");
    EXPECT_EQ(t.run(), "started zelmaro");
    EXPECT_EQ(read_lines_of("ANNE.ZMR")[1], record("95/03/01", "182", {"", "2000"})) << c.typed;
  }
}

TEST(DayList, AHandEditedFileShowsEveryRecordAndTheFirstSaveSortsKeepingBoth) {
  RecsRig t;
  t.handoff(2, "ANNE", "03/20/95");
  const std::vector<std::string> before{" Z3.0,M,C,150,95/01/15,F,64, 130, 1800", record("95/03/05", "179"),
                                        record("95/03/01", "181"), record("95/03/05", "178")};
  testing_rig::write_lines("ANNE.ZMR", before);
  t.keys().type("x");
  EXPECT_EQ(t.run(), "started zelmaro");
  EXPECT_EQ(read_lines_of("ANNE.ZMR"), before);  // looked at, not changed: not rewritten
  EXPECT_NE(t.shown_row(kFirstListRow).find("03/05/95       178"), std::string::npos);
  EXPECT_NE(t.shown_row(kFirstListRow + 1).find("03/05/95       179"), std::string::npos);
  EXPECT_NE(t.shown_row(kFirstListRow + 2).find("03/01/95       181"), std::string::npos);

  RecsRig u;
  u.handoff(2, "ANNE", "03/20/95");
  testing_rig::write_lines("ANNE.ZMR", before);
  u.keys().type("a").key(13).key(13).type("176").key(13).type("xx");
  EXPECT_EQ(u.run(), "started zelmaro");
  EXPECT_EQ(read_lines_of("ANNE.ZMR"),
            (std::vector<std::string>{" Z3.0,M,C,150,95/01/15,F,64, 130, 1800", record("95/03/01", "181"),
                                      record("95/03/05", "179"), record("95/03/05", "178"),
                                      record("95/03/20", "176")}));
}

TEST(DayList, TheMouseMovesTheBarAndItsButtonsChooseAndLeave) {
  RecsRig t;
  t.keys().mouse = true;
  t.handoff(2);
  testing_rig::write_lines("ANNE.ZMR", {"Z3.0,,,,,,,,", record("95/03/01", "182"), record("95/03/02", "181")});
  // A left click on the second line (0-based screen row 6) opens 03/01, the older day.
  t.keys().point(kFirstListRow, 30).click(1);
  EXPECT_EQ(t.run(), "waiting");
  EXPECT_TRUE(t.shows("Daily data for 03/01/95"));

  RecsRig u;
  u.keys().mouse = true;
  u.handoff(2);
  testing_rig::write_lines("ANNE.ZMR", {"Z3.0,,,,,,,,", record("95/03/01", "182")});
  // A click off the lines is Enter on the bar; the right button cancels the day, then leaves.
  u.keys().click(1).move(0).click(2).move(0).click(2);  // each press let go before the next
  EXPECT_EQ(u.run(), "started zelmaro");
}

// The pointer's row decides in the list, on the day screen and in the file menu; each case runs the
// program from the hand-off and names what it shows once the script has run out.
TEST(DayList, ThePointerChoosesWhatItPointsAtInEveryBar) {
  // 0-based screen rows: list line i, day-screen line i, file-menu line i.
  const auto list_row = [](int i) { return kFirstListRow - 2 + i; };
  const auto day_row = [](int i) { return 4 + i; };
  const auto menu_row = [](int i) { return 7 + i; };
  struct Case {
    const char* what;
    int choice;  // 2: the list of days, 6: the file menu
    std::function<void(HeadlessBackend&)> script;
    const char* shown;
  };
  const Case cases[] = {
      {"a click on a line of a scrolled list opens the day shown there", 2,
       [&](auto& b) { b.keys({X + keys::kPgDn}).point(list_row(2), 30).click(1); }, "Daily data for 01/24/95"},
      {"pointing then Enter", 2, [&](auto& b) { b.point(list_row(4), 60).key(13); }, "Daily data for 02/06/95"},
      {"the wheel steps the list", 2, [&](auto& b) { b.wheel(1).move(0).wheel(1).move(0).key(13); },
       "Daily data for 02/07/95"},
      {"a click on the day screen edits the line under it", 2,
       [&](auto& b) { b.key(13).point(day_row(2), 20).click(1).keys({X + keys::kCtrlEnd}).type("1234"); },
       "Calories eaten                1234"},
      {"a click on a value of the day screen edits its line", 2,
       [&](auto& b) { b.key(13).point(day_row(3), 50).click(1).keys({X + keys::kCtrlEnd}).type("4321"); },
       "Exercise calories burned      4321"},
      {"a click on a file-menu line takes it as its letter would", 6,
       [&](auto& b) { b.point(menu_row(6), 40).click(1); }, "Sum: from which date?"},
      {"a click off the file menu is Enter on its bar", 6,
       [&](auto& b) { b.point(menu_row(4), 40).point(menu_row(9), 40).click(1); }, "Copy daily data to which user?"},
  };
  for (const Case& c : cases) {
    RecsRig t;
    t.keys().mouse = true;
    t.handoff(c.choice);
    days_file(40);
    c.script(t.keys());
    EXPECT_EQ(t.run(), "waiting") << c.what;
    EXPECT_TRUE(t.shows(c.shown)) << c.what;
  }
}

}  // namespace
}  // namespace zmrecs
