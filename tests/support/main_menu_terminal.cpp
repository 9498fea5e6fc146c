/*
 * Builds the stored files a terminal test starts from, then drives the running program through
 * tmux by typing keys and reading the pane. A test puts the built text in its scratch folder,
 * starts a session with the options made here, and passes that session to the step helpers. Those
 * helpers wait for expected text before moving between screens, so keys do not reach a screen
 * still being drawn. A failed ASSERT inside a helper returns from that helper alone; the calling
 * test runs on unless it checks for a fatal failure.
 */
#include "tests/support/main_menu_terminal.h"

#include <cstdio>

#include <fstream>
#include <sstream>

namespace testing_rig {

std::string return_start(const std::string& display, const std::string& mode) {
  // The mode line comes before the display line, the reverse of the parameter order.
  return "BOB\r\n" + mode + "\r\n" + display + "\r\n03/14/95\r\nNONE\r\n\r\n3.03c\r\n3\r\n";
}

std::string stored_day(const std::string& date, const std::string& weight, const std::string& exercise,
                       const std::string& calories) {
  return "\x01" + date + "\x03" + weight + "\x04\x14\xfe" + exercise + "\x7f" + calories +
         "\x80\x81\x9c\x9d\xe0\xe1\xe2\x02\r\n";
}

std::string weighed_days_from_march_1(const std::vector<std::string>& weights) {
  std::string file = "Z3.0,M,C,190,95/01/15,M,70,160, 2100\r\n";
  // Index 8 gives "09" and index 9 gives "10". The month never rolls over, so more than 31 weights
  // would produce impossible dates.
  for (std::size_t i = 0; i < weights.size(); ++i)
    file += stored_day("95/03/" + std::string(i < 9 ? "0" : "") + std::to_string(i + 1), weights[i]);
  return file;
}

std::string eight_steady_weeks() {
  std::string file = "Z3.0,M,C,190,95/01/15,M,70, 158, 2370\r\n";
  const int month_days[] = {31, 28, 31};
  int month = 0, day = 17;
  for (int i = 0; i < 56; ++i) {
    // Days 6, 13, ... 55 leave both sums empty: 8 of the 56, with 48 filled.
    const bool eats = i % 7 != 6;
    char date[32];
    std::snprintf(date, sizeof date, "95/%02d/%02d", month + 1, day);
    file += stored_day(date, "182", eats ? "-200" : "", eats ? "2600" : "");
    // 15 days from January 17, 28 of February and 13 of March make the 56.
    if (++day > month_days[month]) day = 1, ++month;
  }
  return file;
}

void sum_the_days(TmuxSession& t, const std::string& counted) {
  ASSERT_TRUE(t.wait_for("F  File management routines")) << t.capture_text();
  t.send_text("f");
  ASSERT_TRUE(t.wait_for("[ FILE MANAGEMENT ]")) << t.capture_text();
  t.send_text("s");
  ASSERT_TRUE(t.wait_for("Sum: from which date?")) << t.capture_text();
  t.send_keys({"Enter"});
  ASSERT_TRUE(t.wait_for("Sum: to which date?")) << t.capture_text();
  t.send_keys({"Enter"});
  ASSERT_TRUE(t.wait_for(counted)) << t.capture_text();
}

TmuxOptions zelmaro_in(const std::filesystem::path& dir, const std::map<std::string, std::string>& env) {
  TmuxOptions o;
  o.command = {TmuxSession::built_program("zelmaro")};
  o.directory = dir.string();
  o.env = {{"ZELMARO_MOUSE", "0"}};
  // Assigned after the default, so a caller's ZELMARO_MOUSE replaces the "0".
  for (const auto& [name, value] : env) o.env[name] = value;
  return o;
}

void expect_main_menu_bar(TmuxSession& t, std::size_t row, const std::string& text) {
  ASSERT_TRUE(t.wait_for("[ ***** BOB ***** ]")) << t.capture_text();
  ASSERT_TRUE(t.wait_for(text)) << t.capture_text();
  const std::vector<PaneRow> cells = t.capture_cells();
  // Stops here when the pane has too few rows, before cells[row] is indexed.
  ASSERT_GT(cells.size(), row);
  EXPECT_EQ(glyphs(cells[row], 22, text.size()), text);
  EXPECT_EQ(cells[row][22].bg, 7);
}

void leave_the_chart(TmuxSession& t, const std::string& chart, const std::string& menu) {
  t.send_keys({"Down"});
  t.send_text("x");
  ASSERT_TRUE(t.wait_for_change(chart)) << t.capture_text();
  ASSERT_TRUE(t.wait_for("[ SELECT GRAPHICS PLOT ]")) << t.capture_text();
  ASSERT_TRUE(t.wait_for("W  plot daily Weight")) << t.capture_text();
  // The whole pane is compared, so `menu` must be captured on the plot menu before the chart
  // opens.
  EXPECT_EQ(t.capture_text(), menu);

  t.send_keys({"Escape"});
  ASSERT_TRUE(t.wait_for("G  Graph your progress")) << t.capture_text();
  t.send_keys({"Escape"});
  EXPECT_EQ(t.wait_exit(), std::optional<int>(0));
}

void fill_food_form(TmuxSession& t, const std::string& name, const std::string& serving,
                    const std::string& calories) {
  t.send_text(name);
  t.send_keys({"Enter"});
  t.send_text(serving);
  t.send_keys({"Enter"});
  t.send_text(calories);
  // The first Enter ends the calories field, leaving seven for what follows.
  for (int i = 0; i < 8; ++i) t.send_keys({"Enter"});
}

void MainMenuTerminal::SetUp() {
  // A skip or a failed ASSERT in SetUp keeps the test body from running.
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  for (const std::string& program : programs_)
    ASSERT_TRUE(std::filesystem::exists(TmuxSession::built_program(program))) << program << " is not built";
}

void MainMenuTerminal::put(const std::string& name, const std::string& bytes) const {
  // The temporary stream closes at the end of this statement, so the bytes are written before a
  // program starts.
  std::ofstream((dir.path() / name).string(), std::ios::binary) << bytes;
}

std::string MainMenuTerminal::get(const std::string& name) const {
  std::ifstream in((dir.path() / name).string(), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  // A file that cannot be opened gives "", the same as an empty one.
  return s.str();
}

}  // namespace testing_rig
