#include "zelplot/startup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

#include "platform/signals.h"
#include "tests/support/headless_rig.h"
#include "tests/support/scratch_dir.h"
#include "zelplot/plot_test_support.h"

namespace zelplot {
namespace {

using namespace zelplot_testing;

class Startup : public ::testing::Test {
 protected:
  Startup() { rig.tk.fcolor = {}; }  // the program chooses its own colour set

  void handoff(const std::string& display, const std::string& code, const std::string& name = "anne") {
    put_lines("temp1.dat", {name, " 11 ", display, "03/01/95", "NONE", "", "3.03c", code});
  }
  void user_file(std::vector<std::string> records = {rec("95/03/01", "182")}) {
    records.insert(records.begin(), "Z3.0,M,C,190,95/01/15,F,70,150, 1950");
    put_lines("ANNE.ZMR", records);
  }
  // Runs the program: the name of the program it started, "" when it ended to the shell.
  std::string run() {
    try {
      EXPECT_EQ(run_zelplot(ps), 1) << "ending to the shell is a refusal";
      EXPECT_FALSE(rig.tk.exit_note.empty());
      return "";
    } catch (const platform::RecordingStarter::Started& s) {
      return s.name;
    }
  }
  std::string shown(int row) const { return rig.backend.last_presented.row_text(row); }
  // Whether text is on the screen last shown.
  bool showing(const std::string& text) const {
    for (int r = 1; r <= 25; ++r)
      if (shown(r).find(text) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(".")) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  testing_rig::ScratchDir dir;
  testing_rig::Rig rig;
  platform::RecordingStarter starter;
  PlotState ps{rig.tk, starter};
};

TEST_F(Startup, WithoutTheHandOffFileItRefusesAndEndsToTheShell) {
  put("cgs.dat", "");
  rig.backend.ext(72).key('a');  // an arrow does not count as the key
  EXPECT_EQ(run(), "");
  EXPECT_TRUE(rig.backend.script.empty());
  // The window as it waited for the key.
  EXPECT_NE(shown(7).find("   This program is called by"), std::string::npos);
  EXPECT_NE(shown(8).find("ZELMARO Rev 3.0 and will not"), std::string::npos);
  EXPECT_NE(shown(11).find("[ Press any key to exit ]"), std::string::npos);
  EXPECT_EQ(rig.backend.last_presented.at(6, 30).attr, 0x30);  // colour set: fcolor(1) 0 on bcolor(4) 3
  EXPECT_EQ(files(), std::vector<std::string>{"cgs.dat"});  // not even the empty file is touched
  EXPECT_EQ(rig.tk.screen.row_text(7), std::string(80, ' '));
  EXPECT_EQ(rig.tk.screen.at(7, 30).attr, 7);
  EXPECT_EQ(rig.tk.win.level, 0);
}

TEST_F(Startup, TheUtilitiesChoiceOpensTheUtilitiesMenuWithoutReadingTheGraphsFiles) {
  handoff("EGA Color", "5");
  user_file();
  put("cgs.dat", "");  // an empty file the existence test would delete
  rig.backend.key(27);
  EXPECT_EQ(run(), "zelmaro");
  EXPECT_TRUE(showing("[ UTILITIES ]"));
  EXPECT_FALSE(showing("Checking Files"));  // the note was closed before the menu
  EXPECT_TRUE(on_disk("cgs.dat"));
  EXPECT_FALSE(on_disk("ANNE.WDF"));
  EXPECT_TRUE(on_disk("temp1.dat"));
}

TEST_F(Startup, NoGraphicsModeChosenShowsTheMessageAndEndsToTheShell) {
  handoff("", "3");
  user_file();
  rig.backend.key(' ');
  EXPECT_EQ(run(), "");
  EXPECT_TRUE(showing("You have not selected a graphics mode.   "));
  EXPECT_TRUE(showing("Please go to UTILITIES section and select"));
  EXPECT_TRUE(showing("[ press any key to continue ]"));
  EXPECT_TRUE(showing("       Checking Files       "));  // the note is still under it
  EXPECT_EQ(rig.tk.win.level, 0);
  EXPECT_TRUE(starter.started.empty());
  EXPECT_FALSE(on_disk("ANNE.WDF"));
}

TEST_F(Startup, NoPersonalDataShowsTheCalorieBoxThenTheMainProgram) {
  for (bool with_file : {false, true}) {
    handoff("VGA Color", "3");
    if (with_file) put_lines("ANNE.ZMR", {"Z3.", rec("95/03/01", "182")});
    rig.backend.key('q');
    EXPECT_EQ(run(), "zelmaro");
    EXPECT_TRUE(showing("Your ideal calorie data has not been calculated.")) << with_file;
    EXPECT_TRUE(showing("        (Press Y at the main menu)              ")) << with_file;
    EXPECT_FALSE(showing("Checking Files")) << with_file;  // the note was closed first
    EXPECT_EQ(rig.tk.win.level, 0);
    EXPECT_FALSE(on_disk("ANNE.WDF"));
  }
}

TEST_F(Startup, TheGraphsPathBuildsTheSeriesAndShowsThePlotMenu) {
  handoff("EGA Color", "3");
  user_file({rec("95/03/01", "150"), rec("95/03/08", "149")});
  put("cgs.dat", "CGS - weight in kg - selected by ANNE\r\n");
  put("ANNE.LMT", "300,60\r\n");
  rig.backend.key(27);
  EXPECT_EQ(run(), "zelmaro");
  EXPECT_TRUE(showing("[ SELECT GRAPHICS PLOT ]"));
  EXPECT_TRUE(showing("EGA Color"));
  EXPECT_FALSE(showing("Checking Files"));
  EXPECT_EQ(ps.username, "ANNE");
  EXPECT_EQ(ps.backdrop, 11);
  EXPECT_EQ(ps.kgflag, 1);
  EXPECT_EQ(rig.tk.bw, 0);
  EXPECT_TRUE(on_disk("temp1.dat"));  // the main program reads and deletes it
  EXPECT_EQ(rig.tk.win.level, 0);
  // The weekly file stays for the charts of the next run.
  const std::string wdf = slurp("ANNE.WDF");
  EXPECT_EQ(wdf.substr(0, 28), "95/03/05,150\r\n95/03/12,149\r\n");
  EXPECT_EQ(std::count(wdf.begin(), wdf.end(), '\n'), 100);
}

// The weekly file's rewrite (two syncs) does not hold back the menu, yet is done before any key is read.
TEST_F(Startup, TheWeeklyFileIsWrittenOnceTheMenuShowsAndBeforeItsFirstKey) {
  handoff("EGA Color", "3");
  user_file({rec("95/03/01", "150")});
  put("ANNE.WDF", "95/02/26,151\r\n");  // last visit's weeks: the new record changes the file
  std::string at_first_menu;
  platform::Screen first_menu;
  bool menu_seen = false;
  rig.backend.on_present = [&](const platform::Screen& screen) {
    for (int r = 1; r <= 25; ++r)
      if (!menu_seen && screen.row_text(r).find("X  eXit (or press ESC)") != std::string::npos) {
        menu_seen = true;
        at_first_menu = slurp("ANNE.WDF");
        first_menu = screen;
      }
  };
  std::string at_first_key;
  rig.backend.snapshot([&] { at_first_key = slurp("ANNE.WDF"); }).key(27);
  EXPECT_EQ(run(), "zelmaro");
  EXPECT_EQ(at_first_menu, "95/02/26,151\r\n");
  EXPECT_EQ(std::count(at_first_key.begin(), at_first_key.end(), '\n'), 100);
  EXPECT_EQ(at_first_key.substr(0, 14), "95/03/05,150\r\n");
  EXPECT_EQ(slurp("ANNE.WDF"), at_first_key);
  // The menu shown before the file was written is the one the first key meets, bar included.
  ASSERT_EQ(rig.backend.snapshots.size(), 1u);
  for (int r = 1; r <= 25; ++r) {
    EXPECT_EQ(first_menu.row_text(r), rig.backend.snapshots[0].row_text(r)) << "row " << r;
    for (int c = 1; c <= 80; ++c) EXPECT_EQ(first_menu.at(r, c).attr, rig.backend.snapshots[0].at(r, c).attr) << r << "," << c;
  }
}

TEST_F(Startup, TheSeriesAreReadyForTheFirstChart) {
  handoff("Monochrome", "3");
  user_file({rec("95/03/01", "150", {"-250", "1800", "", "", "", "", "40000"})});
  put("cgs.dat", "kg\r\n");
  put("ANNE.LMT", "300,60\r\n");
  PlotSeries seen;
  ps.drawers.text_mode = [&](PlotState& p) {
    seen = p.series;
    EXPECT_EQ(p.plotno, 8);
  };
  rig.backend.type("S").key('x');
  EXPECT_EQ(run(), "zelmaro");
  EXPECT_EQ(rig.tk.bw, 1);  // the monochrome set
  EXPECT_EQ(seen.lmt[1], "-300");
  EXPECT_EQ(seen.lmt[2], "60");
  EXPECT_EQ(seen.goalwtkg, "68.2");
  EXPECT_EQ(seen.pwtkg[1], "68.2");
  EXPECT_EQ(seen.psum[datafiles::kSodium][1], "32000");
  EXPECT_EQ(seen.nweeks, 1);
  EXPECT_EQ(seen.lastweek, "03/05/95");
  EXPECT_EQ(seen.wkwtkg[1], "68.2");
  EXPECT_EQ(seen.wk, (Range{68, 68}));
}

// The menu shows once the files are read, before the series are built from them: files changed
// while it waits change nothing, and the series are complete for the first key.
TEST_F(Startup, EveryFileIsReadBeforeTheMenuShowsAndTheSeriesAreBuiltBeforeItsFirstKey) {
  handoff("Monochrome", "3");
  user_file({rec("95/03/01", "150"), rec("95/03/09", "148", {"-250", "1800"})});
  put("ANNE.WDF", "95/03/19,147\r\n");  // a week of the grid with no record
  bool menu_seen = false;
  int32_t records_at_menu = -1;
  rig.backend.on_present = [&](const platform::Screen& screen) {
    for (int r = 1; r <= 25 && !menu_seen; ++r)
      if (screen.row_text(r).find("X  eXit (or press ESC)") != std::string::npos) {
        menu_seen = true;
        records_at_menu = ps.series.nrecs;
        put_lines("ANNE.ZMR", {"Z3.0,M,C,190,95/01/15,F,70,150, 1950"});
        std::remove("ANNE.WDF");
      }
  };
  PlotSeries seen;
  ps.drawers.text_mode = [&](PlotState& p) { seen = p.series; };
  rig.backend.type("W").key('x');
  EXPECT_EQ(run(), "zelmaro");
  ASSERT_TRUE(menu_seen);
  EXPECT_EQ(records_at_menu, 0);
  EXPECT_EQ(seen.nrecs, 2);
  EXPECT_EQ(seen.nplot, 2);
  EXPECT_EQ(seen.pwt[2], "148");
  EXPECT_EQ(seen.psum[datafiles::kCalories][2], "1800");
  EXPECT_EQ(seen.goalwt, "150");
  EXPECT_EQ(seen.wkwt[1], "150");
  EXPECT_EQ(seen.wkwt[2], "148");
  EXPECT_EQ(seen.wkwt[3], "147");  // the weekly file as it was read
  EXPECT_EQ(seen.nweeks, 3);
  EXPECT_EQ(slurp("ANNE.WDF").substr(0, 42), "95/03/05,150\r\n95/03/12,148\r\n95/03/19,147\r\n");
}

TEST_F(Startup, WithoutDailyRecordsTheWeeksEndWithTheHandedOverDate) {
  handoff("CGA Color", "3");
  user_file({});
  rig.backend.key(27);
  EXPECT_EQ(run(), "zelmaro");
  const std::string wdf = slurp("ANNE.WDF");
  EXPECT_EQ(wdf.substr(wdf.size() - 11), "95/03/05,\r\n");  // the week of 03/01/95
  EXPECT_EQ(wdf.substr(0, 11), "93/04/11,\r\n");
}

TEST_F(Startup, TheMemoryDisplayShowsOverTheMenuWhenMarked) {
  handoff("EGA Color", "3");
  user_file();
  put("memory.dat", "on\r\n");
  rig.backend.key(27);
  EXPECT_EQ(run(), "zelmaro");
  EXPECT_EQ(shown(21).substr(70, 9), "Available");
  EXPECT_EQ(shown(22).substr(70, 9), " Memory  ");
}

TEST_F(Startup, TheMouseIsTakenWithItsPause) {
  handoff("EGA Color", "3");
  user_file();
  put("slomouse.dat", ".300\r\n");
  rig.backend.mouse = true;
  rig.backend.click(2);
  EXPECT_EQ(run(), "zelmaro");
  EXPECT_EQ(rig.tk.mouseon, -1);
  EXPECT_FLOAT_EQ(rig.tk.mousedelay, 0.3f);
}

TEST_F(Startup, GraphicsAreRefusedOnADisplayWithoutColour) {
  for (bool color : {true, false}) {
    handoff("EGA Color", "3");
    user_file();
    rig.backend.color = color;
    rig.backend.key(27);
    EXPECT_EQ(run(), "zelmaro");
    EXPECT_EQ(ps.nographics, color ? 0 : 1);
  }
}

TEST_F(Startup, AFailureShowsTheErrorScreenThenStartsTheMainProgram) {
  handoff("EGA Color", "3");
  put_lines("ANNE.ZMR", {"Z3.0,M,C,190,95/01/15,F,70,1e30, 1950", rec("95/03/01", "182")});
  rig.backend.type("W").key(' ');  // a weight goal beyond the chart's 16-bit axis
  EXPECT_EQ(run(), "zelmaro");
  EXPECT_EQ(shown(1).substr(0, 24), "Error # 6 in line 5008. ");
  EXPECT_EQ(shown(2).substr(0, 8), "Overflow");
  EXPECT_EQ(shown(10).substr(0, 23), "press any key to return");
  EXPECT_TRUE(rig.backend.script.empty());
  // The line for standard error, should starting the main program fail.
  EXPECT_EQ(rig.tk.exit_note.rfind("zelplot: Overflow (error 6) in line 5008 in ", 0), 0u) << rig.tk.exit_note;
}

// Every chart of the menu, reached from the start with the record given, in the display's drawer:
// the pictures or screens each chart showed at its wait, and the weekly file written.
struct ChartsSeen {
  std::vector<platform::Framebuffer> pictures;
  std::vector<platform::Screen> screens;
  std::string weekly_file;
};

TEST_F(Startup, AnImpossibleWeightIsAnEmptyFieldAndEveryChartStillWorks) {
  auto charts = [&](const std::string& display, const std::string& weight) {
    handoff(display, "3");
    user_file({rec("95/03/01", "182", {"-100", "1500", "50", "200", "40", "300", "2000", "3000", "20"}),
               rec("95/03/02", weight, {"-200", "1600", "60", "220", "45", "250", "2500", "3500", "25"}),
               rec("95/03/09", "180", {"-150", "1700", "55", "210", "50", "280", "2200", "3200", "22"})});
    ChartsSeen seen;
    const ChartDrawer drawer = display == "Monochrome" ? ps.drawers.text_mode : ps.drawers.ega;
    auto watch = [&, drawer](PlotState& p) {
      drawer(p);
      seen.pictures.push_back(rig.backend.last_graphics);
      seen.screens.push_back(rig.backend.last_presented);
    };
    ChartDrawers saved = ps.drawers;
    (display == "Monochrome" ? ps.drawers.text_mode : ps.drawers.ega) = watch;
    for (char letter : std::string("WCETRFHSPBK")) rig.backend.type(std::string(1, letter)).key(13);
    rig.backend.key(27);
    EXPECT_EQ(run(), "zelmaro");
    EXPECT_TRUE(rig.backend.script.empty());
    ps.drawers = saved;
    seen.weekly_file = slurp("ANNE.WDF");
    std::remove("ANNE.WDF");
    return seen;
  };
  for (const char* display : {"EGA Color", "Monochrome"}) {
    const ChartsSeen empty = charts(display, "");
    ASSERT_EQ(empty.screens.size(), 11u) << display;
    if (std::string(display) == "EGA Color") {
      EXPECT_EQ(empty.pictures[0].mode, platform::GraphicsMode::kEga640x350);
    }
    for (const char* weight : {"1e308", "99999999", "1e999"}) {
      SCOPED_TRACE(std::string(display) + " " + weight);
      const ChartsSeen odd = charts(display, weight);
      EXPECT_EQ(odd.weekly_file, empty.weekly_file);
      ASSERT_EQ(odd.screens.size(), 11u);
      for (std::size_t i = 0; i < odd.screens.size(); ++i) {
        EXPECT_TRUE(odd.screens[i].cells() == empty.screens[i].cells()) << "chart " << i + 1;
        EXPECT_EQ(odd.pictures[i].pixels, empty.pictures[i].pixels) << "chart " << i + 1;
      }
    }
  }
}

TEST_F(Startup, ANameThatCannotBeAFileNameGoesBackToTheMainProgram) {
  handoff("EGA Color", "3", "../anne");
  EXPECT_EQ(run(), "zelmaro");
  EXPECT_TRUE(showing("Invalid user name in temp1.dat"));
  EXPECT_EQ(files(), std::vector<std::string>{"temp1.dat"});
}

TEST_F(Startup, ASignalEndsWithoutTheMainProgramAndLeavesNoHandOffFile) {
  // On the plot menu, and on the error screen.
  for (const char* goal : {"150", "1e30"}) {
    const std::string weight = goal;
    handoff("EGA Color", "3");
    put_lines("ANNE.ZMR", {"Z3.0,M,C,190,95/01/15,F,70," + weight + ", 1950", rec("95/03/01", "182")});
    put("zmrdir.dat", "x\r\n");
    if (weight != "150") rig.backend.type("W");  // the weight chart's axis cannot hold that goal
    rig.backend.signal(SIGHUP);
    int status = -1;
    EXPECT_NO_THROW(status = run_zelplot(ps)) << weight;
    EXPECT_EQ(status, 1);
    EXPECT_EQ(platform::ending_signal(), SIGHUP);
    EXPECT_EQ(files(), (std::vector<std::string>{"ANNE.WDF", "ANNE.ZMR"})) << weight;
    platform::forget_ending_signal();
  }
}

}  // namespace
}  // namespace zelplot
