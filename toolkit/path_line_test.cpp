/*
 * Drives PATHLINE with scripted keys, then compares the text it returns and the screens captured
 * on the way. Completion runs against real files in a scratch folder.
 */
#include "toolkit/path_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/headless_backend.h"
#include "tests/support/headless_rig.h"
#include "tests/support/scratch_dir.h"

namespace toolkit {
namespace {

bool shows(const platform::Screen& s, const std::string& text) {
  for (int row = 1; row <= platform::kRows; ++row)
    if (s.row_text(row).find(text) != std::string::npos) return true;
  return false;
}

// Tab completes as far as the names agree, a Tab that adds nothing beeps, the next lists the names
// until a key, and that key is typed as usual.
TEST(PathLine, TabCompletesAndASecondTabLists) {
  testing_rig::ScratchDir dir;
  // Made relative to the current folder, while completion starts from dir.path(): both must be the
  // same place.
  std::filesystem::create_directory("exports");
  for (const char* f : {"exports/weights-2024.csv", "exports/weights-2025.csv"}) std::ofstream(f) << "x";
  testing_rig::Rig rig;
  // The first Tab after "we" reaches "weights-202", the next adds nothing and beeps, and the third
  // opens the list. The '4' then closes it and is typed too.
  rig.backend.type("exp\t").snapshot().type("we\t\t").snapshot().type("\t").snapshot().type("4.csv").key(13);
  const std::optional<std::string> got = PATHLINE(rig.tk, 5, 3, 40, "", dir.path().string(), "/nowhere");
  ASSERT_EQ(rig.backend.snapshots.size(), 3u);
  // Column 3 of the screen is index 2 of the row's text.
  EXPECT_EQ(rig.backend.snapshots[0].row_text(5).substr(2, 10), "exports/  ");
  EXPECT_EQ(rig.backend.snapshots[1].row_text(5).substr(2, 22), "exports/weights-202   ");
  EXPECT_EQ(rig.backend.beeps, 1);
  EXPECT_TRUE(shows(rig.backend.snapshots[2], "weights-2024.csv"));
  EXPECT_TRUE(shows(rig.backend.snapshots[2], "weights-2025.csv"));
  EXPECT_FALSE(shows(rig.backend.last_presented, "weights-2025.csv"));
  EXPECT_EQ(got, "exports/weights-2024.csv");
}

// Backspace, unlike a typed character, keeps the offered path: it removes the 'v', and the 'x'
// then goes in its place.
TEST(PathLine, OffersTheLastPathAndEscGivesNothing) {
  testing_rig::Rig rig;
  rig.backend.key(13);
  EXPECT_EQ(PATHLINE(rig.tk, 5, 3, 40, "/tmp/w.csv", "/", "/"), "/tmp/w.csv");
  rig.backend.type("b.csv").key(13);
  EXPECT_EQ(PATHLINE(rig.tk, 5, 3, 40, "/tmp/w.csv", "/", "/"), "b.csv");
  rig.backend.key(8).type("x").key(13);
  EXPECT_EQ(PATHLINE(rig.tk, 5, 3, 40, "/tmp/w.csv", "/", "/"), "/tmp/w.csx");
  rig.backend.type("x").key(27);
  EXPECT_EQ(PATHLINE(rig.tk, 5, 3, 40, "/tmp/w.csv", "/", "/"), std::nullopt);
}

}  // namespace
}  // namespace toolkit
