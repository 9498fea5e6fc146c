/*
 * Checks the notices by what a headless screen shows, and the texts and figures by calling their
 * functions directly. A notice that waits needs its key scripted beforehand; last_presented then
 * holds what was visible during the wait, and the toolkit's own screen holds what is left
 * afterwards. The fixture's tests work in a new temporary directory, which becomes the current one
 * for the whole process until TearDown goes back.
 */
#include "toolkit/file_services.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/error_locations.h"
#include "core/number_text.h"
#include "platform/headless_backend.h"
#include "tests/support/headless_rig.h"
#include "tests/support/scratch_dir.h"
#include "toolkit/screen_text.h"

namespace toolkit {

using core::FatalError;
using core::val;
namespace {

namespace fs = std::filesystem;

// A headless toolkit in a fresh empty current directory.
class FileServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must be read before the directory changes, since TearDown needs the way back.
    home_ = fs::current_path();
    std::string templ = (fs::temp_directory_path() / "zelservices-XXXXXX").string();
    // mkdtemp writes the final name over the X characters in place, so the string must be
    // modifiable and dir_ can be taken from it only after this call.
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    dir_ = templ;
    fs::current_path(dir_);
  }
  void TearDown() override {
    // The process leaves the directory before it is removed, so the current directory never names
    // something deleted.
    fs::current_path(home_);
    fs::remove_all(dir_);
  }
  // The temporary stream closes at the end of the statement, so the bytes are in the file before
  // the next call looks for it.
  static void put(const std::string& name, const std::string& bytes) { std::ofstream(name) << bytes; }
  testing_rig::Rig rig;
  fs::path home_, dir_;
};

TEST_F(FileServicesTest, FilenotfoundShowsItsWindowUntilAKey) {
  rig.backend.key('x');
  // A copy, not a reference: it has to keep the cells as they were while the window is drawn and
  // closed.
  const platform::Screen before = rig.tk.screen;
  FILENOTFOUND(rig.tk, "zmrecs.exe");
  const platform::Screen& shown = rig.backend.last_presented;
  // Rows and columns count from 1 here, but the row's text is a string that counts from 0, hence c
  // - 1.
  auto text = [&](int r, int c, int n) { return shown.row_text(r).substr(c - 1, n); };
  EXPECT_EQ(text(6, 31, 17), "File not Found...");
  EXPECT_EQ(text(7, 34, 10), "zmrecs.exe");
  EXPECT_EQ(text(9, 25, 28), "Please place file in current");
  EXPECT_EQ(text(10, 25, 29), "directory and try again.     ");
  EXPECT_EQ(shown.at(6, 31).attr, ATTR(rig.tk.fcolor[1], rig.tk.bcolor[4]));
  EXPECT_EQ(rig.tk.win.level, 0);
  EXPECT_EQ(rig.tk.screen.cells(), before.cells());
  EXPECT_TRUE(rig.backend.script.empty());
}

TEST_F(FileServicesTest, MemoryShownOnlyWithTheMarkerFile) {
  SHOWMEMORY(rig.tk);
  EXPECT_EQ(rig.text(21, 71, 10), std::string(10, ' '));

  // The name is in upper case although the code asks for memory.dat, so the lookup has to find it
  // in either spelling.
  put("MEMORY.DAT", "on\r\n");
  SHOWMEMORY(rig.tk);
  EXPECT_EQ(rig.text(21, 71, 9), "Available");
  EXPECT_EQ(rig.text(22, 71, 9), " Memory  ");
  const std::string figure = rig.text(23, 71, 10);
  // The amount depends on the machine, so only its form is checked: a leading blank and a positive
  // number.
  EXPECT_EQ(figure.front(), ' ');
  EXPECT_GT(val(figure), 0);
  EXPECT_EQ(rig.row(24), std::string(80, ' '));  // never runs on into the next row
  EXPECT_EQ(rig.attr(21, 71), ATTR(rig.tk.fcolor[1], rig.tk.bcolor[4]));
  EXPECT_FALSE(rig.tk.screen.cursor_visible);
  EXPECT_EQ(rig.tk.screen.cursor_row, 1);
  EXPECT_EQ(rig.tk.screen.cursor_col, 1);
}

// The pair 99999999 and 100000000 marks the step from bytes to K. 16 << 30 bytes are 16777216K,
// eight digits, so K is enough; 200 << 30 would be 209715200K, nine digits, so it moves on to
// 204800M.
TEST(MemoryFigure, BytesWhileTheyFitThenKilobytesOrMegabytes) {
  const struct {
    long long bytes;
    const char* shown;
  } cases[] = {{0, " 0 "},
               {655360, " 655360 "},
               {99999999, " 99999999 "},
               {100000000, " 97656K"},
               {16LL << 30, " 16777216K"},
               {200LL << 30, " 204800M"}};
  for (const auto& c : cases) EXPECT_EQ(memory_figure(c.bytes), c.shown) << c.bytes;
}

TEST(ErrorText, WholeTable) {
  const struct {
    int number;
    const char* text;
  } cases[] = {{2, "Syntax error"},           {6, "Overflow"},       {53, "File not found"},
               {61, "Disk full"},             {70, "Permission denied"}, {75, "Path/File access error"},
               {76, "Path not found"},        {243, "CHAIN/RUN from .EXE file only"},
               {1, ""},                       {8, ""},               {56, ""},
               {0, ""},                       {999, ""}};
  for (const auto& c : cases) EXPECT_EQ(error_text(c.number), c.text) << c.number;
  int listed = 0;
  // Counting over the whole range catches an entry lost or added that the samples above do not
  // name. The highest listed number is 243, so 300 covers the table.
  for (int n = 0; n < 300; ++n) listed += !error_text(n).empty();
  EXPECT_EQ(listed, 45);
}

TEST(FatalErrorScreen, Layout) {
  testing_rig::Rig rig;
  // The screen is filled and the border set beforehand, so the blank rows and the zero border
  // below show that the error screen clears both.
  QFILL(rig.tk, 1, 1, 25, 80, 178, 127);
  rig.tk.screen.border = 4;
  rig.backend.key(' ');
  FATALERROR(rig.tk, FatalError(53, 1234));
  const platform::Screen& shown = rig.backend.last_presented;
  // The message takes 24 cells and the 56 blanks complete the row of 80.
  EXPECT_EQ(shown.row_text(1), std::string("Error # 53 in line 1234.") + std::string(56, ' '));
  EXPECT_EQ(shown.row_text(2).substr(0, 15), "File not found ");
  EXPECT_EQ(shown.row_text(10).substr(0, 24), "press any key to return ");
  for (int r : {3, 9, 11, 25}) EXPECT_EQ(shown.row_text(r), std::string(80, ' ')) << r;
  EXPECT_EQ(shown.border, 0);
  EXPECT_FALSE(shown.cursor_visible);
  EXPECT_TRUE(rig.backend.script.empty());
}

TEST(FatalErrorScreen, DiskFullAndUnlistedNumbers) {
  testing_rig::Rig rig;
  rig.backend.key(13).key(13);
  FATALERROR(rig.tk, FatalError(61, 2105));
  EXPECT_EQ(rig.row(1).substr(0, 25), "Error # 61 in line 2105. ");
  EXPECT_EQ(rig.row(2).substr(0, 10), "Disk full ");
  FATALERROR(rig.tk, FatalError(99, 7));
  EXPECT_EQ(rig.row(1).substr(0, 22), "Error # 99 in line 7. ");
  // The first error had left "Disk full" in this row, so blanks show both that the screen was
  // cleared and that an unlisted number adds no text.
  EXPECT_EQ(rig.row(2), std::string(80, ' '));
}

TEST(FatalErrorScreen, WaitsForAKey) {
  testing_rig::Rig rig;
  // An arrow counts: the screen waits for one key of any kind, and ends at it.
  rig.backend.snapshot().ext(72);
  FATALERROR(rig.tk, FatalError(53, 1));
  ASSERT_EQ(rig.backend.snapshots.size(), 1u) << "the screen waited";
  EXPECT_EQ(rig.backend.snapshots[0].row_text(1).substr(0, 22), "Error # 53 in line 1. ");
  EXPECT_EQ(rig.backend.snapshots[0].row_text(10).substr(0, 23), "press any key to return");
  EXPECT_TRUE(rig.backend.script.empty()) << "the key ended it";
}

}  // namespace
}  // namespace toolkit

namespace {

TEST(FatalErrorNote, NamesTheErrorTheFileAndTheDirectory) {
  testing_rig::ScratchDir dir;
  // Read the same way as the note reads it, so both spell the directory alike.
  const std::string here = std::filesystem::current_path().string();
  EXPECT_EQ(toolkit::fatal_error_note("zelmaro", core::FatalError(70, 12, "writing", "MARY.CFG")),
            "zelmaro: Permission denied (error 70) writing MARY.CFG in " + here);
  // Without a file the location stands in for it.
  EXPECT_EQ(toolkit::fatal_error_note("zelplot", core::FatalError(6, 4017)),
            "zelplot: Overflow (error 6) in line 4017 in " + here);
}

}  // namespace
