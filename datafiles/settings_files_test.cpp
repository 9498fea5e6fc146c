/*
 * Checks the settings readers and writers against real files: exact bytes going out, parsed values
 * coming in. The backdrop number and display name are also followed onward into the palette and
 * the background fill. The kilogram, mouse pause and memory files are small separate files, tested
 * by creating one and asking the matching function what it now reports. File names carry no
 * folder, so the tests depend on the fixture's scratch directory.
 */
#include "datafiles/settings_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "datafiles/background_schemes.h"
#include "tests/support/scratch_dir.h"
#include "platform/files.h"
#include "toolkit/input.h"
#include "toolkit/palette.h"

namespace datafiles {
namespace {

const auto slurp = testing_rig::read_bytes;
const auto put = testing_rig::write_bytes;

// gtest builds a new fixture object for each test, so tk values do not travel between tests.
// Within one test they do persist, which is why the loops below set them again in each round.
class SettingsTest : public ::testing::Test {
 protected:
  testing_rig::ScratchDir dir;
  // The two parts of the toolkit these settings feed: the colour set and the mouse's pacing.
  struct : toolkit::Palette, toolkit::Input {
  } tk;
};

TEST_F(SettingsTest, BothReadersTakeTheThreeValues) {
  struct Case {
    std::string file;
    int backdrop;
    std::string display, printer;
  } cases[] = {
      {" 9 \r\nEGA Color\r\nHP\r\n", 9, "EGA Color", "HP"},
      {"9\nEGA Monochrome\nHP\nextra\n", 9, "EGA Monochrome", "HP"},
      {"\r\n\r\n\r\n", 0, "", ""},           // empty lines give empty values and backdrop 0
      {"blue\r\nVGA Color\r\n", 0, "VGA Color", "kept"},  // a missing line keeps its value
      {" 10.5 \r\n", 10, "kept", "kept"},    // halves to even
      {" 11.5 \r\n", 12, "kept", "kept"},
      {"99999\r\n", 32767, "kept", "kept"},  // kept in 16 bits
  };
  for (const auto& c : cases) {
    for (bool fields : {false, true}) {
      put("ANNE.CFG", c.file);
      // The starting values tell a value left alone from one read as empty. No case expects
      // backdrop 7, so a reader that skipped the first line would fail; "kept" must survive where
      // the file has no such line.
      Settings s{7, "kept", "kept"};
      ASSERT_TRUE(fields ? read_settings_fields("anne", s) : read_settings_lines("anne", s))
          << c.file;
      EXPECT_EQ(s.backdrop, c.backdrop) << c.file;
      EXPECT_EQ(s.display, c.display) << c.file;
      EXPECT_EQ(s.printer, c.printer) << c.file;
    }
  }
}

TEST_F(SettingsTest, ColourScreenTakesTwoLinesAndMissingFileChangesNothing) {
  Settings s{3, "Monochrome", "PS"};
  EXPECT_FALSE(read_settings_lines("ANNE", s));
  EXPECT_FALSE(read_settings_fields("ANNE", s));
  EXPECT_EQ(s.backdrop, 3);
  put("anne.cfg", "11\r\nCGA Color\r\nDOT\r\n");
  // The third argument limits how many lines are taken. The file's third line says DOT, yet the
  // printer stays "PS" because only two lines are read.
  ASSERT_TRUE(read_settings_lines("ANNE", s, 2));
  EXPECT_EQ(s.backdrop, 11);
  EXPECT_EQ(s.display, "CGA Color");
  EXPECT_EQ(s.printer, "PS");
}

TEST_F(SettingsTest, WritesThreeLinesWithBackdropInPrintForm) {
  write_settings("ANNE", Settings{0, "", "NONE"});
  // A number that is not negative is written with a blank on both sides, and an empty value still
  // gets its own line, so the later values keep their positions.
  EXPECT_EQ(slurp("ANNE.CFG"), " 0 \r\n\r\nNONE\r\n");
  write_settings("anne", Settings{11, "CGA Color", ""});
  EXPECT_EQ(slurp("ANNE.CFG"), " 11 \r\nCGA Color\r\n\r\n");
  Settings s;
  ASSERT_TRUE(read_settings_lines("ANNE", s));
  EXPECT_EQ(s.backdrop, 11);
}

TEST_F(SettingsTest, DisplayChoosesTheColourSet) {
  struct Case {
    std::string display;
    int bw;
  } cases[] = {{"Monochrome", 1},     {"CGA Monochrome", 1}, {"EGA Monochrome", 1},
               {"VGA Monochrome", 1}, {"EGA Color", 0},      {"", 0},
               {"monochrome", 0}};
  for (const auto& c : cases) {
    // Start from the opposite of the expected value, so the check fails if loading leaves bw
    // alone. For "EGA Color" bw starts at 1 and must become 0. The lower-case "monochrome" case
    // shows that the match is case-sensitive.
    tk.bw = static_cast<int16_t>(1 - c.bw);
    toolkit::load_display_set(tk, is_monochrome_display(c.display));
    EXPECT_EQ(tk.bw, c.bw) << c.display;
    EXPECT_EQ(tk.fcolor[1], c.bw ? 15 : 0) << c.display;
  }
}

TEST_F(SettingsTest, SettingsFileDrivesBackgroundAndColours) {
  StripeColours last;
  put("ANNE.CFG", "9\r\nEGA Color\r\nHP\r\n");
  Settings s;
  read_settings_lines("ANNE", s);
  // The display set has to be loaded before the fill is asked for, because the fill's monochrome
  // argument comes from tk.bw.
  toolkit::load_display_set(tk, is_monochrome_display(s.display));
  SchemeFill f = backdrop_fill(s.backdrop, tk.bw == 1, last);
  EXPECT_EQ(tk.bw, 0);
  EXPECT_EQ(s.printer, "HP");
  EXPECT_EQ(f.ch, 178);
  EXPECT_EQ(f.fg, 14);
  EXPECT_EQ(f.bg, 1);

  // Only the display line differs from the first file, so the change from 14 on 1 to 0 on 0 comes
  // from the display name alone. The fill character stays 178.
  put("ANNE.CFG", "9\r\nEGA Monochrome\r\nHP\r\n");
  read_settings_lines("ANNE", s);
  toolkit::load_display_set(tk, is_monochrome_display(s.display));
  f = backdrop_fill(s.backdrop, tk.bw == 1, last);
  EXPECT_EQ(tk.bw, 1);
  EXPECT_EQ(f.ch, 178);
  EXPECT_EQ(f.fg, 0);  // no monochrome stripe fill yet: black on black
  EXPECT_EQ(f.bg, 0);
}

TEST_F(SettingsTest, KilogramMarker) {
  EXPECT_EQ(read_kgflag(), 0);
  put("cgs.dat", "");
  EXPECT_EQ(read_kgflag(), 0);  // empty counts as missing and is deleted
  EXPECT_TRUE(platform::find_existing("cgs.dat").empty());
  choose_kilograms("MARY");
  EXPECT_EQ(slurp("cgs.dat"), "CGS - weight in kg - selected by MARY\r\n");
  choose_kilograms("BOB");  // the first chooser's name stays
  EXPECT_EQ(slurp("cgs.dat"), "CGS - weight in kg - selected by MARY\r\n");
  EXPECT_EQ(read_kgflag(), 1);
  choose_pounds();
  EXPECT_EQ(read_kgflag(), 0);
  // Choosing pounds again, with the marker already gone, must do no harm.
  choose_pounds();
}

TEST_F(SettingsTest, MousePauseAtStartUp) {
  struct Case {
    std::string file;
    float delay;
  } cases[] = {
      {".000\r\n", 0},
      {".600\r\n", 0},
      {"-.1\r\n", 0},
      {".200\r\n.050\r\n", 0.05f},
      {" \t.085\r\n.9\r\n", 0.085f},  // leading blanks and tabs skipped; the last passing line wins
      {".500\r\n", 0.5f},
  };
  for (const auto& c : cases) {
    put("slomouse.dat", c.file);
    // Both values are reset in each round, since a rejected line leaves the delay as it was and
    // would otherwise show the previous case's result. Here .500 passes while .600 and -.1 do not.
    tk.mouseon = -1;
    tk.mousedelay = 0;
    read_mouse_pause_at_start(tk.mouseon, tk.mousedelay);
    EXPECT_FLOAT_EQ(tk.mousedelay, c.delay) << c.file;
  }
  put("slomouse.dat", ".200\r\n");
  tk.mouseon = 0;
  tk.mousedelay = 0;
  read_mouse_pause_at_start(tk.mouseon, tk.mousedelay);
  EXPECT_EQ(tk.mousedelay, 0);  // without a mouse the file is not read
}

TEST_F(SettingsTest, MousePauseWrittenAsPointAndThreeDecimals) {
  struct Case {
    float delay;
    std::string text;
  } cases[] = {{0.11f, ".110"}, {0.085f, ".085"}, {0, ".000"}, {0.5f, ".500"},
               {0.11f - 0.005f, ".105"}, {0.004f, ".004"}};
  // The text has no leading zero and is padded to three decimals: 0.5 gives ".500" and 0.004 gives
  // ".004". The subtraction case checks that float error does not turn .105 into a neighbouring
  // value.
  for (const auto& c : cases) EXPECT_EQ(mouse_pause_text(c.delay), c.text) << c.delay;
  write_mouse_pause(0.11f);
  EXPECT_EQ(slurp("slomouse.dat"), ".110\r\n");
  EXPECT_FLOAT_EQ(read_mouse_pause_first_line(), 0.11f);
  put("slomouse.dat", ".700\r\n.100\r\n");
  EXPECT_FLOAT_EQ(read_mouse_pause_first_line(), 0.7f);  // unchecked here
}

TEST_F(SettingsTest, MemoryMarker) {
  EXPECT_FALSE(memory_display_on());
  // A lone line end is enough: the file's presence with some content switches the display on, not
  // a value in it.
  put("MEMORY.DAT", "\r\n");
  EXPECT_TRUE(memory_display_on());
}

}  // namespace
}  // namespace datafiles
