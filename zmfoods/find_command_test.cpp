/*
 * Calls find_command in-process with string streams in place of the shell's output and checks
 * status, food lines and messages. A second test compares the same search with the rows the food
 * editor's picker draws, using one person's table and diary for both.
 */
#include "zmfoods/find_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "foodlib/companion_test_rig.h"
#include "foodlib/food_database.h"
#include "zmfoods/food_editor.h"

namespace zmfoods {
namespace {

using Lines = std::vector<std::string>;

// The status starts at -1, which find_command does not return, so an unset result cannot pass for
// a real one.
struct Shell {
  int status = -1;
  Lines out;
  std::string err;
};

Shell find(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  Shell r;
  // The date is fixed, so which diary days count as recent does not depend on when the test runs.
  r.status = find_command(args, {foodlib::database_places(foodlib::executable_directory()), "95/03/14"}, out, err);
  std::istringstream lines(out.str());
  for (std::string l; std::getline(lines, l);) r.out.push_back(l);
  r.err = err.str();
  return r;
}

// The name field of a line: place, number, name, calories.
std::string name_of(const std::string& line) {
  // For "1", "14209 everyday", "Coffee, black" and "1" parted by tabs, the text between the second
  // and third tab is "Coffee, black".
  const size_t a = line.find('\t'), b = line.find('\t', a + 1), c = line.find('\t', b + 1);
  return line.substr(b + 1, c - b - 1);
}

TEST(FindCommand, PrintsTheListOneFoodALineAndSaysWhatItSetAside) {
  const Shell coffee = find({"--find", "black", "coffee"});
  EXPECT_EQ(coffee.status, 0);
  ASSERT_FALSE(coffee.out.empty());
  EXPECT_EQ(coffee.out[0], "1\t14209 everyday\tCoffee, black\t1");
  EXPECT_EQ(coffee.err, "");

  const Shell eggs = find({"--find", "eggs"});
  EXPECT_EQ(eggs.out.size(), 20u);  // at most 20 lines
  EXPECT_GT(find({"--find", "--all", "eggs"}).out.size(), 20u);
  // The tab straight after 01123 shows that no "everyday" follows the number.
  EXPECT_EQ(eggs.out[5].substr(0, 8), "6\t01123\t");  // a database food: its number alone

  const Shell set_aside = find({"--find", "coffee", "xylophone"});
  EXPECT_EQ(set_aside.status, 0);
  EXPECT_EQ(set_aside.err, "no food has \"xylophone\": showing \"coffee\"\n");

  const Shell none = find({"--find", "xylophone"});
  EXPECT_EQ(none.status, 1);
  EXPECT_TRUE(none.out.empty());
  EXPECT_EQ(none.err, "No food matches \"xylophone\"\n");

  // In order: no words, an unknown option, --user without its value, -d without --user, and a user
  // name holding a slash.
  for (const std::vector<std::string>& wrong : std::vector<std::vector<std::string>>{
           {"--find"}, {"--find", "egg", "--bogus"}, {"--find", "egg", "--user"}, {"--find", "egg", "-d", "."},
           {"--find", "egg", "--user", "A/B"}}) {
    const Shell r = find(wrong);
    EXPECT_EQ(r.status, 2) << wrong.back();
    EXPECT_TRUE(r.out.empty());
    EXPECT_NE(r.err.find("zmfoods"), std::string::npos) << wrong.back();
  }
}

// For a person, the list the editor's picker shows for the same words, in its order, and nothing
// written in the folder.
TEST(FindCommand, OrdersAsThePickerDoesForThePerson) {
  for (const char* typed : {"apple", "milk 2", "2% milk", "egg"}) {
    foodlib_testing::CompanionRig r;
    // The same day as the 95/03/14 given to find_command, so both sides count recent foods up to
    // the same date.
    r.handoff("ANN", "03/14/95", 7);
    testing_rig::write_lines("ANN.NDX", {"Apple,1 medium,95,.5,25,.3,0,2,195,4.4", "Milk 2%,1 cup,122,8,12,5,20,115,342,0",
                                         "Bananas; raw,1 medium (7\" to 7-7/8\" long),105,1.3,27,.4,0,1,422,3.1"});
    // Eaten the day before, which makes Milk 2% a recent food.
    testing_rig::write_lines("ANN.CAL", {"F,95/03/13,B,1,Milk 2%,1 cup,122,8,12,5,20,115,342,0"});
    std::vector<std::string> before;
    for (const auto& e : std::filesystem::directory_iterator(".")) before.push_back(e.path().filename().string());
    const Shell shell = find({"--find", typed, "-d", ".", "--user", "ANN"});
    std::vector<std::string> after;
    for (const auto& e : std::filesystem::directory_iterator(".")) after.push_back(e.path().filename().string());
    // directory_iterator promises no order, so both lists are sorted before they are compared.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before) << typed;
    ASSERT_EQ(shell.status, 0) << typed;

    r.keys().type("e").type(typed);
    ASSERT_EQ(r.run(FOODEDITOR), "waiting") << typed;
    // The picker's rows from the first food on; a long name goes on over a second row.
    Lines rows;
    for (int row = 3; row <= 16; ++row) rows.push_back(r.waited->row_text(row).substr(2, 76));
    const auto trimmed = [](std::string t) {
      while (!t.empty() && t.back() == ' ') t.pop_back();
      return t;
    };
    size_t row = 0, compared = 0;
    for (size_t i = 0; i < shell.out.size() && row < rows.size(); ++i, ++compared) {
      const std::string name = name_of(shell.out[i]);
      if (name.size() <= 76) {
        // For a name of up to 46 characters just the first 46 columns are compared; a longer one
        // that fits is compared over all 76.
        EXPECT_EQ(trimmed(rows[row].substr(0, std::min<size_t>(rows[row].size(), name.size() <= 46 ? 46 : 76))), name)
            << typed << ", line " << i + 1;
        ++row;
      } else {
        // A name over 76 characters spreads over two rows, so the first row has to be its
        // beginning, and both rows are then passed.
        EXPECT_EQ(name.rfind(trimmed(rows[row]), 0), 0u) << typed << ", line " << i + 1;
        row += 2;
      }
    }
    // Guards against a loop that ends early and so passes with hardly anything compared.
    EXPECT_GE(compared, 8u) << typed;
  }
}

}  // namespace
}  // namespace zmfoods
