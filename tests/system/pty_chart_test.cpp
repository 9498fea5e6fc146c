// The first chart of a run in a terminal that answers: chart_demo on a pseudo-terminal whose answers the
// test writes, so the question, the choice of presenter and a key typed during the question are all seen.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/support/tmux_session.h"

namespace {

class PtyProgram {
 public:
  explicit PtyProgram(const std::string& program, const std::vector<std::string>& args) {
    struct winsize ws {};
    ws.ws_row = 25;
    ws.ws_col = 80;
    std::vector<std::string> env = {"TERM=xterm-256color", "LANG=C.UTF-8", "ZELMARO_MOUSE=0"};
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_ = forkpty(&master_, nullptr, nullptr, &ws);
    if (pid_ == 0) {
      execve(program.c_str(), argv.data(), envp.data());
      _exit(127);
    }
  }
  ~PtyProgram() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }
  bool started() const { return pid_ > 0; }
  // Reads until text has appeared in everything read so far; false on timeout.
  bool wait_for(const std::string& text, std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (output.find(text, 0) == std::string::npos) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      struct pollfd p {master_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
      char buf[65536];
      ssize_t n = read(master_, buf, sizeof buf);
      if (n <= 0) return false;
      output.append(buf, n);
    }
    return true;
  }
  void type(const std::string& s) { ASSERT_EQ(write(master_, s.data(), s.size()), ssize_t(s.size())); }
  int wait_exit() {
    int status = 0;
    for (int i = 0; i < 250; ++i) {
      wait_for("\x01never", std::chrono::milliseconds(20));  // keep the pty drained
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
      }
      usleep(20000);
    }
    return -1;
  }
  std::string output;

 private:
  int master_ = -1;
  pid_t pid_ = -1;
  bool exited_ = false;
};

TEST(PtyChart, TheTerminalsAnswerPicksThePresenterAndAKeyTypedMeanwhileCounts) {
  struct Case {
    const char* name;
    std::string answer;
    std::string picture;  // what the chart is sent as
  } cases[] = {
      {"kitty", "\033_Gi=31;OK\033\\\033[?62;22c", "\033_Ga=T,f=100"},
      {"sixel", "\033[6;20;10t\033[?62;4;22c", "\033P"},
      {"text", "\033[?62;22c", "\xe2\xa0\x92"},  // the braille of the chart's frame line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PtyProgram p(testing_rig::TmuxSession::built_program("chart_demo"), {"chart"});
    ASSERT_TRUE(p.started());
    ASSERT_TRUE(p.wait_for("\033[c")) << "no question was asked";
    size_t asked = p.output.size();
    // A key typed while the question was on its way, then the answer: the key must still end the chart.
    p.type("x" + c.answer);
    ASSERT_TRUE(p.wait_for("Back at the menu")) << "the typed key was lost";
    std::string during = p.output.substr(asked, p.output.find("Back at the menu") - asked);
    EXPECT_NE(during.find(c.picture), std::string::npos);
    if (std::string(c.name) == "kitty") {
      EXPECT_NE(during.find("\033_Ga=d,d=I"), std::string::npos);
    }
    p.type("q");
    EXPECT_EQ(p.wait_exit(), 0);
  }
}

TEST(PtyChart, ATerminalThatNeverAnswersStillGetsItsChart) {
  PtyProgram p(testing_rig::TmuxSession::built_program("chart_demo"), {"chart"});
  ASSERT_TRUE(p.started());
  ASSERT_TRUE(p.wait_for("\033[c"));
  ASSERT_TRUE(p.wait_for("\xe2\xa0\x92", std::chrono::seconds(3))) << "no braille chart after the timeout";
  p.type("x");
  ASSERT_TRUE(p.wait_for("Back at the menu"));
  p.type("q");
  EXPECT_EQ(p.wait_exit(), 0);
}

}  // namespace
