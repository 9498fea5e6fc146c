/*
 * Runs DATEFORM on a headless rig and checks both the text it leaves and the first screen row,
 * where a refused form shows.
 */
#include "toolkit/date_form.h"

#include <gtest/gtest.h>

#include "tests/support/headless_rig.h"

namespace toolkit {
namespace {

TEST(DateForm, BetweenMdyAndYmd) {
  testing_rig::Rig rig;
  const struct {
    const char* in;
    const char* form;
    const char* out;
  } cases[] = {
      {"95/03/05", "mdy", "03/05/95"}, {"03/05/95", "mdy", "03/05/95"}, {"03/05/95", "ymd", "95/03/05"},
      {"95/03/05", "ymd", "95/03/05"}, {"00/03/05", "mdy", "03/05/00"},
      {"03/05/00", "mdy", "05/00/03"},  // years 00 .. 31 read as days and converted again
      {"95/03/45", "mdy", "95/03/45"}, {"95/03/ 5", "mdy", "03/ 5/95"},
  };
  for (const auto& c : cases) {
    std::string t = c.in;
    DATEFORM(rig.tk, t, c.form);
    EXPECT_EQ(t, c.out) << c.in << " " << c.form;
  }
  // A text left as it was, such as 95/03/45, is not an unknown form, so the row shared by all
  // eight cases must still be blank.
  EXPECT_EQ(rig.row(1).substr(0, 16), std::string(16, ' '));
}

TEST(DateForm, UnknownFormIsReportedOnTheFirstRow) {
  testing_rig::Rig rig;
  std::string t = "03/05/95";
  DATEFORM(rig.tk, t, "dmy");
  EXPECT_EQ(t, "03/05/95");
  EXPECT_EQ(rig.row(1).substr(0, 20), "sub mdy form$ = dmy ");
}

}  // namespace
}  // namespace toolkit
