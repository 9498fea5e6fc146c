// The utilities in a real terminal: U on the main menu, kilograms chosen, and Esc back to that menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/main_menu_terminal.h"

namespace {

using testing_rig::TmuxSession;

class UtilitiesTerminal : public testing_rig::MainMenuTerminal {
 protected:
  UtilitiesTerminal() : MainMenuTerminal({"zelmaro", "zelplot"}) {}
};

TEST_F(UtilitiesTerminal, UtilitiesFromTheMainMenuKilogramsAndEscBackToIt) {
  // A return start: the main menu opens at once.
  put("TEMP1.DAT", testing_rig::return_start());
  put("BOB.ZMR", "Z3.0,M,C,190,95/01/15,M,70,160, 2100\r\n");
  put("BOB.CFG", " 11 \r\nCGA Color\r\nNONE\r\n");
  TmuxSession t(testing_rig::zelmaro_in(dir.path()));
  ASSERT_TRUE(t.wait_for("U  Utilities")) << t.capture_text();

  t.send_text("u");
  ASSERT_TRUE(t.wait_for("[ UTILITIES ]")) << t.capture_text();
  ASSERT_TRUE(t.wait_for("X  eXit (or press ESC)")) << t.capture_text();
  auto cells = t.capture_cells();
  ASSERT_GT(cells.size(), 8u);
  EXPECT_EQ(testing_rig::glyphs(cells[0], 0, 3), "BOB");
  EXPECT_EQ(testing_rig::glyphs(cells[0], 66, 9), "CGA Color");
  EXPECT_EQ(testing_rig::glyphs(cells[7], 30, 19), "M  Modify user name");

  t.send_text("w");
  ASSERT_TRUE(t.wait_for("[ WEIGHT UNITS ]")) << t.capture_text();
  t.send_text("k");
  ASSERT_TRUE(t.wait_for("W  Weight in lb or kg")) << t.capture_text();
  ASSERT_TRUE(t.wait_for_gone("WEIGHT UNITS")) << t.capture_text();
  EXPECT_EQ(get("CGS.DAT"), "CGS - weight in kg - selected by BOB\r\n");

  t.send_keys({"Escape"});
  ASSERT_TRUE(t.wait_for("[ ***** BOB ***** ]")) << t.capture_text();
  ASSERT_TRUE(t.wait_for("U  Utilities")) << t.capture_text();
  EXPECT_EQ(t.capture_text().find("UTILITIES ]"), std::string::npos);
  cells = t.capture_cells();
  int u_row = -1;
  for (size_t r = 0; r < cells.size(); ++r)
    if (testing_rig::glyphs(cells[r], 22, 12) == "U  Utilities") u_row = static_cast<int>(r);
  ASSERT_GE(u_row, 0) << t.capture_text();
  EXPECT_EQ(cells[u_row][22].bg, 7);  // the bar is on U

  t.send_keys({"Escape"});
  EXPECT_EQ(t.wait_exit(), std::optional<int>(0));
}

// Keys typed while a backup runs are dropped: the X typed with the drive letter does not leave the
// utilities once the backup is done.
TEST_F(UtilitiesTerminal, KeysTypedDuringABackupDoNotReachTheMenuAfterIt) {
  const std::filesystem::path drive = dir.path() / "drive_a";
  std::filesystem::create_directory(drive);
  put("TEMP1.DAT", testing_rig::return_start());
  std::string big = "Z3.0,M,C,190,95/01/15,M,70,160, 2100\r\n";
  const std::string day = testing_rig::stored_day("95/03/01", "150", "", "");
  for (int i = 0; i < 200000; ++i) big += day;
  put("BOB.ZMR", big);
  put("BOB.CFG", " 11 \r\nCGA Color\r\nNONE\r\n");
  TmuxSession t(testing_rig::zelmaro_in(dir.path(), {{"ZELMARO_DRIVE_A", drive.string()}}));
  ASSERT_TRUE(t.wait_for("U  Utilities")) << t.capture_text();
  t.send_text("u");
  ASSERT_TRUE(t.wait_for("B  Back-up data files")) << t.capture_text();
  t.send_text("b");
  ASSERT_TRUE(t.wait_for("[ BACK-UP DATA FILES ]")) << t.capture_text();
  t.send_text("axx");
  ASSERT_TRUE(t.wait_for_gone("[ BACK-UP DATA FILES ]", std::chrono::seconds(30))) << t.capture_text();
  std::ifstream copy((drive / "BOB.ZMR").string(), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}).size(), big.size());
  // Had an X got through, the main menu would be back: a B typed now is read after every key typed
  // before it, and opens the drive menu only from the utilities.
  t.send_text("b");
  ASSERT_TRUE(t.wait_for("[ BACK-UP DATA FILES ]")) << t.capture_text();
  t.send_keys({"Escape"});
  ASSERT_TRUE(t.wait_for_gone("[ BACK-UP DATA FILES ]")) << t.capture_text();
  EXPECT_NE(t.capture_text().find("[ UTILITIES ]"), std::string::npos) << t.capture_text();
  EXPECT_EQ(t.capture_text().find("[ ***** BOB ***** ]"), std::string::npos) << t.capture_text();
}

}  // namespace
