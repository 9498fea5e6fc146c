/*
 * Runs the listing and the error report on a headless screen and reads the resulting cells back.
 * Each test builds a fresh Fixture, changes a field or writes the units file, calls the function
 * and then compares text at fixed positions. Files and scripted keys must be in place before the
 * call, because the setting is read and the keys are consumed inside it.
 */
#include "zelmaro/data_listing.h"

#include <gtest/gtest.h>

#include "zelmaro/main_test_rig.h"

#include <fstream>

#include "tests/support/scratch_dir.h"
#include "platform/program_start.h"
#include "tests/support/headless_rig.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"

using namespace zelmaro;

namespace {

// A complete record in pounds and inches with year-first dates, so the date conversion runs unless
// a test replaces them. The goal weight has a leading blank, which the listing keeps.
struct Fixture : zelmaro_testing::MainRig {
  testing_rig::Rig& r = rig;
  Fixture() {
    m.username = "MARY";
    datafiles::UserData& d = m.data;
    d.framesize = "M";
    d.activity = "C";
    d.initwt = "150";
    d.startdate = "95/03/14";
    d.gender = "F";
    d.heighttext = "70";
    d.goalwt = " 140";
    d.goalcal = "1800";
    d.nrecs = 12;
    d.lastdate = "95/04/01";
    d.lastwt = "146";
  }
};

// The text at window row `row`, column `col` of the data window (top row 5, left column 10),
// followed by a blank, so that nothing trails it.
void expect_at(const Fixture& f, int row, int col, const std::string& text) {
  // Window row 8, column 32 is screen row 13, column 42. Reading one cell more than the text
  // catches a longer figure, such as 1800 followed by another digit.
  EXPECT_EQ(f.r.text(5 + row, 10 + col, static_cast<int>(text.size()) + 1), text + " ") << "window row " << row;
}

TEST(ShowData, PoundsAndInches) {
  Fixture f;
  SHOWDATA(f.m);
  EXPECT_EQ(f.r.tk.win.level, 1) << "the window stays open for the caller";
  expect_at(f, 1, 3, "DATA STORED FOR MARY");
  expect_at(f, 2, 5, "Frame    = M");
  expect_at(f, 4, 5, "Weight   = 150 lbs");
  expect_at(f, 5, 5, "Date     = 03/14/95");
  expect_at(f, 7, 5, "Height   = 70 inches");
  expect_at(f, 11, 5, "Latest Weight = 146 lbs");
  expect_at(f, 12, 5, "Latest Date   = 04/01/95");
  // Read in screen coordinates, row 5 + 3 and column 10 + 32. The two blanks are the one after
  // "is" and the one stored in " 140".
  EXPECT_EQ(f.r.text(8, 42, 12), "is  140 lbs ");
  expect_at(f, 8, 32, "no more than 1800");
  expect_at(f, 10, 32, "more than 60 grams");
  expect_at(f, 16, 32, "You have 12 sets");
  expect_at(f, 19, 32, "in your file");
}

TEST(ShowData, KilogramsAndCentimetres) {
  Fixture f;
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // SHOWDATA reads it. The figures expected below are 150 / 2.2 = 68.18, 140 / 2.2 = 63.64 and 70
  // * 2.54 = 177.8, each rounded.
  std::ofstream("cgs.dat") << "kg\r\n";
  f.m.data.lastwt = "";
  SHOWDATA(f.m);
  EXPECT_EQ(f.m.kgflag, 1);
  expect_at(f, 4, 5, "Weight   = 68.2 kg");
  expect_at(f, 7, 5, "Height   = 178 cm");
  // An empty latest weight is not treated as impossible: it is converted as 0, and the blank that
  // comes with the number makes the second space.
  EXPECT_EQ(f.r.text(16, 15, 21), "Latest Weight =  0 kg");
  expect_at(f, 3, 32, "is 63.6 kg");
}

TEST(ShowData, AnImpossibleLatestWeightIsListedAsItStandsMarked) {
  // One pass without a units file and one with it: the stored text and its mark stay the same and
  // just the unit after them changes.
  for (const char* units : {"", "kg\r\n"}) {
    Fixture f;
    if (*units != '\0') std::ofstream("cgs.dat") << units;
    f.m.data.lastwt = "1e308";
    SHOWDATA(f.m);
    expect_at(f, 11, 5, *units != '\0' ? "Latest Weight = 1e308! kg" : "Latest Weight = 1e308! lbs");
  }
}

TEST(ShowData, AHeightPastAnySenseIsListedInCentimetresWithoutOverflow) {
  Fixture f;
  std::ofstream("cgs.dat") << "kg\r\n";
  f.m.data.heighttext = "1e308";
  SHOWDATA(f.m);
  // 1e308 * 2.54 is beyond the largest double, about 1.7976e308, so the digits expected are those
  // of that ceiling. Only the start of the long figure is compared.
  EXPECT_EQ(f.r.text(12, 15, 16), "Height   = 17976");
}

TEST(ShowData, FatBudgetDatesAndEmptyFields) {
  struct Case {
    const char* goalcal;
    const char* startdate;
    const char* lastdate;
    const char* fat;
    const char* date;
    const char* latest;
  };
  // The rows take in turn an exact budget, a fraction cut off (1850 / 30 = 61.67) with a blank
  // before the latest date, a goal that is no number with dates whose first part could be a month,
  // and empty fields.
  const Case cases[] = {
      {"1800", "95/03/14", "95/03/14", "more than 60 grams", "Date     = 03/14/95", "Latest Date   = 03/14/95"},
      {" 1850", "03/14/95", " 95/03/14", "more than 61 grams", "Date     = 03/14/95", "Latest Date   = 03/14/95"},
      {"ERROR", "05/03/14", "05/03/14", "more than 0 grams", "Date     = 05/03/14", "Latest Date   = 05/03/14"},
      {"", "", "", "more than 0 grams", "Date     =", "Latest Date   ="},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.m.data.goalcal = c.goalcal;
    f.m.data.startdate = c.startdate;
    f.m.data.lastdate = c.lastdate;
    SHOWDATA(f.m);
    expect_at(f, 10, 32, c.fat);
    expect_at(f, 5, 5, c.date);
    expect_at(f, 12, 5, c.latest);
  }
}

TEST(ShowData, WindowReachesTheLastRowAndRestoresTheScreen) {
  Fixture f;
  // The patterned background makes a cell that was not restored stand out. The copy of the screen
  // below must be taken after this fill and before the window opens.
  toolkit::QFILL(f.r.tk, 1, 1, 25, 80, 176, toolkit::ATTR(7, 1));
  const platform::Screen before = f.r.tk.screen;
  SHOWDATA(f.m);
  EXPECT_EQ(f.r.ch(25, 10), 200) << "bottom-left corner of the frame on row 25";
  EXPECT_EQ(f.r.ch(25, 62), 188);
  EXPECT_EQ(f.r.attr(25, 8), 0) << "the shadow beside the window";
  EXPECT_EQ(f.r.attr(25, 63), toolkit::ATTR(7, 1)) << "no shadow on the right";
  toolkit::WCLOSE(f.r.tk);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(f.r.row(row), before.row_text(row)) << row;
  EXPECT_EQ(f.r.attr(25, 8), toolkit::ATTR(7, 1));
}

TEST(ShowErrors, CodeAndLegendUntilAnOrdinaryKey) {
  Fixture f;
  int level = -1;
  // The snapshot sits between the arrow and the letter, so it records the window level after the
  // arrow has been read and before the letter ends the wait.
  f.r.backend.ext(72).snapshot([&] { level = f.r.tk.win.level; }).type("q");
  SHOWERRORS(f.r.tk, 110);
  EXPECT_EQ(level, 2) << "an arrow key does not close the report";
  EXPECT_EQ(f.r.tk.win.level, 0) << "a letter closes both windows";
  ASSERT_EQ(f.r.backend.snapshots.size(), 1u);
  // The whole screen while the report waited after the arrow.
  const platform::Screen& s = f.r.backend.snapshots[0];
  // row_text counts from 0, so substr(42, ...) below starts at screen column 43.
  const auto row = [&s](int r) { return s.row_text(r); };
  EXPECT_NE(row(19).find("DATA ERROR - #  110"), std::string::npos);
  EXPECT_NE(row(20).find("Please Review Initial Data"), std::string::npos);
  EXPECT_NE(row(22).find("press any key to continue"), std::string::npos);
  EXPECT_NE(row(19).find("[ ERROR CODES ]"), std::string::npos);
  EXPECT_EQ(row(20).substr(42, 20), "X: Gender data error");
  EXPECT_EQ(row(21).substr(42, 23), "XX: Activity data error");
  EXPECT_EQ(row(22).substr(42, 21), "XXX: Frame data error");
  EXPECT_NE(row(23).find("Please Review Initial Data"), std::string::npos);

  Fixture g;
  // The other arrow and a one-digit code. With no snapshot taken, the last presented screen is
  // read, which still holds the report after both windows have closed.
  g.r.backend.ext(80).type("q");
  SHOWERRORS(g.r.tk, 2);
  EXPECT_EQ(g.r.tk.win.level, 0);
  EXPECT_NE(g.r.backend.last_presented.row_text(19).find("DATA ERROR - #  2 "), std::string::npos);
}

}  // namespace
