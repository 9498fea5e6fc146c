/*
 * Checks the calorie diary mostly by writing and reading it through a UserStore on a MemoryDisk,
 * so that the expected results are the very lines of ANN.CAL. Several tests follow one path: lines
 * are read into a Diary and written back unchanged, then an entry is edited and must be written
 * from its values. Others call take_diary_line and entry_line directly, or build entries in memory
 * to check copying and a day's sums. Each test makes its own disk and diary, so the order of the
 * tests does not matter.
 */
#include "datafiles/calorie_diary.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/date_library.h"
#include "datafiles/memory_disk.h"
#include "datafiles/user_store.h"

namespace datafiles {
namespace {

// The eight values of one serving run calories, protein, carbohydrate, fat, cholesterol, sodium,
// potassium, fibre; the expected lines and sums below are worked from them.
const Food kMilk{"Milk 2%", "1 cup", {122, 8, 12, 5, 20, 115, 342, 0}};
const Food kApple{"Apple", "1 medium", {95, .5, 25, .3, 0, 2, 195, 4.4}};

// The later day is entered first and the exercise last, so the expected lines prove three rules:
// days are sorted, a day's exercise stands before its foods, and foods of one day keep the order
// of entry (milk, then apple).
TEST(CalorieDiary, WritesDaysInOrderAndReadsThemBack) {
  MemoryDisk disk;
  UserStore store(disk, "ANN");
  Diary d;
  d.foods.push_back({"95/03/14", 1.5, kMilk});
  d.foods.push_back({"95/03/13", 2, kApple});
  d.foods.push_back({"95/03/14", .5, kApple});
  set_exercise(d, "95/03/14", 300);
  store.write_diary(d);
  const std::vector<std::string> lines = {
      "F,95/03/13,2,Apple,1 medium,95,.5,25,.3,0,2,195,4.4",
      "X,95/03/14,300",
      "F,95/03/14,1.5,Milk 2%,1 cup,122,8,12,5,20,115,342,0",
      "F,95/03/14,.5,Apple,1 medium,95,.5,25,.3,0,2,195,4.4",
  };
  EXPECT_EQ(disk.lines("ANN.CAL"), lines);

  Diary back;
  ASSERT_TRUE(store.read_diary(back));
  ASSERT_EQ(back.foods.size(), 3u);
  EXPECT_DOUBLE_EQ(day_exercise(back, "95/03/14"), 300);
  EXPECT_EQ(day_entries(back, "95/03/14").size(), 2u);
  // Writing what was just read must give the same lines, so a load and save without an edit
  // changes nothing.
  store.write_diary(back);
  EXPECT_EQ(disk.lines("ANN.CAL"), lines);
}

// Lines that are no entry are passed over and written back byte for byte after the entry they
// followed; the file's last line has no line end, as a cut-off file has none.
TEST(CalorieDiary, LinesThatAreNoEntryStayAfterTheEntryTheyFollowed) {
  const std::string apple = "F,95/03/14,1,Apple,1 medium,95,.5,25,.3,0,2,195,4.4", ran = "X,95/03/13,200";
  // This line and the next three are refused for different reasons: an impossible date, zero
  // servings, too few values, and an exercise line for a day that already has one when it follows
  // ran.
  const std::string no_date = "F,95/13/40,1,Apple,1 medium,95,.5,25,.3,0,2,195,4.4";
  const std::string no_servings = "F,95/03/14,0,Apple,1 medium,95,.5,25,.3,0,2,195,4.4";
  const std::string cut_off = "F,95/03/14,1,Apple,1 medium,95,.5,2", again = "X,95/03/13,300";
  using Edit = std::function<void(Diary&)>;
  const Edit none = [](Diary&) {};
  // remove_diary_days takes day numbers, and DATESERIAL is given month/day/year here, unlike the
  // year/month/day of the diary.
  const int32_t d13 = core::DATESERIAL("03/13/95");
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    Edit edit;
    std::vector<std::string> want;
    // Food and quick entries left after the edit. Kept lines and exercise do not count, so the Q
    // line with a single value in the first case adds none.
    size_t foods;
  } cases[] = {
      {"before every entry, and after one", {no_date, apple, "Q,95/03/14,1", cut_off}, none,
       {no_date, apple, "Q,95/03/14,1", cut_off}, 1},
      {"a day sorted away takes them along", {apple, no_servings, ran, cut_off}, none,
       {ran, cut_off, apple, no_servings}, 1},
      {"a second exercise line of a day", {ran, again, apple}, none, {ran, again, apple}, 1},
      {"between two equal entries", {apple, cut_off, apple}, none, {apple, cut_off, apple}, 2},
      {"after the second of two equal entries", {apple, apple, cut_off}, none, {apple, apple, cut_off}, 2},
      {"an entry added after them", {apple, cut_off},
       [&](Diary& d) { d.foods.push_back({"95/03/14", 2, kMilk}); },
       {apple, cut_off, "F,95/03/14,2,Milk 2%,1 cup,122,8,12,5,20,115,342,0"}, 2},
      {"their entry's day removed: where it stood", {ran, again, "X,95/03/13,abc", apple},
       [&](Diary& d) { remove_diary_days(d, d13, d13); }, {again, "X,95/03/13,abc", apple}, 1},
  };
  for (const Case& c : cases) {
    MemoryDisk disk;
    UserStore store(disk, "ANN");
    std::string bytes;
    for (const std::string& l : c.lines) bytes += (bytes.empty() ? "" : "\r\n") + l;
    disk.put("ANN.CAL", bytes);
    Diary d;
    ASSERT_TRUE(store.read_diary(d));
    c.edit(d);
    EXPECT_EQ(d.foods.size(), c.foods) << c.name;
    store.write_diary(d);
    EXPECT_EQ(disk.lines("ANN.CAL"), c.want) << c.name;
  }
}

// Values without a food: empty values are 0, values may be negative, the note runs to the line's end.
TEST(CalorieDiary, QuickEntriesReadWriteAndCount) {
  struct Case {
    std::string line;
    bool read;
    std::string written;
  } cases[] = {
      {"Q,95/03/14,250,,,,,,,,Coffee, and cake", true, "Q,95/03/14,250,0,0,0,0,0,0,0,\"Coffee, and cake\""},
      {"Q,95/03/14,250,0,0,0,0,0,0,0,\"Caf\xC3\xA9; \"\"big\"\", late\"", true,
       "Q,95/03/14,250,0,0,0,0,0,0,0,\"Caf\xC3\xA9; \"\"big\"\", late\""},
      {"Q,95/03/14,-67.5,1,2,3,4,5,6,7,", true, "Q,95/03/14,-67.5,1,2,3,4,5,6,7,"},
      {"Q,95/03/14,-0,-.0001,0,0,0,0,0,0,  a note  ", true, "Q,95/03/14,0,0,0,0,0,0,0,0,a note"},
      {"Q,95/03/14,99999,0,0,0,0,0,0,-99999,x", true, "Q,95/03/14,99999,0,0,0,0,0,0,-99999,x"},
      {"Q,95/03/14,100000,0,0,0,0,0,0,0,too much", false, ""},
      {"Q,95/03/14,--1,0,0,0,0,0,0,0,", false, ""},
      {"Q,95/03/14,250,0,0,0,0,0,0,0", false, ""},  // no place for the note: cut off
  };
  for (const Case& c : cases) {
    Diary d;
    EXPECT_EQ(take_diary_line(c.line, d), c.read) << c.line;
    if (!c.read) continue;
    ASSERT_EQ(d.foods.size(), 1u);
    EXPECT_EQ(entry_line(d.foods[0]), c.line) << c.line;  // unchanged, as it stood
    DiaryEntry changed = d.foods[0];
    // Without line_read there is no old line to go back to, so entry_line writes from the values:
    // empty numbers, -0 and -.0001 all become 0, the blanks around a note go, and a note with a
    // comma gains quotes.
    changed.line_read.clear();
    EXPECT_EQ(entry_line(changed), c.written) << c.line;
  }
  Diary d;
  ASSERT_TRUE(take_diary_line("Q,95/03/14,-67.5,1,2,3,4,5,6,7,", d));
  d.foods.push_back({"95/03/14", 2, kApple});
  // The quick entry counts once and the apple twice: 190 - 67.5 = 122.5 calories, and 7 + 2 x 4.4
  // = 15.8 fibre.
  EXPECT_DOUBLE_EQ(day_sums(d, "95/03/14").food[kCalories], 190 - 67.5);
  EXPECT_DOUBLE_EQ(day_sums(d, "95/03/14").food[kFibre], 7 + 8.8);
}

TEST(CalorieDiary, MealsAreWrittenAfterTheDateAndEarlierLinesStayAsTheyStood) {
  MemoryDisk disk;
  UserStore store(disk, "ANN");
  // An earlier line (no meal, servings written "1.50") beside lines of meals, a quick add among them.
  const std::vector<std::string> lines = {
      "F,95/03/14,1.50,Milk 2%,1 cup,122,8,12,5,20,115,342,0",
      "F,95/03/14,B,2,Apple,1 medium,95,.5,25,.3,0,2,195,4.4",
      "Q,95/03/14,S,250,0,30,12,0,0,0,0,Cake, at work",
      "Q,95/03/14,400,20,,,,,,,Typed in the daily log",
  };
  disk.put_lines("ANN.CAL", lines);
  Diary d;
  ASSERT_TRUE(store.read_diary(d));
  ASSERT_EQ(d.foods.size(), 4u);
  // The field after the date tells the layouts apart: a meal letter there moves the remaining
  // fields one place on, while a number means an entry without a meal.
  EXPECT_EQ(d.foods[0].meal, kNoMeal);
  EXPECT_EQ(d.foods[1].meal, 'B');
  EXPECT_DOUBLE_EQ(d.foods[1].servings, 2);
  EXPECT_EQ(d.foods[2].meal, 'S');
  EXPECT_EQ(d.foods[2].food.name, "Cake, at work");
  EXPECT_DOUBLE_EQ(d.foods[2].food.value[kFat], 12);
  EXPECT_EQ(d.foods[3].meal, kNoMeal);
  // 183 + 190 + 250 + 400 = 1023, so entries with and without a meal, foods and quick adds alike,
  // count towards the day.
  EXPECT_DOUBLE_EQ(day_sums(d, "95/03/14").food[kCalories], 122 * 1.5 + 95 * 2 + 250 + 400);
  // Grouped: earlier entries first, then the meals of the day in their order.
  EXPECT_EQ(day_entries_by_meal(d, "95/03/14"), (std::vector<size_t>{0, 3, 1, 2}));
  // No entry has changed yet, so even "1.50", the empty quick values and the unquoted comma of the
  // cake note must come back as they were read.
  store.write_diary(d);
  EXPECT_EQ(disk.lines("ANN.CAL"), lines);

  // A changed earlier entry is written from its values; moved to a meal, it takes the meal's layout.
  d.foods[0].servings = 2;
  // A meal alone is enough to change the entry's line, so its empty values are now written as 0.
  d.foods[3].meal = 'L';
  store.write_diary(d);
  const auto after = disk.lines("ANN.CAL");
  EXPECT_EQ(after[0], "F,95/03/14,2,Milk 2%,1 cup,122,8,12,5,20,115,342,0");
  EXPECT_EQ(after[3], "Q,95/03/14,L,400,20,0,0,0,0,0,0,Typed in the daily log");
}

// Names and measures as written: a comma, a quote or a semicolon quotes the field; an older line,
// which wrote a comma as ";", reads as meant and goes back as it stood until its entry changes.
TEST(CalorieDiary, NamesKeepTheirCommasQuotesAndSemicolons) {
  const std::string old_egg = "F,95/03/14,B,1,Egg; whole; cooked; fr,1 large,90,6.3,.4,6.8,184,95,70,0";
  // The case that uses this adds one more m. Reading cuts the 61 characters to 60, yet the
  // unchanged entry still goes back with all 61; only the changed line shows the cut.
  const std::string measure60(60, 'm');
  struct Case {
    const char* what;
    std::string line;        // as read
    std::string name, measure, usda;
    // In the rye case the empty cholesterol value stays empty here, whereas the empty values of a
    // quick entry are written as 0.
    std::string written;     // the entry's line once changed (two servings)
  } cases[] = {
      {"an older line", old_egg, "Egg, whole, cooked, fr", "1 large", "",
       "F,95/03/14,B,2,\"Egg, whole, cooked, fr\",1 large,90,6.3,.4,6.8,184,95,70,0"},
      {"quoted fields and the food's number",
       "F,95/03/14,L,1,\"Rye; \"\"dark\"\", sliced\",\"1 slice (4\"\" sq)\",80,3,15,1,,190,50,2,18060", "Rye; \"dark\", sliced",
       "1 slice (4\" sq)", "18060",
       "F,95/03/14,L,2,\"Rye; \"\"dark\"\", sliced\",\"1 slice (4\"\" sq)\",80,3,15,1,,190,50,2,18060"},
      {"a measure of sixty characters, accents kept", "F,95/03/14,S,1,Caf\xC3\xA9 cr\xC3\xA8me," + measure60 + "m,5,0,0,0,0,0,0,0",
       "Caf\xC3\xA9 cr\xC3\xA8me", measure60, "", "F,95/03/14,S,2,Caf\xC3\xA9 cr\xC3\xA8me," + measure60 + ",5,0,0,0,0,0,0,0"},
      {"a quote inside a plain field, as older lines hold one", "F,95/03/14,1,Apple,1 medium (3\" dia),95,0,0,0,0,0,0,0",
       "Apple", "1 medium (3\" dia)", "", "F,95/03/14,2,Apple,\"1 medium (3\"\" dia)\",95,0,0,0,0,0,0,0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryDisk disk;
    UserStore store(disk, "ANN");
    disk.put_lines("ANN.CAL", {c.line});
    Diary d;
    ASSERT_TRUE(store.read_diary(d));
    ASSERT_EQ(d.foods.size(), 1u);
    EXPECT_EQ(d.foods[0].food.name, c.name);
    EXPECT_EQ(d.foods[0].food.serving, c.measure);
    EXPECT_EQ(d.foods[0].usda, c.usda);
    store.write_diary(d);
    // Unchanged, each goes back as it stood.
    EXPECT_EQ(disk.lines("ANN.CAL"), std::vector<std::string>{c.line});
    // Servings are part of the line, so the entry's values no longer make the line they made when
    // read, and the old text is given up.
    d.foods[0].servings = 2;
    EXPECT_EQ(entry_line(d.foods[0]), c.written);
    Diary back;
    // The new line must read back to the same food and number, which shows that quoting loses
    // nothing of the name or measure.
    ASSERT_TRUE(take_diary_line(c.written, back));
    EXPECT_EQ(back.foods[0].food, d.foods[0].food);
    EXPECT_EQ(back.foods[0].usda, c.usda);
  }
}

TEST(CalorieDiary, CopiesADayOrOneOfItsMeals) {
  Diary d;
  const auto entry = [](const char* date, char meal, const Food& f) {
    DiaryEntry e{date, 1, f};
    // Set separately because braces fill the members in order, and quick stands before meal in
    // DiaryEntry.
    e.meal = meal;
    return e;
  };
  d.foods = {entry("95/03/13", 'B', kMilk), entry("95/03/13", 'L', kApple), entry("95/03/13", 'B', kApple),
             entry("95/03/12", 'B', kApple)};
  set_exercise(d, "95/03/13", 300);
  // The lunch apple stands between the two breakfast entries; it is left out, and milk still comes
  // before apple on the new day.
  EXPECT_EQ(copy_entries(d, "95/03/13", "95/03/14", 'B'), 2u);
  auto today = day_entries_by_meal(d, "95/03/14");
  ASSERT_EQ(today.size(), 2u);
  EXPECT_EQ(d.foods[today[0]].food.name, "Milk 2%");
  EXPECT_EQ(d.foods[today[1]].food.name, "Apple");
  EXPECT_EQ(d.foods[today[1]].meal, 'B');
  // No meal given copies the whole day, here three entries of 122 + 95 + 95 = 312 calories.
  EXPECT_EQ(copy_entries(d, "95/03/13", "95/03/15", std::nullopt), 3u);
  EXPECT_DOUBLE_EQ(day_sums(d, "95/03/15").food[kCalories], 122 + 95 + 95);
  EXPECT_DOUBLE_EQ(day_exercise(d, "95/03/15"), 0);  // exercise is the day's own
  // A day without entries gives a count of 0.
  EXPECT_EQ(copy_entries(d, "95/03/11", "95/03/15", std::nullopt), 0u);
}

TEST(CalorieDiary, SumsOfAHandCountedDayGoIntoFieldsFiveToThirteen) {
  Diary d;
  d.foods.push_back({"95/03/14", 1.5, kMilk});
  d.foods.push_back({"95/03/14", .5, kApple});
  d.foods.push_back({"95/03/15", 3, kApple});  // another day: not counted
  set_exercise(d, "95/03/14", 250);
  DailyRecord r;
  r.field[kDate] = "95/03/14";
  // Filled in to show that put_sums leaves a field that is not a sum alone.
  r.field[kWeight] = "181";
  put_sums(r, day_sums(d, "95/03/14"));
  // 1.5 x milk + 0.5 x apple, by hand: 183 + 47.5 calories, 12 + .25 protein (12.2: halves go to even), ...
  const std::vector<std::string> want = {"-250", "230.5", "12.2", "30.5", "7.7", "30",
                                         "173.5", "610.5", "2.2"};
  // Relies on the nine sum fields being consecutive with exercise first, so that k - kSumExCals is
  // the place in want.
  for (int k = kSumExCals; k <= kSumFib; ++k) EXPECT_EQ(r.field[k], want[static_cast<size_t>(k - kSumExCals)]) << k;
  EXPECT_EQ(r.field[kWeight], "181");
  EXPECT_TRUE(has_sums(r));
  clear_sums(r);
  EXPECT_FALSE(has_sums(r));
  // Zero removes the exercise entry, but the two foods still make this a day with entries.
  set_exercise(d, "95/03/14", 0);
  EXPECT_DOUBLE_EQ(day_exercise(d, "95/03/14"), 0);
  EXPECT_TRUE(day_has_entries(d, "95/03/14"));
  EXPECT_FALSE(day_has_entries(d, "95/03/16"));
}

}  // namespace
}  // namespace datafiles
