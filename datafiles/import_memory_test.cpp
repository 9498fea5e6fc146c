// An import holds at most twice its longest line and 16 MB more.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "datafiles/diary_csv.h"
#include "datafiles/nutrition_formats.h"
#include "datafiles/weight_formats.h"
#include "tests/support/scratch_dir.h"

namespace datafiles {
namespace {

constexpr long kMB = 1024 * 1024;

// The growth of the peak resident memory (bytes) while read runs, in a child of its own.
long peak_growth(const std::function<void()>& read) {
  int out[2];
  if (::pipe(out) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(out[0]);
    struct rusage before {}, after {};
    ::getrusage(RUSAGE_SELF, &before);
    read();
    ::getrusage(RUSAGE_SELF, &after);
    const long grown = (after.ru_maxrss - before.ru_maxrss) * 1024;
    (void)!::write(out[1], &grown, sizeof grown);
    ::_exit(0);
  }
  ::close(out[1]);
  long grown = -1;
  (void)!::read(out[0], &grown, sizeof grown);
  ::close(out[0]);
  ::waitpid(pid, nullptr, 0);
  return grown;
}

bool skipped_as(const std::vector<CsvSkip>& skipped, int line, const std::string& reason = "a line over 16 MB") {
  for (const CsvSkip& s : skipped)
    if (s.line == line && s.reason == reason) return true;
  return false;
}

// A line of 60 MB in each kind of line-based file: skipped with its reason, the lines around it read,
// and the reader holds no more than twice that line and 16 MB.
TEST(ImportMemory, ALineOver16MBIsSkippedWithItsReasonWithinTwiceItsLengthPlus16MB) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's own memory hides the reader's";
#endif
  testing_rig::ScratchDir dir;
  const std::string huge(60 * kMB, 'x');
  const long bound = 2 * static_cast<long>(huge.size()) + 16 * kMB;
  std::ofstream("weights.csv", std::ios::binary) << "date,weight lbs\n2017-03-19,170\n" << huge << "\n2017-03-20,169\n";
  std::ofstream("food.csv", std::ios::binary) << "Date,Energy (kcal)\n2017-03-19,2000\n" << huge << "\n2017-03-20,1900\n";
  std::ofstream("diary.csv", std::ios::binary) << kDiaryCsvHeader << "\n" << huge << "\n";

  const WeightCsv w = read_weights("weights.csv");
  EXPECT_EQ(w.weights.size(), 2u);
  EXPECT_TRUE(skipped_as(w.skipped, 3));
  const std::optional<NutritionCsv> n = read_nutrition("food.csv");
  ASSERT_TRUE(n.has_value());
  EXPECT_EQ(n->days.size(), 2u);
  EXPECT_TRUE(skipped_as(n->skipped, 3));
  const std::optional<DiaryCsv> d = read_diary_csv_file("diary.csv");
  ASSERT_TRUE(d.has_value());
  EXPECT_TRUE(skipped_as(d->skipped, 2));

  const long weights = peak_growth([] { (void)read_weights("weights.csv"); });
  const long food = peak_growth([] { (void)read_nutrition("food.csv"); });
  const long diary = peak_growth([] { (void)read_diary_csv_file("diary.csv"); });
  std::printf("a line of 60 MB: weights %ld MB, nutrition %ld MB, diary %ld MB held\n", weights / kMB, food / kMB,
              diary / kMB);
  EXPECT_LE(weights, bound);
  EXPECT_LE(food, bound);
  EXPECT_LE(diary, bound);
}

// A file of 10 MB whose third line has a million columns: that line is skipped with its reason and
// the reader holds no more than twice it and 16 MB.
TEST(ImportMemory, ALineOfAMillionColumnsIsSkippedWithItsReasonWithinTheSameBound) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's own memory hides the reader's";
#endif
  testing_rig::ScratchDir dir;
  std::string wide = "2017-03-21";
  wide.reserve(10 * kMB);
  for (int i = 0; i < 1000000; ++i) wide += ",170.12345";
  std::ofstream("weights.csv", std::ios::binary) << "date,weight lbs\n2017-03-19,170\n" << wide << "\n2017-03-20,169\n";
  const WeightCsv w = read_weights("weights.csv");
  EXPECT_EQ(w.weights.size(), 2u);
  EXPECT_TRUE(skipped_as(w.skipped, 3, "a line of more than 65,536 columns"));
  const long grown = peak_growth([] { (void)read_weights("weights.csv"); });
  std::printf("a line of %ld MB and a million columns: %ld MB held\n", static_cast<long>(wide.size()) / kMB, grown / kMB);
  EXPECT_LE(grown, 2 * static_cast<long>(wide.size()) + 16 * kMB);
}

// JSON is read in pieces whatever its lines: a Fitbit export of 50 MB on one line, with a value of
// 40 MB among its weighings, holds no more than 16 MB beyond what it keeps.
TEST(ImportMemory, JsonIsReadInPiecesWhateverItsLines) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's own memory hides the reader's";
#endif
  testing_rig::ScratchDir dir;
  {
    std::ofstream out("weight.json", std::ios::binary);
    out << "[";
    for (int i = 0; i < 150000; ++i)
      out << "{\"logId\":" << i << ",\"weight\":170.5,\"date\":\"03/19/17\",\"time\":\"13:26:50\"},";
    out << "{\"weight\":169,\"date\":\"03/20/17\",\"note\":\"" << std::string(40 * kMB, 'x') << "\"}]";
  }
  ASSERT_GT(std::filesystem::file_size("weight.json"), static_cast<std::uintmax_t>(45 * kMB));
  const WeightCsv w = read_weights("weight.json");
  EXPECT_EQ(w.error, "");
  EXPECT_EQ(w.weights.size(), 2u);  // the weighings of one day become one
  const long grown = peak_growth([] { (void)read_weights("weight.json"); });
  std::printf("a JSON file of %ld MB on one line: %ld MB held\n",
              static_cast<long>(std::filesystem::file_size("weight.json")) / kMB, grown / kMB);
  EXPECT_LE(grown, 16 * kMB);
}

}  // namespace
}  // namespace datafiles
