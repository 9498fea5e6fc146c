#include "zelplot/stroke_font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/headless_rig.h"

namespace zelplot {
namespace {

// A VGA picture in the VGA chart's world window, as DRAWLABEL expects.
struct Picture {
  Picture() {
    EXPECT_TRUE(rig.tk.graphics.set_mode(platform::GraphicsMode::kVga640x480));
    rig.tk.graphics.window(-40, -47, 599, 432);
  }
  const platform::Framebuffer& fb() const { return rig.tk.graphics.framebuffer(); }
  testing_rig::Rig rig;
};

TEST(StrokeFont, EveryGlyphReturnsToItsCentreAndStaysInItsBox) {
  for (char c : std::string("0123456789-+o")) {
    SCOPED_TRACE(std::string(1, c));
    Picture p;
    platform::GraphicsDevice& g = p.rig.tk.graphics;
    g.pset(100, 100);
    const int cx = g.cur_px(), cy = g.cur_py();
    ASSERT_TRUE(g.draw(stroke_glyph(c)));
    EXPECT_EQ(g.cur_px(), cx);
    EXPECT_EQ(g.cur_py(), cy);
    int outside = 0, lit = 0;
    for (int y = 0; y < p.fb().height; ++y)
      for (int x = 0; x < p.fb().width; ++x) {
        if (p.fb().at(x, y) == 0) continue;
        ++lit;
        outside += x < cx - 2 || x > cx + (c == '4' ? 3 : 2) || y < cy - 3 || y > cy + 3;
      }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(lit, 4);
  }
  EXPECT_EQ(stroke_glyph('x'), nullptr);
}

TEST(StrokeFont, MarkerAfterADigitSitsOnTheDigitsCentre) {
  Picture digit_first, marker_only;
  digit_first.rig.tk.graphics.pset(50, 50);
  DRAWDIGIT(digit_first.rig.tk, "8");
  MARKER(digit_first.rig.tk);
  marker_only.rig.tk.graphics.pset(50, 50);
  MARKER(marker_only.rig.tk);
  DRAWDIGIT(marker_only.rig.tk, "8");
  EXPECT_EQ(digit_first.fb().pixels, marker_only.fb().pixels);
}

TEST(StrokeFont, DrawDigitDrawsOnlyDigits) {
  for (const char* text : {"x", "12", "", "-"}) {
    Picture p;
    p.rig.tk.graphics.pset(50, 50);
    const auto before = p.fb().pixels;
    DRAWDIGIT(p.rig.tk, text);
    EXPECT_EQ(p.fb().pixels, before) << text;
  }
}

TEST(StrokeFont, DrawLabelCentresEachCharacterSixUnitsLeftOfTheNext) {
  struct Placed {
    int x;
    char c;  // ' ' lights the centre only
  };
  struct Case {
    int k;
    long long value;
    std::vector<Placed> placed;
  } cases[] = {
      {1, 145, {{-30, ' '}, {-24, '1'}, {-18, '4'}, {-12, '5'}}},
      {20, -40, {{-24, '-'}, {-18, '4'}, {-12, '0'}}},
      {5, 0, {{-18, ' '}, {-12, '0'}}},
      {10, 99999, {{-42, ' '}, {-36, '9'}, {-30, '9'}, {-24, '9'}, {-18, '9'}, {-12, '9'}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Picture label, reference;
    DRAWLABEL(label.rig.tk, c.k, c.value);
    for (const Placed& p : c.placed) {
      reference.rig.tk.graphics.pset(p.x, 20 * (c.k - 1));
      if (p.c != ' ') reference.rig.tk.graphics.draw(stroke_glyph(p.c));
    }
    EXPECT_EQ(label.fb().pixels, reference.fb().pixels);
  }
}

// A braille cell cannot show a 5 x 7 digit, so labels and marks are also kept as the text they show,
// and their pixels are marked as text.
TEST(StrokeFont, LabelsAndDigitsAreKeptAsTextWhereTheyAreDrawn) {
  Picture p;
  const platform::Framebuffer& fb = p.fb();
  DRAWLABEL(p.rig.tk, 1, 145);   // last character centred at x = -12, y = 0: pixel (28, 432)
  DRAWLABEL(p.rig.tk, 20, -40);  // y = 380: pixel row 52
  const std::vector<uint8_t> pixels = fb.pixels;
  p.rig.tk.graphics.pset(100, -10);
  DRAWDIGIT(p.rig.tk, "7");  // x = 100 is pixel 140
  EXPECT_NE(fb.pixels, pixels);  // the digit is still drawn
  struct Kept {
    const char* text;
    int x, y;
    bool label;
  } kept[] = {{"145", 28, 432, true}, {"-40", 28, 52, true}, {"7", 140, 442, false}};
  ASSERT_EQ(fb.stroke_texts.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const platform::StrokeText& t = fb.stroke_texts[static_cast<size_t>(i)];
    EXPECT_EQ(t.text, kept[i].text);
    EXPECT_EQ(t.x, kept[i].x);
    EXPECT_EQ(t.y, kept[i].y);
    EXPECT_EQ(t.label, kept[i].label);
    // Every pixel the glyphs lit lies in the text's box and is marked as text.
    int lit = 0;
    for (int y = t.top; y <= t.bottom; ++y)
      for (int x = t.left; x <= t.right; ++x)
        if (fb.at(x, y) != 0) {
          ++lit;
          EXPECT_EQ(fb.role_at(x, y), platform::PixelRole::kText) << x << "," << y;
        }
    EXPECT_GT(lit, 5) << t.text;
  }
  EXPECT_EQ(fb.stroke_texts[2].left, 138);  // the 7's box: x -2 .. +2, y -3 .. +3 around its centre
  EXPECT_EQ(fb.stroke_texts[2].right, 142);
  EXPECT_EQ(fb.stroke_texts[2].top, 439);
  EXPECT_EQ(fb.stroke_texts[2].bottom, 445);
  // The marker is a point, not text: its centre is kept, its pixels are plain drawing.
  p.rig.tk.graphics.pset(300, 200);
  MARKER(p.rig.tk);
  ASSERT_EQ(fb.markers.size(), 1u);
  EXPECT_EQ(fb.markers[0].x, 340);
  EXPECT_EQ(fb.markers[0].y, 232);
  EXPECT_EQ(fb.role_at(338, 231), platform::PixelRole::kPlain);
}

TEST(StrokeFont, LongLabelsAreDrawnOnTopOfOneAnotherFromTheCurrentPoint) {
  Picture label, reference;
  label.rig.tk.graphics.pset(100, 100);
  DRAWLABEL(label.rig.tk, 1, 1234567);  // " 1234567": 8 characters, more than 6
  reference.rig.tk.graphics.pset(100, 100);
  for (char c : std::string("1234567")) reference.rig.tk.graphics.draw(stroke_glyph(c));
  EXPECT_EQ(label.fb().pixels, reference.fb().pixels);
}

}  // namespace
}  // namespace zelplot
