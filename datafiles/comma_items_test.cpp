#include "datafiles/comma_items.h"

#include <gtest/gtest.h>

namespace datafiles {
namespace {

TEST(CommaItems, SplitAtCommasSkippingLeadingBlanks) {
  using V = std::vector<std::string>;
  struct Case {
    std::string line;
    V items;
  } cases[] = {{"", V{""}},
               {"a", V{"a"}},
               {" Z3.0, M ,", V{"Z3.0", "M ", ""}},
               {",,", V{"", "", ""}},
               {"\tx", V{"\tx"}}};
  for (const auto& c : cases) EXPECT_EQ(line_items(c.line), c.items) << c.line;
  EXPECT_EQ(file_items({"a,b", "", " c"}), (V{"a", "b", "", "c"}));
  // Fields keep their blanks: a food's serving " 1 egg" is not a header item.
  EXPECT_EQ(comma_fields(" Z3.0, M ,"), (V{" Z3.0", " M ", ""}));
  EXPECT_EQ(comma_fields(""), V{""});
}

}  // namespace
}  // namespace datafiles
