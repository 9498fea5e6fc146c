// Ctrl+Z, a resize while stopped, and fg in a shell with job control: the screen comes back whole at the
// new size (or the size notice), the chart too, nothing is left outside the area, and the next key acts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"
#include "tests/support/tmux_session.h"

namespace {

using testing_rig::PaneRow;
using testing_rig::TmuxOptions;
using testing_rig::TmuxSession;

class JobControlTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    if (access("/bin/bash", X_OK) != 0) GTEST_SKIP() << "no shell with job control";
    ASSERT_TRUE(std::filesystem::exists(TmuxSession::built_program("zelplot")));
  }
  // zelmaro started from an interactive shell in a 100 x 40 window, at its main menu; each start in a folder
  // of its own, since a program ended by closing its window may still be tidying the last one.
  // Under a parent (as make is one), the shell's job is the parent and zelmaro together, and the shell
  // knows only the parent: it takes the terminal back as soon as the parent has stopped.
  std::unique_ptr<TmuxSession> start(bool under_parent = false) {
    const std::filesystem::path folder = dir.path() / std::to_string(++starts);
    std::filesystem::create_directory(folder);
    auto put = [&](const std::string& name, const std::string& bytes) {
      std::ofstream((folder / name).string(), std::ios::binary) << bytes;
    };
    put("TEMP1.DAT", "BOB\r\n 11 \r\nEGA Color\r\n03/14/95\r\nNONE\r\n\r\n3.03c\r\n3\r\n");
    auto day = [](const char* date, const char* wt) {
      return std::string("\x01") + date + "\x03" + wt + "\x04\x14\xfe\x7f" "1800\x80\x81\x9c\x9d\xe0\xe1\xe2\x02\r\n";
    };
    put("BOB.ZMR", std::string("Z3.0,M,C,190,95/01/15,M,70,160, 2100\r\n") + day("95/03/01", "182") + day("95/03/02", "181"));
    TmuxOptions o;
    o.command = {"/bin/bash", "--norc", "--noprofile", "-i"};
    o.width = 100;
    o.height = 40;
    o.directory = folder.string();
    o.env = {{"ZELMARO_MOUSE", "0"}, {"PS1", "$ "}};
    auto t = std::make_unique<TmuxSession>(o);
    const std::string program = TmuxSession::built_program("zelmaro");
    t->send_text(under_parent ? "sh -c '" + program + "; true'" : program);
    t->send_keys({"Enter"});
    EXPECT_TRUE(t->wait_for("G  Graph your progress")) << t->capture_text();
    return t;
  }
  // Where a text of plain ASCII is on the pane, rows and columns from 0; {-1, -1} when it is not there.
  static std::pair<int, int> find(TmuxSession& t, const std::string& text) {
    const std::vector<PaneRow> rows = t.capture_cells();
    for (size_t r = 0; r < rows.size(); ++r)
      for (size_t c = 0; c < rows[r].size(); ++c)
        if (testing_rig::glyphs(rows[r], c, text.size()) == text) return {static_cast<int>(r), static_cast<int>(c)};
    return {-1, -1};
  }
  // Polls until text is at (row, col); false on timeout.
  static bool wait_at(TmuxSession& t, const std::string& text, std::pair<int, int> at) {
    for (int i = 0; i < 250; ++i) {
      if (find(t, text) == at) return true;
      usleep(40000);
    }
    return false;
  }
  // Every cell outside the area placed for a width x height terminal is blank.
  static void expect_blank_outside(TmuxSession& t, int width, int height) {
    const int top = (height - 25) / 2, left = (width - 80) / 2;
    const std::vector<PaneRow> rows = t.capture_cells();
    for (int r = 0; r < height && r < static_cast<int>(rows.size()); ++r)
      for (int c = 0; c < width && c < static_cast<int>(rows[static_cast<size_t>(r)].size()); ++c) {
        const bool inside = r >= top && r < top + 25 && c >= left && c < left + 80;
        if (!inside) {
          ASSERT_EQ(rows[static_cast<size_t>(r)][static_cast<size_t>(c)].glyph, " ") << "row " << r << " col " << c;
        }
      }
  }
  testing_rig::ScratchDir dir;
  int starts = 0;
};

TEST_F(JobControlTerminal, ForegroundAgainAfterAResizeRedrawsWhatIsShownAtTheNewSize) {
  struct Case {
    const char* name;
    bool in_chart;
    const char* marker;  // a text of what is shown before the stop
  } cases[] = {
      {"main menu", false, "[** ZELMARO REV 3.03c ** MAIN MENU ]"},
      {"chart", true, "WEIGHT CHART FOR BOB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto t = start();
    if (c.in_chart) {
      t->send_text("g");
      ASSERT_TRUE(t->wait_for("W  plot daily Weight")) << t->capture_text();
      t->send_text("w");
      ASSERT_TRUE(t->wait_for("Last value was 181 lbs")) << t->capture_text();
    }
    ASSERT_TRUE(t->wait_for(c.marker)) << t->capture_text();
    const auto [row, col] = find(*t, c.marker);
    t->send_keys({"C-z"});
    ASSERT_TRUE(t->wait_for("Stopped")) << t->capture_text();
    t->resize(90, 30);
    t->send_text("fg");
    t->send_keys({"Enter"});
    // Centred anew: 7 rows and 10 columns in at 100 x 40, 2 and 5 at 90 x 30.
    ASSERT_TRUE(wait_at(*t, c.marker, {row - 5, col - 5})) << t->capture_text();
    EXPECT_EQ(t->capture_text().find("SELECT GRAPHICS PLOT"), std::string::npos) << t->capture_text();
    expect_blank_outside(*t, 90, 30);

    // One key acts on what is shown: the chart ends, the main menu starts the graphs.
    t->send_text(c.in_chart ? "x" : "g");
    EXPECT_TRUE(t->wait_for("[ SELECT GRAPHICS PLOT ]")) << t->capture_text();
    EXPECT_EQ(t->capture_text().find("WEIGHT CHART FOR BOB"), std::string::npos) << t->capture_text();
  }
}

// The state letter ("S", "T", ...) of every process named name in the terminal session sid.
std::vector<std::string> states_of(const std::string& name, int sid) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator("/proc")) {
    std::ifstream comm(e.path() / "comm");
    std::string c;
    if (!std::getline(comm, c) || c != name) continue;
    std::ifstream stat(e.path() / "stat");
    std::string line;
    std::getline(stat, line);
    const size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream fields(line.substr(close + 2));
    std::string state;
    int ppid = 0, pgrp = 0, session = 0;
    if (fields >> state >> ppid >> pgrp >> session && session == sid) out.push_back(state);
  }
  return out;
}

TEST_F(JobControlTerminal, StopAndForegroundUnderAWaitingParentAlwaysComesBack) {
  auto t = start(true);
  const int sid = t->pane_pid();  // the pane's shell leads the terminal's session
  t->send_text("g");
  ASSERT_TRUE(t->wait_for("W  plot daily Weight")) << t->capture_text();
  t->send_text("w");
  ASSERT_TRUE(t->wait_for("Last value was 181 lbs")) << t->capture_text();
  for (int i = 1; i <= 20; ++i) {
    SCOPED_TRACE("stop " + std::to_string(i));
    t->send_keys({"C-z"});
    ASSERT_TRUE(t->wait_for_gone("Last value was 181 lbs")) << t->capture_text();
    // Stopped as a whole; the shell may say so before or after the screen is given back, so it is
    // the process itself that is asked.
    bool stopped = false;
    for (int tries = 0; tries < 250 && !stopped; ++tries) {
      const auto s = states_of("zelplot", sid);
      stopped = s.size() == 1 && s[0] == "T";
      if (!stopped) usleep(20000);
    }
    ASSERT_TRUE(stopped) << t->capture_text();
    t->send_text("fg");
    t->send_keys({"Enter"});
    ASSERT_TRUE(t->wait_for("Last value was 181 lbs", std::chrono::seconds(5)))
        << t->capture_text() << "\nzelplot: " << testing::PrintToString(states_of("zelplot", sid));
    for (const std::string& s : states_of("zelplot", sid)) EXPECT_NE(s, "T");
  }
  // The chart still takes its key: the plot menu comes back.
  t->send_text("x");
  EXPECT_TRUE(t->wait_for("[ SELECT GRAPHICS PLOT ]")) << t->capture_text();
}

TEST_F(JobControlTerminal, ForegroundInATerminalNowTooSmallShowsTheSizeNotice) {
  auto t = start();
  t->send_keys({"C-z"});
  ASSERT_TRUE(t->wait_for("Stopped")) << t->capture_text();
  t->resize(80, 24);
  t->send_text("fg");
  t->send_keys({"Enter"});
  ASSERT_TRUE(t->wait_for("ZELMARO needs a terminal of at least 80 x 25 (this one is 80 x 24)")) << t->capture_text();
  EXPECT_EQ(t->capture_text().find("MAIN MENU"), std::string::npos) << t->capture_text();
  t->resize(80, 25);
  EXPECT_TRUE(t->wait_for("[** ZELMARO REV 3.03c ** MAIN MENU ]")) << t->capture_text();
}

}  // namespace
