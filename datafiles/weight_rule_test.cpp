#include "datafiles/weight_rule.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace datafiles {
namespace {

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The short way gives core::val's very double for every weight a scale writes, to two decimals,
// and leaves every other text to core::val.
TEST(WeightRule, PlainDecimalsReadAsValReadsThem) {
  for (int hundredths = 0; hundredths <= 160000; ++hundredths) {
    const std::string whole = std::to_string(hundredths / 100);
    for (const std::string& text : {whole + "." + std::to_string(hundredths / 10 % 10) + std::to_string(hundredths % 10),
                                    whole + "." + std::to_string(hundredths % 10), whole}) {
      double v = -1;
      ASSERT_TRUE(plain_decimal(text, v)) << text;
      ASSERT_TRUE(same_bits(v, core::val(text))) << text;
    }
  }
  for (const char* text : {"0.1", "007.50", "5.", ".5", "999999999999999", "0.00000000000001", "123456789.012345"}) {
    double v = -1;
    EXPECT_TRUE(plain_decimal(text, v)) << text;
    EXPECT_TRUE(same_bits(v, core::val(text))) << text;
  }
  for (const char* text : {"", ".", "1.2.3", " 160", "160 ", "+5", "-5", "1e3", "1234567890123456", "0.000000000000001", "16O", "1,5"}) {
    double v = -1;
    EXPECT_FALSE(plain_decimal(text, v)) << text;
  }
  // Whatever way a field is read, the weight rule is the same.
  EXPECT_EQ(weight_of_field("180.5"), 180.5);
  EXPECT_EQ(weight_of_field(" 18 0"), core::val(" 18 0"));
  EXPECT_EQ(weight_of_field("1500.1"), std::nullopt);
  EXPECT_EQ(weight_of_field("0"), std::nullopt);
  EXPECT_EQ(weight_of_field("1e2"), 100.0);
}

}  // namespace
}  // namespace datafiles
