// The calorie counter and the food-table editor in a real terminal: C and T on the main menu, and back.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/main_menu_terminal.h"

namespace {

using testing_rig::TmuxSession;

class ZmfoodsTerminal : public testing_rig::MainMenuTerminal {
 protected:
  ZmfoodsTerminal() : MainMenuTerminal({"zelmaro", "zmtally", "zmfoods"}) {}
  // BOB's return start, and his data file with no day in it yet.
  void put_return_start() {
    put("TEMP1.DAT", testing_rig::return_start());
    put("BOB.ZMR", "Z3.0,M,C,190,95/01/15,M,70,160, 2100\r\n");
  }
  // The main menu is back with its bar on the given window row and no other.
  void expect_bar_on(TmuxSession& t, size_t row, const std::string& text) {
    testing_rig::expect_main_menu_bar(t, 7 + row, text);
    if (HasFatalFailure()) return;
    EXPECT_NE(t.capture_cells()[9][22].bg, 7);
  }
};

TEST_F(ZmfoodsTerminal, CountAFoodAndAddAFoodFromTheMainMenu) {
  put_return_start();
  put("BOB.NDX", "Apple,1 medium,95,.5,25,.3,0,2,195,4.4\r\nMilk 2%,1 cup,122,8,12,5,20,115,342,0\r\n");
  TmuxSession t(testing_rig::zelmaro_in(dir.path()));
  ASSERT_TRUE(t.wait_for("G  Graph your progress")) << t.capture_text();

  // C: pick Milk by its first letter, one serving, leave.
  t.send_text("c");
  ASSERT_TRUE(t.wait_for("[ zmTally CALORIE COUNTER ]")) << t.capture_text();
  ASSERT_TRUE(t.wait_for("Date: 03/14/95")) << t.capture_text();
  t.send_text("a");
  ASSERT_TRUE(t.wait_for("[ PICK A FOOD ]")) << t.capture_text();
  t.send_text("m");
  t.send_keys({"Enter"});
  ASSERT_TRUE(t.wait_for("Servings:")) << t.capture_text();
  t.send_keys({"Enter"});
  ASSERT_TRUE(t.wait_for("Net calories: 122")) << t.capture_text();
  t.send_text("x");
  expect_bar_on(t, 4, "C  Count calories / view food tables");
  EXPECT_NE(get("BOB.ZMR").find("\x01" "95/03/14\x03\x04\x14\xfe" "0\x7f" "122\x80" "8\x81"), std::string::npos)
      << get("BOB.ZMR");

  // T: add a food, leave.
  t.send_text("t");
  ASSERT_TRUE(t.wait_for("[ zmFoods FOOD TABLE EDITOR ]")) << t.capture_text();
  t.send_text("a");
  ASSERT_TRUE(t.wait_for("[ ADD A FOOD ]")) << t.capture_text();
  testing_rig::fill_food_form(t, "Kiwi", "1 fruit", "42");
  ASSERT_TRUE(t.wait_for("Save this food? (Y/N)")) << t.capture_text();
  t.send_text("y");
  ASSERT_TRUE(t.wait_for("Foods in the table: 3")) << t.capture_text();
  t.send_text("x");
  expect_bar_on(t, 7, "T  zmFoods food table editor");
  EXPECT_NE(get("BOB.NDX").find("Kiwi,1 fruit,42,0,0,0,0,0,0,0\r\n"), std::string::npos) << get("BOB.NDX");

  t.send_keys({"Escape"});
  EXPECT_EQ(t.wait_exit(), std::optional<int>(0));
}

// Every name on the picker reads whole, a long one over two rows, an own food's with its commas.
TEST_F(ZmfoodsTerminal, EveryNameOnThePickerReadsWhole) {
  put_return_start();
  put("BOB.NDX",
      "Chicken; broilers or fryers; breast; meat only; cooked; rotisserie; with my own spice rub and lemon,1 piece,"
      "190,30,0,7,90,400,300,0\r\n");
  TmuxSession t(testing_rig::zelmaro_in(dir.path()));
  ASSERT_TRUE(t.wait_for("G  Graph your progress")) << t.capture_text();
  t.send_text("c");
  ASSERT_TRUE(t.wait_for("Date: 03/14/95")) << t.capture_text();
  t.send_text("a");
  ASSERT_TRUE(t.wait_for("[ PICK A FOOD ]")) << t.capture_text();
  t.send_text("chicken broilers breast rotisserie");
  ASSERT_TRUE(t.wait_for("Find: chicken broilers breast rotisserie ")) << t.capture_text();
  // The list's rows read as one text, a row going on where the one above it stopped.
  std::string list = " ";
  std::istringstream rows(t.capture_text());
  int n = 0;
  for (std::string row; std::getline(rows, row) && n < 16; ++n) {
    if (n < 2) continue;
    std::string cells = row.substr(row.find("║") + std::string("║").size());
    cells = cells.substr(1, cells.rfind("║") - 1);  // inside the frame and its margin
    while (!cells.empty() && cells.back() == ' ') cells.pop_back();
    list += cells + " ";
  }
  for (const char* name : {"Chicken, broilers or fryers, breast, meat only, cooked, rotisserie, with my own spice rub and lemon",
                           "Chicken, broilers or fryers, breast, meat only, cooked, rotisserie, original seasoning",
                           "Chicken, broilers or fryers, breast, meat and skin, cooked, rotisserie, original seasoning"})
    EXPECT_NE(list.find(std::string(" ") + name + " "), std::string::npos) << name << "\n" << list;
  t.send_keys({"Escape"});
  ASSERT_TRUE(t.wait_for("[ ***** BOB ***** ]")) << t.capture_text();
  t.send_text("x");
  expect_bar_on(t, 4, "C  Count calories / view food tables");
  t.send_keys({"Escape"});
  EXPECT_EQ(t.wait_exit(), std::optional<int>(0));
}

// A food of the shipped database, found by words and counted in its household measure.
TEST_F(ZmfoodsTerminal, CountADatabaseFoodInItsMeasure) {
  put_return_start();
  TmuxSession t(testing_rig::zelmaro_in(dir.path()));
  ASSERT_TRUE(t.wait_for("G  Graph your progress")) << t.capture_text();
  t.send_text("c");
  ASSERT_TRUE(t.wait_for("Date: 03/14/95")) << t.capture_text();
  t.send_text("a");
  ASSERT_TRUE(t.wait_for("[ PICK A FOOD ]")) << t.capture_text();
  t.send_text("apple raw skin");
  ASSERT_TRUE(t.wait_for("Find: apple raw skin")) << t.capture_text();
  ASSERT_TRUE(t.wait_for("Fruits and Fruit Juices   52 cal per 100 g")) << t.capture_text();
  t.send_keys({"Enter"});
  ASSERT_TRUE(t.wait_for("[ HOW MUCH ]")) << t.capture_text();
  t.send_text("medium");
  ASSERT_TRUE(t.wait_for("1 medium (3\" dia)  182 g  95 cal")) << t.capture_text();
  t.send_keys({"Enter"});
  ASSERT_TRUE(t.wait_for("Amount of 1 medium (3\" dia): 1")) << t.capture_text();
  t.send_keys({"Enter"});
  ASSERT_TRUE(t.wait_for("Net calories: 94.6")) << t.capture_text();
  t.send_text("x");
  ASSERT_TRUE(t.wait_for("[ ***** BOB ***** ]")) << t.capture_text();
  ASSERT_TRUE(t.wait_for("C  Count calories / view food tables")) << t.capture_text();
  EXPECT_NE(get("BOB.ZMR").find("94.6"), std::string::npos) << get("BOB.ZMR");
  // The meal after the date is the meal of the hour the test runs at.
  EXPECT_EQ(get("BOB.CAL").rfind("F,95/03/14,", 0), 0u) << get("BOB.CAL");
  EXPECT_NE(get("BOB.CAL").find(",1,\"Apples, raw, with skin\",\"1 medium (3\"\" dia)\",94.64,"), std::string::npos)
      << get("BOB.CAL");
}


// Yesterday's breakfast of three foods, logged today by copying it: C, Enter on the day before, B.
TEST_F(ZmfoodsTerminal, YesterdaysBreakfastCopiedInThreeKeys) {
  put_return_start();
  put("BOB.CAL",
      "F,95/03/13,B,1,Apple,1 medium,95,.5,25,.3,0,2,195,4.4\r\n"
      "F,95/03/13,B,1,Milk 2%,1 cup,122,8,12,5,20,115,342,0\r\n"
      "F,95/03/13,B,2,Toast,1 slice,80,3,15,1,0,150,40,1\r\n"
      "F,95/03/13,L,1,Soup,1 bowl,200,9,20,8,10,900,300,3\r\n");
  TmuxSession t(testing_rig::zelmaro_in(dir.path()));
  ASSERT_TRUE(t.wait_for("G  Graph your progress")) << t.capture_text();
  t.send_text("c");
  ASSERT_TRUE(t.wait_for("Date: 03/14/95")) << t.capture_text();
  t.send_text("c");
  ASSERT_TRUE(t.wait_for("[ COPY FROM WHICH DAY? ]")) << t.capture_text();
  ASSERT_TRUE(t.wait_for("03/13/95")) << t.capture_text();
  t.send_keys({"Enter"});
  ASSERT_TRUE(t.wait_for("B  Breakfast")) << t.capture_text();
  t.send_text("b");
  ASSERT_TRUE(t.wait_for("Breakfast 377  Lunch 0  Dinner 0  Snacks 0")) << t.capture_text();
  t.send_text("x");
  ASSERT_TRUE(t.wait_for("C  Count calories / view food tables")) << t.capture_text();
  const std::string diary = get("BOB.CAL");
  for (const char* line : {"F,95/03/14,B,1,Apple,1 medium,", "F,95/03/14,B,1,Milk 2%,1 cup,", "F,95/03/14,B,2,Toast,1 slice,"})
    EXPECT_NE(diary.find(line), std::string::npos) << line << "\n" << diary;
  EXPECT_EQ(diary.find("F,95/03/14,L,"), std::string::npos) << diary;
  EXPECT_NE(get("BOB.ZMR").find("377"), std::string::npos) << get("BOB.ZMR");
}

}  // namespace
