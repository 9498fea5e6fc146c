/*
 * Plays scripted keys and mouse clicks through the complete run of the main program and checks
 * what comes out: the screen, the state in Main, and the files in the folder. Each test sets up
 * files, clock, installed programs and keys first, because the run then goes on without a pause
 * until it starts a program, ends, or waits with its keys used up. The word run() returns tells
 * which of these happened; at_wait() gives the files and pauses as they were at such a wait. Two
 * tests call run_zelmaro directly because they need a starter that fails.
 */
#include "zelmaro/program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <new>

#include "core/text_services.h"
#include "platform/signals.h"

#include "toolkit/screen_text.h"
#include "zelmaro/main_test_rig.h"

using testing_rig::exists;
using testing_rig::read_lines_of;
using testing_rig::write_lines;
using zelmaro_testing::MainRig;

namespace {

using Lines = std::vector<std::string>;

// Keys from a fresh start with no command line up to the main menu: title, name, welcome, date,
// and for a new user Esc on the first step of the personal data it is asked for.
void sign_in(MainRig& r, const std::string& name) {
  // In order: a key for the title, the name and Enter, a key for the welcome, and Enter to take
  // the date as offered.
  r.keys().type("x").type(name).key(13).type("x").key(13);
  // The file name is built as the sign-in builds the user name, so "mary ann" looks for
  // MARY_ANN.ZMR. The check runs when the keys are queued, not when they are played, so a test
  // must write the data file before it calls this. An existing but empty file gets no Esc here,
  // although the program greets its owner as a new user.
  std::string file = core::UCASE(name) + ".ZMR";
  std::replace(file.begin(), file.end(), ' ', '_');
  if (!exists(file)) r.keys().key(27);
}

TEST(MainStartUp, FreshStartShowsTitleAndAsksForTheName) {
  MainRig r;
  EXPECT_EQ(r.run(), "waiting");
  EXPECT_TRUE(r.shows("press any key to continue..."));
  EXPECT_TRUE(r.shows("Z E L M A R O"));
  EXPECT_TRUE(r.shows("3.03c"));
  EXPECT_EQ(r.at_wait().level, 7);
  // The colour backdrop: half-tone in red on white.
  EXPECT_EQ(r.screen().at(25, 80).ch, 178);
  EXPECT_EQ(r.screen().at(25, 80).attr, toolkit::ATTR(4, 7));
  const std::vector<double> title_pauses{0.5, 0.5};
  EXPECT_EQ(r.at_wait().pauses, title_pauses);
}

// "bw" alone is a switch, not a name, so the title still appears. A name skips the title and is
// already in username, yet the run still stops at the name question.
TEST(MainStartUp, CommandLineVariants) {
  struct Case {
    const char* command_line;
    int bw;
    bool title;
    const char* username;
    Lines cfg;  // expected settings file, empty when none
  };
  const Case cases[] = {
      {"bw", 1, true, "", {}},
      {"BW ANNE", 1, false, "ANNE", {" 6 ", "Monochrome", "NONE"}},
      {"anne", 0, false, "ANNE", {" 11 ", "VGA Color", "NONE"}},
  };
  // Each case needs its own rig: the ANNE.CFG that "BW ANNE" leaves with " 6 " and Monochrome
  // would otherwise be read by the "anne" case, which expects the defaults " 11 " and VGA Color.
  for (const Case& c : cases) {
    MainRig r;
    EXPECT_EQ(r.run(c.command_line), "waiting") << c.command_line;
    EXPECT_EQ(r.rig.tk.bw, c.bw) << c.command_line;
    EXPECT_EQ(r.shows("press any key to continue..."), c.title) << c.command_line;
    EXPECT_EQ(r.m.username, c.username) << c.command_line;
    // Without a user name there is no settings file to look for, so the "bw" case skips this
    // check.
    if (!c.cfg.empty()) {
      EXPECT_EQ(r.at_wait().lines("ANNE.CFG"), c.cfg) << c.command_line;
    }
    if (!c.title) {
      EXPECT_TRUE(r.shows("Please Enter Your First Name...")) << c.command_line;
    }
  }
}

// The backdrop number in the first settings line chooses both character and colours: 4 fills with
// blanks, while 3, 5 and 11 fill with character 178. The bottom right corner is sampled because
// the windows leave it uncovered.
TEST(MainStartUp, PaintsTheBackdropOfTheNamedUsersSettings) {
  struct Case {
    const char* command_line;
    Lines cfg;
    int ch, attr;
    const char* printer;
  };
  const Case cases[] = {
      {"anne", {" 4 ", "CGA Color", "NONE"}, ' ', toolkit::ATTR(14, 4), "NONE"},     // plain red
      {"anne", {" 11 ", "CGA Color", "DOT"}, 178, toolkit::ATTR(4, 7), "DOT"},      // red on white half-tone
      {"BW ANNE", {" 3 ", "EGA Color", "HP"}, 178, toolkit::ATTR(7, 0), "HP"},      // bw forces the monochrome family
      {"anne", {" 5 ", "VGA Monochrome", "PS"}, 178, toolkit::ATTR(15, 0), "PS"},  // a monochrome display too
  };
  for (const Case& c : cases) {
    MainRig r;
    write_lines("ANNE.CFG", c.cfg);
    EXPECT_EQ(r.run(c.command_line), "waiting") << c.cfg[0];
    EXPECT_TRUE(r.shows("Please Enter Your First Name...")) << c.cfg[0];
    EXPECT_EQ(r.screen().at(25, 80).ch, c.ch) << c.cfg[0];
    EXPECT_EQ(r.screen().at(25, 80).attr, c.attr) << c.cfg[0];
    EXPECT_EQ(r.m.printer, c.printer) << c.cfg[0];
    EXPECT_EQ(r.at_wait().lines("ANNE.CFG"), c.cfg) << c.cfg[0];  // read, not rewritten
  }
}

// No name is given, so no settings file is read: bw and the colour set change at once, while
// display and backdrop keep their colour defaults.
TEST(MainStartUp, NoGraphicsGivesMonochromeButKeepsTheColourDefaultsUntilACfgIsRead) {
  MainRig r;
  r.keys().color = false;
  EXPECT_EQ(r.run(), "waiting");
  EXPECT_TRUE(r.shows("Z E L M A R O") && r.shows("press any key to continue..."));
  EXPECT_EQ(r.rig.tk.bw, 1);
  EXPECT_EQ(r.m.nographics, 1);
  EXPECT_EQ(r.m.display, "CGA Color");
  EXPECT_EQ(r.m.backdrop, 11);
  EXPECT_EQ(r.rig.tk.fcolor[8], 0);  // the monochrome set
}

// Used as it stands, the name would put the settings file outside the folder, at ../ETC.CFG. The
// run drops it and starts as if no name had been given.
TEST(MainStartUp, RefusesANameThatCannotBeAFileName) {
  MainRig r;
  EXPECT_EQ(r.run("../etc"), "waiting");
  EXPECT_TRUE(r.shows("Z E L M A R O") && r.shows("press any key to continue..."));
  EXPECT_EQ(r.m.username, "");
  EXPECT_FALSE(exists("../ETC.CFG"));
}

// Names are put in upper case and blanks become underscores, so three blanks count as a name,
// "___", and not as an empty entry.
TEST(SignIn, NamesAsTyped) {
  struct Case {
    const char* typed;
    const char* username;
  };
  const Case cases[] = {{"mary ann", "MARY_ANN"}, {"   ", "___"}, {"zelm", "ZELM"}, {"ann", "ANN"}};
  for (const Case& c : cases) {
    MainRig r;
    sign_in(r, c.typed);
    EXPECT_EQ(r.run(), "waiting") << c.typed;
    EXPECT_EQ(r.m.username, c.username) << c.typed;
    EXPECT_TRUE(r.shows(std::string("[ ***** ") + c.username + " ***** ]")) << c.typed;
    EXPECT_EQ(r.starter.session_user, c.username) << "the folder's lock names who is signed in";
  }
}

TEST(SignIn, BlankEntryAndEscAskAgainWithNoWindowLeftBehind) {
  for (uint8_t key : {uint8_t{13}, uint8_t{27}}) {
    MainRig r;
    // For 13, two backspaces erase "ab" and Enter then submits nothing. For 27, Esc comes straight
    // after "ab" and two Enters follow.
    r.keys().type("x").type("ab").key(key == 27 ? 27 : 8).key(key == 27 ? 13 : 8).key(13);
    EXPECT_EQ(r.run(), "waiting");
    EXPECT_EQ(r.at_wait().level, 1);
    EXPECT_TRUE(r.shows("Please Enter Your First Name..."));
    // back() on an empty vector is undefined, so the test has to stop here if no pause was
    // recorded.
    ASSERT_FALSE(r.at_wait().pauses.empty());
    EXPECT_EQ(r.at_wait().pauses.back(), 2.0);
  }
}

TEST(SignIn, RefusesCharactersAFileNameCannotHold) {
  MainRig r;
  r.keys().type("x").type("a/b").key(13);
  EXPECT_EQ(r.run(), "waiting");
  EXPECT_TRUE(r.shows("Please Enter Your First Name..."));
  EXPECT_EQ(r.m.username, "");
  EXPECT_EQ(r.at_wait().level, 1);
  ASSERT_FALSE(r.at_wait().pauses.empty());
  EXPECT_EQ(r.at_wait().pauses.back(), 2.0);
}

// Eighteen data files fill the folder to its limit. The limit applies to new names, so "new" is
// turned away without leaving a file, while U05, which has a file, gets in.
TEST(SignIn, ANineteenthUserIsRefusedWhileAKnownOneStillSignsIn) {
  MainRig r;
  for (int i = 1; i <= 18; ++i) write_lines((i < 10 ? "U0" : "U") + std::to_string(i) + ".ZMR", {"Z3.0,,,,,,,,"});
  bool told = false;
  // The refusal is gone again by the time the run waits at the name question, so it has to be
  // caught while it is being presented.
  r.rig.backend.on_present = [&](const platform::Screen& s) {
    if (s.row_text(13).find("Maximum names = 18") != std::string::npos) told = true;
  };
  r.keys().type("x").type("new").key(13);
  EXPECT_EQ(r.run(), "waiting");
  EXPECT_TRUE(told);
  EXPECT_EQ(r.m.username, "");
  EXPECT_TRUE(r.shows("Please Enter Your First Name..."));
  EXPECT_FALSE(r.at_wait().has("NEW.ZMR"));
  EXPECT_FALSE(r.at_wait().has("NEW.CFG"));

  MainRig known;
  for (int i = 1; i <= 18; ++i) write_lines((i < 10 ? "U0" : "U") + std::to_string(i) + ".ZMR", {"Z3.0,,,,,,,,"});
  known.keys().type("x").type("u05").key(13);
  EXPECT_EQ(known.run(), "waiting");
  EXPECT_TRUE(known.shows("Welcome back"));
}

TEST(SignIn, WelcomeBackKnownUserAndNewUserForAnEmptyFile) {
  MainRig known;
  write_lines("ANN.ZMR", {"Z3.0,,,,,,,,"});
  known.keys().type("x").type("ann").key(13);
  EXPECT_EQ(known.run(), "waiting");
  EXPECT_TRUE(known.shows("Welcome back"));
  EXPECT_TRUE(known.shows("Mouse not active"));
  EXPECT_TRUE(known.shows("Default video mode = VGA Color"));  // taken from the terminal

  // A data file with nothing in it counts as no data file: the user is greeted as new and the
  // empty file has been removed by the time of the wait.
  MainRig fresh;
  write_lines("ANN.ZMR", {});
  fresh.keys().type("x").type("ann").key(13);
  EXPECT_EQ(fresh.run(), "waiting");
  EXPECT_TRUE(fresh.shows("Welcome new user"));
  EXPECT_FALSE(fresh.at_wait().has("ANN.ZMR"));
}

// Whatever the start, one of the two tables is left. zelm.ndx remains if it was missing before or
// if zmfoods is installed; with zelm.ndx present and no zmfoods, zelm.ndd remains instead.
// Presence is checked, not content.
TEST(SignIn, DemonstrationUserFoodTables) {
  struct Case {
    bool ndx, zmfoods;
    bool ndd_after, ndx_after;
  };
  const Case cases[] = {{false, false, false, true}, {true, false, true, false}, {true, true, false, true}};
  for (const Case& c : cases) {
    MainRig r;
    write_lines("zelm.ndd", {"ndd"});
    if (c.ndx) write_lines("zelm.ndx", {"ndx"});
    if (c.zmfoods) r.starter.installed.push_back("zmfoods");
    sign_in(r, "zelm");
    EXPECT_EQ(r.run(), "waiting");
    EXPECT_TRUE(r.shows("MAIN MENU ]") && r.shows("[ ***** ZELM ***** ]"));
    EXPECT_EQ(r.at_wait().has("zelm.ndd"), c.ndd_after);
    EXPECT_EQ(r.at_wait().has("zelm.ndx"), c.ndx_after);
  }
}

// Up to the main menu as user ANN on 03/05/95.
void to_menu(MainRig& r) {
  // The date must be set before the run, since sign_in accepts the offered date with a bare Enter.
  // Data files for ANN must also exist before this helper is called, and further keys are added
  // after it.
  r.rig.clock.date = {1995, 3, 5};
  sign_in(r, "ann");
}

TEST(MainMenu, ShowsTheMenuAndWritesTheHandOffFile) {
  MainRig r;
  to_menu(r);
  EXPECT_EQ(r.run(), "waiting");
  EXPECT_TRUE(r.shows("[** ZELMARO REV 3.03c ** MAIN MENU ]"));
  EXPECT_TRUE(r.shows("[ ***** ANN ***** ]"));
  EXPECT_EQ(r.shown_row(9).substr(22, 36), "Y  Your personal data and goals     ");
  EXPECT_EQ(r.screen().at(9, 18).attr, toolkit::ATTR(0, 7));
  EXPECT_EQ(r.shown_row(20).substr(20, 38), "   Initialize your personal data.     ");
  // Seven lines mean that no choice has been made yet; choosing a program adds an eighth line with
  // the number of the choice.
  EXPECT_EQ(r.at_wait().lines("temp1.dat"), (Lines{"ANN", " 11 ", "VGA Color", "03/05/95", "NONE", "", "3.03c"}));
  EXPECT_EQ(r.at_wait().lines("ANN.CFG"), (Lines{" 11 ", "VGA Color", "NONE"}));
}

// zelplot and zmrecs each serve two choices, so the program name alone does not tell what was
// asked for: G and U both start zelplot, with 3 and 5 in the eighth line. Capital R shows that the
// case of the letter does not matter.
TEST(MainMenu, LettersStartProgramsWithTheChoiceInTheHandOffFile) {
  struct Case {
    const char* key;
    const char* program;
    const char* line8;
  };
  const Case cases[] = {{"g", "zelplot", "3"}, {"u", "zelplot", "5"}, {"R", "zmrecs", "2"},
                        {"c", "zmtally", "4"}, {"f", "zmrecs", "6"},  {"t", "zmq", "7"}};
  for (const Case& c : cases) {
    MainRig r;
    r.starter.installed = {"zelplot", "zmrecs", "zmtally", "zmq"};
    to_menu(r);
    r.keys().type(c.key);
    EXPECT_EQ(r.run(), std::string("started ") + c.program) << c.key;
    Lines handoff = read_lines_of("temp1.dat");
    // Stops the test before handoff[7] could read past the end of a shorter file.
    ASSERT_EQ(handoff.size(), 8u) << c.key;
    EXPECT_EQ(handoff[7], c.line8) << c.key;
  }
}

TEST(MainMenu, MovingTheBarAndChoosingWithEnterOrTheMouse) {
  MainRig r;
  r.starter.installed = {"zelplot"};
  to_menu(r);
  r.keys().ext(72);  // Up on row 1 goes to X
  EXPECT_EQ(r.run(), "waiting");
  EXPECT_EQ(r.shown_row(21).substr(20, 38), "           Exit ZELMARO now.          ");
  EXPECT_EQ(r.screen().at(16, 30).attr, toolkit::ATTR(0, 7));

  MainRig mouse;
  mouse.keys().mouse = true;
  mouse.starter.installed = {"zelplot"};
  to_menu(mouse);
  mouse.keys().point(10, 30).click(1);  // a click on line 3 (screen row 11): G
  EXPECT_EQ(mouse.run(), "started zelplot");
  EXPECT_EQ(read_lines_of("temp1.dat").back(), "3");
}

TEST(MainMenu, MissingProgramShowsFileNotFoundAndComesBackOnThatChoice) {
  MainRig r;
  to_menu(r);
  r.keys().type("r");
  EXPECT_EQ(r.run(), "waiting");
  EXPECT_TRUE(r.shows("File not Found..."));
  EXPECT_TRUE(r.shows("zmrecs.exe"));

  MainRig again;
  to_menu(again);
  again.keys().type("r").key(13);  // the key closes the message
  EXPECT_EQ(again.run(), "waiting");
  EXPECT_FALSE(again.shows("File not Found..."));
  EXPECT_TRUE(again.shows("MAIN MENU ]"));
  EXPECT_EQ(again.screen().at(10, 18).attr, toolkit::ATTR(0, 7));  // the bar back on R
  EXPECT_EQ(again.shown_row(20).substr(20, 38), "   Review or revise your daily weight ");
}

// start() returns only when the program could not be started, so coming back from it must lead to
// the same message as a missing file, even though exists() said yes.
TEST(MainMenu, AProgramThatCannotBeStartedIsReportedLikeAMissingOne) {
  struct FailingStarter : platform::ProgramStarter {
    bool exists(const std::string&) override { return true; }
    void start(const std::string&) override {}  // an exec that failed returns
  };
  testing_rig::ScratchDir dir;
  testing_rig::Rig rig;
  FailingStarter starter;
  zelmaro::Main m{rig.tk, starter};
  rig.clock.date = {1995, 3, 5};
  // The message waits for a key, and the menu comes back, where X ends the program.
  rig.backend.type("x").type("ann").key(13).type("x").key(13).key(27).type("g").snapshot().type(" x");
  EXPECT_EQ(zelmaro::run_zelmaro(m, ""), 0);
  // An empty script proves that the message took the blank and the menu took the x; a skipped wait
  // would leave a key over or end the run elsewhere.
  EXPECT_TRUE(rig.backend.script.empty());
  ASSERT_EQ(rig.backend.snapshots.size(), 1u);
  EXPECT_NE(rig.backend.snapshots[0].row_text(6).find("File not Found..."), std::string::npos);
  EXPECT_NE(rig.backend.snapshots[0].row_text(7).find("zelplot.exe"), std::string::npos);
}

TEST(MainMenu, EscLeavesLikeXAndRemovesTheHandOffFile) {
  for (const char* key : {"\x1b", "x"}) {
    MainRig r;
    to_menu(r);
    r.keys().type(key);
    EXPECT_EQ(r.run(), "ended");
    EXPECT_FALSE(exists("temp1.dat"));
    EXPECT_EQ(r.rig.tk.screen.row_text(1), std::string(80, ' '));
    EXPECT_EQ(r.rig.tk.screen.at(1, 1).attr, 7);
  }
}

// An eighth line in the hand-off file marks a return, so title, name and date are skipped. Choice
// 5 puts the bar on screen row 8 + 5 = 13, and the file is written again without that line, ready
// for the next choice.
TEST(MainMenu, ReturnFromAnotherProgramOpensTheMenuOnItsChoiceWithoutTheFileCheck) {
  MainRig r;
  write_lines("temp1.dat", {"BOB", " 9 ", "EGA Color", "03/14/95", "HP", "", "3.03c", "5"});
  write_lines("BOB.ZMR", {"Z3.0,M,C,180,95/01/15,M,70,165, 2200"});
  EXPECT_EQ(r.run(), "waiting");
  EXPECT_FALSE(r.at_wait().has("BOB.BAK"));  // no file check
  EXPECT_EQ(r.screen().at(13, 18).attr, toolkit::ATTR(0, 7));  // bar on U
  EXPECT_TRUE(r.shows("   Modify/select User;  Mouse speed.  "));  // and the help lines of U
  EXPECT_EQ(r.m.today, "03/14/95");
  EXPECT_EQ(r.m.printer, "HP");
  EXPECT_EQ(r.at_wait().lines("temp1.dat"), (Lines{"BOB", " 9 ", "EGA Color", "03/14/95", "HP", "", "3.03c"}));
  EXPECT_EQ(r.screen().at(1, 1).ch, 178);  // backdrop 9: yellow with blue stripes
}

// The first value is too large for a 32-bit int, and "8" is the number of the exit line, which
// starts no program. Both must fall back to row 1, screen row 9, without an error.
TEST(MainMenu, ReturnWithAChoiceLineNoChoiceFitsOpensTheMenuOnRowOne) {
  for (const char* line8 : {"99999999999", "8"}) {
    MainRig r;
    write_lines("temp1.dat", {"BOB", " 11 ", "CGA Color", "03/14/95", "NONE", "", "3.03c", line8});
    EXPECT_EQ(r.run(), "waiting") << line8;
    EXPECT_EQ(r.screen().at(9, 18).attr, toolkit::ATTR(0, 7)) << line8;
    EXPECT_TRUE(r.shows("[ ***** BOB ***** ]")) << line8;
  }
}

// The name in nuname.dat wins over ANN in the hand-off file, and BOB's own settings replace the
// ones handed over, so the printer is DOT and not NONE. The file is used once and then removed.
TEST(MainMenu, NewUserFileSignsInThatUser) {
  MainRig r;
  write_lines("temp1.dat", {"ANN", " 11 ", "CGA Color", "03/14/95", "NONE", "", "3.03c", "3"});
  write_lines("nuname.dat", {"BOB"});
  write_lines("BOB.CFG", {" 2 ", "CGA Color", "DOT"});
  EXPECT_EQ(r.run(), "waiting");
  EXPECT_TRUE(r.shows("[ ***** BOB ***** ]"));
  EXPECT_EQ(r.starter.session_user, "BOB");
  EXPECT_EQ(r.m.printer, "DOT");
  EXPECT_FALSE(r.at_wait().has("nuname.dat"));
}

TEST(FileCheck, BacksUpWithoutEmptyLinesAndReadsTheHeader) {
  MainRig r;
  // The literal is split after each \x escape because a hex escape takes in all hex digits that
  // follow: "\x0195" would be read as one number.
  const std::string rec = "\x01" "95/03/14\x03" "182\x04\x14\xfe\x7f\x80\x81\x9c\x9d\xe0\xe1\xe2\x02";
  write_lines("ANN.ZMR", {"Z3.0,M,C,180,95/01/15,F,64,130, 1800", rec, "", rec, rec, "", rec, rec, rec, rec});
  to_menu(r);
  EXPECT_EQ(r.run(), "waiting");
  EXPECT_TRUE(r.shows("MAIN MENU ]"));
  // Ten lines go in: the header, seven records and two empty lines. The backup keeps 1 + 7 = 8 of
  // them, while nrecs expects 9, which is the seven records plus the two empty lines.
  EXPECT_EQ(r.at_wait().lines("ANN.BAK").size(), 8u);
  EXPECT_EQ(r.m.data.nrecs, 9);
  EXPECT_EQ(r.m.data.lastdate, "95/03/14");
  EXPECT_EQ(r.m.data.lastwt, "182");
  EXPECT_EQ(r.m.data.framesize, "M");
  EXPECT_EQ(r.m.data.goalcal, "1800");
}

// The backup copy is the file with CR LF line ends and no blank line, whatever ends its lines.
TEST(FileCheck, TheBackupCopyEndsEveryLineWithCrLf) {
  const std::string head = "Z3.0,M,C,180,95/01/15,F,64,130, 1800";
  const std::string rec = "\x01" "95/03/14\x03" "182\x02";
  const std::string want = head + "\r\n" + rec + "\r\n";
  // The five forms are: already correct, LF only, no line end after the last record, a blank line
  // between, and mixed line ends with a blank line.
  for (const std::string& file : {want, head + "\n" + rec + "\n", head + "\r\n" + rec, head + "\r\n\r\n" + rec + "\r\n",
                                  head + "\n\r\n" + rec + "\r\n"}) {
    MainRig r;
    // Written as raw bytes, since the line ends themselves are under test.
    testing_rig::write_bytes("ANN.ZMR", file);
    to_menu(r);
    EXPECT_EQ(r.run(), "waiting");
    EXPECT_EQ(r.at_wait().bytes("ANN.BAK"), want) << file;
    EXPECT_EQ(r.m.data.lastwt, "182") << file;
  }
}

TEST(FileCheck, HeaderOnlyFileGivesNoRecordsAndEmptyFields) {
  MainRig r;
  // The revision followed by eight commas is a complete header with eight empty fields.
  write_lines("ANN.ZMR", {"Z3.0,,,,,,,,"});
  to_menu(r);
  EXPECT_EQ(r.run(), "waiting");
  EXPECT_TRUE(r.shows("MAIN MENU ]"));
  EXPECT_EQ(r.m.data.nrecs, 0);
  EXPECT_EQ(r.m.data.revision, "Z3.0");
  EXPECT_EQ(r.m.data.framesize, "");
}

TEST(Leaving, RemovesScratchFilesAndGivesTheDemoFilesBack) {
  MainRig r;
  write_lines("zelm.ndd", {"foods"});
  for (const char* f : {"datelist.dat", "temp.dat", "ZELM.T01", "modate1.dat", "dtltest.dat", "dtlst3.dat",
                        "zmraddl.dat", "zmrdir.dat", "datedat.dat", "one.tmp", "two.tmp"})
    write_lines(f, {"x"});
  // tempdat.dat is itself a list of files to remove. missing.tmp does not exist, which must not
  // keep two.tmp after it from being removed.
  write_lines("tempdat.dat", {"one.tmp", "missing.tmp", "two.tmp"});
  r.rig.clock.date = {1995, 3, 5};
  sign_in(r, "zelm");
  r.keys().type("x");
  EXPECT_EQ(r.run(), "ended");
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(".")) left.push_back(e.path().filename().string());
  // directory_iterator gives the names in no fixed order, so they are sorted before the
  // comparison.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (Lines{"ZELM.CFG", "ZELM.NDD"}));
}

// A signal makes run_zelmaro return 1, as a fatal error does, hence "fatal"; ending_signal() shows
// which signal it was. The clean-up still has to happen on this path.
TEST(Leaving, ASignalLeavesAsXDoesSoTheNextStartIsAFreshOne) {
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    MainRig r;
    for (const char* f : {"datelist.dat", "ANN.T01", "zmrdir.dat"}) write_lines(f, {"x"});
    to_menu(r);
    r.keys().signal(sig);
    EXPECT_EQ(r.run(), "fatal") << sig;
    EXPECT_EQ(platform::ending_signal(), sig);
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(".")) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (Lines{"ANN.CFG"})) << sig;  // no temp1.dat: the next start signs in afresh
  }
}

TEST(MainStartUp, AFileThePlatformRefusesShowsTheFatalErrorScreen) {
  MainRig r;
  // /dev/null is no regular file, so using the settings file raises a platform error, which
  // run_zelmaro turns into the fatal error screen. The last check makes sure the link was not
  // replaced by a file.
  std::filesystem::create_symlink("/dev/null", "ANNE.CFG");
  r.keys().key(' ');
  EXPECT_EQ(r.run("anne"), "fatal");
  EXPECT_EQ(r.shown_row(1).substr(0, 10), "Error # 75");
  EXPECT_TRUE(r.shows("Path/File access error"));
  EXPECT_EQ(std::filesystem::read_symlink("ANNE.CFG"), "/dev/null");
}

// exists() throws when G looks for its program. run_zelmaro turns bad_alloc into fatal error 7 in
// an inner try, so that the handler around it can show the screen and return 1.
TEST(MainMenu, RunningOutOfMemoryShowsTheFatalErrorScreenWithError7) {
  struct StarvedStarter : platform::ProgramStarter {
    bool exists(const std::string&) override { throw std::bad_alloc(); }
    void start(const std::string&) override {}
  };
  testing_rig::ScratchDir dir;
  testing_rig::Rig rig;
  StarvedStarter starter;
  zelmaro::Main m{rig.tk, starter};
  rig.clock.date = {1995, 3, 5};
  rig.backend.type("x").type("ann").key(13).type("x").key(13).key(27).type("g").key(' ');
  EXPECT_EQ(zelmaro::run_zelmaro(m, ""), 1);
  EXPECT_EQ(rig.backend.last_presented.row_text(1).substr(0, 24), "Error # 7 in line 3401. ");
  EXPECT_EQ(rig.backend.last_presented.row_text(2).substr(0, 19), "Not enough memory  ");
  EXPECT_TRUE(rig.backend.script.empty());
}

}  // namespace
