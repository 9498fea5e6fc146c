#include "zmtally/tally.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include "core/date_library.h"
#include "datafiles/user_data_file.h"
#include "platform/headless_backend.h"
#include "platform/signals.h"
#include "zelplot/plot_series.h"
#include "foodlib/companion_test_rig.h"

namespace zmtally {
namespace {

using datafiles::DailyRecord;
using testing_rig::read_bytes;
using testing_rig::read_lines_of;
using Lines = std::vector<std::string>;
constexpr int kX = platform::HeadlessBackend::kExt;

const std::string kHeader = "Z3.0,M,C,190,95/01/15,M,70,160, 2100";
const Lines kTable = {"Apple,1 medium,95,.5,25,.3,0,2,195,4.4", "Milk 2%,1 cup,122,8,12,5,20,115,342,0"};

std::string rec(const std::string& date, const std::string& wt, std::vector<std::string> sums = {}) {
  DailyRecord r;
  r.field[datafiles::kDate] = date;
  r.field[datafiles::kWeight] = wt;
  for (size_t i = 0; i < sums.size(); ++i) r.field[datafiles::kSumExCals + static_cast<int>(i)] = sums[i];
  return datafiles::record_line(r);
}

// A typed day before today, as the daily-records program leaves it.
const std::string kTyped = rec("95/03/13", "182", {"-100", "1800", "", "", "", "", "", "", ""});

struct TallyRig : foodlib_testing::CompanionRig {
  TallyRig() {
    handoff("BOB", "03/14/95", 4);
    testing_rig::write_lines("BOB.ZMR", {kHeader, kTyped});
    testing_rig::write_lines("BOB.NDX", kTable);
  }
  // A: pick by typing the name's first letters, then the servings.
  void add(const std::string& letters, const std::string& servings) {
    keys().type("a").type(letters).key(13).key(8).type(servings).key(13);
  }
};

// A line of the food list: the name, then the serving and the calories in their columns.
std::string list_line(const std::string& name, const std::string& serving, const std::string& calories) {
  return name + std::string(47 - name.size(), ' ') + serving + std::string(29 - serving.size() - calories.size(), ' ') + calories;
}

// Every food the list can show: the person's own, the everyday table's and the database's.
size_t all_foods(size_t own) {
  foodlib::DatabaseShelf shelf(foodlib::database_places(foodlib::executable_directory()));
  foodlib::FoodSearch search;
  search.set_database(shelf.get(), &shelf.everyday());
  return search.total() + own;
}

// How many foods the search finds for the words, with the rig's table as the person's own.
size_t found_foods(const std::string& typed) {
  foodlib::DatabaseShelf shelf(foodlib::database_places(foodlib::executable_directory()));
  std::vector<datafiles::Food> own(kTable.size());
  for (size_t i = 0; i < kTable.size(); ++i) datafiles::parse_food_line(kTable[i], own[i]);
  foodlib::FoodSearch search;
  search.set_database(shelf.get(), &shelf.everyday());
  search.set_own(&own);
  return search.find(typed).size();
}

TEST(Tally, CountsADayAndWritesItsSumsIntoTheDataFile) {
  TallyRig r;
  r.add("m", "1.5");
  r.add("a", ".5");
  r.add("m", "1");
  r.keys().type("d");  // the bar is on the entry just added: removed again
  r.keys().type("e").type("250").key(13).type("w").type("181").key(13);
  EXPECT_EQ(r.run(TALLY), "waiting");
  EXPECT_TRUE(r.shows("Milk 2%"));
  // The running totals on screen: 1.5 milk + .5 apple, as counted by hand.
  EXPECT_TRUE(r.shows("           230.5    12.2    30.5     7.7      30   173.5   610.5     2.2"));
  EXPECT_TRUE(r.shows("Calories burned: 250"));
  EXPECT_TRUE(r.shows("Net calories: -19.5"));

  TallyRig s;
  testing_rig::write_lines("BOB.ZMR", {kHeader, kTyped, "a line that is no record"});
  const std::string old_file = read_bytes("BOB.ZMR");
  s.add("m", "1.5");
  s.add("a", ".5");
  s.add("m", "1");
  s.keys().type("d").type("e").type("250").key(13).type("w").type("181").key(13).type("x");
  EXPECT_EQ(s.run(TALLY), "started zelmaro");
  EXPECT_EQ(read_lines_of("BOB.ZMR"),
            (Lines{kHeader, kTyped, "a line that is no record",
                   rec("95/03/14", "181", {"-250", "230.5", "12.2", "30.5", "7.7", "30", "173.5", "610.5", "2.2"})}));
  EXPECT_EQ(read_bytes("temp.dat"), old_file);
  EXPECT_EQ(read_lines_of("BOB.CAL"), (Lines{"X,95/03/14,250", "F,95/03/14,B,1.5," + kTable[1], "F,95/03/14,B,.5," + kTable[0]}));
  EXPECT_EQ(read_lines_of("temp1.dat").back(), "4");  // zelmaro opens its menu on C
}

// A full disk keeps the day on the screen with its cause named: once room is made R saves it, and
// Esc then Y leaves it unsaved, both files as they were.
TEST(Tally, AFullDiskKeepsTheDayOnTheScreenUntilRSavesIt) {
  struct Case {
    const char* name;
    std::vector<int> answer;
    bool saved;
  };
  const Case cases[] = {{"R", {'r'}, true}, {"Esc, N, R", {27, 'n', 'r'}, true}, {"Esc, Y", {27, 'y'}, false}};
  {
    TallyRig r;
    const std::string old_zmr = read_bytes("BOB.ZMR");
    platform::WriteFaults full{0, platform::WriteFaults::kWrite, ENOSPC};
    platform::set_write_faults(&full);
    r.keys().type("e").type("250").key(13).type("x");
    std::string at_wait;
    r.at_wait = [&] { at_wait = read_bytes("BOB.ZMR"); };
    EXPECT_EQ(r.run(TALLY), "waiting");
    EXPECT_TRUE(r.shows("The disk is full."));
    EXPECT_TRUE(r.shows("R  try again     Esc  leave without saving"));
    EXPECT_TRUE(r.shows("Calories burned: 250")) << "the edit is still on the screen";
    EXPECT_EQ(at_wait, old_zmr);
    platform::set_write_faults(nullptr);
  }
  for (const Case& c : cases) {
    TallyRig r;
    const std::string old_zmr = read_bytes("BOB.ZMR");
    platform::WriteFaults full{0, platform::WriteFaults::kWrite, ENOSPC};
    platform::set_write_faults(&full);
    r.keys().type("e").type("250").key(13).type("x").keys(c.answer);
    EXPECT_EQ(r.run(TALLY), "started zelmaro") << c.name;
    platform::set_write_faults(nullptr);
    EXPECT_EQ(testing_rig::exists("BOB.CAL"), c.saved) << c.name;
    EXPECT_EQ(read_bytes("BOB.ZMR") != old_zmr, c.saved) << c.name;
  }
}

TEST(Tally, ACountedDayOpensAgainAndRemovingEveryEntryClearsItsSums) {
  TallyRig r;
  testing_rig::write_lines("BOB.ZMR", {kHeader, kTyped, rec("95/03/14", "181", {"0", "95", ".5", "25", ".3", "0", "2", "195", "4.4"})});
  testing_rig::write_lines("BOB.CAL", {"F,95/03/14,1," + kTable[0]});
  r.keys().type("s").type("2").key(13);  // two apples now
  r.keys().type("x");
  EXPECT_EQ(r.run(TALLY), "started zelmaro");
  EXPECT_EQ(read_lines_of("BOB.ZMR")[2], rec("95/03/14", "181", {"0", "190", "1", "50", ".6", "0", "4", "390", "8.8"}));

  TallyRig s;
  testing_rig::write_lines("BOB.ZMR", {kHeader, kTyped, rec("95/03/14", "181", {"0", "95", ".5", "25", ".3", "0", "2", "195", "4.4"})});
  testing_rig::write_lines("BOB.CAL", {"F,95/03/14,1," + kTable[0]});
  s.keys().keys({kX + 83}).type("x");  // Del
  EXPECT_EQ(s.run(TALLY), "started zelmaro");
  EXPECT_EQ(read_lines_of("BOB.ZMR")[2], rec("95/03/14", "181"));
  EXPECT_FALSE(testing_rig::exists("BOB.CAL"));  // an empty diary counts as none
}

TEST(Tally, TheDayShowsTheWeekdayOfTheCalendarItNames) {
  struct Case {
    const char* today;
    const char* shown;
  } cases[] = {{"03/14/95", "Date: 03/14/95  Tuesday"}, {"12/24/26", "Date: 12/24/26  Thursday"}};
  for (const Case& c : cases) {
    TallyRig r;
    r.handoff("BOB", c.today, 4);
    EXPECT_EQ(r.run(TALLY), "waiting");
    EXPECT_TRUE(r.shows(c.shown)) << c.shown;
    EXPECT_TRUE(r.shows("Weight: none")) << c.shown;  // a day without a weight says so
  }
}

// Sums typed in the daily log are the day's entry "Typed in the daily log": shown, added to, and
// saved with the day, never dropped.
TEST(Tally, SumsTypedInTheDailyLogBecomeAnEntryThatNewEntriesAddTo) {
  const std::string typed = "Q,95/03/13,1800,0,0,0,0,0,0,0,Typed in the daily log";
  TallyRig r;
  const std::string old_file = read_bytes("BOB.ZMR");
  r.keys().type("-");
  EXPECT_EQ(r.run(TALLY), "waiting");
  EXPECT_TRUE(r.shows("Date: 03/13/95"));
  EXPECT_TRUE(r.shows("Typed in the daily log"));
  EXPECT_TRUE(r.shows("            1800"));
  EXPECT_TRUE(r.shows("Calories burned: 100"));

  // Looking changes nothing: neither file is written.
  TallyRig s;
  s.keys().type("-+-").type("x");
  EXPECT_EQ(s.run(TALLY), "started zelmaro");
  EXPECT_EQ(read_bytes("BOB.ZMR"), old_file);
  EXPECT_FALSE(testing_rig::exists("BOB.CAL"));

  struct Case {
    const char* name;
    std::function<void(TallyRig&)> keys;
    std::string record;
    Lines diary;
  } cases[] = {
      {"the weight changed", [](TallyRig& t) { t.keys().type("-w").type("180").key(13); },
       rec("95/03/13", "180", {"-100", "1800", "0", "0", "0", "0", "0", "0", "0"}), {"X,95/03/13,100", typed}},
      {"an apple added", [](TallyRig& t) { t.keys().type("-"); t.add("a", "1"); },
       rec("95/03/13", "182", {"-100", "1895", ".5", "25", ".3", "0", "2", "195", "4.4"}),
       {"X,95/03/13,100", typed, "F,95/03/13,B,1," + kTable[0]}},
      {"more exercise", [](TallyRig& t) { t.keys().type("-e").type("250").key(13); },
       rec("95/03/13", "182", {"-250", "1800", "0", "0", "0", "0", "0", "0", "0"}), {"X,95/03/13,250", typed}},
  };
  for (const Case& c : cases) {
    TallyRig t;
    c.keys(t);
    t.keys().type("x");
    EXPECT_EQ(t.run(TALLY), "started zelmaro") << c.name;
    EXPECT_EQ(read_lines_of("BOB.ZMR")[1], c.record) << c.name;
    EXPECT_EQ(read_lines_of("BOB.CAL"), c.diary) << c.name;
  }
}

TEST(Tally, WeightInKilogramsIsStoredInPounds) {
  TallyRig r;
  testing_rig::write_lines("cgs.dat", {"x"});
  r.keys().type("w").type("82.5").key(13).type("x");
  EXPECT_EQ(r.run(TALLY), "started zelmaro");
  EXPECT_EQ(read_lines_of("BOB.ZMR").back(), rec("95/03/14", "181.5"));
}

TEST(Tally, AnImpossibleWeightIsShownMarkedAndTheFirstDigitReplacesIt) {
  for (const std::string units : {"lb", "kg"}) {
    const auto files = [&] {
      if (units == "kg") testing_rig::write_lines("cgs.dat", {"x"});
      testing_rig::write_lines("BOB.ZMR", {kHeader, rec("95/03/14", "1e308")});
    };
    TallyRig r;
    files();
    EXPECT_EQ(r.run(TALLY), "waiting");
    EXPECT_TRUE(r.shows("Weight: 1e308!")) << units;
    TallyRig s;
    files();
    s.keys().type("w").type("80").key(13).type("x");
    EXPECT_EQ(s.run(TALLY), "started zelmaro");
    EXPECT_EQ(read_lines_of("BOB.ZMR").back(), rec("95/03/14", units == "kg" ? "176" : "80")) << units;
  }
}

TEST(Tally, WeightAndExerciseAskAfterTheirPromptAndTheFirstDigitReplacesTheValue) {
  struct Case {
    const char* key;
    const char* prompt;
    std::string record;  // the day after the value, typed after a stray letter
  } cases[] = {
      {"w", "Weight (lb):", rec("95/03/14", "150", {"-200", "0", "0", "0", "0", "0", "0", "0", "0"})},
      {"e", "Exercise: calories burned", rec("95/03/14", "182", {"-150", "0", "0", "0", "0", "0", "0", "0", "0"})},
  };
  for (const Case& c : cases) {
    TallyRig r;
    testing_rig::write_lines("BOB.ZMR", {kHeader, rec("95/03/14", "182")});
    r.keys().type(c.key);
    EXPECT_EQ(r.run(TALLY), "waiting");
    EXPECT_TRUE(r.shows(c.prompt)) << c.key;
    TallyRig s;
    testing_rig::write_lines("BOB.ZMR", {kHeader, rec("95/03/14", "182")});
    testing_rig::write_lines("BOB.CAL", {"X,95/03/14,200"});
    s.keys().type(c.key).type("q150").key(13).type("x");
    EXPECT_EQ(s.run(TALLY), "started zelmaro");
    EXPECT_EQ(read_lines_of("BOB.ZMR")[1], c.record) << c.key;
  }
}

TEST(Tally, ALongDaySaysWhatIsAboveAndBelowTheEntriesShown) {
  Lines diary;
  for (int i = 0; i < 11; ++i) diary.push_back("F,95/03/14," + std::to_string(i + 1) + "," + kTable[0]);
  const auto look = [&](const std::vector<int>& keys, bool above, bool below) {
    TallyRig r;
    testing_rig::write_lines("BOB.CAL", diary);
    r.keys().keys(keys);
    EXPECT_EQ(r.run(TALLY), "waiting");
    EXPECT_EQ(r.shows("more above"), above) << keys.size();
    EXPECT_EQ(r.shows("more below"), below) << keys.size();
  };
  look({}, false, true);
  look({kX + 80, kX + 80, kX + 80, kX + 80, kX + 80, kX + 80, kX + 80, kX + 80, kX + 80}, true, true);
  look({kX + 79}, true, false);
}

TEST(Tally, ACutOffDiaryLineIsSaidAndKeptAfterTheEntryItFollowed) {
  const std::string apple = "F,95/03/14,1," + kTable[0], cut_off = "F,95/03/14,1,Milk 2%,1 cup,12";
  TallyRig r;
  testing_rig::write_bytes("BOB.CAL", apple + "\r\n" + cut_off);
  EXPECT_EQ(r.run(TALLY), "waiting");
  EXPECT_TRUE(r.shows("1 line of BOB.CAL could not be read; kept as it stands."));
  TallyRig s;
  testing_rig::write_bytes("BOB.CAL", apple + "\r\n" + cut_off);
  s.add("m", "2");
  s.keys().type("x");
  EXPECT_EQ(s.run(TALLY), "started zelmaro");
  EXPECT_EQ(read_lines_of("BOB.CAL"), (Lines{apple, cut_off, "F,95/03/14,B,2," + kTable[1]}));
}

TEST(Tally, AnEmptyFoodTableIsSaidAndNothingIsWritten) {
  TallyRig r;
  r.c.food_database = {"/nonexistent/usda_sr28.txt"};
  testing_rig::write_lines("BOB.NDX", {});
  const std::string old_file = read_bytes("BOB.ZMR");
  r.keys().type("a");
  EXPECT_EQ(r.run(TALLY), "waiting");
  // Without the database the counter says once where it looked, then works with the table alone.
  EXPECT_TRUE(r.shows("No food database in /nonexistent/usda_sr28.txt"));
  EXPECT_TRUE(r.shows("Only your own foods are shown."));

  TallyRig s;
  s.c.food_database = {"/nonexistent/usda_sr28.txt"};
  testing_rig::write_lines("BOB.NDX", {});
  s.keys().type("a").key(' ').type("a");
  EXPECT_EQ(s.run(TALLY), "waiting");
  EXPECT_FALSE(s.shows("PICK A FOOD"));
  EXPECT_EQ(s.rig.clock.pauses, (std::vector<double>{2, 2}));  // the empty-table notice twice, the note once
  EXPECT_EQ(read_bytes("BOB.ZMR"), old_file);
}

TEST(Tally, ADatabaseFoodIsCountedInItsMeasureAndTheDiaryKeepsWhatWasCounted) {
  TallyRig r;
  r.keys().type("a").type("apple raw skin").key(13).type("medium").key(13);
  EXPECT_EQ(r.run(TALLY), "waiting");
  EXPECT_TRUE(r.shows("Amount of 1 medium (3\" dia): 1"));

  TallyRig s;
  // A, the words, Enter, the measure, Enter, Enter: one medium apple.
  s.keys().type("a").type("apple raw skin").key(13).type("medium").key(13).key(13).type("x");
  EXPECT_EQ(s.run(TALLY), "started zelmaro");
  EXPECT_EQ(read_lines_of("BOB.ZMR"),
            (Lines{kHeader, kTyped, rec("95/03/14", "", {"0", "94.6", ".5", "25.1", ".3", "0", "1.8", "194.7", "4.4"})}));
  // The name and the measure as the database writes them, and the food's number after the values.
  EXPECT_EQ(read_lines_of("BOB.CAL"),
            (Lines{"F,95/03/14,B,1,\"Apples, raw, with skin\",\"1 medium (3\"\" dia)\",94.64,.473,25.134,.309,0,1.82,"
                   "194.74,4.368,09003"}));

  // The next time the measure last used comes first, with its amount.
  TallyRig u;
  testing_rig::write_lines("BOB.CAL", {"F,95/03/14,1.5,Apples; raw; with skin,1 large (3-1/4\" dia),115.96,0,0,0,0,0,0,0"});
  u.keys().type("a").type("apple raw skin").key(13).key(13);
  EXPECT_EQ(u.run(TALLY), "waiting");
  EXPECT_TRUE(u.shows("Amount of 1 large (3-1/4\" dia): 1.5"));
}

TEST(Tally, TheListNarrowsAtEachKeyAndNothingFoundChoosesNothing) {
  TallyRig r;
  r.keys().type("a");
  EXPECT_EQ(r.run(TALLY), "waiting");
  EXPECT_TRUE(r.shows("PICK A FOOD"));
  const std::string all = std::to_string(all_foods(2));
  EXPECT_TRUE(r.shows(all + " of " + all));  // the two own foods, the everyday foods and the database

  TallyRig s;
  s.keys().type("a").type("milk 2");
  EXPECT_EQ(s.run(TALLY), "waiting");
  EXPECT_TRUE(s.shows("Find: milk 2"));
  EXPECT_TRUE(s.shows("Your own food   122 cal per 1 cup"));  // the table's own food first

  TallyRig u;
  u.keys().type("a").type("turkeyx").key(13).key(13).key(8).key(13);
  EXPECT_EQ(u.run(TALLY), "waiting");
  // Enter on a search that found nothing chose nothing; Backspace widened it again.
  EXPECT_FALSE(u.shows("No food matches"));
  EXPECT_TRUE(u.shows("HOW MUCH"));
  EXPECT_TRUE(u.shows("Turkey, roasted"));  // the first food "turkey" finds: an everyday food

  TallyRig w;
  w.keys().type("a").type("turkeyx").key(13);
  EXPECT_EQ(w.run(TALLY), "waiting");
  EXPECT_TRUE(w.shows("No food matches \"turkeyx\" - Ins adds it"));
  EXPECT_TRUE(w.shows(" 0 of " + std::to_string(all_foods(2))));
  EXPECT_TRUE(w.shows("Enter choose  Ins new food  Bksp widen  Esc back"));
}

TEST(Tally, AccentedNamesReadRightOnTheCodePageScreen) {
  TallyRig r;
  testing_rig::write_lines("BOB.NDX", {"Crème fraîche,1 tbsp,52,.3,.4,5.6,,4,12,", "Łódź rye bread,1 slice,80,3,15,1,0,190,50,2"});
  r.keys().type("a").type("creme");
  EXPECT_EQ(r.run(TALLY), "waiting");
  // è and î are cells 0x8A and 0x8C of the code page.
  EXPECT_TRUE(r.shows(list_line("Cr\x8A" "me fra\x8C" "che", "1 tbsp", "52")));
  TallyRig s;
  testing_rig::write_lines("BOB.NDX", {"Łódź rye bread,1 slice,80,3,15,1,0,190,50,2"});
  s.keys().type("a").type("lodz");  // a letter the code page lacks shows as its base letter
  EXPECT_EQ(s.run(TALLY), "waiting");
  EXPECT_TRUE(s.shows("L\xA2" "dz rye bread"));
}

// A food of the person's own table takes its servings in the forms the measures' amount takes.
TEST(Tally, AnOwnFoodsServingsTakeFractions) {
  struct Case {
    const char* typed;
    const char* stored;  // the diary's servings; none when the entry is refused
  } cases[] = {{"1 1/2", "1.5"}, {"1/2", ".5"}, {"2.5", "2.5"}, {"1/0", nullptr}, {"200", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TallyRig r;
    r.add("a", c.typed);
    if (c.stored == nullptr) r.keys().key(27);  // Enter was refused: the window still waits
    r.keys().type("x");
    EXPECT_EQ(r.run(TALLY), "started zelmaro");
    EXPECT_EQ(r.rig.backend.beeps, c.stored != nullptr ? 0 : 1);  // a refused Enter sounds the tone
    if (c.stored != nullptr)
      EXPECT_EQ(read_lines_of("BOB.CAL"), (Lines{"F,95/03/14,B," + std::string(c.stored) + "," + kTable[0]}));
    else
      EXPECT_FALSE(testing_rig::exists("BOB.CAL"));
  }
}

TEST(Tally, InsOnASearchThatFoundNothingAddsTheFoodToTheTableAndTheDay) {
  TallyRig r;
  // The form opens on the name typed; serving, calories, then Enter through the rest and save.
  r.keys().type("a").type("Zwieback").keys({kX + 82}).key(13).type("2 pieces").key(13).type("60").key(13);
  for (int i = 0; i < 7; ++i) r.keys().key(13);
  r.keys().type("y").key(13).type("x");  // one serving
  EXPECT_EQ(r.run(TALLY), "started zelmaro");
  EXPECT_EQ(read_lines_of("BOB.NDX"), (Lines{kTable[0], kTable[1], "Zwieback,2 pieces,60,0,0,0,0,0,0,0"}));
  EXPECT_EQ(read_lines_of("BOB.CAL"), (Lines{"F,95/03/14,B,1,Zwieback,2 pieces,60,0,0,0,0,0,0,0"}));
}

// Ins takes the whole typed text as the new food's name, a word the search set aside too.
TEST(Tally, InsTakesTheWholeTypedTextWhenAWordWasSetAside) {
  TallyRig w;
  w.keys().type("a").type("fried egg xylophone");
  EXPECT_EQ(w.run(TALLY), "waiting");
  EXPECT_TRUE(w.shows("no food has \"xylophone\": showing \"fried egg\"")) << "the list says what it left out";
  EXPECT_TRUE(w.shows("Egg, fried"));

  TallyRig r;
  r.keys().type("a").type("fried egg xylophone").keys({kX + 82}).key(13).type("1 egg").key(13).type("95").key(13);
  for (int i = 0; i < 7; ++i) r.keys().key(13);
  r.keys().type("y").key(13).type("x");
  EXPECT_EQ(r.run(TALLY), "started zelmaro");
  EXPECT_EQ(read_lines_of("BOB.NDX"), (Lines{kTable[0], "fried egg xylophone,1 egg,95,0,0,0,0,0,0,0", kTable[1]}));
}

// An everyday food is counted under its own name, in its usual measure, at its database food's values.
TEST(Tally, AnEverydayFoodIsCountedUnderItsNameInItsUsualMeasure) {
  TallyRig r;
  r.keys().type("a").type("fried eggs").key(13);
  EXPECT_EQ(r.run(TALLY), "waiting");
  EXPECT_TRUE(r.shows("Egg, fried")) << "the measures under the everyday name";
  EXPECT_TRUE(r.shows("1 large  46 g  90 cal")) << "its usual measure first";

  TallyRig s;
  s.keys().type("a").type("fried eggs").key(13).key(13).key(13).type("x");
  EXPECT_EQ(s.run(TALLY), "started zelmaro");
  const std::string line = read_lines_of("BOB.CAL").back();
  // 46 g of "Egg, whole, cooked, fried" (01128), 196 kcal per 100 g.
  EXPECT_EQ(line.rfind("F,95/03/14,B,1,\"Egg, fried\",1 large,90.16,", 0), 0u) << line;
  EXPECT_EQ(line.substr(line.size() - 6), ",01128") << line;
}

TEST(Tally, LimitsAreWrittenAsTheChartsReadThem) {
  TallyRig r;
  // Each value's most, then its least beside it (left as it is here).
  r.keys().type("l").type("300").key(13).type("60").key(13).key(13).key(13).key(13).type("65").key(13).key(13);
  r.keys().type("300").key(13).key(13).type("2400").key(13).key(13).key(13).key(13).type("30").key(13).key(13);
  r.keys().key(13).type("y").type("x");
  EXPECT_EQ(r.run(TALLY), "started zelmaro");
  EXPECT_EQ(read_lines_of("BOB.LMT"), (Lines{"300", "60", "0", "65", "300", "2400", "0", "30", "1"}));
  zelplot::PlotSeries series;
  zelplot::read_limits("BOB", series);
  EXPECT_EQ(series.lmt[1], "-300");
  EXPECT_EQ(series.lmt[2], "60");
  EXPECT_EQ(series.lmt[3], "0");
  EXPECT_EQ(series.lmt[6], "2400");
  EXPECT_EQ(series.lmt[8], "30");

  // The limits screen opens with what the file holds; N keeps the file as it was.
  TallyRig s;
  testing_rig::write_lines("BOB.LMT", {"-250,70", "", "40"});
  s.keys().type("l");
  EXPECT_EQ(s.run(TALLY), "waiting");
  EXPECT_TRUE(s.shows("Exercise calories    250"));
  EXPECT_TRUE(s.shows("Protein g            70"));
  EXPECT_TRUE(s.shows("Fat g                40"));
}

// BOB's 28 days before today, weighed at a steady 182 lb, eating 2,400 on all but every seventh day.
Lines steady_month() {
  Lines lines{kHeader};
  const int32_t today = core::DATESERIAL("03/14/95");
  for (int32_t d = today - 28; d < today; ++d) {
    const std::string mdy = core::DATETEXT(d, 0);
    const bool eats = (today - d) % 7 != 0;
    lines.push_back(rec(datafiles::file_date(mdy), "182", {eats ? "-200" : "", eats ? "2600" : ""}));
  }
  return lines;
}

TEST(Tally, TheBudgetComesFromTheMeasuredMaintenanceLessTheWeeklyGoal) {
  struct Case {
    bool month;         // the steady month, else only the typed day before today
    const char* units;  // cgs.dat when "kg"
    const char* limits_goal;  // typed at the limits screen's goal, nullptr: not opened
    const char* line;
    const char* file_goal;  // item 9 of the limits file afterwards
    const char* maintenance;
  } cases[] = {
      // Eating 2,400 net at a steady weight: about 2,400 less the default pound a week.
      {true, "lb", nullptr, "Budget 1,910 = maintenance 2,410 - 500 for 1 lb a week  Left 2,038", nullptr,
       "Maintenance: 2,410 \xF1 80 calories a day (28 days, 24 logged)"},
      {true, "lb", "1.5", "Budget 1,660 = maintenance 2,410 - 750 for 1.5 lb a week  Left 1,788", "1.5", "2,410"},
      {true, "lb", "2", "Budget 1,500, the least a day for a man (2,410 - 1,000)  Left 1,628", "2", "2,410"},
      {true, "lb", "0", "Budget 2,410 = maintenance 2,410, to keep your weight  Left 2,538", "0", "2,410"},
      // A kilogram a week is 2.2 lb: 1,100 calories a day.
      {true, "kg", ".5", "Budget 1,860 = maintenance 2,410 - 550 for 0.5 kg a week  Left 1,988", "1.1", "2,410"},
      // From the first day the personal data give the start: 15 calories a pound at activity C.
      {false, "lb", nullptr, "Budget 2,230 = maintenance about 2,730 - 500 for 1 lb a week  Left 2,358", nullptr,
       "Maintenance: about 2,730 \xF1 450 from personal data (1 of 14 logged days)"},
  };
  for (const Case& c : cases) {
    TallyRig r;
    if (c.month) testing_rig::write_lines("BOB.ZMR", steady_month());
    if (std::string(c.units) == "kg") testing_rig::write_lines("cgs.dat", {"x"});
    r.add("m", "1");
    r.keys().type("e").type("250").key(13);
    if (c.limits_goal) {
      r.keys().type("l");
      for (int i = 0; i < 15; ++i) r.keys().key(13);  // the exercise, then each value's most and least
      r.keys().key(8).type(c.limits_goal).key(13).type("y");
    }
    EXPECT_EQ(r.run(TALLY), "waiting");
    EXPECT_TRUE(r.shows(c.line)) << c.line;
    EXPECT_TRUE(r.shows(c.maintenance)) << c.maintenance;
    if (c.file_goal) {
      EXPECT_EQ(read_lines_of("BOB.LMT").back(), c.file_goal) << c.line;
    }
  }

  // The limits screen shows the kept goal in the unit in use.
  TallyRig k;
  testing_rig::write_lines("cgs.dat", {"x"});
  testing_rig::write_lines("BOB.LMT", {"0", "0", "0", "0", "0", "0", "0", "0", "1.65"});
  k.keys().type("l");
  EXPECT_EQ(k.run(TALLY), "waiting");
  EXPECT_TRUE(k.shows("Goal: kg lost a week .75"));
}

// L takes a least amount beside each most; the totals say how far each value set is from its own.
TEST(Tally, TheTotalsShowEachValueAgainstItsLeastAndMost) {
  TallyRig r;
  r.keys().type("l").key(13).key(13).type("90").key(13);  // exercise, protein's most, protein's least
  for (int i = 0; i < 6; ++i) r.keys().key(13);  // carbohydrate, fat, cholesterol
  r.keys().type("100").key(13);  // sodium's most
  for (int i = 0; i < 6; ++i) r.keys().key(13);  // sodium's least, potassium, fibre, the goal
  r.keys().type("y");
  r.add("m", "1");  // milk: 8 g protein, 115 mg sodium
  EXPECT_EQ(r.run(TALLY), "waiting");
  EXPECT_TRUE(r.shows("Protein 8 of 90 g\x1F  Sodium 115 of 100 mg\x1E ")) << r.waited->row_text(17);
  EXPECT_EQ(read_lines_of("BOB.LMT"),
            (Lines{"0", "0", "0", "0", "0", "100", "0", "0", "1", "90", "0", "0", "0", "0", "0", "0"}));
}

// V: the seven days ending on the day shown, each with the budget its own day shows; - steps back a
// week, to one with a day not logged, and Esc goes back to the day.
TEST(Tally, TheWeekShowsEachDayAsTheCounterCountsItAndStepsByWeeks) {
  TallyRig r;
  testing_rig::write_lines("BOB.ZMR", steady_month());
  r.keys().type("------").snapshot().type("++++++");
  r.add("m", "1");
  r.keys().type("v").snapshot().type("-").snapshot().key(27);
  EXPECT_EQ(r.run(TALLY), "waiting");
  EXPECT_TRUE(r.shows("Date: 03/14/95"));
  EXPECT_TRUE(r.shows("V Week"));
  const std::vector<platform::Screen>& shots = r.keys().snapshots;
  ASSERT_EQ(shots.size(), 3u);
  const auto find = [](const platform::Screen& s, const std::string& text) {
    for (int row = 1; row <= 25; ++row)
      if (const std::string t = s.row_text(row); t.find(text) != std::string::npos) return t;
    return std::string();
  };
  // The week's first day, as its own screen shows its budget (not the one of the day shown).
  const std::string line = find(shots[0], "Budget ");
  const size_t at = line.find("Budget ") + 7;
  const std::string first_budget = line.substr(at, line.find(' ', at) - at);
  ASSERT_NE(first_budget, "1,910") << line;

  EXPECT_NE(find(shots[1], "Week from Wednesday 03/08/95 to Tuesday 03/14/95"), "");
  EXPECT_NE(find(shots[1], "Wednesday 03/08/95       2,600       200     " + first_budget), "") << first_budget;
  EXPECT_NE(find(shots[1], "Tuesday   03/14/95         122         0     1,910     1,788"), "");
  EXPECT_NE(find(shots[1], "Sums of 7 days          15,722     1,200"), "");
  EXPECT_NE(find(shots[1], "over budget this week"), "");

  EXPECT_NE(find(shots[2], "Week from Wednesday 03/01/95 to Tuesday 03/07/95"), "");
  EXPECT_NE(find(shots[2], "Tuesday   03/07/95  not logged"), "");
  EXPECT_NE(find(shots[2], "Sums of 6 days          15,600     1,200"), "");
  EXPECT_NE(find(shots[2], "Trend 182.0 lb, unchanged over the week"), "");
}

// The entries' bar follows the pointer: entry line i is on 0-based screen row 2 + i.
TEST(Tally, ThePointerChoosesTheEntryItPointsAt) {
  const std::string apple = "F,95/03/14,1," + kTable[0], milk = "F,95/03/14,2," + kTable[1];
  struct Case {
    const char* what;
    std::function<void(platform::HeadlessBackend&)> script;
    Lines diary;
  };
  const Case cases[] = {
      {"a click on an entry changes its servings", [](auto& b) { b.point(2 + 2, 20).click(1).type("3").key(13); },
       {apple, "F,95/03/14,3," + kTable[1]}},
      {"pointing moves the bar for the letters", [](auto& b) { b.point(2 + 2, 70).type("s").type("4").key(13); },
       {apple, "F,95/03/14,4," + kTable[1]}},
      {"a click off the entries is Enter on the bar",
       [](auto& b) { b.point(2 + 2, 20).point(1, 20).click(1).type("5").key(13); },
       {apple, "F,95/03/14,5," + kTable[1]}},
      {"the wheel steps the bar", [](auto& b) { b.wheel(1).move(0).keys({kX + 83}); }, {apple}},
  };
  for (const Case& c : cases) {
    TallyRig r;
    r.keys().mouse = true;
    testing_rig::write_lines("BOB.CAL", {apple, milk});
    c.script(r.keys());
    r.keys().type("x");
    EXPECT_EQ(r.run(TALLY), "started zelmaro") << c.what;
    EXPECT_EQ(read_lines_of("BOB.CAL"), c.diary) << c.what;
  }
  TallyRig r;
  r.keys().mouse = true;
  testing_rig::write_lines("BOB.CAL", {apple, milk});
  r.keys().point(2 + 1, 20).click(2);
  EXPECT_EQ(r.run(TALLY), "started zelmaro") << "the right button leaves";
  EXPECT_EQ(read_lines_of("BOB.CAL"), (Lines{apple, milk}));
}

// Ctrl+C, kill or a closed window: a changed day writes its record and diary as leaving it does, the
// hand-off and scratch files go, and the main program is not started.
TEST(Tally, ASignalWritesTheChangedDayRemovesTheScratchFilesAndStartsNothing) {
  const std::string counted = rec("95/03/14", "", {"0", "95", ".5", "25", ".3", "0", "2", "195", "4.4"});
  struct Case {
    const char* what;
    int sig;
    std::function<void(TallyRig&)> keys;
    Lines records;  // BOB.ZMR after
    Lines diary;    // BOB.CAL after
  };
  const Case cases[] = {
      {"a food added, then the signal on the day", SIGINT,
       [](TallyRig& r) {
         r.add("a", "1");
         r.keys().signal(SIGINT);
       },
       {kHeader, kTyped, counted}, {"F,95/03/14,B,1," + kTable[0]}},
      {"the weight of the day before, then the signal in the food list", SIGHUP,
       [](TallyRig& r) { r.keys().type("-w").type("180").key(13).type("a").signal(SIGHUP); },
       {kHeader, rec("95/03/13", "180", {"-100", "1800", "0", "0", "0", "0", "0", "0", "0"})},
       {"X,95/03/13,100", "Q,95/03/13,1800,0,0,0,0,0,0,0,Typed in the daily log"}},
      {"nothing changed", SIGTERM, [](TallyRig& r) { r.keys().type("-+").signal(SIGTERM); }, {kHeader, kTyped}, {}},
  };
  for (const Case& c : cases) {
    TallyRig r;
    const std::string before = read_bytes("BOB.ZMR");
    testing_rig::write_lines("zmrdir.dat", {"x"});
    c.keys(r);
    EXPECT_EQ(r.run(TALLY, "zmtally"), "ended") << c.what;
    EXPECT_EQ(r.status, 1) << c.what;
    EXPECT_EQ(platform::ending_signal(), c.sig) << c.what;
    EXPECT_TRUE(r.starter.started.empty()) << c.what;
    EXPECT_EQ(read_lines_of("BOB.ZMR"), c.records) << c.what;
    if (c.records == Lines{kHeader, kTyped}) {
      EXPECT_EQ(read_bytes("BOB.ZMR"), before) << c.what;
    }
    Lines left{"BOB.NDX", "BOB.ZMR"};
    if (!c.diary.empty()) {
      EXPECT_EQ(read_lines_of("BOB.CAL"), c.diary) << c.what;
      left.insert(left.begin(), "BOB.CAL");
    }
    EXPECT_EQ(testing_rig::files_here(), left) << c.what;
    platform::forget_ending_signal();
  }
}

// A day saved with a planted temp.dat link, a read-only data file or a read-only diary: the link is
// replaced and the file it named stays as it was; a read-only file refuses the whole day, named over
// the day kept on the screen, before any file changes.
TEST(Tally, APlantedLinkIsReplacedAndAReadOnlyFileRefusesTheDayWhole) {
  namespace fs = std::filesystem;
  const struct {
    const char* what;
    const char* read_only;  // nullptr: none
    bool exercise;          // the exercise is changed too, so the diary is written
  } cases[] = {{"link", nullptr, true}, {"data file", "BOB.ZMR", false}, {"diary", "BOB.CAL", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TallyRig r;
    testing_rig::write_lines("BOB.CAL", {"X,95/03/13,100"});
    const fs::path outside = fs::path(r.dir.path()).parent_path() / (r.dir.path().filename().string() + "-outside");
    fs::create_directory(outside);
    testing_rig::write_lines((outside / "victim").string(), {"another person's file"});
    fs::create_symlink(outside / "victim", "TEMP.DAT");
    if (c.read_only) {
      ASSERT_EQ(::chmod(c.read_only, 0444), 0);
    }
    const std::string old_zmr = read_bytes("BOB.ZMR"), old_cal = read_bytes("BOB.CAL");
    bool link_at_wait = false;
    r.at_wait = [&] { link_at_wait = fs::is_symlink("TEMP.DAT"); };
    r.keys().type("w").type("160").key(13);
    if (c.exercise) r.keys().type("e").type("300").key(13);
    r.keys().type("x");
    const std::string ended = r.run(TALLY);
    EXPECT_EQ(read_lines_of((outside / "victim").string()), Lines{"another person's file"});
    if (c.read_only) {
      EXPECT_EQ(ended, "waiting");  // on the refusal, the day still on the screen
      EXPECT_TRUE(r.shows(std::string(c.read_only) + " may not be written."));
      EXPECT_TRUE(r.shows("R  try again     Esc  leave without saving"));
      EXPECT_EQ(read_bytes("BOB.ZMR"), old_zmr);
      EXPECT_EQ(read_bytes("BOB.CAL"), old_cal);
      EXPECT_TRUE(link_at_wait);  // the save stopped before temp.dat
      struct stat st;
      ASSERT_EQ(::stat(c.read_only, &st), 0);
      EXPECT_EQ(st.st_mode & 0777, 0444u);
    } else {
      EXPECT_EQ(ended, "started zelmaro");
      datafiles::DailyFile f;
      ASSERT_TRUE(datafiles::read_daily_file("BOB", f));
      const int day = datafiles::find_day(f.records, "95/03/14");
      ASSERT_GE(day, 0);
      EXPECT_EQ(f.records[static_cast<size_t>(day)].field[datafiles::kWeight], "160");
      EXPECT_EQ(f.records[static_cast<size_t>(day)].field[datafiles::kSumExCals], "-300");
      EXPECT_FALSE(fs::is_symlink("TEMP.DAT"));
      EXPECT_EQ(read_bytes("TEMP.DAT"), old_zmr);
      EXPECT_EQ(read_lines_of("BOB.CAL"), (Lines{"X,95/03/13,100", "X,95/03/14,300"}));
    }
    fs::remove_all(outside);
  }
}


// The meal: the one the food was last eaten in, else the meal of the hour; B, L, D or S where the
// servings are typed changes it, with no key more than before.
TEST(TallyMeals, EachEntryGoesToTheMealOfTheHourOrOfTheFoodAndBLDSChangeIt) {
  const std::string apple = kTable[0];
  struct Case {
    const char* what;
    int minute;
    Lines diary_before;
    std::string typed_after_servings;
    std::string added;
  } cases[] = {
      {"at 8:00", 8 * 60, {}, "", "F,95/03/14,B,1," + apple},
      {"at noon", 12 * 60, {}, "", "F,95/03/14,L,1," + apple},
      {"at 19:00", 19 * 60, {}, "", "F,95/03/14,D,1," + apple},
      {"at 23:30", 23 * 60 + 30, {}, "", "F,95/03/14,S,1," + apple},
      {"changed with S, then d", 8 * 60, {}, "Sd", "F,95/03/14,D,1," + apple},
      {"last eaten at lunch", 8 * 60, {"F,95/03/12,L,2," + apple}, "", "F,95/03/14,L,2," + apple},
  };
  for (const Case& c : cases) {
    TallyRig r;
    r.rig.clock.minute = c.minute;
    if (!c.diary_before.empty()) testing_rig::write_lines("BOB.CAL", c.diary_before);
    // The servings start at the amount last eaten.
    r.keys().type("a").type("a").key(13).type(c.typed_after_servings).key(13).type("x");
    EXPECT_EQ(r.run(TALLY), "started zelmaro") << c.what;
    EXPECT_EQ(read_lines_of("BOB.CAL").back(), c.added) << c.what;
  }
}

// A line from before meals stands in "Earlier entries", written back as it stood until changed.
TEST(TallyMeals, EarlierEntriesKeepTheirLinesUntilMovedToAMeal) {
  const std::string old_apple = "F,95/03/14,1.0," + kTable[0];  // "1.0" as no save of ours would write it
  TallyRig look;
  testing_rig::write_lines("BOB.CAL", {old_apple, "F,95/03/14,B,1," + kTable[1]});
  EXPECT_EQ(look.run(TALLY), "waiting");
  EXPECT_TRUE(look.shows("Earlier" + std::string(7, ' ') + "1  Apple"));
  EXPECT_TRUE(look.shows("Breakfast" + std::string(5, ' ') + "1  Milk 2%"));
  EXPECT_TRUE(look.shows("Earlier entries 95  Breakfast 122  Lunch 0  Dinner 0  Snacks 0"));

  TallyRig kept;  // a new entry writes the diary; the earlier line goes back byte for byte
  testing_rig::write_lines("BOB.CAL", {old_apple});
  kept.add("m", "1");
  kept.keys().type("x");
  EXPECT_EQ(kept.run(TALLY), "started zelmaro");
  EXPECT_EQ(read_lines_of("BOB.CAL"), (Lines{old_apple, "F,95/03/14,B,1," + kTable[1]}));

  TallyRig moved;  // M on the earlier entry (the first line), into lunch
  testing_rig::write_lines("BOB.CAL", {old_apple, "F,95/03/14,B,1," + kTable[1]});
  moved.keys().type("m").type("l").type("x");
  EXPECT_EQ(moved.run(TALLY), "started zelmaro");
  EXPECT_EQ(read_lines_of("BOB.CAL"), (Lines{"F,95/03/14,L,1," + kTable[0], "F,95/03/14,B,1," + kTable[1]}));
}

// C: the date screen opens on the day before; A copies the whole day, a meal's letter that meal.
TEST(TallyMeals, CopiesYesterdayOrOneOfItsMeals) {
  const Lines yesterday = {"X,95/03/13,300", "F,95/03/13,B,1," + kTable[0], "F,95/03/13,L,2," + kTable[1],
                           "F,95/03/13,B,.5," + kTable[1]};
  struct Case {
    const char* what;
    std::string keys;
    Lines added;
    std::string calories;
  } cases[] = {
      {"breakfast", "b", {"F,95/03/14,B,1," + kTable[0], "F,95/03/14,B,.5," + kTable[1]}, "156"},
      {"the whole day",
       "a",
       {"F,95/03/14,B,1," + kTable[0], "F,95/03/14,B,.5," + kTable[1], "F,95/03/14,L,2," + kTable[1]},
       "400"},
  };
  for (const Case& c : cases) {
    TallyRig r;
    testing_rig::write_lines("BOB.ZMR", {kHeader});
    testing_rig::write_lines("BOB.CAL", yesterday);
    r.keys().type("c").key(13).type(c.keys).type("x");
    EXPECT_EQ(r.run(TALLY), "started zelmaro") << c.what;
    Lines diary = yesterday;
    diary.insert(diary.end(), c.added.begin(), c.added.end());
    EXPECT_EQ(read_lines_of("BOB.CAL"), diary) << c.what;
    EXPECT_EQ(read_lines_of("BOB.ZMR").back(), rec("95/03/14", "", {"0", c.calories, c.what[0] == 'b' ? "4.5" : "20.5",
                                                                  c.what[0] == 'b' ? "31" : "55", c.what[0] == 'b' ? "2.8" : "12.8",
                                                                  c.what[0] == 'b' ? "10" : "50", c.what[0] == 'b' ? "59.5" : "289.5",
                                                                  c.what[0] == 'b' ? "366" : "1050", "4.4"}))
        << c.what;
  }
  TallyRig none;  // a day with nothing to copy says so (for its pause) and changes nothing
  none.keys().type("c").type("-").key(13).type("a").type("x");
  EXPECT_EQ(none.run(TALLY), "started zelmaro");
  EXPECT_EQ(none.rig.clock.pauses, (std::vector<double>{2}));
  EXPECT_FALSE(testing_rig::exists("BOB.CAL"));
}

TEST(TallyMeals, QuickAddCountsValuesWithoutAFoodInTheMealOfTheHour) {
  TallyRig r;
  r.rig.clock.minute = 15 * 60;
  // Calories 300, protein left at 0, carbohydrate 20, fat 0, the note, Enter on the meal asked;
  // then one without a note, its meal changed on a value's line.
  r.keys().type("q").type("300").key(13).key(13).type("20").key(13).key(13).type("Cake, at work").key(13).key(13);
  r.keys().type("q").type("50").key(13).type("d").key(13).key(13).key(13).key(13).key(13).type("x");
  EXPECT_EQ(r.run(TALLY), "started zelmaro");
  EXPECT_EQ(read_lines_of("BOB.CAL"), (Lines{"Q,95/03/14,L,300,0,20,0,0,0,0,0,\"Cake, at work\"",
                                             "Q,95/03/14,D,50,0,0,0,0,0,0,0,Quick add"}));
  EXPECT_EQ(read_lines_of("BOB.ZMR").back(), rec("95/03/14", "", {"0", "350", "0", "20", "0", "0", "0", "0", "0"}));
}

TEST(TallyMeals, TheDayShowsTheTrendAndTheRateNow) {
  TallyRig r;
  r.rig.clock.date = {1995, 3, 14};
  // 182 on 03/13 and 181 typed for 03/14: the trend moves a tenth of the way, 0.1 lb in a day.
  r.keys().type("w").type("181").key(13);
  EXPECT_EQ(r.run(TALLY), "waiting");
  EXPECT_TRUE(r.shows("Trend 181.9 lb, losing 0.7 lb a week over the last 28 days"));
}

// The food list opens on the foods eaten lately, most often eaten first, each with the amount and
// measure last eaten; the servings start there, and the entry goes to the meal it was eaten in.
TEST(TallyMeals, RecentFoodsComeFirstWithTheirLastAmount) {
  TallyRig r;
  testing_rig::write_lines("BOB.CAL", {"F,95/03/12,L,1," + kTable[1], "F,95/03/13,B,1," + kTable[0],
                                       "F,95/03/13,L,1.5," + kTable[1]});
  r.keys().type("a");
  ASSERT_EQ(r.run(TALLY), "waiting");  // the rows below are read from the screen it waits at
  const auto row_of = [&](const std::string& text) {
    for (int row = 1; row <= 25; ++row)
      if (r.waited->row_text(row).find(text) != std::string::npos) return row;
    return 0;
  };
  // Milk twice, the apple once: milk first, at the calories of 1.5 cups.
  const int milk = row_of(list_line("Milk 2%", "1.5 x 1 cup", "183"));
  EXPECT_GT(milk, 0);
  // The everyday apple has the name of the person's own: the list marks which is which.
  EXPECT_EQ(row_of(list_line("Apple (own)", "1 x 1 medium", "95")), milk + 1);

  TallyRig add;
  testing_rig::write_lines("BOB.CAL", {"F,95/03/12,L,1," + kTable[1], "F,95/03/13,B,1," + kTable[0],
                                       "F,95/03/13,L,1.5," + kTable[1]});
  add.keys().type("a").key(13).key(13).type("x");
  EXPECT_EQ(add.run(TALLY), "started zelmaro");
  EXPECT_EQ(read_lines_of("BOB.CAL").back(), "F,95/03/14,L,1.5," + kTable[1]);
}

// The picker and the amount as they wait, whole: the search line grows and shrinks with each key
// and narrows the list at once, with no cursor; the amount shows its cursor after what was typed.
TEST(Tally, ThePickerAndTheAmountAsTheyWait) {
  TallyRig r;
  r.keys().type("a").type("milk 2").snapshot().key(8).type("%").snapshot().key(27);
  r.keys().type("a").type("apple raw skin").key(13).type("medium").key(13).snapshot();
  r.keys().type("3").key(27).snapshot().key(13);  // Esc on the amount goes back to the measures
  r.keys().type("1 1/2-,").snapshot().key(13).type("x");
  EXPECT_EQ(r.run(TALLY), "started zelmaro");
  const std::vector<platform::Screen>& waits = r.rig.backend.snapshots;
  ASSERT_EQ(waits.size(), 5u);
  EXPECT_EQ(r.rig.backend.beeps, 0);  // the blank, the slash and the strays took no tone

  // The picker over the day: the list, the highlighted food's lines, the search and the keys.
  const struct {
    const platform::Screen& s;
    const char* first;
    const char* find;
  } lists[] = {{waits[0], "Milk 2%", "Find: milk 2"}, {waits[1], "Milk 2%", "Find: milk %"}};
  const std::string all = std::to_string(all_foods(2));
  const size_t found[] = {found_foods("milk 2"), found_foods("milk %")};
  for (size_t i = 0; i < 2; ++i) {
    const auto& l = lists[i];
    // As wide as the screen, over the day.
    EXPECT_NE(l.s.row_utf8(1).find("═[ PICK A FOOD ]═"), std::string::npos);
    EXPECT_EQ(l.s.row_text(2).substr(2, 76), list_line("Food", "Serving", "Calories"));
    EXPECT_EQ(l.s.row_text(3).substr(2, 76), list_line(l.first, "1 cup", "122"));
    EXPECT_EQ(l.s.row_text(20).substr(2, 76), "Your own food   122 cal per 1 cup" + std::string(43, ' '));
    const std::string count = std::to_string(found[i]) + " of " + all;
    EXPECT_EQ(l.s.row_text(22).substr(2, 76), l.find + std::string(76 - std::string(l.find).size() - count.size(), ' ') + count);
    EXPECT_EQ(l.s.row_text(23).substr(2, 76),
              "Enter choose  Ins new food  Bksp widen  Esc back" + std::string(28, ' '));
    EXPECT_NE(l.s.row_utf8(25).find("╚═════════════════════[ type words of a name to find it ]══════════════════════╝"),
              std::string::npos);
    EXPECT_FALSE(l.s.cursor_visible);
  }

  // The amount starts at 1 and the first key typed replaces it.
  const struct {
    const platform::Screen& s;
    const char* amount;
    int cursor_col;
  } amounts[] = {{waits[2], "1", 42}, {waits[4], "1 1/2", 46}};
  for (const auto& a : amounts) {
    EXPECT_NE(a.s.row_utf8(5).find("═[ HOW MUCH ]═"), std::string::npos);
    const std::string line = "Amount of 1 medium (3\" dia): " + std::string(a.amount);
    EXPECT_EQ(a.s.row_text(16).substr(11, 58), line + std::string(58 - line.size(), ' '));
    EXPECT_EQ(a.s.row_text(17).substr(11, 58), "Enter count it  Esc back  (1.5, 1/2, 1 1/2 are amounts)   ");
    EXPECT_EQ(a.s.row_text(18).substr(11, 58), "Meal: Breakfast   B L D S or Tab change it" + std::string(16, ' '));
    EXPECT_TRUE(a.s.cursor_visible);
    EXPECT_EQ(a.s.cursor_row, 16);
    EXPECT_EQ(a.s.cursor_col, a.cursor_col) << a.amount;
  }
  const platform::Screen& measures = waits[3];
  EXPECT_EQ(measures.row_text(8).substr(11, 58), "1 medium (3\" dia)  182 g  95 cal" + std::string(26, ' '));
  EXPECT_EQ(measures.row_text(16).substr(11, 58), "Find: medium" + std::string(46, ' '));
  EXPECT_EQ(measures.row_text(17).substr(11, 58), "Enter take the measure  Bksp widen  Esc back" + std::string(14, ' '));
  EXPECT_FALSE(measures.cursor_visible);
  EXPECT_EQ(read_lines_of("BOB.CAL"), (Lines{"F,95/03/14,B,1.5,\"Apples, raw, with skin\",\"1 medium (3\"\" dia)\",94.64,"
                                             ".473,25.134,.309,0,1.82,194.74,4.368,09003"}));
}

// The roasted chicken breast of the database, its name as the release writes it.
const std::string kChicken = "\"Chicken, broilers or fryers, breast, meat only, cooked, roasted\"";
// Its everyday name.
const std::string kRoasted = "\"Chicken breast, roasted\"";

// A food counted in grams or ounces comes back the next day in that unit and amount, under the
// everyday name the same words now find first: one food by its database number.
TEST(TallyEntries, GramsAndOuncesComeBackInTheirOwnUnit) {
  struct Case {
    std::string yesterday;  // measure and amount, as the diary keeps them
    const char* window;     // the amount the window opens on
    std::string counted;    // the entry Enter then counts
  } cases[] = {
      {"1,\"Chicken, broilers or fryers, breast, meat only, cooked, roasted\",150 g,247.5,46.5,0,5.4,127.5,111,384,0,05064",
       "Grams: 150", "F,95/03/14,D,1," + kRoasted + ",150 g,247.5,46.53,0,5.355,127.5,111,384,0,05064"},
      {"2,\"Chicken, broilers or fryers, breast, meat only, cooked, roasted\",1 oz,46.8,8.8,0,1,24.1,21,72.6,0,05064",
       "Amount of 1 oz: 2", "F,95/03/14,D,2," + kRoasted + ",1 oz,46.778,8.794,0,1.012,24.098,20.979,72.576,0,05064"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    const auto rig = [&](TallyRig& r) {
      testing_rig::write_lines("BOB.CAL", {"F,95/03/13,D," + c.yesterday});
      r.keys().type("a").type("chicken breast roasted").key(13).key(13);
    };
    TallyRig look;
    rig(look);
    EXPECT_EQ(look.run(TALLY), "waiting");
    EXPECT_TRUE(look.shows(c.window));
    TallyRig count;
    rig(count);
    count.keys().key(13).type("x");
    EXPECT_EQ(count.run(TALLY), "started zelmaro");
    EXPECT_EQ(read_lines_of("BOB.CAL").back(), c.counted);
  }
}

// Enter (or S) opens an entry's own window as it was logged; what is changed there changes the
// entry, and the day's sums in the data file follow.
TEST(TallyEntries, AnEntryIsEditedInTheWindowItWasLoggedIn) {
  const std::string apple_db = "F,95/03/14,B,1,\"Apples, raw, with skin\",\"1 medium (3\"\" dia)\",94.64,.473,25.134,.309,0,"
                               "1.82,194.74,4.368,09003";
  struct Case {
    const char* what;
    std::string line;
    std::function<void(TallyRig&)> keys;
    const char* window;  // what the window shows as it opens
    std::string edited;
    std::string calories;
  } cases[] = {
      {"a database food: its measure and amount", apple_db, [](TallyRig& r) { r.keys().key(13).key(13).type("2").key(13); },
       "1 medium (3\" dia)  182 g  95 cal",
       "F,95/03/14,B,2,\"Apples, raw, with skin\",\"1 medium (3\"\" dia)\",94.64,.473,25.134,.309,0,1.82,194.74,4.368,09003",
       "189.3"},
      {"an own food: its servings, the meal stepped by Tab", "F,95/03/14,L,1.5," + kTable[0],
       [](TallyRig& r) { r.keys().type("s").key(9).type("3").key(13); }, "Meal: Lunch   B L D S or Tab change it",
       "F,95/03/14,D,3," + kTable[0], "285"},
      {"a quick add: its values, note and meal", "Q,95/03/14,S,250,0,30,12,0,0,0,0,Cake",
       [](TallyRig& r) {
         r.keys().key(13).type("300").key(13).key(13).key(13).key(13).keys({kX + 79}).type(" at work").key(13);
         r.keys().type("b").key(13);
       },
       "Calories:   250", "Q,95/03/14,B,300,0,30,12,0,0,0,0,Cake at work", "300"},
      {"the sums typed in the daily log", "Q,95/03/14,1800,0,0,0,0,0,0,0,Typed in the daily log",
       [](TallyRig& r) {
         r.keys().key(13).type("1700").key(13).type("50").key(13);
         for (int i = 0; i < 6; ++i) r.keys().key(13);
       },
       "TYPED IN THE DAILY LOG", "Q,95/03/14,1700,50,0,0,0,0,0,0,Typed in the daily log", "1700"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TallyRig look;
    testing_rig::write_lines("BOB.CAL", {c.line});
    look.keys().key(13);
    EXPECT_EQ(look.run(TALLY), "waiting");
    EXPECT_TRUE(look.shows(c.window));
    TallyRig r;
    testing_rig::write_lines("BOB.CAL", {c.line});
    c.keys(r);
    r.keys().type("x");
    EXPECT_EQ(r.run(TALLY), "started zelmaro");
    EXPECT_EQ(read_lines_of("BOB.CAL"), Lines{c.edited});
    EXPECT_EQ(datafiles::record_from_line(read_lines_of("BOB.ZMR").back()).field[datafiles::kSumCals], c.calories);
  }
}

// D removes the entry under the bar and says so; U brings it back to its place while the day is
// shown; a day shown again has its bar where it was.
TEST(TallyEntries, DeleteSaysWhatWentUndoBringsItBackAndTheBarStaysPut) {
  const Lines diary = {"F,95/03/14,B,1," + kTable[0], "F,95/03/14,B,1," + kTable[1]};
  TallyRig said;
  testing_rig::write_lines("BOB.CAL", diary);
  said.keys().type("d");
  EXPECT_EQ(said.run(TALLY), "waiting");
  EXPECT_TRUE(said.shows("Deleted: Apple - U brings it back"));
  EXPECT_TRUE(said.shows("Milk 2%  1 cup"));  // the detail line: the entry now under the bar

  struct Case {
    const char* what;
    std::string keys;
    Lines after;
  } cases[] = {
      {"D then U: as it was", "du", diary},
      {"two deleted, both back in their places", "ddu" "u", diary},
      {"a day left and shown again saves the deletion", "d+-u", {diary[1]}},
      {"the bar is where it was after + and -", "q1000\r\r\r\r\r\r+-d", diary},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TallyRig r;
    testing_rig::write_lines("BOB.CAL", diary);
    r.keys().type(c.keys).type("x");
    EXPECT_EQ(r.run(TALLY), "started zelmaro");
    EXPECT_EQ(read_lines_of("BOB.CAL"), c.after);
  }
}

// The meal can be changed in every window that shows it, on the keys its hint names; letters in
// the measures' list search the measures.
TEST(TallyEntries, EveryWindowChangesTheMealOnTheKeysItNames) {
  struct Case {
    const char* what;
    std::string keys;
    char meal;  // of the entry counted (the meal of the hour is breakfast)
  } cases[] = {
      {"Tab in the measures' list, letters searching", "aapple raw skin\rmedium\t\r\r", 'L'},
      {"a letter at the amount", "aapple raw skin\r\rd\r", 'D'},
      {"Tab twice at an own food's servings", "aa\r\t\t\r", 'D'},
      {"a letter at a quick add's value", "q100\rs\r\r\r\r\r", 'S'},
      {"asked after the note, a letter and Enter", "q100\r\r\r\rpasta night\rd\r", 'D'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TallyRig r;
    r.keys().type(c.keys).type("x");
    EXPECT_EQ(r.run(TALLY), "started zelmaro");
    const Lines cal = read_lines_of("BOB.CAL");
    ASSERT_EQ(cal.size(), 1u);
    EXPECT_EQ(cal[0].substr(0, 13), std::string(cal[0][0] == 'Q' ? "Q" : "F") + ",95/03/14," + c.meal + ",");
  }
  TallyRig note;
  note.keys().type("q100").key(13).key(13).key(13).key(13).type("pasta night").key(13).type("d");
  EXPECT_EQ(note.run(TALLY), "waiting");
  EXPECT_TRUE(note.shows("Note:       pasta night "));  // the letter chose the meal, not the note
  EXPECT_TRUE(note.shows("Meal: Dinner   B L D S or Tab, Enter takes it"));
}

// é and ñ typed in a note are kept: UTF-8 in the diary, the code page's letters on the screen.
TEST(TallyEntries, AccentedLettersOfANoteAreKept) {
  TallyRig r;
  r.keys().type("q100").key(13).key(13).key(13).key(13).keys({'C', 'a', 'f', 0x82, ',', ' ', 'n', 'i', 0xA4, 'o'});
  r.keys().key(13).key(13).type("x");
  EXPECT_EQ(r.run(TALLY), "started zelmaro");
  EXPECT_EQ(read_lines_of("BOB.CAL"), Lines{"Q,95/03/14,B,100,0,0,0,0,0,0,0,\"Caf\xC3\xA9, ni\xC3\xB1o\""});
  TallyRig look;
  testing_rig::write_lines("BOB.CAL", {"Q,95/03/14,B,100,0,0,0,0,0,0,0,\"Caf\xC3\xA9, ni\xC3\xB1o\""});
  EXPECT_EQ(look.run(TALLY), "waiting");
  EXPECT_TRUE(look.shows("Caf\x82, ni\xA4o"));
}

}  // namespace
}  // namespace zmtally
