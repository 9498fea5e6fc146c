/*
 * Exercises the conversion of older data files at three depths: convert_items on item lists in
 * memory, CONVERTOLD on a data file and its backup, and the file check or the whole program around
 * them. The answers are queued in the rig as keys before the call, because the code under test
 * runs through its waits without returning. An empty script afterwards shows that the code took as
 * many keys as expected. The outcome is then read back from the files, the shared state of the
 * program and the screens captured at a wait.
 */
#include "zelmaro/old_file_conversion.h"

#include <gtest/gtest.h>

#include "core/fatal_error.h"
#include "datafiles/comma_items.h"
#include "zelmaro/file_check.h"
#include "zelmaro/main_test_rig.h"

using testing_rig::read_bytes;
using testing_rig::read_lines_of;
using testing_rig::write_lines;
using zelmaro_testing::MainRig;

namespace {

using Lines = std::vector<std::string>;

// A revision-3 record line with the fields the conversion fills.
std::string rec(const std::string& date, const std::string& weight, const std::string& cals = "",
                const std::string& fat = "") {
  // The line is built by record_line, so the expected text follows the current field layout;
  // fields not set here stay empty.
  datafiles::DailyRecord r;
  r.field[datafiles::kDate] = date;
  r.field[datafiles::kWeight] = weight;
  r.field[datafiles::kSumCals] = cals;
  r.field[datafiles::kSumFat] = fat;
  return datafiles::record_line(r);
}

// Nine header items come first, then a date and a weight for each record.
const Lines kRev1File = {"M, C, 180, 01/15/95, M, 70, 165, 2200, 12", "01/15/95, 180", "01/22/95, 178"};
// Header items 1 to 8 follow the revision mark, with 01/15/95 turned into 95/01/15; the ninth
// item, 12, is dropped.
const std::string kHeader = "Z3.0,M,C,180,95/01/15,M,70,165,2200";
// Has to stay below kHeader: globals of one source file are initialised in the order of their
// definitions, and this one copies the header.
const Lines kRev1Converted = {kHeader, rec("95/01/15", "180"), rec("95/01/22", "178")};

TEST(OldFileConversion, ConvertsTheItemsOfEitherRevision) {
  struct Case {
    const char* what;
    Lines old_lines;
    // The revision the caller claims, which in some cases is not the one the lines were written
    // in.
    int revision;
    Lines converted;
    bool failed;
  };
  // The item count cannot always tell the revisions apart. The two records of kRev1File give four
  // items, which also make one whole revision 2 record: 01/15/95, 180, 01/22/95, 178. The third
  // item then lands in the calories, and a date there is what sets failed. The converted lines are
  // returned in that case too.
  const Case cases[] = {
      {"revision 1 as revision 1", kRev1File, 1, kRev1Converted, false},
      {"items spread over lines in any way", {"M,C,180", "01/15/95,M,70,165,2200,12,01/15/95", "180,01/22/95,178"}, 1,
       kRev1Converted, false},
      {"revision 1 as revision 2 reads a date as calories", kRev1File, 2,
       {kHeader, rec("95/01/15", "180", "01/22/95", "178")}, true},
      {"revision 2 record: calories in field 6, the whole part of the fat in field 9",
       {"M,C,180,01/15/95,M,70,165,2200,12", "03/14/95,176,1850,55.7"}, 2, {kHeader, rec("95/03/14", "176", "1850", "55")},
       false},
      {"an empty fat item after one with a value",
       {"M,C,180,01/15/95,M,70,165,2200,12", "03/14/95,176,1850,55.7", "03/15/95,175,1700,"}, 2,
       {kHeader, rec("95/03/14", "176", "1850", "55"), rec("95/03/15", "175", "1700", "")}, false},
      {"revision 2 as revision 1: large calories cannot be a date",
       {"M,C,180,01/15/95,M,70,165,2200,12", "03/14/95,176,3500,55.7"}, 1,
       {kHeader, rec("95/03/14", "176"), rec("3500", "55.7")}, true},
      {"revision 2 as revision 1: calories that give a slash in the third place are no date either",
       {"M,C,180,01/15/95,M,70,165,2200,12", "03/14/95,176,1850,55.7"}, 1,
       {kHeader, rec("95/03/14", "176"), rec("50/1850", "55.7")}, true},
      {"blanks and tabs inside items do not survive",
       {"M ,C,1 80,01/15/95,M,70 ,165,22\t00,12", "01/15/95,\t180 ", "01/22/95,1 78"}, 1,
       {kHeader, rec("95/01/15", "180"), rec("95/01/22", "178")}, false},
  };
  for (const Case& c : cases) {
    MainRig r;
    // Starts as the opposite of the expected value, so a call that leaves the flag untouched fails
    // the test.
    bool failed = !c.failed;
    EXPECT_EQ(zelmaro::convert_items(r.m, datafiles::file_items(c.old_lines), c.revision, failed), c.converted)
        << c.what;
    EXPECT_EQ(failed, c.failed) << c.what;
  }
}

TEST(OldFileConversion, ItemsEndingInsideTheHeaderOrARecordAreFatal) {
  struct Case {
    Lines old_lines;
    int revision;
  };
  // The first list has eight of the nine header items. The second has three items after the
  // header, so the last date lacks its weight. The third has six, and groups of four leave two
  // over.
  const Case cases[] = {
      {{"M,C,180,01/15/95,M,70,165,2200"}, 1},
      {{"M,C,180,01/15/95,M,70,165,2200,12", "01/15/95,180", "01/22/95"}, 1},
      {{"M,C,180,01/15/95,M,70,165,2200,12", "01/15/95,180", "01/22/95,178", "01/29/95,177"}, 2},
  };
  for (const Case& c : cases) {
    MainRig r;
    bool failed = false;
    EXPECT_THROW(zelmaro::convert_items(r.m, datafiles::file_items(c.old_lines), c.revision, failed),
                 core::FatalError)
        << c.old_lines.back();
  }
}

// The data file and its backup as the file check leaves them, for user ANN.
void old_files(MainRig& r, const Lines& old_lines) {
  // The user name has to match the two file names written below, since CONVERTOLD is handed
  // nothing but the program state.
  r.m.username = "ANN";
  write_lines("ANN.ZMR", old_lines);
  write_lines("ANN.BAK", old_lines);
}

TEST(OldFileConversion, ChoosingTheRightRevisionRewritesTheDataFile) {
  MainRig r;
  old_files(r, kRev1File);
  // The bar starts on doing nothing; one Down reaches revision 1, two reach revision 2.
  r.keys().ext(80).key(13);
  zelmaro::CONVERTOLD(r.m);
  EXPECT_TRUE(r.rig.backend.script.empty());
  EXPECT_EQ(read_lines_of("ANN.ZMR"), kRev1Converted);
  EXPECT_EQ(read_lines_of("ANN.BAK"), kRev1File);
  EXPECT_EQ(r.rig.tk.win.level, 0);
}

TEST(OldFileConversion, AWrongRevisionIsReportedRestoredAndConvertedAsTheOther) {
  // Two waits, a key each: the first message, then the restore message; then the conversion as the other.
  const char* shown[] = {"Wrong Revision Translated", "Copying ANN.BAK into ANN.ZMR"};
  MainRig r;
  old_files(r, kRev1File);
  // The callbacks queued below fill this during CONVERTOLD, so it has to outlive the call.
  Lines at_wait[2];
  r.keys().ext(80).ext(80).key(13);
  for (Lines& lines : at_wait) r.keys().snapshot([&lines] { lines = read_lines_of("ANN.ZMR"); }).key(' ');
  zelmaro::CONVERTOLD(r.m);
  EXPECT_TRUE(r.rig.backend.script.empty());
  // Stops the test here if a wait is missing, because the loop indexes both snapshots.
  ASSERT_EQ(r.rig.backend.snapshots.size(), 2u);
  for (int wait = 0; wait < 2; ++wait) {
    const platform::Screen& s = r.rig.backend.snapshots[static_cast<std::size_t>(wait)];
    const auto shows = [&s](const std::string& text) { return MainRig::shows(s, text); };
    EXPECT_TRUE(shows(shown[wait])) << wait;
    EXPECT_TRUE(shows("[ press any key... ]")) << wait;
    EXPECT_TRUE(shows(wait == 0 ? "Error Detected" : "Will now correct error")) << wait;
    EXPECT_EQ(at_wait[wait], kRev1File) << wait;  // never the misread file
  }
  EXPECT_EQ(read_lines_of("ANN.ZMR"), kRev1Converted);
}

TEST(OldFileConversion, AFileBothRevisionsRejectIsRestoredAndTheConversionStops) {
  MainRig r;
  // As revision 1 the first date is 3500; as revision 2 the calories are a date.
  old_files(r, {"M,C,180,01/15/95,M,70,165,2200,12", "3500,180", "01/22/95,178"});
  // The backup has no such empty line. With two equal files the last check would pass even if
  // nothing had been copied back.
  write_lines("ANN.ZMR", {"M,C,180,01/15/95,M,70,165,2200,12", "", "3500,180", "01/22/95,178"});
  // Revision 1 is chosen, then each of the two rejected revisions takes two keys, one for its
  // message and one for the restore.
  r.keys().ext(80).key(13).key(' ').key(' ').key(' ').key(' ');
  zelmaro::CONVERTOLD(r.m);
  EXPECT_TRUE(r.rig.backend.script.empty());
  // The backup copied back: the data file's empty line is gone.
  EXPECT_EQ(read_lines_of("ANN.ZMR"), (Lines{"M,C,180,01/15/95,M,70,165,2200,12", "3500,180", "01/22/95,178"}));
  EXPECT_EQ(r.rig.tk.win.level, 0);
}

TEST(OldFileConversion, DoNothingOrEscWritesNothingAndTheQuestionComesBack) {
  for (uint8_t key : {uint8_t{13}, uint8_t{27}}) {
    MainRig r;
    r.m.username = "ANN";
    write_lines("ANN.ZMR", kRev1File);
    const std::string before = read_bytes("ANN.ZMR");
    // A leftover value that the file check has to clear; left empty, it would prove nothing.
    r.m.data.framesize = "L";
    r.keys().key(key);
    zelmaro::FILECHECK(r.m);
    EXPECT_EQ(read_bytes("ANN.ZMR"), before);
    EXPECT_EQ(r.m.data.framesize, "");  // an unconverted file counts as no personal data
    EXPECT_EQ(r.rig.tk.win.level, 0);
    // The second check is captured at its question, then left with Esc so that the call returns.
    r.keys().snapshot().key(27);
    zelmaro::FILECHECK(r.m);
    EXPECT_EQ(read_bytes("ANN.ZMR"), before);
    ASSERT_EQ(r.rig.backend.snapshots.size(), 1u) << "the question came back and waited";
    const platform::Screen& s = r.rig.backend.snapshots[0];
    const auto shows = [&s](const std::string& text) { return MainRig::shows(s, text); };
    EXPECT_TRUE(shows("[ OLD ZELMARO ANN.ZMR FILE ? ]"));
    EXPECT_TRUE(shows("[ Press ESC to Return ]"));
    EXPECT_TRUE(shows("Convert ZELMARO Rev 2 file to Rev 3"));
  }
}

TEST(OldFileConversion, TheFileCheckReadsTheConvertedHeader) {
  MainRig r;
  write_lines("ANN.ZMR", kRev1File);
  r.rig.clock.date = {1995, 3, 5};
  // The last two keys answer the revision question with revision 1, as in the tests above.
  r.keys().type("x").type("ann").key(13).type("x").key(13).ext(80).key(13);
  EXPECT_EQ(r.run(), "waiting");
  EXPECT_TRUE(r.shows("[** ZELMARO REV 3.03c ** MAIN MENU ]"));
  EXPECT_EQ(read_lines_of("ANN.BAK"), kRev1File);
  EXPECT_EQ(read_lines_of("ANN.ZMR"), kRev1Converted);
  // These values can be in the state only if the header was read again after the rewrite.
  EXPECT_EQ(r.m.data.startdate, "95/01/15");
  EXPECT_EQ(r.m.data.goalcal, "2200");
}

TEST(OldFileConversion, AfterDoNothingThePersonalDataMenuRefusesAndTheQuestionComesBack) {
  for (bool closed : {false, true}) {
    MainRig r;
    write_lines("ANN.ZMR", kRev1File);
    const std::string before = read_bytes("ANN.ZMR");
    r.rig.clock.date = {1995, 3, 5};
    // The third Enter accepts doing nothing, and y then picks the personal data menu, which shows
    // its refusal.
    r.keys().type("x").type("ann").key(13).type("x").key(13).key(13).type("y");
    // With this extra key the message closes and the run goes on to the next wait, the revision
    // question.
    if (closed) r.keys().key(' ');
    EXPECT_EQ(r.run(), "waiting");
    if (!closed) {
      EXPECT_TRUE(r.shows("ANN.ZMR is an old file:"));
      EXPECT_TRUE(r.shows("it must be converted first"));
    } else {
      EXPECT_TRUE(r.shows("[ OLD ZELMARO ANN.ZMR FILE ? ]"));  // the file check asks again
    }
    EXPECT_EQ(read_bytes("ANN.ZMR"), before);
    EXPECT_EQ(r.m.data.framesize, "");
  }
}

}  // namespace
