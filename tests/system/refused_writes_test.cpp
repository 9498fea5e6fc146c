// Every write call of every writer refused in turn (full disk, no permission, an I/O error, at
// each stage of the write): the error reaches its screen with the table's text, or the writer's own
// window, every file is whole in its old or new version, and no temporary file is left. Where the
// screen keeps the edit, R saves it all and Esc, Y leaves every file as it was.
#include <gtest/gtest.h>

#include "tests/support/scratch_dir.h"
#include "tests/system/writers.h"
#include "toolkit/file_services.h"

namespace writer_trials {
namespace {

struct Refusal {
  int err;
  int number;        // the error table's number
  const char* text;  // its text on the fatal error screen
};
constexpr Refusal kRefusals[] = {{ENOSPC, 61, "Disk full"}, {EACCES, 70, "Permission denied"},
                                 {EIO, 57, "Device I/O error"}};
constexpr platform::WriteFaults::Stage kStages[] = {platform::WriteFaults::kCreate, platform::WriteFaults::kWrite,
                                                    platform::WriteFaults::kSync, platform::WriteFaults::kRename};

bool showing(const WriterRun& w, const std::string& text) {
  for (int r = 1; r <= 25; ++r)
    if (w.rig.backend.last_presented.row_text(r).find(text) != std::string::npos) return true;
  return false;
}

struct Installed {
  explicit Installed(platform::WriteFaults& f) { platform::set_write_faults(&f); }
  ~Installed() { platform::set_write_faults(nullptr); }
};

class RefusedWrites : public ::testing::TestWithParam<Writer> {};

TEST_P(RefusedWrites, EachWriteRefusedInTurnIsShownAndLeavesNoDamage) {
  const Writer& writer = GetParam();
  testing_rig::ScratchDir dir;
  const auto [old_files, new_files] = versions_of(writer, 20);
  int injected = 0;
  for (const Refusal& r : kRefusals)
    for (platform::WriteFaults::Stage stage : kStages)
      for (int at = 0;; ++at) {
        restore(old_files);
        platform::WriteFaults faults{at, stage, r.err};
        WriterRun w;
        std::string shown;
        auto show = [&](const core::FatalError& e) {
          EXPECT_EQ(e.number, r.number) << writer.name << " write " << at;
          w.rig.backend.keys({' '});
          toolkit::FATALERROR(w.tk, e);
          shown = w.tk.screen.row_text(2);
        };
        {
          Installed hook(faults);
          try {
            writer.write(w);
          } catch (const core::FatalError& e) {
            show(e);
          } catch (const platform::FileError& e) {
            show(core::FatalError(e));  // as every program's top turns it into the error screen
          }
        }
        if (faults.writes <= at) break;  // the writer has fewer writes: every one was refused once
        const Snapshot now = snapshot();
        if (shown.empty() && now == new_files) continue;  // a stage this write has not (an append has no rename)
        ++injected;
        const std::string where = std::string(writer.name) + ", " + r.text + " at write " + std::to_string(at) +
                                  " stage " + std::to_string(stage);
        if (shown.empty()) {
          ASSERT_NE(writer.own_error_text, nullptr) << where << ": the failure was not reported";
          EXPECT_TRUE(showing(w, writer.own_error_text)) << where;
        } else {
          EXPECT_EQ(shown.substr(0, std::string(r.text).size() + 1), std::string(r.text) + " ") << where;
        }
        int temps = 0;
        EXPECT_EQ(damage(old_files, new_files, now, &temps), "") << where;
        EXPECT_EQ(temps, 0) << where << ": a temporary file was left";
        EXPECT_NE(now, new_files) << where << ": the refused write took effect";
      }
  EXPECT_GT(injected, 0);
  RecordProperty("faults_injected", injected);
  std::printf("%s: %d faults injected\n", writer.name, injected);
}

// The writers whose screen keeps the edit over a refusal, among them every one of the graphs
// program's utilities that saves a person's choice or file.
std::vector<Writer> keeping_writers() {
  std::vector<Writer> keep;
  for (const Writer& w : kWriters)
    if (w.own_error_text != nullptr && std::string(w.own_error_text) != "A disk error has occurred") keep.push_back(w);
  return keep;
}

// Restores the writers' answer to a refusal when a test has given its own.
struct Answering {
  explicit Answering(std::vector<int> keys) { refusal_answer = std::move(keys); }
  ~Answering() { refusal_answer = {toolkit::keys::kEsc, 'y'}; }
};

// The lists of users and files the utilities make again before each use: a step left part way may
// have made them anew, which no one reads.
Snapshot without_lists(Snapshot s) {
  for (const char* list : {zelplot::kUserListFile, zelplot::kOwnFilesFile}) s.erase(list);
  return s;
}

class KeptEdits : public ::testing::TestWithParam<Writer> {};

// Each write of the save refused once (a full disk, a read-only disk): the cause is named, R once
// the disk takes it again saves everything the save would have, N takes back the Esc, and Y leaves
// every file exactly as it was, with no temporary file.
TEST_P(KeptEdits, RAfterTheRefusalSavesItAllAndEscYLeavesEveryFileAsItWas) {
  const Writer& writer = GetParam();
  testing_rig::ScratchDir dir;
  const auto [old_files, new_files] = versions_of(writer, 20);
  ASSERT_NE(old_files, new_files) << writer.name << " wrote nothing";
  const struct {
    int err;
    platform::WriteFaults::Stage stage;
    const char* cause;
  } refusals[] = {{ENOSPC, platform::WriteFaults::kWrite, "The disk is full."},
                  {EROFS, platform::WriteFaults::kCreate, "The disk is read-only."}};
  const struct {
    std::vector<int> keys;
    bool saved;
  } answers[] = {{{'r'}, true}, {{toolkit::keys::kEsc, 'n', 'r'}, true}, {{toolkit::keys::kEsc, 'y'}, false}};
  int refused = 0;
  for (const auto& r : refusals)
    for (const auto& a : answers)
      for (int at = 0;; ++at) {
        restore(old_files);
        Answering answer(a.keys);
        platform::WriteFaults faults{at, r.stage, r.err};
        WriterRun w;
        bool named = false;
        w.rig.backend.on_present = [&](const platform::Screen& screen) {
          for (int row = 1; row <= 25 && !named; ++row) named = screen.row_text(row).find(r.cause) != std::string::npos;
        };
        {
          Installed hook(faults);
          writer.write(w);
        }
        if (faults.writes <= at) break;
        const std::string where = std::string(writer.name) + ", " + r.cause + " at write " + std::to_string(at) +
                                  ", answered " + (a.saved ? "R" : "Esc Y");
        if (!named) continue;  // this write's stage did not come (a write with no bytes, a rename)
        ++refused;
        EXPECT_EQ(without_lists(snapshot()), without_lists(a.saved ? new_files : old_files)) << where;
      }
  EXPECT_GT(refused, 0) << writer.name;
}

INSTANTIATE_TEST_SUITE_P(Writers, KeptEdits, ::testing::ValuesIn(keeping_writers()),
                         [](const ::testing::TestParamInfo<Writer>& i) { return std::string(i.param.name); });

INSTANTIATE_TEST_SUITE_P(Writers, RefusedWrites, ::testing::ValuesIn(kWriters),
                         [](const ::testing::TestParamInfo<Writer>& i) { return std::string(i.param.name); });
INSTANTIATE_TEST_SUITE_P(StepWriters, RefusedWrites, ::testing::ValuesIn(kStepWriters),
                         [](const ::testing::TestParamInfo<Writer>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace writer_trials
