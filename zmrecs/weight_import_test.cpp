/*
 * Drives the weight import from the menu key to the saved file, checking both what the screen
 * showed and what was left on disk. Most tests build a RecsRig, write ANNE.ZMR and an import file,
 * queue the keys, run until the program is waiting, and then compare. The keys must be queued
 * before run(), in the order the questions come: file name, date order, unit, replace, write. The
 * existence of temp.dat serves as the sign that a write took place. One test calls merge_weights
 * directly, without a screen.
 */
#include "zmrecs/weight_import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "toolkit/key_codes.h"
#include "zmrecs/recs_test_rig.h"

namespace zmrecs {
namespace {

using zmrecs_testing::record;
using zmrecs_testing::RecsRig;
namespace keys = toolkit::keys;

using Lines = std::vector<std::string>;

// ANNE's own days: 03/02 is recorded without a weight.
Lines anne_days() {
  // Index 0 is the settings line and the days are at 1 to 3, so the cases below insert at 4 to
  // follow the last day.
  return {"Z3.0,F,C,190,95/01/15,F,64, 150, 1800", record("95/03/01", "182", {"-100", "2000"}),
          record("95/03/02", "", {"-200", "2100"}), record("95/03/03", "180.5")};
}

// Works on its own copy, so the expected files can be nested and anne_days() reused. `at` may
// equal the size, which appends, but must not exceed it.
Lines with(Lines lines, std::size_t at, const std::string& line) {
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), line);
  return lines;
}

// `at` must name an existing line; the list keeps its length.
Lines replaced(Lines lines, std::size_t at, const std::string& line) {
  lines[at] = line;
  return lines;
}

// Binary mode keeps "\r\n" and the BOM bytes exactly as the case gives them. The unnamed stream
// closes at the end of the statement, so the file is complete before the run starts.
void put(const std::string& name, const std::string& bytes) { std::ofstream(name, std::ios::binary) << bytes; }

// One import from start to end. `shown` need not be the whole report; each of its lines only has
// to appear.
struct Case {
  const char* name;
  std::string csv;
  // Also holds the date order, which is asked ahead of the unit: "mk" is month-first, then
  // kilograms. The final Y is not included, since the loop adds it.
  std::string answers;  // typed after the file name: the unit, the replace question
  Lines file;           // ANNE.ZMR after the import
  Lines shown;          // lines of the report
};

// The expected weights follow from pounds rounded to one decimal: 81.2 kg is stored as 178.6, 80
// kg as 176 and 181.25 lb as 181.3. Slash dates such as 03/04/95 need an M because both numbers
// could be a month, while ISO dates need no answer. The 2024 day goes after the 1995 ones although
// its stored text begins with 24, as the sort is by date and not by text.
TEST(WeightImport, MergesEachKindOfFileByDate) {
  const Lines anne = anne_days();
  const Case cases[] = {
      {"a header with kg, stored as pounds with one decimal", "Date,Weight (kg)\n1995-03-04,81.2\n1995-03-05,81\n", "",
       with(with(anne, 4, record("95/03/04", "178.6")), 5, record("95/03/05", "178.2")),
       {"Days added: 2", "Days replaced: 0", "Lines skipped: 0"}},
      {"a header with lbs fills the day that has no weight", "date,weight_lbs\n03/02/1995,181.25\n", "m",
       replaced(anne, 2, record("95/03/02", "181.3", {"-200", "2100"})), {"Days added: 0", "Days given a weight: 1"}},
      {"no header, kilograms chosen", "03/04/95,80\n", "mk", with(anne, 4, record("95/03/04", "176")),
       {"Days added: 1"}},
      {"no header, pounds chosen", "03/04/95,80\n", "ml", with(anne, 4, record("95/03/04", "80")), {"Days added: 1"}},
      {"semicolons, quoted fields and a BOM", "\xEF\xBB\xBF\"Date\";\"Weight (lb)\"\r\n\"1995-03-04\";\"179,5\"\r\n", "",
       with(anne, 4, record("95/03/04", "179.5")), {"Days added: 1"}},
      {"ISO dates with times; the file keeps two-digit years", "timestamp,weight lbs\n2024-03-01T07:30:00Z,180\n", "",
       with(anne, 4, record("24/03/01", "180")), {"Days added: 1"}},
      {"a day twice keeps its earliest weighing", "date,weight lbs\n1995-03-04 19:00,181\n1995-03-04 07:00,179\n", "",
       with(anne, 4, record("95/03/04", "179")), {"Weighings merged: 1 (the earliest of each day kept)", "Lines skipped: 0"}},
      {"a day with a weight keeps it on N", "date,weight lbs\n1995-03-01,183\n1995-03-03,180.5\n1995-03-04,179\n", "n",
       with(anne, 4, record("95/03/04", "179")),
       {"Days added: 1", "Days replaced: 0", "Lines skipped: 2", "line 2: the day has a weight already",
        "line 3: the day has that weight already"}},
      {"a day with a weight replaced on Y", "date,weight lbs\n1995-03-01,183\n1995-03-03,180.5\n1995-03-04,179\n", "y",
       with(replaced(anne, 1, record("95/03/01", "183", {"-100", "2000"})), 4, record("95/03/04", "179")),
       {"Days added: 1", "Days replaced: 1", "Lines skipped: 1", "line 3: the day has that weight already"}},
      {"unreadable lines",
       "date,weight lbs\n1995-02-30,180\nyesterday,180\n1995-03-04,heavy\n1995-03-05,\n1995-03-06\n"
       "1995-03-07,9000\n1995-03-08,170\n",
       "", with(anne, 4, record("95/03/08", "170")),
       {"Lines skipped: 6", "line 2: unreadable date \"1995-02-30\"", "line 4: unreadable weight \"heavy\"",
        "line 5: no weight", "line 6: too few columns", "and 1 more"}},
      {"kilograms too heavy once in pounds", "date,weight kg\n1995-03-04,700\n", "", anne,
       {"line 2: weight out of range", "Your file is unchanged."}},
      {"below 20 lb", "date,weight kg\n1995-03-04,9\n1995-03-05,9.5\n", "", with(anne, 4, record("95/03/05", "20.9")),
       {"Days added: 1", "line 2: below 20 lb"}},
      {"days its two-digit years cannot name", "date,weight lbs\n1899-12-31,170\n2069-01-01,170\n", "", anne,
       {"line 2: a date outside 1969-2068", "line 3: a date outside 1969-2068"}},
  };
  for (const Case& c : cases) {
    // A new rig for each case, so no records, files or queued keys carry over from the one before.
    RecsRig t;
    t.handoff(6);
    testing_rig::write_lines("ANNE.ZMR", anne);
    // The import file lies in a folder, so the heading is checked with the path as typed and not
    // just a bare name.
    std::filesystem::create_directory("elsewhere");
    put("elsewhere/weights.csv", c.csv);
    // Y at the end confirms the write, once the report has been seen; with nothing to write none is asked.
    t.keys().type("i").type("elsewhere/weights.csv").key(keys::kEnter).type(c.answers + (c.file != anne ? "y" : ""));
    EXPECT_EQ(t.run(), "waiting") << c.name;
    EXPECT_TRUE(t.shows("Weights from elsewhere/weights.csv")) << c.name;
    EXPECT_TRUE(t.shows("Found: CSV with a date and a weight column")) << c.name;
    for (const auto& line : c.shown) EXPECT_TRUE(t.shows(line)) << c.name << ": " << line;
    // Compares the whole file, so a lost calorie value, a wrong order or a stray line fails as
    // well as a wrong weight.
    EXPECT_EQ(t.at_wait().lines("ANNE.ZMR"), c.file) << c.name;
    // Written through the safe writer, the version before kept whole; an unchanged file is not written.
    if (c.file != anne) EXPECT_EQ(t.at_wait().lines("temp.dat"), anne) << c.name;
    else EXPECT_FALSE(t.at_wait().has("temp.dat")) << c.name;
  }
}

// The JSON gives no unit, so K comes before the Y, and 80 kg becomes 176. The XML record says lb,
// so Y is the only answer; an extra unit question would swallow it and the write would never come.
// Its 23:30 at -0800 is already the next day in UTC, yet the day expected is 03/04, the local date
// as written.
TEST(WeightImport, OtherProgramsExportsAskTheUnitOnlyWhenTheyDoNotSayIt) {
  const struct {
    const char* file;
    const char* bytes;
    const char* answers;  // the unit where asked, then Y to write
    const char* found;
    std::string day;
  } cases[] = {
      {"weight-1995-03-01.json", "[{\"logId\":1,\"weight\":80,\"date\":\"03/04/95\",\"time\":\"07:00:00\"}]", "ky",
       "Found: Fitbit weight JSON", record("95/03/04", "176")},
      {"export.xml",
       "<HealthData><Record type=\"HKQuantityTypeIdentifierBodyMass\" unit=\"lb\" value=\"179.5\" "
       "startDate=\"1995-03-04 23:30:00 -0800\"/></HealthData>",
       "y", "Found: Apple Health export", record("95/03/04", "179.5")},
  };
  for (const auto& c : cases) {
    RecsRig t;
    t.handoff(6);
    testing_rig::write_lines("ANNE.ZMR", anne_days());
    put(c.file, c.bytes);
    t.keys().type("i").type(c.file).key(keys::kEnter).type(c.answers);
    EXPECT_EQ(t.run(), "waiting") << c.file;
    EXPECT_TRUE(t.shows(c.found)) << c.file;
    EXPECT_TRUE(t.shows("Written to your file.")) << c.file;
    EXPECT_EQ(t.at_wait().lines("ANNE.ZMR"), with(anne_days(), 4, c.day)) << c.file;
  }
}

// No answer is queued after the name, so the run stops with the replace question still on the
// screen. All four days differ, one more than the window lists.
TEST(WeightImport, TheReplaceQuestionShowsTheFirstDaysWithBothWeights) {
  RecsRig t;
  t.handoff(6);
  testing_rig::write_lines("ANNE.ZMR", {"Z3.0,F,C,190,95/01/15,F,64, 150, 1800", record("95/03/01", "182"),
                                        record("95/03/02", "181"), record("95/03/03", "180"), record("95/03/04", "179")});
  put("w.csv", "date,weight lbs\n1995-03-01,190\n1995-03-02,191\n1995-03-03,192\n1995-03-04,193\n");
  t.keys().type("i").type("w.csv").key(keys::kEnter);
  EXPECT_EQ(t.run(), "waiting");
  for (const char* line : {"4 days already have another weight:", "03/01/95  182.0 lb here, 190.0 lb in the file",
                           "03/03/95  180.0 lb here, 192.0 lb in the file", "and 1 day more",
                           "Replace them with the file's? (Y/N)"})
    EXPECT_TRUE(t.shows(line)) << line;
  // The fourth day may appear only in the "1 day more" count, never with its weights.
  EXPECT_FALSE(t.shows("03/04/95  179.0"));
}

// The one new day clashes with nothing, so the only question is the final one and each answer
// reaches it directly.
TEST(WeightImport, NothingIsWrittenUntilTheReportIsConfirmed) {
  // No answer yet, then N, then Esc: the report's numbers are shown and the file stays as it was.
  for (const std::string answer : {"", "n", "\x1b"}) {
    RecsRig t;
    t.handoff(6);
    testing_rig::write_lines("ANNE.ZMR", anne_days());
    put("w.csv", "Date,Weight (kg)\n1995-03-04,81.2\n");
    t.keys().type("i").type("w.csv").key(keys::kEnter).type(answer);
    EXPECT_EQ(t.run(), "waiting");
    // With no key queued the question itself is still up; N and Esc both move on to the closing
    // message.
    if (answer.empty()) {
      EXPECT_TRUE(t.shows("Days added: 1"));
      EXPECT_TRUE(t.shows("Write these to your file? (Y/N)"));
    } else {
      EXPECT_TRUE(t.shows("Nothing was imported.")) << answer;
    }
    EXPECT_EQ(t.at_wait().lines("ANNE.ZMR"), anne_days()) << answer;
    EXPECT_FALSE(t.at_wait().has("temp.dat")) << answer;
  }
}

// Each name fails in a different way: a file without content, no file, and a folder without the
// expected files. The reader's error has to end the import before any unit or write question, so
// no keys follow the name.
TEST(WeightImport, FilesThatCannotBeReadLeaveTheDaysAsTheyAre) {
  struct Refusal {
    std::string typed;
    std::string shown;
  } cases[] = {{"empty.csv", "The file is empty: empty.csv"},
               {"missing.csv", "File not found: missing.csv"},
               {"adir", "The folder holds no weight-*.json files: adir"}};
  for (const auto& c : cases) {
    RecsRig t;
    t.handoff(6);
    testing_rig::write_lines("ANNE.ZMR", anne_days());
    // The empty file and the folder are made for every case; missing.csv is never created.
    put("empty.csv", "");
    std::filesystem::create_directory("adir");
    t.keys().type("i").type(c.typed).key(keys::kEnter);
    EXPECT_EQ(t.run(), "waiting") << c.typed;
    EXPECT_TRUE(t.shows(c.shown)) << c.typed;
    EXPECT_TRUE(t.shows("No weights were imported.")) << c.typed;
    EXPECT_EQ(t.at_wait().lines("ANNE.ZMR"), anne_days()) << c.typed;
    EXPECT_FALSE(t.at_wait().has("temp.dat")) << c.typed;
  }
}

// A file whose dates never tell the day from the month is asked about once, with a date both ways;
// one that mixes the orders is refused with the line that breaks it.
TEST(WeightImport, DatesNoLineDecidesAreAskedAndMixedOnesRefused) {
  const struct {
    const char* csv;
    const char* answers;
    Lines file;
    const char* shown;
  } cases[] = {
      {"date,weight lbs\n04/03/1995,179\n", "dy", with(anne_days(), 4, record("95/03/04", "179")),
       "Found: CSV with a date and a weight column, dates day-first"},
      {"date,weight lbs\n03/04/1995,179\n", "my", with(anne_days(), 4, record("95/03/04", "179")), "Days added: 1"},
      {"date,weight lbs\n03/04/1995,179\n", "\x1b", anne_days(), "I  Import from other programs"},
      {"date,weight lbs\n13/03/1995,179\n03/14/1995,178\n", "", anne_days(),
       "Line 3 \"03/14/1995\" is month-first, line 2 day-first: w.csv"},
  };
  for (const auto& c : cases) {
    RecsRig t;
    t.handoff(6);
    testing_rig::write_lines("ANNE.ZMR", anne_days());
    put("w.csv", c.csv);
    t.keys().type("i").type("w.csv").key(keys::kEnter).type(c.answers);
    EXPECT_EQ(t.run(), "waiting");
    EXPECT_TRUE(t.shows(c.shown)) << c.csv << c.answers;
    EXPECT_EQ(t.at_wait().lines("ANNE.ZMR"), c.file) << c.csv << c.answers;
  }
  // A separate run with no answer queued, so the date question is still up and its wording can be
  // checked.
  RecsRig t;
  t.handoff(6);
  testing_rig::write_lines("ANNE.ZMR", anne_days());
  put("w.csv", "date,weight lbs\n03/04/1995,179\n");
  t.keys().type("i").type("w.csv").key(keys::kEnter);
  EXPECT_EQ(t.run(), "waiting");
  EXPECT_TRUE(t.shows("03/04/1995: 3 April (D) or 4 March (M)?"));
}

// The first pass presses Esc at the file name. The second enters the name, with "\r" as its Enter,
// and presses Esc at the unit: 03/14/95 can only be month-first, so no date question comes in
// between, and the file has no header to name a unit.
TEST(WeightImport, EscAtTheNameOrTheUnitImportsNothingAndTheMenuStays) {
  for (const std::string& before_esc : {std::string(""), std::string("w.csv\r")}) {
    RecsRig t;
    t.handoff(6);
    testing_rig::write_lines("ANNE.ZMR", anne_days());
    put("w.csv", "03/14/95,80\n");
    t.keys().type("i").type(before_esc).key(keys::kEsc);
    EXPECT_EQ(t.run(), "waiting");
    EXPECT_TRUE(t.shows("I  Import from other programs"));
    EXPECT_FALSE(t.shows("Weights from"));
    EXPECT_EQ(t.at_wait().lines("ANNE.ZMR"), anne_days());
  }
}

// Calls the merge with `replace` false, so the stored 99999999 can give way only by counting as no
// weight. The day is therefore weighed, not replaced or kept. The 1e308 line has to be refused
// without adding a day, which is why one record remains.
TEST(WeightImport, ADayWithAnImpossibleWeightTakesTheFilesWithoutAQuestion) {
  std::vector<datafiles::DailyRecord> days{datafiles::split_record(record("95/03/01", "99999999"))};
  const datafiles::WeightCsv csv = datafiles::parse_weight_csv("date,weight lb\n1995-03-01,181\n1995-03-02,1e308\n");
  const ImportResult r = merge_weights(days, csv, datafiles::WeightUnit::kPounds, false);
  EXPECT_EQ(r.added, 0);
  EXPECT_EQ(r.weighed, 1);
  EXPECT_EQ(r.kept, 0);
  ASSERT_EQ(days.size(), 1u);
  EXPECT_EQ(days[0].field[datafiles::kWeight], "181");
  ASSERT_EQ(r.skipped.size(), 1u);
  EXPECT_EQ(r.skipped[0].reason, "weight out of range");
}

// What an import of a weight file showed while it ran: whether the reading's bar was ever on the
// screen, and whether it was still there when the report came.
struct ReadingShown {
  // Needs the window's title and a percent sign in row 13 on the same screen, so an empty window
  // does not count.
  bool bar = false;
  bool with_report = false;
};

// Watches every screen presented during the run rather than the last one, because a bar that
// closed properly is gone by the end. The file must add exactly one day, as the report is
// recognised by "Days added: 1".
ReadingShown import_shown(const std::string& csv, double seconds_per_reading) {
  RecsRig t;
  t.handoff(6);
  testing_rig::write_lines("ANNE.ZMR", anne_days());
  put("w.csv", csv);
  // Sets how much time the rig's clock lets pass for each reading, so a slow file needs no real
  // waiting.
  t.rig.clock.per_reading = seconds_per_reading;
  ReadingShown shown;
  t.keys().on_present = [&](const platform::Screen& s) {
    if (t.waited) return;  // what the hang-up's clean-up shows came after the wait
    bool reading = false, report = false;
    for (int row = 1; row <= 25; ++row) {
      reading |= s.row_text(row).find("[ Reading ]") != std::string::npos;
      report |= s.row_text(row).find("Days added: 1") != std::string::npos;
    }
    // Both flags are only ever set, never cleared, so one matching screen is enough to be
    // remembered.
    if (reading && s.row_text(13).find('%') != std::string::npos) shown.bar = true;
    shown.with_report |= reading && report;
  };
  // Nothing answers the write question, so the run stops with the report up, the moment at which a
  // leftover bar would show beside it.
  t.keys().type("i").type("w.csv").key(keys::kEnter);
  EXPECT_EQ(t.run(), "waiting");
  EXPECT_TRUE(t.shows("Days added: 1"));
  EXPECT_TRUE(t.shows("Write these to your file? (Y/N)"));
  return shown;
}

TEST(WeightImport, AReadingPastASecondShowsItsBarAndClosesItBeforeTheReport) {
  // Several pieces of the file, each read as if it took most of a second.
  std::string csv = "Date,Weight (kg)\n";
  while (csv.size() < 300 * 1024) csv += "1995-03-04,81.2\n";
  // Every line repeats one day: about 19,200 lines of 16 bytes pass 300 KB and still merge into
  // the single added day import_shown looks for. At 0.6 seconds one reading stays below a second
  // and two pass it.
  const ReadingShown shown = import_shown(csv, 0.6);
  EXPECT_TRUE(shown.bar) << "no bar was shown";
  EXPECT_FALSE(shown.with_report) << "the bar was still up under the report";
}

// Covers the drop_typed_keys call that follows the reading. Without it the early N would answer
// the write question and the closing message would be "Nothing was imported."
TEST(WeightImport, KeysTypedWhileTheFileIsReadAnswerNoQuestion) {
  RecsRig t;
  t.handoff(6);
  testing_rig::write_lines("ANNE.ZMR", anne_days());
  put("w.csv", "date,weight lb\n1995-03-04,179.5\n");
  // An N typed during the reading would decline the write; only the Y typed at the question counts.
  t.keys().type("i").type("w.csv").key(keys::kEnter).typed_ahead("n").type("y");
  EXPECT_EQ(t.run(), "waiting");
  EXPECT_TRUE(t.shows("Written to your file."));
  EXPECT_EQ(t.at_wait().lines("ANNE.ZMR"), with(anne_days(), 4, record("95/03/04", "179.5")));
}

// The counterpart of the slow reading: no time passes on the clock, so the import must reach its
// report without a bar having been on any screen.
TEST(WeightImport, AQuickReadingShowsNoBar) {
  const ReadingShown shown = import_shown("Date,Weight (kg)\n1995-03-04,81.2\n", 0);
  EXPECT_FALSE(shown.bar);
  EXPECT_FALSE(shown.with_report);
}

}  // namespace
}  // namespace zmrecs
