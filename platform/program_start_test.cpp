/*
 * Checks the screen's round trip through its text form, the refusal of damaged text, and how
 * screen names lead to executables in a chosen directory.
 */
#include "platform/program_start.h"

#include <gtest/gtest.h>

#include "platform/headless_backend.h"

namespace {

TEST(ScreenHandOver, EncodedScreenComesBackCellForCellAndBadTextIsRefused) {
  platform::Screen screen;
  // 2000 cells run through each byte value, for characters and, as 7 and 256 share no factor, for
  // attributes.
  for (int i = 0; i < platform::kRows * platform::kCols; ++i)
    screen.linear(i) = platform::Cell{static_cast<uint8_t>(i % 256), static_cast<uint8_t>((i * 7) % 256)};
  // The last row and column the decoder accepts.
  screen.cursor_row = 25;
  screen.cursor_col = 80;
  screen.cursor_visible = false;
  screen.border = 1;
  const std::string text = platform::encode_screen(screen);

  platform::Screen back;
  ASSERT_TRUE(platform::decode_screen(text, back));
  EXPECT_EQ(back.cells(), screen.cells());
  EXPECT_EQ(back.cursor_row, 25);
  EXPECT_EQ(back.cursor_col, 80);
  EXPECT_FALSE(back.cursor_visible);
  EXPECT_EQ(back.border, 1);

  platform::Screen untouched;
  std::string bad = text;
  bad[10] = 'z';
  EXPECT_FALSE(platform::decode_screen(bad, untouched));
  // One character short, so the length check refuses it.
  EXPECT_FALSE(platform::decode_screen(text.substr(1), untouched));
  EXPECT_EQ(untouched.cells(), platform::Screen().cells());
}

TEST(ProgramNames, ScreenNamesMapToSiblingExecutables) {
  EXPECT_EQ(platform::executable_name("zelplot.exe"), "zelplot");
  EXPECT_EQ(platform::executable_name("ZMRECS.EXE"), "zmrecs");
  platform::HeadlessBackend backend;
  platform::Screen screen;
  platform::ExecStarter starter(backend, screen);
  starter.directory = "/bin";
  EXPECT_TRUE(starter.exists("SH.EXE"));
  EXPECT_FALSE(starter.exists("no-such-program.exe"));
  // From here the joined path would reach /bin/sh, so the refusal comes from the slash in the
  // name.
  starter.directory = "/usr";
  EXPECT_FALSE(starter.exists("../bin/sh"));  // a name, never a path
}

}  // namespace
