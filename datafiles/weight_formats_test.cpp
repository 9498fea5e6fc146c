/*
 * Runs the export readers on sample files, inline texts and scratch folders, and compares the
 * results with values set down by hand. The tables go through parse_weights, which has to find the
 * reader from the content alone. The later tests call read_apple_health on a stream and
 * read_weights on a path, where reading in pieces, joining several files and naming a damaged one
 * come into play. The tests share no state, so they can run in any order.
 */
#include "datafiles/weight_formats.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/scratch_dir.h"
#include "core/date_library.h"

namespace datafiles {
namespace {

int32_t day(const char* mmddyyyy) { return core::DATESERIAL(mmddyyyy); }

// Opened as binary so the reader meets the sample's own line ends. A file that can't be opened
// gives an empty text, which the caller must check for.
std::string sample(const std::string& name) {
  std::ifstream in(std::string(ZEL_EXPORT_SAMPLES) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The unit is compared for every row, so a layout with one unit for the whole file expects
// kUnknown here and its unit in Case. A minute of -1 means the time is not checked; 7 * 60 + 15 is
// 07:15.
struct Expected {
  const char* day;
  double weight;
  WeightUnit unit = WeightUnit::kUnknown;  // the weighing's own, where the file gives one per record
  int minute = -1;
};

TEST(WeightFormats, EachExportIsKnownByItsContentAndReadAsItsLayoutSays) {
  using U = WeightUnit;
  struct Case {
    const char* file;
    const char* format;
    U unit;
    std::vector<Expected> weights;
    // Weighings folded into another of the same day: openscale has two on the 20th, so two days
    // come back with a count of 1.
    int merged;
    std::vector<std::string> skipped;
  };
  const Case cases[] = {
      // Newest first, two weighings on the 20th, a line of 0.0 for a day not weighed.
      {"openscale", "openScale CSV", U::kKilos,
       {{"03/20/2017", 80.4, U::kUnknown, 7 * 60 + 15}, {"03/19/2017", 80.9, U::kUnknown, 8 * 60 + 5}}, 1, {}},
      {"withings_german", "Withings weight CSV", U::kKilos,
       {{"03/20/2017", 80.4, U::kUnknown, 7 * 60 + 1}, {"03/19/2017", 80.9, U::kUnknown, 6 * 60 + 55}}, 0, {}},
      // No name it knows: the first unit column holding weights, not the bone mass before it.
      {"withings_unknown_names", "Withings weight CSV", U::kKilos, {{"03/20/2017", 80.4}, {"03/19/2017", 80.9}}, 0, {}},
      {"fitbit", "Fitbit weight JSON", U::kUnknown,
       {{"03/19/2017", 192.4, U::kUnknown, 7 * 60 + 20}, {"03/21/2017", 191.8}}, 1, {"line 3: weight out of range"}},
      // The DTD's entity, attribute default, comment and character section give no weight; a zone
      // west of Greenwich keeps the day it names.
      {"apple_health", "Apple Health export", U::kUnknown,
       {{"03/19/2017", 178.2, U::kPounds, 8 * 60 + 10}, {"03/21/2017", 80.1, U::kKilos, 7 * 60}}, 1,
       {"line 23: unknown unit \"\"", "line 24: unreadable weight \"&amp;\""}},
      {"google_fit", "Google Fit daily summaries", U::kKilos, {{"03/19/2017", 80.65}, {"03/21/2017", 80.2}}, 0, {}},
      {"libra", "Libra CSV", U::kKilos, {{"03/19/2017", 80.9}, {"03/20/2017", 80.4}}, 0, {"line 6: no weight"}},
      {"plain", "CSV with a date and a weight column", U::kKilos, {{"03/19/2017", 80.9}}, 0, {}},
  };
  for (const Case& c : cases) {
    const std::string text = sample(c.file);
    // An assertion that fails here ends the whole test, so the samples after it in the table are
    // not tried.
    ASSERT_FALSE(text.empty()) << c.file;
    const WeightCsv r = parse_weights(text);
    EXPECT_EQ(r.error, "") << c.file;
    EXPECT_EQ(r.format, c.format) << c.file;
    EXPECT_EQ(r.unit, c.unit) << c.file;
    EXPECT_EQ(r.merged, c.merged) << c.file;
    // Must stop the test on a mismatch, because the loop below indexes both lists by the expected
    // size.
    ASSERT_EQ(r.weights.size(), c.weights.size()) << c.file;
    for (size_t i = 0; i < c.weights.size(); ++i) {
      EXPECT_EQ(r.weights[i].day, day(c.weights[i].day)) << c.file << " " << i;
      EXPECT_DOUBLE_EQ(r.weights[i].weight, c.weights[i].weight) << c.file << " " << i;
      EXPECT_EQ(r.weights[i].unit, c.weights[i].unit) << c.file << " " << i;
      if (c.weights[i].minute >= 0) {
        EXPECT_EQ(r.weights[i].minute, c.weights[i].minute) << c.file << " " << i;
      }
    }
    std::vector<std::string> skipped;
    // Each skip is flattened to one string, so a single comparison covers line numbers, reasons,
    // count and order.
    for (const CsvSkip& s : r.skipped) skipped.push_back("line " + std::to_string(s.line) + ": " + s.reason);
    EXPECT_EQ(skipped, c.skipped) << c.file;
  }
}

// The first text never closes its array, and the second has one bracket too many on its second
// line. The svg text holds a body mass record under the wrong root element, so the record type
// alone must not pass for an Apple Health export. The last two are sound files of their kind
// without a weight, which is an error too.
TEST(WeightFormats, DamagedOrForeignFilesSayWhy) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"[{\"weight\":80,\"date\":\"03/19/17\"", "The JSON file is damaged at line 1"},
      {"[{\"weight\":80,\n\"date\":\"03/19/17\"}]]", "The JSON file is damaged at line 2"},
      {"<?xml version=\"1.0\"?><svg><Record type=\"HKQuantityTypeIdentifierBodyMass\"/></svg>",
       "An XML file, but not an Apple Health export"},
      {"<HealthData><Record type=\"HKQuantityTypeIdentifierStepCount\" value=\"3\"/></HealthData>",
       "The export holds no weights"},
      {"#Version:6\n#Units:kg\n#date;weight\n", "The file holds no weights"},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_weights(c.text).error, c.error) << c.text;
}

TEST(WeightFormats, AppleHealthIsReadAcrossThePiecesOfALargeExport) {
  // Enough records that tags fall across every boundary of the pieces read.
  std::string xml = "<?xml version=\"1.0\"?>\n<HealthData locale=\"en_US\">\n";
  const int32_t first = day("01/01/2001");
  for (int i = 0; i < 3000; ++i) {
    // The start date "x" is no date, yet the test ends by expecting no skips: a record of another
    // type has to be passed over without its fields being judged.
    xml += " <Record type=\"HKQuantityTypeIdentifierHeartRate\" unit=\"count/min\" value=\"61\" startDate=\"x\"/>\n";
    // One weight a day on consecutive days, cycling from 150 to 199. The date text is cut up and
    // put together again as year-month-day, so 01/02/2001 becomes 2001-01-02.
    xml += " <Record type=\"HKQuantityTypeIdentifierBodyMass\" unit=\"lb\" value=\"" + std::to_string(150 + i % 50) +
           "\" startDate=\"" + core::DATETEXT(first + i, 1).substr(6) + "-" + core::DATETEXT(first + i, 1).substr(0, 2) +
           "-" + core::DATETEXT(first + i, 1).substr(3, 2) + " 07:00:00 +0200\"/>\n";
  }
  xml += "</HealthData>\n";
  std::istringstream in(xml);
  const WeightCsv r = read_apple_health(in);
  ASSERT_EQ(r.weights.size(), 3000u);
  // Looks at records 0, 997, 1994 and 2991. Record 997 must weigh 150 + 47 = 197, so a record lost
  // or doubled earlier would show as a shifted day and weight.
  for (int i = 0; i < 3000; i += 997) {
    EXPECT_EQ(r.weights[static_cast<size_t>(i)].day, first + i);
    EXPECT_EQ(r.weights[static_cast<size_t>(i)].weight, 150 + i % 50);
  }
  EXPECT_TRUE(r.skipped.empty());
}

TEST(WeightFormats, AFolderOfFitbitFilesIsOneHistory) {
  testing_rig::ScratchDir dir;
  const std::string d = dir.path().string();
  // Each temporary stream closes at the end of its statement, so the files are complete on disk
  // before read_weights opens them.
  std::ofstream(d + "/weight-2017-03-01.json")
      << R"([{"weight":193.2,"date":"03/31/17","time":"19:00:00"},{"weight":193,"date":"03/30/17","time":"07:00:00"}])";
  std::ofstream(d + "/weight-2017-04-01.json") << R"([{"weight":192.8,"date":"03/31/17","time":"06:30:00"}])";
  // Its text is not JSON, so the empty error below also shows that files outside the weight-*.json
  // pattern are not parsed.
  std::ofstream(d + "/sleep-2017-03-01.json") << "not a weight file";
  const WeightCsv r = read_weights(d);
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.format, "Fitbit weight JSON");
  ASSERT_EQ(r.weights.size(), 2u);
  EXPECT_EQ(r.merged, 1);
  // Both files weigh 03/31, at 19:00 and at 06:30, and the earlier time wins although it stands in
  // the later file. The loop looks days up by value and leaves the order of the result open.
  for (const CsvWeight& w : r.weights) {
    if (w.day == day("03/31/2017")) EXPECT_DOUBLE_EQ(w.weight, 192.8);  // the morning's, from the next month's file
    else EXPECT_EQ(w.day, day("03/30/2017"));
  }
  // One damaged file among good ones gives the whole folder an error, with the line counted within
  // that file.
  std::ofstream(d + "/weight-2017-05-01.json") << "[{";
  EXPECT_EQ(read_weights(d).error, "The JSON file is damaged at weight-2017-05-01.json line 1");
}

TEST(WeightFormats, AnAppleExportOnDiskIsStreamedWhateverItsSize) {
  testing_rig::ScratchDir dir;
  const std::string path = dir.path().string() + "/export.xml";
  std::ofstream(path) << sample("apple_health");
  EXPECT_EQ(read_weights(path).weights.size(), 2u);
  // Past the limit for the files read whole: zero bytes after the end tag, sparse on disk.
  std::filesystem::resize_file(path, 65 * 1024 * 1024);
  const WeightCsv big = read_weights(path);
  EXPECT_EQ(big.error, "");
  EXPECT_EQ(big.weights.size(), 2u);
}

}  // namespace
}  // namespace datafiles
