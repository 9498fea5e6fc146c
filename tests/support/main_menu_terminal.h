#pragma once
// zelmaro in a real terminal, opened straight on its main menu by a return start in a scratch folder:
// the set-up and the steps the whole-program terminal tests share.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"
#include "tests/support/tmux_session.h"

namespace testing_rig {

// TEMP1.DAT as a program of the system leaves it on its way back: zelmaro's main menu opens at once
// for BOB on the display named (with its mode number as the file writes it).
std::string return_start(const std::string& display = "CGA Color", const std::string& mode = " 11 ");

// One day of a data file as it is stored: the date, the weight, the exercise and the calories eaten,
// the other sums empty.
std::string stored_day(const std::string& date, const std::string& weight, const std::string& exercise = "",
                       const std::string& calories = "1800");

// BOB's data file: its header, then one day for each weight from 03/01/95 on.
std::string weighed_days_from_march_1(const std::vector<std::string>& weights);

// BOB's data file: 01/17 .. 03/13/95 at a steady 182 lb, eating 2,600 and burning 200 on all but
// every seventh day.
std::string eight_steady_weeks();

// F, S and Enter on both dates from the main menu: the sums of the days the window opens on,
// counted as said.
void sum_the_days(TmuxSession& t, const std::string& counted);

// zelmaro run in dir with the mouse off; env adds to that.
TmuxOptions zelmaro_in(const std::filesystem::path& dir, const std::map<std::string, std::string>& env = {});

// The main menu is back for BOB with its bar on text, which starts at column 22 of 0-based pane row `row`.
void expect_main_menu_bar(TmuxSession& t, std::size_t row, const std::string& text);

// From a chart that shows `chart`: an arrow, which does not end it, then X back to the plot menu, which
// stands again as `menu` did; Esc back to the main menu and Esc out, which ends the run well.
void leave_the_chart(TmuxSession& t, const std::string& chart, const std::string& menu);

// In the form of a new food: the name, the serving and the calories typed, Enter through the other
// fields, up to the question whether to save it.
void fill_food_form(TmuxSession& t, const std::string& name, const std::string& serving,
                    const std::string& calories);

// A test in a scratch folder that needs the programs named: skipped without tmux, failed when one of
// them is not built.
class MainMenuTerminal : public ::testing::Test {
 protected:
  explicit MainMenuTerminal(std::vector<std::string> programs) : programs_(std::move(programs)) {}
  void SetUp() override;
  // A file of the scratch folder, byte for byte.
  void put(const std::string& name, const std::string& bytes) const;
  std::string get(const std::string& name) const;

  ScratchDir dir;

 private:
  std::vector<std::string> programs_;
};

}  // namespace testing_rig
