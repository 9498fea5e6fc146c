/*
 * Checks typed_path with a table of lines against fixed start and home folders that need not
 * exist, and complete_path against a small tree of real files made in a scratch folder.
 */
#include "core/typed_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/scratch_dir.h"

namespace core {
namespace {

TEST(TypedPath, WhatAPersonTypesOrDropsBecomesAPath) {
  const struct {
    const char* typed;
    const char* path;
  } cases[] = {
      {"weights.csv", "/start/here/weights.csv"},
      {"  sub/../w.csv ", "/start/here/w.csv"},
      {"\"/tmp/my weights.csv\"", "/tmp/my weights.csv"},
      {"'/tmp/a.csv'", "/tmp/a.csv"},
      {"file:///tmp/my%20weights.csv", "/tmp/my weights.csv"},
      {"file://localhost/tmp/a.csv", "/tmp/a.csv"},
      {"~/Downloads/a.csv", "/home/anne/Downloads/a.csv"},
      {"~", "/home/anne"},
      {"/abs/round.csv", "/abs/round.csv"},
      {"   ", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(typed_path(c.typed, "/start/here", "/home/anne"), c.path) << c.typed;
}

TEST(TypedPath, TabCompletesAsFarAsTheNamesAgree) {
  testing_rig::ScratchDir dir;
  const std::string start = dir.path().string();
  // The folder "old" stands among the files so that one choice has to come back with "/" after it.
  std::filesystem::create_directories(dir.path() / "exports" / "old");
  for (const char* f : {"exports/withings.csv", "exports/weights-2024.csv", "exports/weights-2025.csv", "exports/.hidden"})
    std::ofstream(dir.path() / f) << "x";
  // "exports/w" fits three names that agree on nothing more, so the text stays while the choices
  // are still listed. The last row loses its opening quote, because letters were added and the
  // line is rebuilt without it.
  const struct {
    const char* typed;
    const char* text;
    std::vector<std::string> choices;
  } cases[] = {
      {"exp", "exports/", {"exports/"}},
      {"exports/w", "exports/w", {"weights-2024.csv", "weights-2025.csv", "withings.csv"}},
      {"exports/we", "exports/weights-202", {"weights-2024.csv", "weights-2025.csv"}},
      {"exports/o", "exports/old/", {"old/"}},
      {"exports/.h", "exports/.hidden", {".hidden"}},
      {"exports/z", "exports/z", {}},
      {"\"exports/wi", "exports/withings.csv", {"withings.csv"}},
  };
  for (const auto& c : cases) {
    const Completion got = complete_path(c.typed, start, "/nowhere");
    EXPECT_EQ(got.text, c.text) << c.typed;
    EXPECT_EQ(got.choices, c.choices) << c.typed;
  }
  // Here the start folder does not exist and home holds the tree, so the search must expand "~"
  // while the completed text still shows it.
  EXPECT_EQ(complete_path("~/exp", "/nowhere", start).text, "~/exports/");
}

}  // namespace
}  // namespace core
