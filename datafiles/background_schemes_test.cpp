#include "datafiles/background_schemes.h"

#include <gtest/gtest.h>

namespace datafiles {
namespace {

TEST(BackgroundSchemes, ColourFamily) {
  struct Case {
    int backdrop, ch, fg, bg;
  } cases[] = {{0, 32, 14, 0},   {4, 32, 14, 4},  {7, 32, 14, 7},   {8, 178, 0, 0},
               {9, 178, 14, 1},  {10, 178, 1, 0}, {11, 178, 4, 7},  {12, 178, 3, 4},
               {13, 178, 0, 0},  {-1, 178, 0, 0}};
  for (const auto& c : cases) {
    StripeColours last{15, 7};
    SchemeFill f = backdrop_fill(c.backdrop, false, last);
    EXPECT_EQ(f.ch, c.ch) << c.backdrop;
    EXPECT_EQ(f.fg, c.fg) << c.backdrop;
    EXPECT_EQ(f.bg, c.bg) << c.backdrop;
    EXPECT_EQ(last.fg, 15);  // colour fills leave the monochrome stripe memory alone
  }
}

TEST(BackgroundSchemes, MonochromeFamilyAndTheRememberedStripes) {
  StripeColours last;
  // Right after start a value outside the table is black stripes on black.
  SchemeFill f = backdrop_fill(11, true, last);
  EXPECT_EQ(f.ch, 178);
  EXPECT_EQ(f.fg, 0);
  EXPECT_EQ(f.bg, 0);
  struct Step {
    int backdrop, ch, fg, bg;
  } steps[] = {
      {1, 32, 0, 0},    {2, 32, 7, 7},     {3, 178, 7, 0},  {9, 178, 7, 0},
      {6, 178, 15, 7},  {2, 32, 7, 7},     {12, 178, 15, 7},  // blank fills do not change the stripes
      {4, 178, 0, 7},   {7, 178, 0, 7},    {5, 178, 15, 0}, {100, 178, 15, 0},
  };
  for (const auto& s : steps) {
    f = backdrop_fill(s.backdrop, true, last);
    EXPECT_EQ(f.ch, s.ch) << s.backdrop;
    EXPECT_EQ(f.fg, s.fg) << s.backdrop;
    EXPECT_EQ(f.bg, s.bg) << s.backdrop;
  }
}

}  // namespace
}  // namespace datafiles
