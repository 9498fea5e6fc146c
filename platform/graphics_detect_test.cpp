/*
 * Checks the choice of presenter from plain values, and the terminal dialogue over two pipes.
 * Everything runs on one thread, so a test queues the reply before it calls ask_terminal and reads
 * the question back afterwards. The dialogue is tried with a complete reply, one cut short and a
 * closed pipe.
 */
#include "platform/graphics_detect.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>

namespace platform {
namespace {

// Null and empty both count as unset: the "" row goes on to the TERM checks, where "xterm-kitty"
// still yields nullopt because that name does not select kitty by itself.
TEST(PresenterFromEnvironment, TableOfCases) {
  struct Case {
    GraphicsEnvironment env;
    std::optional<Presenter> want;
  } cases[] = {
      {{nullptr, nullptr, nullptr, "xterm-256color"}, std::nullopt},
      {{"", nullptr, nullptr, "xterm-kitty"}, std::nullopt},
      {{"kitty", nullptr, nullptr, "xterm"}, Presenter::kKitty},
      {{"sixel", nullptr, nullptr, "xterm"}, Presenter::kSixel},
      {{"text", nullptr, nullptr, "xterm-kitty"}, Presenter::kText},
      {{nullptr, "/tmp/tmux-1/default,1,0", nullptr, "xterm"}, Presenter::kText},
      {{nullptr, nullptr, "1234.pts-0.host", "xterm"}, Presenter::kText},
      {{nullptr, nullptr, nullptr, "screen-256color"}, Presenter::kText},
      {{nullptr, nullptr, nullptr, "tmux-256color"}, Presenter::kText},
      {{"sixel", "/tmp/tmux-1/default,1,0", nullptr, "tmux"}, Presenter::kSixel},  // the person knows best
      {{"bogus", nullptr, nullptr, "xterm"}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.env.graphics ? c.env.graphics : "-") + " " + (c.env.term ? c.env.term : "-"));
    EXPECT_EQ(presenter_from_environment(c.env), c.want);
  }
  EXPECT_FALSE(may_ask_kitty({nullptr, nullptr, nullptr, "linux"}));
  EXPECT_TRUE(may_ask_kitty({nullptr, nullptr, nullptr, "xterm"}));
}

TEST(PresenterFromAnswers, KittyBeforeSixelBeforeText) {
  TerminalAnswers a;
  EXPECT_EQ(presenter_from_answers(a), Presenter::kText);
  a.sixel = true;
  EXPECT_EQ(presenter_from_answers(a), Presenter::kSixel);
  // sixel is still true here, so the next check proves that kitty outranks it.
  a.kitty = true;
  EXPECT_EQ(presenter_from_answers(a), Presenter::kKitty);
}

// A terminal on two pipes: what the program writes, and what the terminal answers.
struct PipeTerminal {
  int to_program[2];
  int from_program[2];
  PipeTerminal() {
    EXPECT_EQ(pipe(to_program), 0);
    EXPECT_EQ(pipe(from_program), 0);
  }
  ~PipeTerminal() {
    for (int fd : {to_program[0], to_program[1], from_program[0], from_program[1]}) close(fd);
  }
  void answer(const std::string& s) { ASSERT_EQ(write(to_program[1], s.data(), s.size()), ssize_t(s.size())); }
  // The read blocks while the pipe is empty, so call this only after the question has been
  // written.
  std::string asked() {
    char buf[256];
    ssize_t n = read(from_program[0], buf, sizeof buf);
    return n > 0 ? std::string(buf, n) : std::string();
  }
};

TEST(AskTerminal, SendsTheQuestionAndStopsAtTheDeviceAttributes) {
  PipeTerminal t;
  // The kitty reply comes first, then the device attributes, where 4 reports sixel; the q after
  // them has to survive in other.
  t.answer("\033_Gi=31;OK\033\\\033[?62;4cq");
  TerminalAnswers a = ask_terminal(t.to_program[0], t.from_program[1], "QUESTION", 5000);
  EXPECT_EQ(t.asked(), "QUESTION");
  EXPECT_TRUE(a.complete);
  EXPECT_TRUE(a.kitty);
  EXPECT_TRUE(a.sixel);
  EXPECT_EQ(a.other, "q");
}

TEST(AskTerminal, ATerminalThatNeverAnswersCostsTheTimeoutOnly) {
  PipeTerminal t;
  t.answer("k\033[?6");  // a key and the start of an answer that never finishes
  auto start = std::chrono::steady_clock::now();
  TerminalAnswers a = ask_terminal(t.to_program[0], t.from_program[1], "Q", 200);
  auto took = std::chrono::steady_clock::now() - start;
  EXPECT_FALSE(a.complete);
  EXPECT_EQ(a.other, "k");
  // The 10 ms of slack allow for the remaining time being rounded down to whole milliseconds.
  EXPECT_GE(took, std::chrono::milliseconds(190));
  EXPECT_LT(took, std::chrono::seconds(3));  // it returned: no hang
}

TEST(AskTerminal, AClosedTerminalEndsTheWait) {
  PipeTerminal t;
  close(t.to_program[1]);
  // Keeps the destructor from closing the same descriptor number twice; close(-1) merely fails.
  t.to_program[1] = -1;
  // With the only write end closed, the read side sees the hangup or end of file at once, long
  // before the 60 s run out.
  TerminalAnswers a = ask_terminal(t.to_program[0], t.from_program[1], "Q", 60000);
  EXPECT_FALSE(a.complete);
}

}  // namespace
}  // namespace platform
