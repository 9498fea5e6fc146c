/*
 * Checks refusal_cause against a table of errno values, file names and error numbers, one row for
 * each wording or route to it, with an I/O error as the case that must give no cause.
 */
#include "toolkit/refused_save.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace toolkit {
namespace {

// "/mnt/stick/mary.cfg" must lose its directory and turn to capitals, while EINVAL is a refusal
// only through its number 75.
TEST(RefusedSave, TheCauseIsNamedAndAnIOErrorIsNoRefusal) {
  const struct {
    int err;
    const char* file;
    int number;
    const char* cause;
  } cases[] = {
      {ENOSPC, "MARY.ZMR", 0, "The disk is full"},
      {EDQUOT, "MARY.ZMR", 0, "The disk is full"},
      {EROFS, "MARY.ZMR", 0, "The disk is read-only"},
      {EACCES, "mary.cal", 75, "MARY.CAL may not be written"},
      {EPERM, "/mnt/stick/mary.cfg", 0, "MARY.CFG may not be written"},
      {EINVAL, "MARY.CAL", 75, "MARY.CAL may not be written"},  // a link to no regular file
      {EIO, "MARY.ZMR", 0, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(refusal_cause(platform::FileError(c.err, "writing", c.file, 1, c.number)), c.cause) << c.file;
}

}  // namespace
}  // namespace toolkit
