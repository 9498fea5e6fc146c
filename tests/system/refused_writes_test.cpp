// Every write call of every writer refused in turn (full disk, no permission, an I/O error, at
// each stage of the write): the error reaches its screen with the table's text, every file is
// whole in its old or new version, and no temporary file is left.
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
  writer.setup(20);
  const Snapshot old_files = snapshot();
  run_writer(writer);
  const Snapshot new_files = snapshot();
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

INSTANTIATE_TEST_SUITE_P(Writers, RefusedWrites, ::testing::ValuesIn(kWriters),
                         [](const ::testing::TestParamInfo<Writer>& i) { return std::string(i.param.name); });
INSTANTIATE_TEST_SUITE_P(StepWriters, RefusedWrites, ::testing::ValuesIn(kStepWriters),
                         [](const ::testing::TestParamInfo<Writer>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace writer_trials
