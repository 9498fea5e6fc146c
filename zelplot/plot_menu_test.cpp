/*
 * Drives the plot menu without a real screen: a test scripts keys or mouse events, runs plot_menu
 * to its end, then checks the charts taken and the screen last shown. The fixture's EGA drawer
 * records plotno in drawn instead of drawing. A script has to leave the menu itself, by Esc, the
 * exit line or the second mouse button, because plot_menu returns only then.
 */
#include "zelplot/plot_menu.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/headless_rig.h"
#include "toolkit/key_input.h"
#include "zelplot/chart_dispatch.h"

namespace zelplot {
namespace {

constexpr int kHighlight = 112;  // black on white
constexpr uint8_t kUp = 72, kDown = 80, kHome = 71, kPgUp = 73, kEnd = 79, kPgDn = 81;

class PlotMenu : public ::testing::Test {
 protected:
  PlotMenu() {
    ps.display = "EGA Color";
    ps.drawers.ega = [this](PlotState& p) { drawn.push_back(p.plotno); };
  }
  // The line the bar is on in the screen last shown, 0 when none.
  int bar_line() const {
    int line = 0;
    // Column 26 is the bar's first cell. A second highlighted line turns the result into -1, so a
    // bar left behind on its old line fails the test too.
    for (int i = 1; i <= kPlotLines; ++i)
      if (rig.backend.last_presented.at(5 + i, 26).attr == kHighlight) line = line == 0 ? i : -1;
    return line;
  }
  testing_rig::Rig rig;
  platform::RecordingStarter starter;
  // Built from rig.tk and starter, so it has to be declared after both.
  PlotState ps{rig.tk, starter};
  std::vector<int> drawn;
};

TEST_F(PlotMenu, ShowsTwelveLinesWithTitlesAndTheBarOnTheFirst) {
  rig.backend.key(27);
  plot_menu(ps);
  const platform::Screen& shown = rig.backend.last_presented;
  EXPECT_EQ(shown.row_text(5).substr(24, 40),
            "\xC9" + std::string(6, '\xCD') + "[ SELECT GRAPHICS PLOT ]" + std::string(8, '\xCD') + "\xBB");
  EXPECT_EQ(shown.row_text(18).substr(39, 9), "EGA Color");
  EXPECT_EQ(shown.row_text(6).substr(30, 31), "W  plot daily Weight           ");
  EXPECT_EQ(shown.row_text(16).substr(30, 31), "K  weeKly weight plot          ");
  EXPECT_EQ(shown.row_text(17).substr(30, 31), "X  eXit (or press ESC)         ");
  EXPECT_EQ(bar_line(), 1);
  // The frame takes columns 25 to 64, 40 in all, and the bar fills the 38 between its two sides.
  for (int c = 26; c <= 63; ++c) EXPECT_EQ(shown.at(6, c).attr, kHighlight) << c;
  EXPECT_NE(shown.at(6, 25).attr, kHighlight);
  EXPECT_NE(shown.at(6, 64).attr, kHighlight);
  EXPECT_EQ(rig.tk.win.level, 0);
  EXPECT_TRUE(drawn.empty());
}

TEST_F(PlotMenu, KeysChooseChartsByBarOrLetterAndWrapAround) {
  // One of the two is nonzero: ch for a character, ext for the scan code of a key without one.
  struct Key {
    uint8_t ch = 0, ext = 0;
  };
  auto ch = [](char c) { return Key{static_cast<uint8_t>(c), 0}; };
  auto ext = [](uint8_t e) { return Key{0, e}; };
  const Key enter = ch(13);
  // For example, End and Up move the bar to 12 and then 11, so Enter draws 11. In the last case S
  // draws 8 and leaves the bar there, Enter draws 8 again, and Down with Enter draws 9.
  struct Case {
    const char* what;
    std::vector<Key> keys;
    std::vector<int> charts;
  } cases[] = {
      {"k takes the weekly chart at once", {ch('k')}, {11}},
      {"Enter on line 11", {ext(kEnd), ext(kUp), enter}, {11}},
      {"Up on line 1 is line 12, the exit", {ext(kUp), enter}, {}},
      {"Down on line 12 is line 1", {ext(kPgDn), ext(kDown), enter}, {1}},
      {"Down twice", {ext(kDown), ext(kDown), enter}, {3}},
      {"Home and PgUp", {ext(kDown), ext(kHome), enter, ext(kDown), ext(kPgUp), enter}, {1, 1}},
      {"every letter in either case",
       {ch('W'), ch('c'), ch('E'), ch('t'), ch('R'), ch('f'), ch('H'), ch('s'), ch('P'), ch('b')},
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"other keys change nothing", {ch('z'), ch('1'), ext(kUp), ext(kDown), enter}, {1}},
      {"x leaves", {ch('x'), enter}, {}},
      {"the bar stays on the last chart", {ch('s'), enter, ext(kDown), enter}, {8, 8, 9}},
  };
  for (const Case& c : cases) {
    drawn.clear();
    // A case that takes the exit line leaves keys unread, at least the closing Esc; they would
    // otherwise run into the next case.
    rig.backend.script.clear();
    for (const Key& k : c.keys) k.ch ? rig.backend.key(k.ch) : rig.backend.ext(k.ext);
    rig.backend.key(27);
    plot_menu(ps);
    EXPECT_EQ(drawn, c.charts) << c.what;
    EXPECT_EQ(rig.tk.win.level, 0) << c.what;
  }
}

TEST_F(PlotMenu, AfterAChartTheBarIsOnThatChartsLine) {
  rig.backend.type("p").key(27);
  plot_menu(ps);
  // P draws at once, without Enter; the Esc is read by the menu that comes back after the chart.
  EXPECT_EQ(drawn, std::vector<int>{9});
  EXPECT_EQ(bar_line(), 9);
}

TEST_F(PlotMenu, TheMouseMovesTheBarAndItsButtonsAreEnterAndEsc) {
  rig.backend.mouse = true;
  toolkit::MOUSECHECK(rig.tk);
  // Line i is on screen row 5 + i (0-based 4 + i). After a button the reader takes one more look at the
  // mouse: move(0) is that look. A click off the lines is Enter on the bar; the wheel steps it.
  rig.backend.point(6, 30).click(1).move(0).point(5, 30).click(1).move(0);
  rig.backend.point(2, 30).wheel(1).move(0).click(1).move(0).click(2);
  plot_menu(ps);
  EXPECT_EQ(drawn, (std::vector<int>{2, 1, 2}));
}

TEST(ChartDispatch, EachDisplayNameHasItsDrawer) {
  ChartDrawers d;
  struct Case {
    const char* display;
    const ChartDrawer* slot;
  } cases[] = {
      {"Monochrome", &d.text_mode},  {"CGA Color", &d.cga},      {"CGA Monochrome", &d.cga},
      {"EGA Color", &d.ega},         {"EGA Monochrome", &d.ega}, {"VGA Color", &d.vga},
      {"VGA Monochrome", &d.vga},    {"Hercules", nullptr},      {"ega color", nullptr},
  };
  // The address of the slot is compared, so the drawers can stay empty. Names must match in case
  // as well: "ega color" has no slot.
  for (const Case& c : cases) EXPECT_EQ(drawer_for(d, c.display), c.slot) << c.display;
}

TEST_F(PlotMenu, ADisplayWithoutADrawerComesBackToTheMenu) {
  // The display's name still has a slot here, but the slot holds no function. plotno is 1 all the
  // same, as the menu stores it before the chart is drawn.
  ps.drawers = ChartDrawers{};
  rig.backend.type("w").key(27);
  plot_menu(ps);
  EXPECT_EQ(ps.plotno, 1);
  EXPECT_EQ(bar_line(), 1);
  ps.display = "Hercules";
  // All four slots record now, so falling back to any of them for the unknown name would show in
  // drawn.
  ps.drawers.ega = ps.drawers.cga = ps.drawers.vga = ps.drawers.text_mode = [this](PlotState&) {
    drawn.push_back(0);
  };
  rig.backend.type("c").key(27);
  plot_menu(ps);
  EXPECT_TRUE(drawn.empty());
}

}  // namespace
}  // namespace zelplot
