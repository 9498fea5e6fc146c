// Every location number of the system is given once, and only in a folder's registry, so a number
// a user reports names one operation.
#include "core/error_locations.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace core {
namespace {

namespace fs = std::filesystem;

bool is_registry(const fs::path& p) {
  return p.filename() == "error_locations.h" || p.filename() == "locations.h";
}

// The project's own sources: build trees, the demo folder, git and fuzz seeds left out.
std::vector<fs::path> sources() {
  std::vector<fs::path> found;
  const fs::path root = ZEL_SOURCE_DIR;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const std::string name = it->path().filename().string();
    if (it->is_directory() && (name.starts_with(".") || name.starts_with("build") || name == "demo" ||
                               name == "fuzz_corpus")) {
      it.disable_recursion_pending();
      continue;
    }
    const std::string ext = it->path().extension().string();
    if (it->is_regular_file() && (ext == ".h" || ext == ".cpp")) found.push_back(it->path());
  }
  return found;
}

std::string text_of(const fs::path& p) {
  std::ifstream in(p);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(ErrorLocations, EachNumberIsGivenOnceAndOnlyInARegistry) {
  const std::regex number(R"(constexpr\s+int\s+(k\w+)\s*=\s*(\d+)\s*;)");
  const std::regex location_outside(R"(constexpr\s+int\s+kLoc\w*\s*=\s*\d|namespace\s+\w+::loc\b)");
  std::map<long, std::string> given;  // number -> where it was given
  std::map<std::string, int> registries_per_folder;
  for (const fs::path& p : sources()) {
    const std::string text = text_of(p);
    const std::string where = fs::relative(p, ZEL_SOURCE_DIR).string();
    if (!is_registry(p)) {
      EXPECT_FALSE(std::regex_search(text, location_outside)) << where << " gives a location outside a registry";
      continue;
    }
    ++registries_per_folder[p.parent_path().string()];
    int count = 0;
    for (auto m = std::sregex_iterator(text.begin(), text.end(), number); m != std::sregex_iterator(); ++m) {
      const long n = std::stol((*m)[2]);
      const std::string name = where + " " + (*m)[1].str();
      const auto [it, fresh] = given.emplace(n, name);
      EXPECT_TRUE(fresh) << n << " is given twice: " << it->second << " and " << name;
      ++count;
    }
    EXPECT_GT(count, 0) << where << " holds no location number";
  }
  for (const auto& [folder, count] : registries_per_folder) EXPECT_EQ(count, 1) << folder;
  // The registries of the core, the toolkit, the data files and every program were all read.
  EXPECT_GE(registries_per_folder.size(), 7u);
  EXPECT_EQ(given.at(loc::kNumberToText), "core/error_locations.h kNumberToText");
}

}  // namespace
}  // namespace core
