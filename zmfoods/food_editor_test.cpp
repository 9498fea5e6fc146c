#include "zmfoods/food_editor.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include "datafiles/food_table.h"
#include "platform/headless_backend.h"
#include "platform/signals.h"
#include "foodlib/companion_test_rig.h"

namespace zmfoods {
namespace {

using platform::HeadlessBackend;
using testing_rig::read_lines_of;
using Lines = std::vector<std::string>;
constexpr int kX = HeadlessBackend::kExt;

const Lines kTable = {"Apple,1 medium,95,.5,25,.3,0,2,195,4.4", "Milk 2%,1 cup,122,8,12,5,20,115,342,0"};

TEST(FoodEditor, WithoutTheHandOffFileItSaysItIsStartedByZelmaroAndEnds) {
  foodlib_testing::CompanionRig r;
  r.keys().type("x");
  EXPECT_EQ(r.run(FOODEDITOR), "ended");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.rig.tk.exit_note.rfind("zmfoods: started without the hand-off file temp1.dat in ", 0), 0u)
      << r.rig.tk.exit_note;
  EXPECT_TRUE(r.starter.started.empty());
}

TEST(FoodEditor, AddsAFoodWithCheckedValuesAndSavesOnLeaving) {
  foodlib_testing::CompanionRig r;
  r.handoff("ANN", "03/14/95", 7);
  testing_rig::write_lines("ANN.NDX", kTable);
  // Name, serving, then calories typed with a letter and a second point refused, protein, carbohydrate;
  // the rest kept at 0. Protein past its range (500 g) refuses the digit that would pass it.
  r.keys().type("a").type("Pear").key(13).type("1 medium").key(13);
  r.keys().type("1x00.6.").key(13).type("5009").key(13).type("27").key(13);
  for (int i = 0; i < 5; ++i) r.keys().key(13);
  r.keys().type("y");
  r.keys().type("x");
  EXPECT_EQ(r.run(FOODEDITOR), "started zelmaro");
  EXPECT_EQ(read_lines_of("ANN.NDX"), (Lines{kTable[0], kTable[1], "Pear,1 medium,100.6,500,27,0,0,0,0,0"}));
  EXPECT_GE(r.rig.backend.beeps, 3);
}

// Accented letters typed from the terminal arrive as code-page characters and are kept as UTF-8.
TEST(FoodEditor, ATypedAccentedNameIsStoredAsUtf8) {
  foodlib_testing::CompanionRig r;
  r.handoff("ANN", "03/14/95", 7);
  testing_rig::write_lines("ANN.NDX", kTable);
  r.keys().type("a").keys({'C', 'r', 0x8A, 'm', 'e', ' ', 'f', 'r', 'a', 0x8C, 'c', 'h', 'e'}).key(13);
  r.keys().type("2 tbsp").key(13).type("104").key(13);
  for (int i = 0; i < 7; ++i) r.keys().key(13);
  r.keys().type("y").type("x");
  EXPECT_EQ(r.run(FOODEDITOR), "started zelmaro");
  EXPECT_EQ(read_lines_of("ANN.NDX"), (Lines{kTable[0], "Crème fraîche,2 tbsp,104,0,0,0,0,0,0,0", kTable[1]}));
}

TEST(FoodEditor, TheListShowsTheDatabaseReadOnlyAndInsCopiesAFoodIntoTheTable) {
  foodlib_testing::CompanionRig r;
  r.handoff("ANN", "03/14/95", 7);
  testing_rig::write_lines("ANN.NDX", kTable);
  r.keys().type("e").type("apple raw skin").key(13);
  EXPECT_EQ(r.run(FOODEDITOR), "waiting");
  EXPECT_EQ(r.rig.clock.pauses, std::vector<double>{2});  // Enter on a database food: the read-only notice
  EXPECT_TRUE(r.shows("Find: apple raw skin"));        // and the list as it was

  foodlib_testing::CompanionRig s;
  s.handoff("ANN", "03/14/95", 7);
  testing_rig::write_lines("ANN.NDX", kTable);
  // Ins on the database food opens the form on its copy; Enter through every field, then save.
  s.keys().type("e").type("apple raw skin").keys({kX + 82});
  for (int i = 0; i < 10; ++i) s.keys().key(13);
  s.keys().type("y").key(27).type("x");
  EXPECT_EQ(s.run(FOODEDITOR), "started zelmaro");

  // The first household measure a food line holds whole: one cup of slices, 109 g.
  EXPECT_EQ(read_lines_of("ANN.NDX"),
            (Lines{kTable[0], "Apples; raw; with skin,1 cup slices,56.68,.283,15.053,.185,0,1.09,116.63,2.616", kTable[1]}));

  // An everyday food is copied under its own name, in its usual measure: 17 g of Catsup (11935).
  foodlib_testing::CompanionRig k;
  k.handoff("ANN", "03/14/95", 7);
  testing_rig::write_lines("ANN.NDX", kTable);
  k.keys().type("e").type("catsup").keys({kX + 82});
  for (int i = 0; i < 10; ++i) k.keys().key(13);
  k.keys().type("y").key(27).type("x");
  EXPECT_EQ(k.run(FOODEDITOR), "started zelmaro");
  EXPECT_EQ(read_lines_of("ANN.NDX"), (Lines{kTable[0], "Ketchup,1 tbsp,17.17,.177,4.658,.017,0,154.19,47.77,.051", kTable[1]}));

  foodlib_testing::CompanionRig u;
  u.handoff("ANN", "03/14/95", 7);
  testing_rig::write_lines("ANN.NDX", kTable);
  u.keys().type("e").type("chees xylophone").key(13);
  EXPECT_EQ(u.run(FOODEDITOR), "waiting");
  EXPECT_TRUE(u.shows("No food matches \"chees xylophone\" - Ins adds it"));
  EXPECT_TRUE(u.shows("Enter edit  Ins add/copy  Del delete  F2 write CSV  Esc menu"));
}

TEST(FoodEditor, EscOnTheEmptyNameOfANewFoodLeavesTheFormWithNothingAdded) {
  foodlib_testing::CompanionRig r;
  r.handoff("ANN", "03/14/95", 7);
  testing_rig::write_lines("ANN.NDX", kTable);
  r.keys().type("a").key(27);  // a food with no name cannot be kept: the form closes
  r.keys().type("x");
  EXPECT_EQ(r.run(FOODEDITOR), "started zelmaro");
  EXPECT_EQ(read_lines_of("ANN.NDX"), kTable);
}

TEST(FoodEditor, TheFormsLinesStayInsideItsFrame) {
  foodlib_testing::CompanionRig r;
  r.handoff("ANN", "03/14/95", 7);
  testing_rig::write_lines("ANN.NDX", kTable);
  r.keys().type("a");
  EXPECT_EQ(r.run(FOODEDITOR), "waiting");
  ASSERT_TRUE(r.shows("blank when not known."));
  // The form spans columns 15 .. 64 and rows 4 .. 19: its right side is as whole as its left.
  const platform::Screen& shown = *r.waited;
  for (int row = 5; row <= 18; ++row) EXPECT_EQ(shown.at(row, 64).ch, shown.at(row, 15).ch) << row;
}

TEST(FoodEditor, FindsByTypingAndDeletesAfterTheQuestion) {
  foodlib_testing::CompanionRig r;
  r.handoff("ANN", "03/14/95", 7);
  // A damaged line (a word for a number) is not in the list, but the save keeps it as it stands,
  // where Apricot, the food it followed, stood.
  const std::string damaged = "Banana,1 medium,one hundred,1.3,27,.4,0,1,422,3.1";
  testing_rig::write_lines("ANN.NDX", {kTable[0], "Apricot,3 fruits,50,1.5,12,.4,0,1,270,2.1", damaged, kTable[1]});
  // D opens the list; "apr" jumps to Apricot; the first question is refused, the second accepted.
  r.keys().type("d").type("apr").key(13).type("n").key(13).type("y").key(27).type("x");
  EXPECT_EQ(r.run(FOODEDITOR), "started zelmaro");
  EXPECT_EQ(read_lines_of("ANN.NDX"), (Lines{kTable[0], damaged, kTable[1]}));
}

TEST(FoodEditor, EditsFromTheListAndLeavesAnUnchangedTableAlone) {
  foodlib_testing::CompanionRig r;
  r.handoff("ANN", "03/14/95", 7);
  testing_rig::write_lines("ANN.NDX", {kTable[1], "junk line", kTable[0]});
  // Editing Milk and answering N to the save question changes nothing: the file is not rewritten.
  r.keys().type("e").keys({kX + 80}).key(13);
  for (int i = 0; i < 10; ++i) r.keys().key(13);
  r.keys().type("n").key(27).key(27);
  EXPECT_EQ(r.run(FOODEDITOR), "started zelmaro");
  EXPECT_EQ(read_lines_of("ANN.NDX"), (Lines{kTable[1], "junk line", kTable[0]}));

  // Now with a new calorie value and Y.
  foodlib_testing::CompanionRig s;
  s.handoff("ANN", "03/14/95", 7);
  testing_rig::write_lines("ANN.NDX", kTable);
  s.keys().type("e").keys({kX + 80}).key(13).key(13).key(13).type("130").key(13);
  for (int i = 0; i < 7; ++i) s.keys().key(13);
  s.keys().type("y").key(27).key(27);
  EXPECT_EQ(s.run(FOODEDITOR), "started zelmaro");
  EXPECT_EQ(read_lines_of("ANN.NDX"), (Lines{kTable[0], "Milk 2%,1 cup,130,8,12,5,20,115,342,0"}));
}

TEST(FoodEditor, ImportsACsvFileAndReportsWhatItDid) {
  for (bool to_the_end : {false, true}) {
    foodlib_testing::CompanionRig r;
    r.handoff("ANN", "03/14/95", 7);
    testing_rig::write_lines("ANN.NDX", kTable);
    testing_rig::write_lines("new.csv", {"Name,Serving,Calories (kcal),Fibre g", "Apple,1 large,116,5.4",
                                         "\"Bread, rye\",1 slice,83,1.9", "Oops,1,lots,1"});
    r.keys().type("i").type("new.csv").key(13).type("y");
    if (!to_the_end) {
      EXPECT_EQ(r.run(FOODEDITOR), "waiting");
      EXPECT_TRUE(r.shows("Added:    1"));
      EXPECT_TRUE(r.shows("Replaced: 1"));
      EXPECT_TRUE(r.shows("Skipped:  1"));
      continue;
    }
    r.keys().key(13).type("x");
    EXPECT_EQ(r.run(FOODEDITOR), "started zelmaro");
    EXPECT_EQ(read_lines_of("ANN.NDX"),
              (Lines{"Apple,1 large,116,0,0,0,0,0,0,5.4", "Bread; rye,1 slice,83,0,0,0,0,0,0,1.9", kTable[1]}));
  }
}

// F2 on the list writes the table as CSV; importing it again asks once when A answers for all, and
// another person's table (.NDX) imports as it stands.
TEST(FoodEditor, WritesTheTableAsCsvAndReimportsItWithOneAnswer) {
  foodlib_testing::CompanionRig r;
  r.handoff("ANN", "03/14/95", 7);
  testing_rig::write_lines("ANN.NDX", kTable);
  testing_rig::write_lines("BOB.NDX", {"Apple,1 large,116,.6,31,.4,0,2,239,5.4", "Fig; dried,1 fig,21,.3,5,.1,0,1,57,.8"});
  r.keys().type("e").keys({kX + 60}).key(13).key(27);  // the name offered is ANN.CSV
  r.keys().type("i").type("ANN.CSV").key(13).type("a").key(13);
  r.keys().type("i").type("BOB.NDX").key(13).type("y").key(13).type("x");
  EXPECT_EQ(r.run(FOODEDITOR), "started zelmaro");
  EXPECT_EQ(read_lines_of("ANN.CSV"),
            (Lines{"name,serving,calories,protein (g),carbohydrate (g),fat (g),cholesterol (mg),sodium (mg),"
                   "potassium (mg),fibre (g)",
                   kTable[0], kTable[1]}));
  EXPECT_EQ(read_lines_of("ANN.NDX"),
            (Lines{"Apple,1 large,116,.6,31,.4,0,2,239,5.4", "Fig; dried,1 fig,21,.3,5,.1,0,1,57,.8", kTable[1]}));
}

// The pointer's row decides in the menu and in the food list; each case names what is on the screen
// once its script has run out. 0-based screen rows: menu line i is 6 + i, food line i is 1 + i.
TEST(FoodEditor, ThePointerChoosesWhatItPointsAt) {
  struct Case {
    const char* what;
    std::function<void(HeadlessBackend&)> script;
    const char* shown;
    const char* hidden;
  };
  const Case cases[] = {
      {"a click on a menu line takes it as its letter would", [](auto& b) { b.point(6 + 3, 30).click(1); },
       "DELETE A FOOD", nullptr},
      {"a click off the menu is Enter on its bar", [](auto& b) { b.point(6 + 2, 30).point(20, 30).click(1); },
       "EDIT A FOOD", nullptr},
      {"a click on a food line chooses that food", [](auto& b) { b.type("d").point(1 + 2, 12).click(1); },
       "Delete Milk 2%? (Y/N)", nullptr},
      {"the wheel steps the list", [](auto& b) { b.type("d").wheel(1).move(0).key(13); }, "Delete Milk 2%? (Y/N)",
       nullptr},
      {"typing still finds after pointing", [](auto& b) { b.type("d").point(1 + 2, 12).type("a").key(13); },
       "Delete Apple? (Y/N)", nullptr},
      {"the right button leaves the list for the menu", [](auto& b) { b.type("d").point(1 + 1, 12).click(2); },
       "Foods in the table: 2", "DELETE A FOOD"},
  };
  for (const Case& c : cases) {
    foodlib_testing::CompanionRig r;
    r.keys().mouse = true;
    r.handoff("ANN", "03/14/95", 7);
    testing_rig::write_lines("ANN.NDX", kTable);
    c.script(r.keys());
    EXPECT_EQ(r.run(FOODEDITOR), "waiting") << c.what;
    EXPECT_TRUE(r.shows(c.shown)) << c.what;
    if (c.hidden != nullptr) {
      EXPECT_FALSE(r.shows(c.hidden)) << c.what;
    }
  }
}

// Ctrl+C, kill or a closed window: the table is saved as X saves it, the hand-off and scratch files go,
// and the main program is not started. A signal that comes while the table is being written waits for
// the whole file.
TEST(FoodEditor, ASignalSavesAChangedTableRemovesTheScratchFilesAndStartsNothing) {
  struct Case {
    const char* what;
    int sig;
    std::function<void(HeadlessBackend&)> keys;
    std::function<void(foodlib::Companion&)> body;
    Lines table;  // what ANN.NDX holds after
  };
  const Case cases[] = {
      {"deleted, then the signal in the list", SIGINT,
       [](auto& k) { k.type("d").key(13).type("y").signal(SIGINT); }, FOODEDITOR, {kTable[1]}},
      {"deleted, then the signal on the menu", SIGHUP,
       [](auto& k) { k.type("d").key(13).type("y").key(27).signal(SIGHUP); }, FOODEDITOR, {kTable[1]}},
      {"nothing changed", SIGTERM, [](auto& k) { k.type("d").signal(SIGTERM); }, FOODEDITOR, kTable},
      {"during the save", SIGTERM, [](auto&) {},
       [](foodlib::Companion& c) {
         platform::note_ending_signal(SIGTERM);
         datafiles::write_food_table(c.username, {});
       },
       {}},
  };
  for (const Case& c : cases) {
    foodlib_testing::CompanionRig r;
    r.handoff("ANN", "03/14/95", 7);
    testing_rig::write_lines("ANN.NDX", kTable);
    const std::string before = testing_rig::read_bytes("ANN.NDX");
    testing_rig::write_lines("tempdat.dat", {"ANN.PLT"});
    testing_rig::write_lines("ANN.PLT", {"x"});
    c.keys(r.keys());
    EXPECT_EQ(r.run(c.body), "ended") << c.what;
    EXPECT_EQ(r.status, 1) << c.what;
    EXPECT_EQ(platform::ending_signal(), c.sig) << c.what;
    EXPECT_TRUE(r.starter.started.empty()) << c.what;
    EXPECT_EQ(read_lines_of("ANN.NDX"), c.table) << c.what;
    if (c.table == kTable) {
      EXPECT_EQ(testing_rig::read_bytes("ANN.NDX"), before) << c.what;
    }
    EXPECT_EQ(testing_rig::files_here(), Lines{"ANN.NDX"}) << c.what;
    platform::forget_ending_signal();
  }
}

// The screens the editor waits at, whole: the menu on an otherwise empty screen, then the import's
// question and its report over it.
TEST(FoodEditor, TheMenuTheReplaceQuestionAndTheImportReportAsTheyWait) {
  foodlib_testing::CompanionRig r;
  r.handoff("ANN", "03/14/95", 7);
  testing_rig::write_lines("ANN.NDX", kTable);
  testing_rig::write_lines("new.csv", {"Name,Serving,Calories (kcal),Fibre g", "Apple,1 large,116,5.4"});
  r.keys().snapshot().type("i").type("new.csv").key(13).snapshot().type("y").snapshot().key(13).type("x");
  EXPECT_EQ(r.run(FOODEDITOR), "started zelmaro");
  const std::vector<platform::Screen>& waits = r.rig.backend.snapshots;
  ASSERT_EQ(waits.size(), 3u);

  const platform::Screen& menu = waits[0];
  const Lines menu_rows = {
      "╔═════[ zmFoods FOOD TABLE EDITOR ]═════╗", "║                                       ║",
      "║   A  Add a food                       ║", "║   E  Edit a food                      ║",
      "║   D  Delete a food                    ║", "║   I  Import foods (CSV or .NDX)       ║",
      "║   X  eXit and save (or press ESC)     ║", "║   Foods in the table: 2               ║",
      "╚══════════[ ***** ANN ***** ]══════════╝"};
  for (int row = 1; row <= 25; ++row) {
    const std::string text = menu.row_utf8(row);  // without its trailing blanks
    EXPECT_EQ(text, row >= 6 && row <= 14 ? std::string(19, ' ') + menu_rows[static_cast<size_t>(row - 6)] : "") << row;
  }
  EXPECT_FALSE(menu.cursor_visible);

  const platform::Screen& question = waits[1];
  std::string top = "╔";
  for (int i = 0; i < 54; ++i) top += "═";
  EXPECT_NE(question.row_utf8(11).find(top + "╗"), std::string::npos);
  EXPECT_EQ(question.row_text(12).substr(12, 54), std::string(24, ' ') + "Apple" + std::string(25, ' '));
  EXPECT_EQ(question.row_text(13).substr(12, 54), " Replace existing foods? Y yes, N no, A all, O none   ");
  EXPECT_EQ(question.row_utf8(6), menu.row_utf8(6));  // the menu under it
  EXPECT_FALSE(question.cursor_visible);

  const platform::Screen& report = waits[2];
  const Lines report_rows = {"Added:    0", "Replaced: 1", "Skipped:  0"};
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(report.row_text(11 + i).substr(20, 38),
              std::string(13, ' ') + report_rows[static_cast<size_t>(i)] + std::string(14, ' '))
        << i;
  EXPECT_NE(report.row_utf8(9).find("[ IMPORT ]"), std::string::npos);
  EXPECT_NE(report.row_utf8(15).find("[ press any key to continue ]"), std::string::npos);
}

}  // namespace
}  // namespace zmfoods
