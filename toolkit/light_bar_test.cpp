/*
 * Scripts keys and pointer events into a headless backend, then calls run_light_bar, which reads
 * them until one ends the run. What comes out is checked in the Choice returned, in the BarRun the
 * caller keeps and in the colours of the screen last presented. The tests share scrolling_list,
 * whose show callback records the windows drawn, so a needless redraw can be caught as well as a
 * wrong line. Positions given to point() are 0-based, those given to at() are 1-based.
 */
#include "toolkit/light_bar.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/support/headless_rig.h"
#include "toolkit/key_codes.h"

using namespace toolkit;
using platform::HeadlessBackend;
using testing_rig::Rig;

namespace {

// Added to a key code to script it as an extended key, which is reported in extchar with keychar
// 0; plain codes such as kEnter or 'a' go in without it.
constexpr int X = HeadlessBackend::kExt;

// A scrolling list of 30 lines, five at a time: window line i on 0-based screen row 3 + i, the
// pointer cells 0-based columns 10 .. 27; no wrap, and keys of its own end the bar.
LightBar scrolling_list(std::vector<int>& shown) {
  LightBar bar;
  bar.top = 4;
  bar.left = 10;
  // The bar covers 1-based columns left + 1 .. left + width - 2, here 11 .. 28.
  bar.width = 20;
  bar.attr = ATTR(7, 1);
  bar.count = 30;
  bar.rows = 5;
  bar.wraps = false;
  bar.other_keys_end = true;
  // Holds the caller's vector by reference, so the vector must outlive the bar.
  bar.show = [&shown](int first) { shown.push_back(first); };
  return bar;
}

TEST(LightBar, AScrollingListKeepsTheBarInItsWindow) {
  struct Case {
    const char* what;
    int start;
    std::function<void(HeadlessBackend&)> script;
    int line, first;
    std::vector<int> shown;  // the windows drawn, the first at the start
  };
  const Case cases[] = {
      {"Down past the window moves it a line", 1,
       [](auto& b) { b.keys({X + keys::kDown, X + keys::kDown, X + keys::kDown, X + keys::kDown, X + keys::kDown}); },
       6, 2, {1, 2}},
      {"PgDn moves the bar and the window a page", 2, [](auto& b) { b.keys({X + keys::kPgDn}); }, 7, 6, {1, 6}},
      {"PgDn near the end stops on the last line", 28, [](auto& b) { b.keys({X + keys::kPgDn}); }, 30, 26, {24, 26}},
      {"End then PgUp", 1, [](auto& b) { b.keys({X + keys::kEnd, X + keys::kPgUp}); }, 25, 21, {1, 26, 21}},
      {"Up on the first line stays", 1, [](auto& b) { b.keys({X + keys::kUp}); }, 1, 1, {1}},
      {"Down on the last line stays", 30, [](auto& b) { b.keys({X + keys::kDown}); }, 30, 26, {26}},
      {"Home from the end", 30, [](auto& b) { b.keys({X + keys::kHome}); }, 1, 1, {26, 1}},
  };
  for (const Case& c : cases) {
    Rig r;
    std::vector<int> shown;
    LightBar bar = scrolling_list(shown);
    BarRun run;
    bar.itemsel = c.start;
    c.script(r.backend);
    r.backend.key(keys::kEnter);
    const Choice picked = run_light_bar(r.tk, bar, run);
    EXPECT_EQ(picked.end, BarEnd::kEnter) << c.what;
    EXPECT_EQ(picked.itemsel, c.line) << c.what;
    EXPECT_EQ(run.first, c.first) << c.what;
    EXPECT_EQ(shown, c.shown) << c.what;
    // The bar stands on the line's row of the window while it waits.
    const int row = 5 + c.line - c.first;
    EXPECT_EQ(r.backend.last_presented.at(row, 11).attr, ATTR(0, 7)) << c.what;
    EXPECT_EQ(r.backend.last_presented.at(row, 28).attr, ATTR(0, 7)) << c.what;
  }
}

// Lines of two rows: the window counts rows, the bar covers every row of its line, a line is kept
// in sight whole, and the pointer finds the line on either of its rows.
TEST(LightBar, LinesOfTwoRowsScrollWholeAndTheBarCoversBoth) {
  std::vector<int> shown;
  LightBar bar = scrolling_list(shown);
  bar.line_rows = [](int line) { return line % 2 == 0 ? 2 : 1; };  // even lines take two rows
  bar.count = 10;
  {
    // Lines 1, 2 (two rows), 3 and 4's first row fit five rows; Down to 4 scrolls so 4 is whole.
    Rig r;
    BarRun run;
    r.backend.keys({X + keys::kDown, X + keys::kDown, X + keys::kDown}).key(keys::kEnter);
    const Choice picked = run_light_bar(r.tk, bar, run);
    EXPECT_EQ(picked.itemsel, 4);
    EXPECT_EQ(run.first, 2);  // 2 (rows 1-2), 3 (row 3), 4 (rows 4-5)
    for (const int row : {8, 9}) EXPECT_EQ(r.backend.last_presented.at(row, 11).attr, ATTR(0, 7)) << row;
    EXPECT_NE(r.backend.last_presented.at(7, 11).attr, ATTR(0, 7));
  }
  {
    Rig r;
    r.backend.mouse = true;
    r.tk.mouseon = -1;
    BarRun run;
    r.backend.point(3 + 3, 12).click(1);  // the second row of line 2
    EXPECT_EQ(run_light_bar(r.tk, bar, run).itemsel, 2);
  }
}

TEST(LightBar, ThePointerCountsTheWindowsLinesAndOtherKeysEndTheBar) {
  struct Case {
    const char* what;
    int count;
    std::function<void(HeadlessBackend&)> script;
    BarEnd end;
    int line;
    // Both stay 0 unless the run ends as kKey; then just one of them is set.
    char keychar, extchar;
  };
  const Case cases[] = {
      {"a click in a scrolled window takes the line shown there", 30,
       [](auto& b) { b.keys({X + keys::kPgDn}).point(3 + 3, 12).click(1); }, BarEnd::kEnter, 8, 0, 0},
      {"pointing moves the bar, the wheel steps it", 30,
       [](auto& b) { b.point(3 + 5, 27).wheel(1).move(0).key(keys::kEnter); }, BarEnd::kEnter, 6, 0, 0},
      {"a click on a row past a short list is Enter on the bar", 3,
       [](auto& b) { b.point(3 + 2, 20).point(3 + 4, 20).click(1); }, BarEnd::kEnter, 2, 0, 0},
      {"a click beside the lines is Enter on the bar", 30,
       [](auto& b) { b.point(3 + 3, 20).point(3 + 1, 28).click(1); }, BarEnd::kEnter, 3, 0, 0},
      {"the right button is Esc", 30, [](auto& b) { b.point(3 + 3, 20).click(2); }, BarEnd::kEsc, 0, 0, 0},
      {"a letter of the list's own", 30, [](auto& b) { b.point(3 + 3, 20).type("q"); }, BarEnd::kKey, 3, 'q', 0},
      {"an extended key of the list's own", 30, [](auto& b) { b.keys({X + keys::kIns}); }, BarEnd::kKey, 1, 0,
       keys::kIns},
      {"an empty list shows no bar and still reads keys", 0, [](auto& b) { b.keys({X + keys::kDown, 'a'}); },
       BarEnd::kKey, 0, 'a', 0},
      {"an empty list takes Enter", 0, [](auto& b) { b.point(3 + 1, 20).click(1); }, BarEnd::kEnter, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Rig r;
    r.backend.mouse = true;
    r.tk.mouseon = -1;
    std::vector<int> shown;
    LightBar bar = scrolling_list(shown);
    bar.count = c.count;
    BarRun run;
    bar.itemsel = 1;
    c.script(r.backend);
    const Choice picked = run_light_bar(r.tk, bar, run);
    EXPECT_EQ(picked.end, c.end) << c.what;
    EXPECT_EQ(picked.itemsel, c.line) << c.what;
    EXPECT_EQ(run.keychar, c.keychar) << c.what;
    EXPECT_EQ(run.extchar, c.extchar) << c.what;
    // An event left over would mean the bar ended too early, for instance on the Down that an
    // empty list must pass over before 'a'.
    EXPECT_TRUE(r.backend.script.empty()) << c.what;
    if (c.count == 0) {
      for (int row = 5; row <= 9; ++row) EXPECT_NE(r.backend.last_presented.at(row, 11).attr, ATTR(0, 7)) << c.what;
    }
  }
}

TEST(LightBar, AKeptLinePastTheListStartsOnTheFirst) {
  Rig r;
  std::vector<int> shown;
  LightBar bar = scrolling_list(shown);
  bar.count = 4;
  bar.itemsel = 9;
  r.backend.key(keys::kEnter);
  EXPECT_EQ(run_light_bar(r.tk, bar).itemsel, 1);
}

}  // namespace

TEST(LightBar, TheChoiceNamesTheLineAndTheLetterThatTookIt) {
  struct Case {
    const char* what;
    std::function<void(HeadlessBackend&)> script;
    BarEnd end;
    int itemsel;
    char letter;
    int menukey;
  };
  // Lines 1 .. 4 on 0-based screen rows 4 .. 7; line 4 has no letter.
  const Case cases[] = {
      {"a letter typed in either case", [](auto& b) { b.type("b"); }, BarEnd::kLetter, 2, 'B', 2},
      {"a click on a line with a letter", [](auto& b) { b.point(3 + 3, 12).click(1); }, BarEnd::kLetter, 3, 'C', 3},
      {"a click on the line without one", [](auto& b) { b.point(3 + 4, 12).click(1); }, BarEnd::kLetter, 4, 0, 4},
      {"the bar moved and taken with Enter", [](auto& b) { b.keys({X + keys::kDown, keys::kEnter}); },
       BarEnd::kEnter, 2, 0, 0},
      {"Esc", [](auto& b) { b.keys({X + keys::kDown, keys::kEsc}); }, BarEnd::kEsc, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Rig r;
    r.backend.mouse = true;
    r.tk.mouseon = -1;
    std::vector<int> shown;
    LightBar bar = scrolling_list(shown);
    bar.count = 4;
    bar.letters = "ABC ";
    c.script(r.backend);
    const Choice picked = run_light_bar(r.tk, bar);
    EXPECT_EQ(picked.end, c.end) << c.what;
    EXPECT_EQ(picked.itemsel, c.itemsel) << c.what;
    EXPECT_EQ(picked.letter, c.letter) << c.what;
    EXPECT_EQ(picked.menukey(), c.menukey) << c.what;
  }
}

TEST(LightBar, AScrollingListIsToldTheBarsLineWhenItMoves) {
  Rig r;
  std::vector<int> lines;
  LightBar bar = scrolling_list(lines);
  BarRun run;
  // Reads run.line inside the callback, so the engine must have set it before it calls show; run
  // has to be the same object that is passed to run_light_bar.
  bar.show = [&lines, &run](int) { lines.push_back(run.line); };
  bar.itemsel = 3;
  r.backend.keys({X + keys::kPgDn, X + keys::kPgDn, keys::kEnter});
  EXPECT_EQ(run_light_bar(r.tk, bar, run).itemsel, 13);
  EXPECT_EQ(lines, (std::vector<int>{3, 8, 13}));
}
