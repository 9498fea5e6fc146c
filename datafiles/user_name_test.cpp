/*
 * Tries two name checks, one for user names and one for plain file names, on strings that must
 * pass or must fail.
 */
#include "datafiles/user_name.h"

#include <gtest/gtest.h>

#include "datafiles/plain_file_name.h"

namespace datafiles {
namespace {

TEST(UserName, OnlyWhatAPcFileNameCouldHold) {
  for (const std::string& ok : std::initializer_list<std::string>{"ANNE", "mary", "A1", "!#$%&'()", "-@^_`{}~", "ZELM", "ABCDEFGH"})
    EXPECT_TRUE(user_name_acceptable(ok)) << ok;
  // The length 3 keeps the zero byte inside the string; a plain literal would end after the A and
  // pass. ABCDEFGHI has nine characters, one over the limit.
  for (const std::string& bad : std::initializer_list<std::string>{"", "A B", "A.B", "A/B", "A\\B", "..", "A*", "A?", "A\"", "A+",
                                "A,B", "A;B", "A:B", "A<B", "A|B", "A=B", "A[B]", std::string("A\0B", 3),
                                "\xe4", "A\tB", "ABCDEFGHI"})
    EXPECT_FALSE(user_name_acceptable(bad)) << bad;
}

TEST(PlainFileName, NoPathsAndNoDotNames) {
  for (const std::string& ok : std::initializer_list<std::string>{"one.tmp", "A", "...", ".hidden", "a:b"})
    EXPECT_TRUE(plain_file_name(ok)) << ok;
  for (const std::string& bad : std::initializer_list<std::string>{"", ".", "..", "sub/x", "/etc/passwd", "..\\x", "a\\b",
                                std::string("a\0b", 3)})
    EXPECT_FALSE(plain_file_name(bad)) << bad;
}

}  // namespace
}  // namespace datafiles
