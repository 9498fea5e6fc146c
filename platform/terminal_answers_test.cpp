/*
 * Checks both directions of the exchange with the terminal: the question that graphics_question
 * builds, and the way parse_terminal_answers sorts the bytes that come back. Recognised replies
 * fill the fields of TerminalAnswers, while typed keys and junk must come out in other, unchanged
 * and in order. The device attributes reply closes the exchange, so complete is true only once
 * that reply has arrived whole. Each call gets its whole input at once.
 */
#include "platform/terminal_answers.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(GraphicsQuestion, AsksKittyThenCellSizeAndEndsWithDeviceAttributes) {
  std::string q = graphics_question(true);
  EXPECT_EQ(q.find("\033_Gi=31,"), 0u);
  EXPECT_NE(q.find("a=q"), std::string::npos);
  // The attributes request goes last because its reply marks the end: a size asked for after it
  // could be answered after complete is already true.
  EXPECT_LT(q.find("\033[16t"), q.find("\033[c"));
  EXPECT_EQ(q.substr(q.size() - 3), "\033[c");
  EXPECT_LT(q.find("\033[?2;1;0S"), q.find("\033[c"));
  EXPECT_EQ(graphics_question(false), "\033[16t\033[14t\033[?2;1;0S\033[c");
}

TEST(TerminalAnswers, TheLargestSixelImage) {
  TerminalAnswers a = parse_terminal_answers("\033[?2;0;1000;675S\033[?63;4c");
  EXPECT_TRUE(a.complete);
  EXPECT_EQ(a.sixel_max_width, 1000);
  EXPECT_EQ(a.sixel_max_height, 675);
  EXPECT_EQ(a.other, "");
  // A terminal that refuses the question (status 3) or answers another item tells no limit.
  for (const char* reply : {"\033[?2;3;0S\033[?62;4c", "\033[?1;0;1024S\033[?62;4c"}) {
    TerminalAnswers b = parse_terminal_answers(reply);
    EXPECT_EQ(b.sixel_max_width, 0) << reply;
    EXPECT_EQ(b.sixel_max_height, 0) << reply;
    // A refused or unrelated reply is still swallowed; left in other it would pass for typed keys.
    EXPECT_EQ(b.other, "") << reply;
  }
}

struct AnswerCase {
  const char* name;
  // A std::string, so that the junk row, built with an explicit length of 6, keeps its leading
  // zero byte.
  std::string bytes;
  bool complete, kitty, sixel;
  // Replies give the height first: 6;20;10t means width 10, height 20. Zero means no usable size
  // came.
  int cell_width, cell_height;
  // A sequence cut off while still well formed is withheld, but one broken by a bad byte comes
  // back whole.
  std::string other;
};

TEST(TerminalAnswers, TableOfAnswers) {
  const AnswerCase cases[] = {
      {"kitty reply then attributes", "\033_Gi=31;OK\033\\\033[?62;22c", true, true, false, 0, 0, ""},
      {"attributes with sixel", "\033[?62;4;22c", true, false, true, 0, 0, ""},
      {"sixel as the last parameter", "\033[?63;1;2;4c", true, false, true, 0, 0, ""},
      {"14 and 44 are not 4", "\033[?64;14;44;22c", true, false, false, 0, 0, ""},
      {"attributes alone", "\033[?1;2c", true, false, false, 0, 0, ""},
      {"kitty refuses the transmission", "\033_Gi=31;ENOTSUPPORTED:no\033\\\033[?62c", true, false, false, 0, 0, ""},
      {"a reply to another image", "\033_Gi=7;OK\033\\\033[?62c", true, false, false, 0, 0, ""},
      {"cell size, kitty and sixel", "\033[6;20;10t\033_Gi=31;OK\033\\\033[?62;4c", true, true, true, 10, 20, ""},
      {"an absurd cell size is ignored", "\033[6;0;99999t\033[?62c", true, false, false, 0, 0, ""},
      {"no answer", "", false, false, false, 0, 0, ""},
      {"attributes cut off", "\033[?62;4", false, false, false, 0, 0, ""},
      {"kitty reply cut off", "\033_Gi=31;OK", false, false, false, 0, 0, ""},
      {"a lone Esc at the end", "\033", false, false, false, 0, 0, ""},
      {"keys around the answers", "a\033[A\033[?62;4cb\r", true, false, true, 0, 0, "a\033[Ab\r"},
      {"the kitty reply among keys", "x\033_Gi=31;OK\033\\y", false, true, false, 0, 0, "xy"},
      {"junk", std::string("\x00\xff\033\x01zz", 6), false, false, false, 0, 0, std::string("\x00\xff\033\x01zz", 6)},
      {"attributes without the question mark are a key", "\033[62c", false, false, false, 0, 0, "\033[62c"},
      {"an unfinished sequence with a bad byte", "\033[62\x01", false, false, false, 0, 0, "\033[62\x01"},
  };
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.name);
    TerminalAnswers a = parse_terminal_answers(c.bytes);
    EXPECT_EQ(a.complete, c.complete);
    EXPECT_EQ(a.kitty, c.kitty);
    EXPECT_EQ(a.sixel, c.sixel);
    EXPECT_EQ(a.cell_width, c.cell_width);
    EXPECT_EQ(a.cell_height, c.cell_height);
    EXPECT_EQ(a.other, c.other);
  }
}

TEST(TerminalAnswers, TheTextAreasPixels) {
  const TerminalAnswers a = parse_terminal_answers("\033[4;325;480t\033[?63;4c");
  EXPECT_EQ(a.window_width, 480);
  EXPECT_EQ(a.window_height, 325);
  // The text area's size alone must not be turned into a cell size.
  EXPECT_EQ(a.cell_width, 0);
  EXPECT_TRUE(a.sixel);
  EXPECT_EQ(a.other, "");
}

}  // namespace
}  // namespace platform
