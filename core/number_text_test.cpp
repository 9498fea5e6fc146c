/*
 * Pins the conversions between numbers and text to tables of exact cases. Printing is checked by
 * string equality, so sign blanks, trailing blanks and dropped zeros count; reading is checked by
 * value, and a few values then go out and back through both. The rounding helpers are tested on
 * halves, on negatives that round to zero and on the comma grouping. No test leaves state behind
 * for another, so their order is free.
 */
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "core/fatal_error.h"

namespace core {
namespace {

struct DoubleCase {
  double value;
  const char* text;
};

TEST(NumberText, DoublePrecision) {
  // The sum 0.1 + 0.2 is held as 0.30000000000000004; cut to 16 digits it is 0.3 followed by
  // zeros, and those zeros are dropped. Negative zero has to come out with a blank, not a minus.
  const DoubleCase cases[] = {
      {11, " 11"},
      {0.5, " .5"},
      {-3, "-3"},
      {-0.25, "-.25"},
      {0, " 0"},
      {-0.0, " 0"},
      {1950, " 1950"},
      {0.3 * 2000 / 9, " 66.66666666666667"},
      {1.0 / 3, " .3333333333333333"},
      {150 / 2.2, " 68.18181818181817"},
      {2.5, " 2.5"},
      {100.0, " 100"},
      {9999999999999998.0, " 9999999999999998"},    // whole and below 10^16: exact
      {1e16, " 10000000000000000"},                 // from 10^16 on: 16 digits, then zeros
      {1.5e17, " 150000000000000000"},
      {123456789012345678.0, " 123456789012345700"},
      {-1e20, "-100000000000000000000"},
      {0.001, " .001"},
      {1e-10, " .0000000001"},                      // 16 digits after the point still fit
      {1.5e-15, " .0000000000000015"},
      {1.5e-16, " .00000000000000015"},             // never scaled: zeros lead the digits
      {1.0 / 3 / 1000, " .0003333333333333333"},
      {0.01 / 2.2, " .004545454545454545"},
      {0.1 + 0.2, " .3"},                            // the 17th digit is not shown
  };
  for (const DoubleCase& c : cases) {
    EXPECT_EQ(number_text(c.value), c.text) << c.value;
    EXPECT_EQ(print_form(c.value), std::string(c.text) + " ") << c.value;
  }
}

TEST(NumberText, SinglePrecisionAtItsBinaryValue) {
  // The float nearest 0.11 is 0.109999999403953552..., and 16 digits of that are expected. A
  // conversion that looked for the shortest text naming the float would give .11 and fail here.
  EXPECT_EQ(number_text(0.11f), " .1099999994039536");
  EXPECT_EQ(print_form(0.11f), " .1099999994039536 ");
  EXPECT_EQ(number_text(2.2f), " 2.200000047683716");
  EXPECT_EQ(number_text(-1.0f / 3), "-.3333333432674408");
  EXPECT_EQ(number_text(0.5f), " .5");
  EXPECT_EQ(number_text(150.0f), " 150");
  EXPECT_EQ(number_text(16777216.0f), " 16777216");
  EXPECT_EQ(number_text(0.001f), " .001000000047497451");
}

TEST(NumberText, WholeNumbers) {
  EXPECT_EQ(print_form(11), " 11 ");
  EXPECT_EQ(number_text(-3), "-3");
  EXPECT_EQ(number_text(0), " 0");
  EXPECT_EQ(number_text(9999999999999999LL), " 9999999999999999");
  // Seventeen digits are one too many: 1234567890123456|7 rounds up to ...457, and a zero fills
  // the last place.
  EXPECT_EQ(number_text(12345678901234567LL), " 12345678901234570");
  EXPECT_EQ(number_text(12345678901234565LL), " 12345678901234560");  // tie goes to even
  // Here the rounding carries through all the nines, so the result has one digit more than the
  // input.
  EXPECT_EQ(number_text(99999999999999999LL), " 100000000000000000");
  // The magnitude of INT64_MIN does not fit in a long long, so plain negation would overflow. Its
  // digits 9223372036854775|808 round up to ...776 and three zeros.
  EXPECT_EQ(number_text(INT64_MIN), "-9223372036854776000");
}

// The try block is there to look at the error's number; ADD_FAILURE catches the case where nothing
// is thrown at all.
TEST(NumberText, ValuesWithoutDigitsAreOverflow) {
  for (double v : {INFINITY, -INFINITY, NAN}) {
    try {
      number_text(v);
      ADD_FAILURE() << v;
    } catch (const FatalError& e) {
      EXPECT_EQ(e.number, 6);
    }
  }
}

struct ValCase {
  const char* text;
  double value;
};

// D works as an exponent letter like E, and an exponent without digits is ignored while the number
// before it stands: "1e+" gives 1.
TEST(Val, TextToNumber) {
  const ValCase cases[] = {
      {"", 0},
      {"   ", 0},
      {"12", 12},
      {"  12", 12},
      {"\t7", 7},
      {" 68.04", 68.04},
      {".5", 0.5},
      {"-.5", -0.5},
      {"+3", 3},
      {"-", 0},
      {"+", 0},
      {".", 0},
      {"-x", 0},
      {"1.2.3", 1.2},
      {"12abc", 12},
      {"12 34", 12},
      {"abc", 0},
      {"1e5", 1e5},
      {"1E+5", 1e5},
      {"2.5e-3", 2.5e-3},
      {"1D+20", 1e20},
      {"3d2", 300},
      {"1e", 1},
      {"1e+", 1},
      {"1ex", 1},
      {"95/03/05", 95},
      {"03", 3},
      {"00012.50", 12.5},
      {"-0", 0},
      {"1e-400", 0},
      {"66.66666666666667", 66.66666666666667},
  };
  for (const ValCase& c : cases) EXPECT_EQ(val(c.text), c.value) << '"' << c.text << '"';
  // Negative zero compares equal to 0, so the table cannot tell them apart; only the sign bit
  // shows it.
  EXPECT_FALSE(std::signbit(val("-0")));
}

TEST(Val, HugeNumbersSaturateInsteadOfBecomingInfinite) {
  EXPECT_EQ(val("1e400"), DBL_MAX);
  EXPECT_EQ(val("-1D99999999999999999999"), -DBL_MAX);
  EXPECT_EQ(val(std::string(500, '9')), DBL_MAX);
  // The 1 stands in the 51st decimal place, so the value is 1e-51 times 1e40, which is 1e-11.
  EXPECT_DOUBLE_EQ(val("0." + std::string(50, '0') + "1e40"), 1e-11);  // long mantissas keep their scale
}

// Sixteen digits do not single out every double, so the comparison allows a few units in the last
// place. A float needs only nine digits, so it must come back exactly.
TEST(Val, ReadsBackEveryPrintedValue) {
  for (double v : {0.3 * 2000 / 9, 1.0 / 7, -123.456, 1e-20, 6.02e23, 150 / 2.2})
    EXPECT_DOUBLE_EQ(val(number_text(v)), v) << number_text(v);
  EXPECT_EQ(static_cast<float>(val(number_text(0.11f))), 0.11f);
}

TEST(RoundEven, HalvesGoToEven) {
  const struct {
    long double value;
    long long whole;
  } cases[] = {{0.5L, 0},  {1.5L, 2},   {2.5L, 2},   {3.5L, 4},       {-0.5L, 0},
               {-1.5L, -2}, {-2.5L, -2}, {2.4999L, 2}, {2.5001L, 3},   {-2.6L, -3},
               {177.8L, 178}, {0, 0},    {1e15L + 0.5L, 1000000000000000LL}};
  for (const auto& c : cases) EXPECT_EQ(round_even(c.value), c.whole) << static_cast<double>(c.value);
  // A long long ends near 9.2e18, so 1e30 has no whole result and must throw, as NaN must.
  EXPECT_THROW(round_even(1e30L), FatalError);
  EXPECT_THROW(round_even(NAN), FatalError);
}

}  // namespace
}  // namespace core

namespace core {
namespace {

// A result that rounds to zero loses its minus: -.04 at one place is 0. Places that are not needed
// are not filled, so -250 at one place gets no ".0".
TEST(DecimalText, RoundsToThePlacesAndDropsTheNoise) {
  struct Case {
    double v;
    int places;
    const char* want;
  } cases[] = {{2 * 4.4, 3, " 8.8"}, {.5, 3, " .5"}, {-250, 1, "-250"}, {.0004, 3, " 0"}, {-.04, 1, " 0"},
               {1234.5678, 1, " 1234.6"}, {-.25, 3, "-.25"}, {100, 0, " 100"}};
  for (const Case& c : cases) EXPECT_EQ(decimal_text(c.v, c.places), c.want) << c.v;
  // The figure lists and files show: the same without the sign's blank.
  EXPECT_EQ(decimal_figure(2 * 4.4, 1), "8.8");
  EXPECT_EQ(decimal_figure(-250, 1), "-250");
  EXPECT_EQ(decimal_figure(-.04, 1), "0");
}

// Rounding comes before grouping: 999.5 lies halfway, goes to the even 1000 and so gains a comma.
TEST(GroupedWhole, RoundsAndGroupsThousands) {
  struct Case {
    double v;
    const char* want;
  } cases[] = {{0, "0"}, {740, "740"}, {999.5, "1,000"}, {2480.4, "2,480"}, {-1200, "-1,200"},
               {1234567, "1,234,567"}, {-0.4, "0"}, {100000, "100,000"}};
  for (const Case& c : cases) EXPECT_EQ(grouped_whole(c.v), c.want) << c.v;
}

}  // namespace
}  // namespace core
