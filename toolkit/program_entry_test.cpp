/*
 * Queues one arrow key, runs in_use_refusal to its end and then looks at two screens: the last one
 * presented, which must still show the message window, and the rig's current one, which must be
 * blank. A message that fits one line and a longer one that wraps go through the same checks, each
 * on a fresh rig.
 */
#include "toolkit/program_entry.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/headless_rig.h"

namespace toolkit {
namespace {

using testing_rig::Rig;

// Searches one row at a time, so a wrapped message is found only by its separate lines.
bool shown(const platform::Screen& s, const std::string& text) {
  for (int r = 1; r <= 25; ++r)
    if (s.row_text(r).find(text) != std::string::npos) return true;
  return false;
}

// The message stays until any key, an arrow too; then a plain screen and the note for stderr.
TEST(InUseRefusal, OneWindowUntilAnyKeyThenAPlainScreen) {
  const std::string one = "ZELMARO is in use in this folder by MARY since 08:41 (process 1234)";
  const std::string longer = "ZELMARO is in use in this folder by MARY since 12/25/26 08:41 (process 4194304)";
  struct Case {
    std::string message;
    std::vector<std::string> lines;
  };
  // The first message has 67 characters and fits; the second has 79 and breaks at the space after
  // the 70th.
  const Case cases[] = {
      {one, {one}},
      {longer, {"ZELMARO is in use in this folder by MARY since 12/25/26 08:41 (process", "4194304)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Rig r;
    r.backend.ext(72);
    in_use_refusal(r.tk, "zelmaro", c.message);
    const platform::Screen& seen = r.backend.last_presented;
    EXPECT_TRUE(shown(seen, "[ Press any key to exit ]"));
    for (const std::string& line : c.lines) EXPECT_TRUE(shown(seen, line)) << line;
    EXPECT_TRUE(r.backend.script.empty()) << "the key was read";
    EXPECT_EQ(r.tk.win.level, 0);
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(r.row(row), std::string(80, ' '));
    EXPECT_EQ(r.tk.exit_note, "zelmaro: " + std::filesystem::current_path().string() + ": " + c.message);
  }
}

}  // namespace
}  // namespace toolkit
