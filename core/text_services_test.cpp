#include "core/text_services.h"

#include <gtest/gtest.h>

#include "core/number_text.h"

namespace core {
namespace {

TEST(Cleanstr, RemovesBlanksAndTabs) {
  EXPECT_EQ(CLEANSTR("   12 3", 8), "12 3");
  EXPECT_EQ(CLEANSTR("   12 3", 2), "123");
  EXPECT_EQ(CLEANSTR("\t 95/03/05,\t150 ", 2), "95/03/05,150");
  EXPECT_EQ(CLEANSTR("\t \tM ", 8), "M ");
  EXPECT_EQ(CLEANSTR(" \t ", 8), "");
  EXPECT_EQ(CLEANSTR("", 2), "");
}

TEST(Round1, OneDecimal) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"9.96", "10.0"},     {"0.04", "0.0"},   {".04", "0.0"},      {" .04", "0.0"},
      {"182.35", "182.4"},  {"2.949", "2.9"},  {" 68.04", "68.0"},  {"70", "70"},
      {" 70", " 70"},       {"68.0", "68.0"},  {"12.3", "12.3"},    {"99.95", "100.0"},
      {".96", "1.0"},       {" 68.18181818181817", "68.2"},         {"-2.96", "-3.0"},
      {"-0.04", "0.0"},     {"5.", "5."},      {".5", ".5"},        {" 12.3", "12.3"},
      {"1.25", "1.3"},      {"1.24999", "1.2"},
  };
  for (const auto& c : cases) {
    std::string t = c.in;
    ROUND1(t);
    EXPECT_EQ(t, c.out) << '"' << c.in << '"';
  }
}

TEST(Round1, KilogramsOfAPoundWeight) {
  // A pound weight shown in kilograms: the number text of w / 2.2, then one decimal.
  std::string t = number_text(val("150") / 2.2);
  ROUND1(t);
  EXPECT_EQ(t, "68.2");
  t = number_text(val("154") / 2.2);  // a whole number of kilograms keeps its leading blank
  ROUND1(t);
  EXPECT_EQ(t, " 70");
  t = number_text(val("0.01") / 2.2);  // a tiny weight rounds to nothing, not to its leading digits
  ROUND1(t);
  EXPECT_EQ(t, "0.0");
}

}  // namespace
}  // namespace core
