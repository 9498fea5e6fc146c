/*
 * Checks the hand-off, new-user and scratch files byte by byte on disk and through their readers.
 * Every test works in its own scratch directory, held by the fixture. The cases fix what each
 * program relies on: the order of lines, which fields survive a short or partly refused file, and
 * which reads delete the file. File names are written in one case and read in another on purpose,
 * since lookups must ignore it.
 */
#include "datafiles/handoff_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/scratch_dir.h"
#include "platform/files.h"

namespace datafiles {
namespace {

const auto slurp = testing_rig::read_bytes;
const auto put = testing_rig::write_bytes;
const auto on_disk = testing_rig::exists;

class HandoffTest : public ::testing::Test {
 protected:
  testing_rig::ScratchDir dir;
  Handoff anne{"ANNE", 11, "CGA Color", "03/14/95", "NONE", "3.03c", ""};
};

TEST_F(HandoffTest, SevenLinesThenTheChoice) {
  write_handoff(anne);
  // The backdrop number carries a blank on each side, and the empty line before the version is the
  // reserved sixth.
  EXPECT_EQ(slurp("temp1.dat"), "ANNE\r\n 11 \r\nCGA Color\r\n03/14/95\r\nNONE\r\n\r\n3.03c\r\n");
  write_handoff_with_choice(anne, 3);
  EXPECT_EQ(slurp("temp1.dat"),
            "ANNE\r\n 11 \r\nCGA Color\r\n03/14/95\r\nNONE\r\n\r\n3.03c\r\n3\r\n");
  write_handoff(anne);  // the menu screen opening again replaces the file
  EXPECT_EQ(slurp("TEMP1.DAT"), "ANNE\r\n 11 \r\nCGA Color\r\n03/14/95\r\nNONE\r\n\r\n3.03c\r\n");
}

TEST_F(HandoffTest, TheLinesAndTheChoiceInOneWriteReplaceWhatWasThere) {
  // The old file has nine lines, one more than the new one, so a write that only overwrote the
  // beginning would leave "more" behind.
  put("TEMP1.DAT", "BOB\r\n 3 \r\nEGA Color\r\n01/01/95\r\nLPT1\r\n\r\n3.03c\r\n6\r\nmore\r\n");
  write_handoff_with_choice(anne, 6);
  EXPECT_EQ(slurp("TEMP1.DAT"), "ANNE\r\n 11 \r\nCGA Color\r\n03/14/95\r\nNONE\r\n\r\n3.03c\r\n6\r\n");
}

TEST_F(HandoffTest, MainProgramReadsLinesAndDeletesTheFile) {
  write_handoff_with_choice(anne, 3);
  Handoff h;
  h.returncode = "0";
  EXPECT_EQ(read_handoff_lines(h), NameRead::kRead);
  EXPECT_EQ(h.username, "ANNE");
  EXPECT_EQ(h.backdrop, 11);
  EXPECT_EQ(h.display, "CGA Color");
  EXPECT_EQ(h.today, "03/14/95");
  EXPECT_EQ(h.printer, "NONE");
  EXPECT_EQ(h.version, "3.03c");
  EXPECT_EQ(h.returncode, "3");
  EXPECT_FALSE(on_disk("temp1.dat"));
  // The first read consumed the file, so there is nothing to read again.
  EXPECT_EQ(read_handoff_lines(h), NameRead::kMissing);
}

TEST_F(HandoffTest, MissingLinesKeepStartUpValues) {
  // Only slots 1 and 2 are present. 2.5 is stored as the whole number 2, and the other fields keep
  // their start-up values.
  put("TEMP1.DAT", "BOB\r\n 2.5 \r\n");
  Handoff h{"", 0, "", "", "NONE", "3.03c", "0"};
  EXPECT_EQ(read_handoff_lines(h), NameRead::kRead);
  EXPECT_EQ(h.username, "BOB");
  EXPECT_EQ(h.backdrop, 2);
  EXPECT_EQ(h.printer, "NONE");
  EXPECT_EQ(h.returncode, "0");
}

TEST_F(HandoffTest, GraphsProgramReadsItemsAndKeepsTheFile) {
  put("temp1.dat", "anne\r\n 9 \r\nEGA Color\r\n03/14/95\r\nHP\r\n\r\n3.03c\r\n5\r\nmore\r\n");
  Handoff h;
  // The file names another printer, "HP"; the graphs side must leave this value alone.
  h.printer = "kept";
  EXPECT_EQ(read_handoff_items(h), NameRead::kRead);
  EXPECT_EQ(h.username, "ANNE");
  EXPECT_EQ(h.backdrop, 9);
  EXPECT_EQ(h.display, "EGA Color");
  EXPECT_EQ(h.returncode, "5");
  EXPECT_EQ(h.printer, "kept");  // items 4-7 are not used there
  EXPECT_TRUE(on_disk("temp1.dat"));
  // A comma splits an item, as the item reader does.
  put("temp1.dat", "anne,9\r\nEGA Color\r\n");
  EXPECT_EQ(read_handoff_items(h), NameRead::kRead);
  EXPECT_EQ(h.backdrop, 9);
  EXPECT_EQ(h.display, "EGA Color");
}

TEST_F(HandoffTest, NamesThatCannotBeFileNamesAreRefused) {
  // The empty name is a first line with nothing on it, not an empty file, so it is refused and not
  // missing. The backdrop after it is still taken.
  for (const std::string& name : std::initializer_list<std::string>{"../ETC", "A B", "", "X/Y"}) {
    put("temp1.dat", name + "\r\n 3 \r\n");
    Handoff h{"ANNE", 0, "", "", "", "", ""};
    EXPECT_EQ(read_handoff_lines(h), NameRead::kNameRefused) << name;
    EXPECT_EQ(h.username, "ANNE") << name;
    EXPECT_EQ(h.backdrop, 3) << name;
  }
}

TEST_F(HandoffTest, NewUserFile) {
  std::string username = "ANNE";
  EXPECT_EQ(read_new_user(username), NameRead::kMissing);
  // An empty file counts as missing, and is gone after the read.
  put("nuname.dat", "");
  EXPECT_EQ(read_new_user(username), NameRead::kMissing);
  EXPECT_FALSE(on_disk("nuname.dat"));
  write_new_user("BOB");
  EXPECT_EQ(slurp("NUNAME.DAT"), "BOB\r\n");
  EXPECT_EQ(read_new_user(username), NameRead::kRead);
  EXPECT_EQ(username, "BOB");
  EXPECT_FALSE(on_disk("nuname.dat"));
  // Refused and deleted at once, while username keeps the "BOB" of the read before.
  put("NUNAME.DAT", "..\r\n");
  EXPECT_EQ(read_new_user(username), NameRead::kNameRefused);
  EXPECT_EQ(username, "BOB");
  EXPECT_FALSE(on_disk("nuname.dat"));
}

TEST_F(HandoffTest, UtilitiesTakeTheNewUserAsAFieldAndKeepTheFile) {
  struct Case {
    std::string file;
    NameRead got;
    std::string username;
  } cases[] = {
      {"", NameRead::kMissing, "ANNE"},
      {" JANE,x\r\n", NameRead::kRead, "JANE"},
      {"../JANE\r\n", NameRead::kNameRefused, "ANNE"},
  };
  for (const auto& c : cases) {
    put("nuname.dat", c.file);
    std::string username = "ANNE";
    EXPECT_EQ(read_new_user_items(username), c.got) << c.file;
    EXPECT_EQ(username, c.username) << c.file;
    // Only the empty file disappears; one with content stays, even when its name was refused.
    EXPECT_EQ(on_disk("nuname.dat"), !c.file.empty()) << c.file;
  }
}

TEST_F(HandoffTest, ScratchFilesAndTheFilesTempdatNames) {
  // Mixed case, while the code lists these names in lower case except for the user's.
  const char* fixed[] = {"datelist.dat", "TEMP.DAT",    "ANNE.T01",   "temp1.dat",
                         "modate1.dat",  "dtltest.dat", "dtlst3.dat", "zmraddl.dat",
                         "zmrdir.dat",   "datedat.dat"};
  for (const char* name : fixed) put(name, "x\r\n");
  put("one.tmp", "x\r\n");
  put("TWO.TMP", "x\r\n");
  put("keep.txt", "x\r\n");
  put("ANNE.ZMR", "Z3.0,,,,,,,,\r\n");
  std::filesystem::create_directory("sub");
  put("sub/inner.tmp", "x\r\n");
  // "sub" is a directory, not a scratch file: it is passed over like a missing name.
  put("tempdat.dat",
      "one.tmp\r\n two.tmp\r\nmissing.tmp\r\nsub/inner.tmp\r\n../keep.txt\r\n.\r\n..\r\nsub\r\n");
  // " two.tmp" has to match TWO.TMP despite its blank and its case, and the missing name must not
  // stop the lines after it.
  remove_scratch_files("ANNE");
  for (const char* name : fixed) EXPECT_FALSE(on_disk(name)) << name;
  EXPECT_FALSE(on_disk("one.tmp"));
  EXPECT_FALSE(on_disk("two.tmp"));
  EXPECT_FALSE(on_disk("tempdat.dat"));
  // "../keep.txt" is skipped as a whole; cutting it down to its last part would have deleted this
  // file.
  EXPECT_TRUE(on_disk("keep.txt"));
  // Of the user's own files only the .T01 one is scratch.
  EXPECT_TRUE(on_disk("ANNE.ZMR"));
  EXPECT_TRUE(on_disk("sub/inner.tmp"));
  EXPECT_TRUE(std::filesystem::is_directory("sub"));
  remove_scratch_files("ANNE");  // nothing left to remove is no error
}

}  // namespace
}  // namespace datafiles
