/*
 * Checks the existence test and the deletion built on it against real files in a scratch
 * directory. Files are put down under one spelling and asked for under another, then both the
 * answer and what remains on disk are checked.
 */
#include "core/file_existence.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/error_locations.h"
#include "core/fatal_error.h"
#include "tests/support/scratch_dir.h"

namespace core {
namespace {

namespace fs = std::filesystem;

// Each case in a fresh empty current directory.
class FileExistenceTest : public ::testing::Test {
 protected:
  // The stream is a temporary, so the file is written and closed before the next statement looks
  // at it.
  static void put(const std::string& name, const std::string& bytes) { std::ofstream(name) << bytes; }
  testing_rig::ScratchDir scratch;
};

TEST_F(FileExistenceTest, FileexistsCleansUpperCasesAndWritesTheNameBack) {
  put("anne.cfg", "1\r\n");
  std::string name = " anne .cfg";
  // Starts at neither 0 nor 1, so the check proves that the call set it.
  int found = -1;
  FILEEXISTS(name, found);
  EXPECT_EQ(name, "ANNE.CFG");
  EXPECT_EQ(found, 1);

  name = "\tbob.zmr ";
  FILEEXISTS(name, found);
  EXPECT_EQ(name, "BOB.ZMR");
  // A missing file still gets its cleaned name written back.
  EXPECT_EQ(found, 0);
}

TEST_F(FileExistenceTest, FileexistsDeletesAnEmptyFile) {
  put("nuname.dat", "");
  std::string name = "nuname.dat";
  int found = -1;
  FILEEXISTS(name, found);
  EXPECT_EQ(found, 0);
  EXPECT_FALSE(fs::exists("nuname.dat"));
  put("NUNAME.DAT", "\r\n");  // one empty line is a line
  FILEEXISTS(name, found);
  EXPECT_EQ(found, 1);
}

TEST_F(FileExistenceTest, FileexistsTriesNothingForEmptyOrDotNames) {
  // This file exists under the cleaned name of " .cfg", so only the early return for a leading dot
  // gives 0.
  put(".CFG", "x");
  for (std::string name : {std::string(""), std::string("   "), std::string(" .cfg"), std::string("..")}) {
    int found = -1;
    FILEEXISTS(name, found);
    EXPECT_EQ(found, 0) << name;
  }
  EXPECT_TRUE(fs::exists(".CFG"));
}

TEST_F(FileExistenceTest, FileexistsOfAnUnreadableFileIsFatal) {
  // A directory under the file's name is present but cannot be read as a file.
  fs::create_directory("TEMP1.DAT");
  std::string name = "temp1.dat";
  int found = 0;
  try {
    FILEEXISTS(name, found);
    // Reached only when nothing was thrown.
    ADD_FAILURE();
  } catch (const FatalError& e) {
    EXPECT_EQ(e.number, 75);
    EXPECT_EQ(e.location, loc::kFileExistsOpen);
  }
}

TEST_F(FileExistenceTest, KillfileDeletesWhatExistsInAnyCase) {
  put("zmrdir.dat", "x\r\n");
  KILLFILE("ZMRDIR.DAT");
  EXPECT_FALSE(fs::exists("zmrdir.dat"));
  KILLFILE("zmrdir.dat");  // nothing there: nothing happens
  KILLFILE("");
  EXPECT_TRUE(fs::is_empty(scratch.path()));
}

}  // namespace
}  // namespace core
