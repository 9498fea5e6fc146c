/*
 * Exercises the user-name rules at two levels: the key, listing and rename-plan functions are
 * called directly, and the Modify-user-name choice is driven by scripted keys. A screen test
 * writes data files and a hand-off naming the current user, passes its keys to run(), and once
 * that reports "waiting" checks the screen, the files on disk and the name in nuname.dat. Files
 * stay between runs of one test, so a later run builds on what the earlier one left, and the
 * hand-off is written again first to set the current user back.
 */
#include "zelplot/user_name_screen.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "zelplot/directory_listing.h"
#include "zelplot/user_file_lists.h"
#include "zelplot/utility_test_rig.h"

namespace zelplot {
namespace {

using namespace zelplot_testing;
using testing_rig::read_lines_of;

TEST(UserKey, LongNamesGiveThreeLettersReservedOnesAnUnderscore) {
  // The reserved check concerns three-letter names: BAT becomes _BA, while the longer ZMRX is
  // simply cut to ZMR and the shorter ps is just upper-cased.
  const std::pair<const char*, const char*> cases[] = {
      {"MARY", "MAR"}, {"BAT", "_BA"}, {"JO", "JO"}, {"ZIP", "_ZI"}, {"BOB", "BOB"},
      {"cfg", "_CF"},  {"ps", "PS"},   {"A", "A"},   {"ZMRX", "ZMR"},
  };
  for (const auto& [name, key] : cases) EXPECT_EQ(userkey(name), key) << name;
}

TEST(FileLists, TheListingHasFixedColumnsAndOnlyTheExtensionColumnCounts) {
  testing_rig::ScratchDir dir;
  testing_rig::Rig rig;
  put("1234.ZMR", std::string(123, 'x'));  // a size that reads like the key of user 1234
  put("0105.123", "a");
  put("mary.zmr", "a");
  put("MARY.CFG", "a");
  put("README", "a");
  put("long-name.zmr", "a");  // not 8.3: left out
  put("a.b.zmr", "a");
  put("TWO WORD.ZMR", "a");
  std::filesystem::create_directory("DIR.ZMR");  // not a file
  put("TEMP.DAT", "the previous version of a data file");
  const std::vector<std::string> listing = directory_listing();
  // The six are 0105.123, 1234.ZMR, MARY.CFG, MARY.ZMR, README and TEMP.DAT, in that order; the
  // indexes below rely on it.
  ASSERT_EQ(listing.size(), 6u);
  // The base name is padded to nine columns, the extension starts in the tenth, and the size ends
  // in column 22, here 1 for the one-byte file.
  EXPECT_EQ(listing[0].substr(0, 22), "0105     123         1");
  EXPECT_EQ(listing[2].substr(0, 13), "MARY     CFG ");  // upper case, sorted by name
  EXPECT_EQ(listing[4].substr(0, 13), "README       ");
  EXPECT_EQ(listing_extension(listing[0]), "123");
  EXPECT_EQ(listing_extension(listing[4]), "");

  // The key of 1234 is 123, which also appears as the size of 1234.ZMR. A search of the whole line
  // would wrongly take that file as the user's own.
  const FileLists lists = build_file_lists("1234");
  EXPECT_EQ(lists.own_files, std::vector<std::string>{"0105.123"});
  EXPECT_EQ(lists.users, (std::vector<std::string>{"1234    ", "MARY    "}));
  EXPECT_EQ(read_lines_of("userdat.dat"), lists.own_files);
  EXPECT_EQ(read_lines_of("zmrdir.dat"), lists.users);
  EXPECT_EQ(slurp("TEMP.DAT"), "the previous version of a data file");  // the listing needs no file
}

TEST(FileLists, TwentyThreeNamesAreKeptAndOwnFilesAfterThemStillFound) {
  std::vector<std::string> listing;
  // Two names more than kMaxListedUsers, so U24 and U25 must be dropped.
  for (int i = 1; i <= 25; ++i) {
    char line[64];
    std::snprintf(line, sizeof line, "U%02d      ZMR       100 03-01-95  10:00a", i);
    listing.push_back(line);
  }
  // Comes after the user list is already full: the scan has to go on to the end of the listing, or
  // this file of user U01 would be missed.
  listing.push_back("ZZTOP    U01        12 03-01-95  10:00a");
  const FileLists lists = file_lists_from(listing, "U01");
  ASSERT_EQ(lists.users.size(), 23u);
  EXPECT_EQ(lists.users.back(), "U23     ");
  EXPECT_EQ(lists.own_files, std::vector<std::string>{"ZZTOP.U01"});
}

TEST(RenamePlan, TheDataFileFirstThenTheUsersOwnListedFiles) {
  // Each entry tests one rule: the second MARY.CFG is a repeat, 0105.MAR and MARYANN.CFG have
  // another base name, ../MARY.BAK is not a plain name, MARY has no extension, and the blanks
  // round MARY.T01 are trimmed.
  const auto plan = rename_plan({"MARY.ZMR", "MARY.CFG", "mary.wdf", "0105.MAR", "MARY.CFG", "../MARY.BAK",
                                 "MARYANN.CFG", "MARY", " MARY.T01 "},
                                "MARY", "JANE");
  // MARY.ZMR appears once although it is also in the list, because the plan puts the data file in
  // itself and skips listed ZMR entries. The extension keeps its case, so mary.wdf gives JANE.wdf.
  const std::vector<std::pair<std::string, std::string>> want = {
      {"MARY.ZMR", "JANE.ZMR"}, {"MARY.CFG", "JANE.CFG"}, {"mary.wdf", "JANE.wdf"}, {"MARY.T01", "JANE.T01"}};
  EXPECT_EQ(plan, want);
}

class UserNames : public Utilities {
 protected:
  // Gives each name a filled-in record, which differs from the blank one made for a new user, so a
  // test can tell whether an existing file was overwritten.
  void users(const std::vector<std::string>& names) {
    for (const auto& n : names) put_lines(n + ".ZMR", {"Z3.0,M,C,190,95/01/15,F,70,150, 1950"});
  }
  // M, E, the field cleared and a new name typed.
  std::vector<int> rename_to(const std::string& name) {
    // The field opens with the current name in it, so it has to be emptied before the new one is
    // typed.
    std::vector<int> keys{'m', 'e', kCtrlEnd};
    for (char c : name) keys.push_back(c);
    keys.push_back(kEnter);
    return keys;
  }
};

TEST_F(UserNames, TheListShowsEveryNameAndALetterBeyondItIsIgnored) {
  handoff("CGA Color", "MARY");
  users({"MARY", "JOHN", "ANN"});
  EXPECT_EQ(run({'m', 'c', 'd'}), "waiting");
  // Eleven columns hold the letter, two blanks and the name padded to 8. The window opens at row
  // 3, so the first name is on row 4.
  EXPECT_EQ(shown(4, 41, 11), "A  ANN     ");
  EXPECT_EQ(shown(5, 41, 11), "B  JOHN    ");
  EXPECT_EQ(shown(6, 41, 11), "C  MARY    ");
  EXPECT_EQ(shown(7, 35, 1), "\xc8");  // five rows: the frame closes under the third name
  EXPECT_NE(shown(3).find("[ USER NAMES ]"), std::string::npos);
  EXPECT_NE(shown(7).find("[ Press ESC to Return ]"), std::string::npos);
  EXPECT_EQ(shown_attr(5, 41), toolkit::ATTR(0, 4));

  handoff("CGA Color", "MARY");
  EXPECT_EQ(run({'m', 'c', 'd', 'b'}), "waiting");
  // The hand-off gets the name with its padding stripped, while the status field shows the padded
  // line from zmrdir.dat.
  EXPECT_EQ(at_wait().lines("nuname.dat"), std::vector<std::string>{"JOHN"});
  EXPECT_EQ(shown(1, 1, 8), "JOHN    ");
  EXPECT_TRUE(bar_on("M  Modify user name"));
}

TEST_F(UserNames, EscInTheListKeepsTheCurrentUser) {
  handoff("CGA Color", "MARY");
  users({"MARY", "JOHN"});
  // On Esc names_list returns an empty string, which choose_user_name takes as a request to keep
  // the current name.
  EXPECT_EQ(run({'m', 'c', kDown, kEsc}), "waiting");
  EXPECT_TRUE(bar_on("M  Modify user name"));
  EXPECT_EQ(shown(1, 1, 8), "MARY    ");
  EXPECT_EQ(at_wait().lines("nuname.dat"), std::vector<std::string>{"MARY"});
}

TEST_F(UserNames, WithNoUsersTheListHasNoRowsAndAnyKeyKeepsTheCurrentUser) {
  handoff("CGA Color", "MARY");
  EXPECT_EQ(run({'m', 'c'}), "waiting");
  EXPECT_NE(row_of("[ USER NAMES ]"), 0);
  // With no names the window is 0 + 2 = 2 rows high, so its top and bottom titles are on
  // neighbouring rows.
  EXPECT_EQ(row_of("[ USER NAMES ]") + 1, row_of("[ Press ESC to Return ]"));
  handoff("CGA Color", "MARY");
  EXPECT_EQ(run({'m', 'c', 'a'}), "waiting");
  EXPECT_EQ(at_wait().lines("nuname.dat"), std::vector<std::string>{"MARY"});
  EXPECT_EQ(row_of("[ USER NAMES ]"), 0);
}

TEST_F(UserNames, TwentyUsersShowEighteenUnderTheMaximumTitle) {
  handoff("CGA Color", "U01");
  std::vector<std::string> names;
  for (int i = 1; i <= 20; ++i) names.push_back((i < 10 ? "U0" : "U") + std::to_string(i));
  users(names);
  EXPECT_EQ(run({'m', 'c'}), "waiting");
  // The file may hold up to 23 names, so all 20 are written; the cut to 18 happens in names_list.
  EXPECT_EQ(at_wait().lines("zmrdir.dat").size(), 20u);
  // The 18th name gets the letter 64 + 18 = 82, R, and stands on row 3 + 18 = 21, with the frame's
  // bottom on row 22.
  EXPECT_EQ(shown(21, 41, 11), "R  U18     ");
  EXPECT_NE(shown(22).find("[ Maximum names = 18  ]"), std::string::npos);
  // Both texts go to the same title position, and at 18 names the maximum is written over the Esc
  // hint.
  EXPECT_EQ(shown(22).find("Press ESC"), std::string::npos);
}

TEST_F(UserNames, ARenameTakesTheUsersFilesAlongWithOrWithoutABackupList) {
  // Without a backup in this run there is no zmraddl.dat: the settings, weekly weights and limits
  // must still go with the data file, or the renamed user would lose them.
  for (bool listed : {true, false}) {
    handoff("CGA Color", "MARY");
    users({"MARY"});
    put_lines("MARY.CFG", {" 3 ", "VGA Color", "PS"});
    put_lines("MARY.WDF", {"w"});
    // Neither this file nor MARY.PTH is in the backup list below, so in both passes they move
    // because edit_user_name adds the fixed extensions itself. The lower-case name must be found
    // as well.
    put_lines("mary.lmt", {"300,90"});
    put_lines("MARY.PTH", {"import=/home/mary/weights.csv"});
    put_lines("0105.MAR", {"own"});
    if (listed) put_lines("zmraddl.dat", {"MARY.ZMR", "MARY.CFG", "MARY.WDF", "0105.MAR"});
    EXPECT_EQ(run(rename_to("jane")), "waiting");
    EXPECT_TRUE(at_wait().has("JANE.ZMR"));
    EXPECT_FALSE(at_wait().has("MARY.ZMR"));
    EXPECT_EQ(at_wait().lines("JANE.CFG"), (std::vector<std::string>{" 3 ", "VGA Color", "PS"})) << listed;
    EXPECT_TRUE(at_wait().has("JANE.WDF")) << listed;
    EXPECT_TRUE(at_wait().has("JANE.LMT")) << listed;
    EXPECT_TRUE(at_wait().has("JANE.PTH")) << listed;
    EXPECT_FALSE(at_wait().has("MARY.CFG")) << listed;
    EXPECT_TRUE(at_wait().has("0105.MAR"));  // the user's own files keep their names
    EXPECT_EQ(at_wait().lines("zmrdir.dat"), std::vector<std::string>{"JANE    "});
    EXPECT_EQ(at_wait().lines("nuname.dat"), std::vector<std::string>{"JANE"});
    EXPECT_EQ(shown(1, 1, 8), "JANE    ");
    // Clears the directory for the second pass; a JANE.ZMR left over would have the rename refused
    // as an existing user.
    for (const auto& e : std::filesystem::directory_iterator(".")) std::filesystem::remove_all(e.path());
  }
}

TEST_F(UserNames, TheSameNameChangesNothingAndAnExistingOneIsRefused) {
  handoff("CGA Color", "MARY");
  users({"MARY", "JOHN"});
  // The same-name test has to come before the test for an existing file, since MARY.ZMR does exist
  // and would otherwise bring up the refusal.
  EXPECT_EQ(run(rename_to("MARY")), "waiting");
  EXPECT_TRUE(at_wait().has("MARY.ZMR"));
  EXPECT_EQ(row_of("already exists"), 0);
  EXPECT_TRUE(bar_on("M  Modify user name"));

  handoff("CGA Color", "MARY");
  EXPECT_EQ(run(rename_to("JOHN")), "waiting");
  EXPECT_NE(row_of("User Name JOHN already exists"), 0);
  EXPECT_NE(row_of("No Change is Made in the Name"), 0);
  EXPECT_NE(row_of("[ Press any key ..... ]"), 0);
  handoff("CGA Color", "MARY");
  auto keys = rename_to("JOHN");
  // The refusal window waits for a key, so this extra one closes it and lets the run get back to
  // the menu.
  keys.push_back(' ');
  EXPECT_EQ(run(keys), "waiting");
  EXPECT_EQ(row_of("already exists"), 0);
  EXPECT_TRUE(bar_on("M  Modify user name"));
  EXPECT_EQ(shown(1, 1, 8), "MARY    ");
  EXPECT_TRUE(at_wait().has("MARY.ZMR"));
  EXPECT_EQ(at_wait().lines("JOHN.ZMR"), std::vector<std::string>{"Z3.0,M,C,190,95/01/15,F,70,150, 1950"});
  EXPECT_EQ(at_wait().lines("nuname.dat"), std::vector<std::string>{"MARY"});
}

TEST_F(UserNames, ARenameOntoAnyExistingFileIsRefusedBeforeAnythingMoves) {
  handoff("CGA Color", "MARY");
  users({"MARY"});
  put_lines("MARY.CFG", {"mary's"});
  put_lines("JANE.CFG", {"jane's"});
  // JANE.ZMR does not exist, so the clash shows up only at the second rename of the plan. Checking
  // as it renamed would already have moved MARY.ZMR by then.
  put_lines("zmraddl.dat", {"MARY.ZMR", "MARY.CFG"});
  EXPECT_EQ(run(rename_to("JANE")), "waiting");
  EXPECT_NE(row_of("File JANE.CFG already exists"), 0);
  EXPECT_TRUE(at_wait().has("MARY.ZMR"));
  EXPECT_FALSE(at_wait().has("JANE.ZMR"));
  EXPECT_EQ(at_wait().lines("JANE.CFG"), std::vector<std::string>{"jane's"});
  EXPECT_EQ(at_wait().lines("MARY.CFG"), std::vector<std::string>{"mary's"});
}

TEST_F(UserNames, BlankAndImpossibleNamesAreAskedAgain) {
  struct Case {
    std::vector<int> typed;
    const char* message;
  };
  const Case cases[] = {
      {{}, "Blank entry - Please try again..."},
      {{'A', '/', 'B'}, "Invalid name - Please try again..."},
      {{'A', '.', 'B'}, "Invalid name - Please try again..."},
  };
  // Edit and add share the same field and name check, so both must give the same messages.
  for (int action : {'e', 'a'})
    for (const Case& c : cases) {
      handoff("CGA Color", "MARY");
      users({"MARY"});
      std::vector<int> keys{'m', action, kCtrlEnd};
      keys.insert(keys.end(), c.typed.begin(), c.typed.end());
      keys.push_back(kEnter);
      EXPECT_EQ(run(keys), "waiting");
      EXPECT_NE(row_of(action == 'e' ? "Please Edit Your Name..." : "Please Enter Your Name..."), 0);
      EXPECT_EQ(row_of(c.message), 0);  // shown for two seconds before the field is asked again
      ASSERT_FALSE(at_wait().pauses.empty());
      EXPECT_EQ(at_wait().pauses.back(), 2.0);
      EXPECT_TRUE(at_wait().has("MARY.ZMR"));
      // Edit puts the old name back after a refusal, and add has not yet changed the current one,
      // so both offer MARY again.
      EXPECT_EQ(shown(9, 31, 4), "MARY");  // the field starts from the name again
    }
}

TEST_F(UserNames, AddingCreatesANewUsersFileOrJustTakesAnExistingUser) {
  handoff("CGA Color", "MARY");
  users({"MARY", "JOHN"});
  // The typed name is upper-cased and JOHN.ZMR is found, so no record is written and John's data
  // stays as it was.
  EXPECT_EQ(run({'m', 'a', kCtrlEnd, 'j', 'o', 'h', 'n', kEnter}), "waiting");
  EXPECT_TRUE(bar_on("M  Modify user name"));
  EXPECT_EQ(shown(1, 1, 8), "JOHN    ");
  EXPECT_EQ(at_wait().lines("JOHN.ZMR"), std::vector<std::string>{"Z3.0,M,C,190,95/01/15,F,70,150, 1950"});
  EXPECT_EQ(at_wait().lines("nuname.dat"), std::vector<std::string>{"JOHN"});

  handoff("CGA Color", "MARY");
  // The blank in the typed name becomes an underscore, giving the file name LEE_A.ZMR.
  EXPECT_EQ(run({'m', 'a', kCtrlEnd, 'l', 'e', 'e', ' ', 'a', kEnter}), "waiting");
  EXPECT_EQ(at_wait().lines("LEE_A.ZMR"), std::vector<std::string>{"Z3.0,,,,,,,,"});
  EXPECT_EQ(at_wait().lines("nuname.dat"), std::vector<std::string>{"LEE_A"});
  EXPECT_EQ(at_wait().lines("zmrdir.dat"), (std::vector<std::string>{"JOHN    ", "LEE_A   ", "MARY    "}));
  EXPECT_EQ(shown(1, 1, 8), "LEE_A   ");
}

TEST_F(UserNames, ANineteenthNameIsRefusedAndNothingIsCreated) {
  std::vector<std::string> names;
  for (int i = 1; i <= 18; ++i) names.push_back((i < 10 ? "U0" : "U") + std::to_string(i));
  users(names);
  int told = 0;  // presents of the refusal's message window
  // The message closes by itself after its pause and is gone from the final screen, so it is
  // counted while the screens are being presented.
  rig.backend.on_present = [&](const platform::Screen& s) {
    if (s.row_text(13).find("Maximum names = 18") != std::string::npos) ++told;
  };
  auto add = [&](const std::string& name) {
    handoff("CGA Color", "U01");
    std::vector<int> keys{'m', 'a', kCtrlEnd};
    keys.insert(keys.end(), name.begin(), name.end());
    keys.push_back(kEnter);
    EXPECT_EQ(run(keys), "waiting");
  };

  add("NEW");
  EXPECT_GT(told, 0);
  EXPECT_FALSE(at_wait().has("NEW.ZMR"));
  EXPECT_EQ(at_wait().lines("nuname.dat"), std::vector<std::string>{"U01"});
  // The refusal comes before the current user is changed, and the status field, blanked during
  // entry, is drawn again with the old name.
  EXPECT_EQ(shown(1, 1, 8), "U01     ");

  // An existing user is still made current; one fewer user, and a folder named like a data file, leave room.
  told = 0;
  add("U05");
  EXPECT_EQ(told, 0);
  EXPECT_EQ(at_wait().lines("nuname.dat"), std::vector<std::string>{"U05"});
  // Leaves 17 data files, so NEW becomes the 18th user; if the BOX.ZMR folder were counted as one,
  // NEW would be refused.
  std::filesystem::remove(testing_rig::on_disk("U18.ZMR"));
  std::filesystem::create_directory("BOX.ZMR");
  add("NEW");
  EXPECT_EQ(told, 0);
  EXPECT_EQ(at_wait().lines("NEW.ZMR"), std::vector<std::string>{"Z3.0,,,,,,,,"});
}

}  // namespace
}  // namespace zelplot
