/*
 * Drives the personal data menu with queued keys, mouse events and signals, first the chooser
 * PICKMENU alone in a window opened by hand, then PERSONALDATA as a whole. The input is queued
 * before the call, and a snapshot placed in the queue captures the screen when the code reaches
 * that point. Since leaving the menu saves, most results are read from MARY.ZMR, whose header line
 * shows what each entry screen left in the shared user data. The window level and the empty script
 * show that the menu closed its windows and used up its input.
 */
#include "zelmaro/personal_data_menu.h"

#include <gtest/gtest.h>

#include "zelmaro/main_test_rig.h"

#include <csignal>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "tests/support/scratch_dir.h"
#include "platform/program_start.h"
#include "platform/signals.h"
#include "tests/support/headless_rig.h"
#include "toolkit/menu_items.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"

using namespace zelmaro;
using toolkit::ATTR;

namespace {

// Added to the scan code of a key without a character: 72 is Up, 80 Down, 75 Left, 77 Right, 71
// Home, 79 End, 73 PgUp and 81 PgDn.
constexpr int kExt = platform::HeadlessBackend::kExt;

// Each test builds its own, with a fixed user and day so that file names and offered dates are
// known beforehand.
struct Fixture : zelmaro_testing::MainRig {
  // Bound to the rig of the base class, which is constructed before this member.
  testing_rig::Rig& r = rig;
  Fixture() {
    m.username = "MARY";
    // In screen form, mm/dd/yy, because the menu copies it unchanged into an empty start date.
    m.today = "03/05/95";
  }
  // Takes raw codes in one list and hides the keys() of the base class, which chains calls
  // instead.
  void keys(const std::vector<int>& ks) { r.backend.keys(ks); }

  // The whole screen, and the windows open, at the wait after the keys; the finishing keys then end
  // the menu (Esc on the menu leaves it and saves).
  struct Wait {
    platform::Screen screen;
    // No open stack has this level, so a wait that never came fails the level checks.
    int level = -1;
    bool shows(const std::string& text) const { return MainRig::shows(screen, text); }
    // Rows and columns count from 1 as on the screen, while substr counts from 0.
    std::string text(int row, int col, int n) const { return screen.row_text(row).substr(col - 1, n); }
    int attr(int row, int col) const { return screen.at(row, col).attr; }
  };
  // Queues the keys, a snapshot and the finishing keys in that order, then runs the whole menu.
  // The caller gets the state at the snapshot, although the menu has already ended and saved by
  // then. If the keys leave a screen open, finish has to close that screen first and the menu
  // after it.
  Wait menu_at_wait(const std::vector<int>& ks, const std::vector<int>& finish = {27}) {
    Wait w;
    keys(ks);
    // The level is read inside the callback because the windows are closed again once PERSONALDATA
    // returns.
    r.backend.snapshot([this, &w] { w.level = r.tk.win.level; }).keys(finish);
    PERSONALDATA(m);
    EXPECT_EQ(r.backend.snapshots.size(), 1u) << "the menu waited after the keys";
    // The check above does not stop the function, and back() on an empty vector is undefined.
    if (!r.backend.snapshots.empty()) w.screen = r.backend.snapshots.back();
    EXPECT_EQ(r.tk.win.level, 0) << "the finishing keys end the menu";
    EXPECT_TRUE(r.backend.script.empty());
    return w;
  }
};

const auto bytes_of = testing_rig::read_bytes;

// Binary mode keeps the \r\n and the control bytes of the tests exactly as written.
void write_bytes(const std::string& name, const std::string& bytes) { std::ofstream(name, std::ios::binary) << bytes; }

// The menu window as PERSONALDATA opens it, and lines as it fills them, for the chooser alone.
const toolkit::MenuItems kNineLines{"L  one", "F  two",   "A  three", "W  four", "D  five",
                                    "G  six", "H  seven", "C  eight", "X  nine"};

void menu_window(Fixture& f) {
  // Row 6, column 20, 11 rows by 50 columns. The frame takes rows 6 and 16 and columns 20 and 69,
  // which leaves rows 7 to 15 for the nine lines.
  toolkit::WOPEN(f.r.tk, 6, 20, 11, 50, ATTR(f.r.tk.fcolor[1], f.r.tk.bcolor[3]), 2, 2, 0);
}

TEST(PickMenu, BarKeysLettersAndEsc) {
  struct Case {
    const char* what;
    int16_t start;
    std::vector<int> keys;
    int16_t itemsel;
    int16_t menukey;
    // The identifier under which the letter keys work; a case overrides it to switch them off.
    const char* tag = "eflag";
  };
  // Moves are counted from the start line: 8, 4, - and Left take 6 through 5, 4 and 3 to 2. A
  // letter ends the choice without Enter and gives its line in both results, so c, the eighth
  // letter, yields 8 and 8. After Enter or Esc menukey is 0 and itemsel alone tells the line.
  const Case cases[] = {
      {"Up on line 1 wraps to 9", 1, {kExt + 72, 13}, 9, 0},
      {"Down on line 9 wraps to 1", 9, {kExt + 80, 13}, 1, 0},
      {"nothing highlighted starts on the default", 0, {13}, 1, 0},
      {"End and PgDn go to the last line", 3, {kExt + 79, 13}, 9, 0},
      {"PgDn", 3, {kExt + 81, 13}, 9, 0},
      {"Home and PgUp go to the first line", 5, {kExt + 71, 13}, 1, 0},
      {"PgUp", 5, {kExt + 73, 13}, 1, 0},
      {"8, 4, - and Left move up", 6, {'8', '4', '-', kExt + 75, 13}, 2, 0},
      {"2, 6, + and Right move down", 2, {'2', '6', '+', kExt + 77, 13}, 6, 0},
      {"a letter takes its line at once", 1, {'c'}, 8, 8},
      {"capital letters too", 1, {'H'}, 7, 7},
      {"X is the leave line", 1, {'x'}, 9, 9},
      {"Esc wraps to the leave line", 4, {27}, 9, 0},
      {"keys without meaning are ignored", 4, {'z', '9', kExt + 59, 13}, 4, 0},
      {"letters belong to this menu only", 4, {'c', 13}, 4, 0, "aflag"},
  };
  for (const Case& c : cases) {
    Fixture f;
    // PICKMENU writes into the top window, so one has to be open before the call.
    menu_window(f);
    f.keys(c.keys);
    const toolkit::Choice picked = PICKMENU(f.r.tk, kNineLines, c.start, c.tag);
    EXPECT_EQ(picked.itemsel, c.itemsel) << c.what;
    EXPECT_EQ(picked.menukey(), c.menukey) << c.what;
    EXPECT_TRUE(f.r.backend.script.empty()) << c.what;
  }
}

TEST(PickMenu, LinesAndHighlightWhileWaiting) {
  Fixture f;
  menu_window(f);
  f.keys({kExt + 80});
  f.r.backend.snapshot().key(13);
  EXPECT_EQ(PICKMENU(f.r.tk, kNineLines, 3, "eflag").itemsel, 4);
  ASSERT_EQ(f.r.backend.snapshots.size(), 1u);
  const Fixture::Wait w{f.r.backend.snapshots[0]};
  // Text starts six columns right of the window's left edge, at 20 + 6 = 26.
  EXPECT_EQ(w.text(7, 26, 6), "L  one");
  EXPECT_EQ(w.text(15, 26, 9), "X  nine  ");
  const int window = ATTR(f.r.tk.fcolor[1], f.r.tk.bcolor[3]);
  EXPECT_EQ(w.attr(10, 21), ATTR(0, 7)) << "the bar on line 4 after Down";
  EXPECT_EQ(w.attr(10, 68), ATTR(0, 7));
  EXPECT_EQ(w.attr(10, 69), window) << "the bar stops short of the frame";
  EXPECT_EQ(w.attr(9, 21), window) << "the highlight left line 3";
  // Read from the live screen after the return, unlike the checks above, which look at the
  // snapshot taken during the wait.
  EXPECT_EQ(f.r.attr(10, 21), window) << "and the bar is taken away when the line is";
}

// Line i of the menu window is on screen row 6 + i, 0-based row 5 + i; its interior is columns 21 .. 68.
TEST(PickMenu, ThePointersRowDecides) {
  struct Case {
    const char* what;
    const char* tag;
    // A function instead of a key list, because pointer moves, clicks and wheel steps are separate
    // calls on the backend.
    std::function<void(platform::HeadlessBackend&)> script;
    int16_t itemsel, menukey;
  };
  const Case cases[] = {
      {"a click on a line takes it as its letter would", "eflag",
       [](auto& b) { b.point(5 + 4, 30).point(5 + 7, 60).click(1); }, 7, 7},
      {"under another identifier the click is Enter on that line", "aflag",
       [](auto& b) { b.point(5 + 3, 22).click(1); }, 3, 0},
      {"a click off the lines is Enter on the bar", "eflag",
       [](auto& b) { b.point(5 + 5, 40).point(2, 40).click(1); }, 5, 0},
      {"a click on the frame is off the lines", "eflag",
       [](auto& b) { b.point(5 + 2, 40).point(5 + 6, 19).click(1); }, 2, 0},
      {"the right button is Esc wherever it is", "eflag",
       [](auto& b) { b.point(5 + 4, 30).click(2); }, 9, 0},
      {"the wheel steps the bar and wraps", "eflag",
       [](auto& b) { b.wheel(-1).move(0).key(13); }, 9, 0},
      {"the old relative motion no longer moves the bar", "eflag",
       [](auto& b) { b.point(0, 5).move(2).move(2).key(13); }, 1, 0},
  };
  for (const Case& c : cases) {
    Fixture f;
    menu_window(f);
    // The backend has to offer a mouse and the toolkit has to have it switched on.
    f.r.backend.mouse = true;
    f.r.tk.mouseon = -1;
    c.script(f.r.backend);
    const toolkit::Choice picked = PICKMENU(f.r.tk, kNineLines, 1, c.tag);
    EXPECT_EQ(picked.itemsel, c.itemsel) << c.what;
    EXPECT_EQ(picked.menukey(), c.menukey) << c.what;
  }
}

TEST(PickMenu, TheBarFollowsThePointerAndKeysAreNotPaced) {
  Fixture f;
  menu_window(f);
  f.r.backend.mouse = true;
  f.r.tk.mouseon = -1;
  f.r.backend.point(5 + 6, 30).ext(80).ext(80).key(13);
  EXPECT_EQ(PICKMENU(f.r.tk, kNineLines, 1, "eflag").itemsel, 8) << "the pointer took the bar to line 6, two Downs to 8";
  // One pause, after the pointer's move; none after the keys.
  EXPECT_EQ(f.r.clock.pauses, std::vector<double>{static_cast<double>(0.11f)});
}

// Covers Esc, the leave letter in both cases, and End with Enter on the last line.
TEST(PersonalData, EveryWayOutSavesANewUsersFile) {
  const std::vector<int> ways[] = {{27}, {'x'}, {'X'}, {kExt + 79, 13}};
  for (const auto& way : ways) {
    Fixture f;
    f.keys(way);
    PERSONALDATA(f.m);
    // The revision mark and eight empty fields, since nothing was entered.
    EXPECT_EQ(bytes_of("MARY.ZMR"), "Z3.0,,,,,,,,\r\n");
    // TEMP.DAT receives the previous version of a file on saving, and a new user has none.
    EXPECT_FALSE(std::filesystem::exists("TEMP.DAT"));
    EXPECT_EQ(f.r.tk.win.level, 0);
    EXPECT_NE(f.r.backend.last_presented.row_text(20).find("Saving Data File..."), std::string::npos)
        << "the save window was shown before leaving";
  }
}

TEST(PersonalData, TheMenuScreen) {
  Fixture f;
  const Fixture::Wait w = f.menu_at_wait({});
  EXPECT_NE(w.screen.row_text(3).find("MARY"), std::string::npos);
  EXPECT_NE(w.screen.row_text(6).find("[ INITIAL PERSONAL DATA ]"), std::string::npos);
  EXPECT_EQ(w.text(7, 26, 26), "L  List your personal data");
  EXPECT_EQ(w.text(14, 26, 37), "C  Calculate weight and calorie goals");
  EXPECT_EQ(w.text(15, 26, 21), "X  eXit and save data");
  EXPECT_EQ(w.attr(7, 21), ATTR(0, 7));
  // The name window and the menu window above it.
  EXPECT_EQ(w.level, 2);
}

TEST(PersonalData, CRunsTheCalculationAtOnceAndTheBarStaysOnIt) {
  Fixture f;
  // A new user has no gender: the ERROR window and then the code report, one key each.
  const Fixture::Wait w = f.menu_at_wait({'c', 'q', 'q'});
  EXPECT_EQ(f.m.data.goalwt, "ERROR");
  // Both report windows are closed again, which leaves the two of the menu.
  EXPECT_EQ(w.level, 2);
  EXPECT_EQ(w.attr(14, 21), ATTR(0, 7));
  EXPECT_EQ(w.attr(7, 21), ATTR(f.r.tk.fcolor[1], f.r.tk.bcolor[3]));
}

TEST(PersonalData, TheListingWaitsForAnOrdinaryKey) {
  Fixture f;
  // The snapshot follows the arrow key, so it shows whether that key closed the listing; q then
  // closes it and Esc leaves the menu.
  const Fixture::Wait listing = f.menu_at_wait({'l', kExt + 72}, {'q', 27});
  // The two windows of the menu, the listing and the pause message.
  EXPECT_EQ(listing.level, 4) << "an arrow key leaves the listing open";
  EXPECT_NE(listing.screen.row_text(21).find("Press any key to continue..."), std::string::npos);
  EXPECT_NE(listing.screen.row_text(6).find("DATA STORED FOR MARY"), std::string::npos);

  Fixture g;
  const Fixture::Wait menu = g.menu_at_wait({'l', kExt + 72, 'q'});
  EXPECT_EQ(menu.level, 2) << "a letter closes it";
  EXPECT_EQ(menu.attr(7, 21), ATTR(0, 7)) << "back on line 1";
}

TEST(PersonalData, WeightCancelledStillSetsTheStartDate) {
  Fixture f;
  // The first Esc leaves the weight screen, the second the menu.
  f.keys({'w', 27, 27});
  PERSONALDATA(f.m);
  EXPECT_EQ(f.m.data.startdate, "95/03/05");
  // The empty start date became today's 03/05/95 for the screen and was turned into 95/03/05
  // afterwards. The offered weight of 150 stays as well, although the screen was cancelled.
  EXPECT_EQ(bytes_of("MARY.ZMR"), "Z3.0,,,150,95/03/05,,,,\r\n");
}

// In 12/22/26 the last part could also be a day, so the text alone does not tell which form a date
// is in. Turning a date that is already in screen form would scramble it, and a year such as 95
// would not reveal that.
TEST(PersonalData, StartDatesOfTheYearsUpTo31SurviveTheScreens) {
  struct Case {
    const char* what;
    const char* stored;
    std::vector<int> keys;  // the last one leaves the screen
    const char* shown;      // on the screen before that key
    const char* result;
  };
  const Case cases[] = {
      {"no start date, weight cancelled", "", {'w', 27}, "Date = 12/22/26", "26/12/22"},
      {"no start date, date accepted", "", {'d', 13}, "12/22/26", "26/12/22"},
      {"a stored start date, date accepted", "26/01/05", {'d', 13}, "01/05/26", "26/01/05"},
      {"a stored start date, a day on", "26/01/05", {'d', '+', 13}, "01/06/26", "26/01/06"},
  };
  for (const Case& c : cases) {
    // Each case runs twice: once stopped before its last key to see the date on the screen, once
    // after it to see the date back in file form.
    for (bool leave : {false, true}) {
      Fixture f;
      f.m.today = "12/22/26";
      f.m.data.startdate = c.stored;
      std::vector<int> keys = c.keys;
      std::vector<int> finish{27};
      if (!leave) {
        // The held-back key moves ahead of Esc, so the entry screen is left before the menu.
        finish.insert(finish.begin(), keys.back());
        keys.pop_back();
      }
      std::string startdate;  // as it stands when the menu waits again
      f.r.backend.keys(keys).snapshot([&] { startdate = f.m.data.startdate; }).keys(finish);
      PERSONALDATA(f.m);
      ASSERT_EQ(f.r.backend.snapshots.size(), 1u) << c.what;
      EXPECT_TRUE(f.r.backend.script.empty()) << c.what;
      if (leave) EXPECT_EQ(startdate, c.result) << c.what;
      else EXPECT_TRUE(Fixture::Wait{f.r.backend.snapshots[0]}.shows(c.shown)) << c.what;
      EXPECT_EQ(f.m.data.startdate, c.result) << c.what << ": and saved so";
    }
  }
}

TEST(PersonalData, LoadsAtEntryAndKeepsTheRecordsWithoutBlanks) {
  Fixture f;
  // The blanks around 95/03/06 and 149, and in the header before 120 and 1620, are there to be
  // dropped on saving. The control and high bytes have to come through unchanged.
  const std::string old_file = "Z3.0,M,C,150,95/03/05,F,62, 120, 1620\r\n\x01 95/03/06\x03 149 \x04\x14\xfe\x7f\x80\x81\x9c\x9d\xe0\xe1\xe2\x02\r\n";
  // The name is in lower case while the user is MARY; the menu has to find this file and save
  // under the same name.
  write_bytes("mary.zmr", old_file);
  f.keys({'g', 'm', 27});
  PERSONALDATA(f.m);
  EXPECT_EQ(f.m.data.nrecs, 1);
  // In memory the weight keeps its blanks; they go when the record is written.
  EXPECT_EQ(f.m.data.lastwt, " 149 ");
  // The literal is split after \x01 because a hex escape takes in the digits that follow, and 95
  // would become part of it.
  EXPECT_EQ(bytes_of("mary.zmr"),
            "Z3.0,M,C,150,95/03/05,M,62,120,1620\r\n\x01" "95/03/06\x03" "149\x04\x14\xfe\x7f\x80\x81\x9c\x9d\xe0\xe1\xe2\x02\r\n");
  EXPECT_EQ(bytes_of("TEMP.DAT"), old_file) << "the previous version is kept";
}

TEST(PersonalData, ANewcomerEntersEverythingGetsTheGoalsAndFindsThemSaved) {
  struct Case {
    const char* what;
    bool kg;
    const char* header;
  };
  // The file holds pounds and inches under either setting: with kg the weight is 149.6, close to
  // 150, and not about 68. Small differences remain, such as 61.8 for 62, while the calorie goal
  // is 1620 in both.
  const Case cases[] = {
      {"pounds and inches", false, "Z3.0,M,C,150,95/03/05,F,62, 120, 1620\r\n"},
      {"kilograms and centimetres", true, "Z3.0,M,C,149.6,95/03/05,F,61.8,118.8, 1620\r\n"},
  };
  for (const Case& c : cases) {
    Fixture f;
    // The unit setting has to be on disk before the menu runs.
    if (c.kg) write_bytes("cgs.dat", "kg\r\n");
    // frame M, activity C, weight and date as offered, gender F, height as offered, goals as offered
    f.keys({'f', 'm', 'a', 'c', 'w', 13, 'd', 13, 'g', 'f', 'h', 13, 'c', 13, 13, 'x'});
    PERSONALDATA(f.m);
    EXPECT_EQ(bytes_of("MARY.ZMR"), c.header) << c.what;
    EXPECT_EQ(f.r.tk.win.level, 0);
    EXPECT_TRUE(f.r.backend.script.empty());
  }
}

// No key is queued, so choosing the line, stepping the frame, accepting and leaving all have to
// work by mouse.
TEST(PersonalData, TheMouseAloneChoosesAFrameAndLeaves) {
  Fixture f;
  f.r.backend.mouse = true;
  f.r.tk.mouseon = -1;
  // Click line 2 (screen row 8); push the frame from M to L and accept; the right button leaves.
  // The status read after each button swallows one event, the button still held.
  f.r.backend.point(7, 30).click(1).move(0).move(-2).click(1).move(0).click(2);
  PERSONALDATA(f.m);
  EXPECT_EQ(bytes_of("MARY.ZMR"), "Z3.0,L,,,,,,,\r\n");
}

TEST(PersonalData, ASignalSavesWhatEscWouldSave) {
  struct Case {
    const char* what;
    std::vector<int> keys;  // the signal comes after them
    const char* header;
  };
  // A value merely stepped on a screen is not saved. After d and + the file has 95/03/05, not the
  // next day, and the second frame screen leaves S in place. Values a screen fills in on opening
  // are kept: the weight of 150 and, for gender F, the height of 62.
  const Case cases[] = {
      {"on the menu, after a frame was chosen", {'f', 's'}, "Z3.0,S,,,,,,,\r\n"},
      {"inside the frame screen, a stepped letter not taken", {'f', 's', 'f', kExt + 72}, "Z3.0,S,,,,,,,\r\n"},
      {"inside the weight screen: the start date in file form", {'w', '+'}, "Z3.0,,,150,95/03/05,,,,\r\n"},
      {"inside the date screen", {'d', '+'}, "Z3.0,,,,95/03/05,,,,\r\n"},
      {"inside the height screen, with the height it offers, as Esc keeps it", {'g', 'f', 'h'}, "Z3.0,,,,,F,62,,\r\n"},
  };
  for (const Case& c : cases) {
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
      Fixture f;
      f.keys(c.keys);
      f.r.backend.signal(sig);
      // The signal has to pass on to the caller after the save. On its way out of the weight or
      // date screen the start date is first turned back to file form; saving before that would
      // write 03/05/95.
      EXPECT_THROW(PERSONALDATA(f.m), platform::EndingSignal) << c.what;
      EXPECT_EQ(bytes_of("MARY.ZMR"), c.header) << c.what << " signal " << sig;
      // The number stays available after the exception, for each of the three signals.
      EXPECT_EQ(platform::ending_signal(), sig);
    }
  }
}

TEST(PersonalData, AnOldRevisionFileIsNeverSavedOverAndMustBeConvertedFirst) {
  Fixture f;
  const std::string old_file = "M,C,180,01/15/95,M,70,165,2200,12\r\n01/15/95,180\r\n";
  write_bytes("MARY.ZMR", old_file);
  f.m.data.framesize = "L";
  // One key is enough to finish, since the refusal returns without opening the menu.
  const Fixture::Wait w = f.menu_at_wait({}, {' '});
  EXPECT_TRUE(w.shows("MARY.ZMR is an old file:"));
  EXPECT_TRUE(w.shows("it must be converted first"));
  EXPECT_TRUE(w.shows("[ press any key... ]"));
  // The message window alone; the name and menu windows were not opened.
  EXPECT_EQ(w.level, 1);

  // A second run without a snapshot, to check what is left on disk and in memory afterwards.
  Fixture g;
  write_bytes("MARY.ZMR", old_file);
  g.m.data.framesize = "L";
  g.keys({' '});
  PERSONALDATA(g.m);
  EXPECT_EQ(g.r.tk.win.level, 0);
  EXPECT_EQ(bytes_of("MARY.ZMR"), old_file);
  // A save would have moved the old contents here.
  EXPECT_FALSE(std::filesystem::exists("TEMP.DAT"));
  EXPECT_EQ(g.m.data.framesize, "L");  // nothing read from the old file as current fields
}

}  // namespace
