// Every program's writers meeting planted links and read-only files: a scratch or backup file's
// link is replaced and never followed, a person's link is followed only when it is theirs, a
// read-only file of a person is refused whole with the access-error screen before anything
// changes, and a read-only file made again from the data is left as it is. Nothing outside the
// folder changes unless a person's own link leads there.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>

#include "tests/support/scratch_dir.h"
#include "tests/system/writers.h"
#include "toolkit/file_services.h"

namespace writer_trials {
namespace {

namespace fs = std::filesystem;

// The files of the programs' own (scratch, hand-off, backup copy) and a person's files.
const std::vector<std::string> kScratchFiles = {"temp.dat",    "temp1.dat",   "nuname.dat", "zmrdir.dat",
                                                "zmraddl.dat", "userdat.dat", "ANNE.BAK"};
const std::vector<std::string> kPersonsFiles = {"ANNE.ZMR", "ANNE.CFG", "ANNE.NDX", "ANNE.CAL"};
// Made again from the data: a refusal there leaves the file, the program goes on.
const std::vector<std::string> kDerivedFiles = {"ANNE.WDF", "ANNE.TDF", "ANNE.PRT"};

constexpr uid_t kOtherUser = 65534;

struct Outcome {
  int error = 0;          // the error screen's number, 0 when the writer ended on its own
  std::string error_row;  // its text row
  bool own_window = false;  // the writer's own error window was shown
};

// Runs the writer in a fresh run as the program would: a file error ends on the error screen.
Outcome run_once(const Writer& writer) {
  WriterRun w;
  Outcome o;
  auto show = [&](const core::FatalError& e) {
    o.error = e.number;
    w.rig.backend.keys({' '});
    toolkit::FATALERROR(w.tk, e);
    o.error_row = w.tk.screen.row_text(2);
  };
  try {
    writer.write(w);
  } catch (const core::FatalError& e) {
    show(e);
  } catch (const platform::FileError& e) {
    show(core::FatalError(e));
  }
  if (writer.own_error_text != nullptr)
    for (int r = 1; r <= 25 && !o.own_window; ++r)
      o.own_window = w.rig.backend.last_presented.row_text(r).find(writer.own_error_text) != std::string::npos;
  return o;
}

// A directory outside the folder, holding the files the planted links name.
struct Outside {
  Outside() {
    std::string templ = (fs::temp_directory_path() / "zeloutside-XXXXXX").string();
    if (::mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir = templ;
  }
  ~Outside() { fs::remove_all(dir); }
  Snapshot files() const {
    Snapshot s;
    for (const auto& e : fs::directory_iterator(dir)) {
      std::ifstream in(e.path(), std::ios::binary);
      s[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return s;
  }
  fs::path dir;
};

// Moves each named file out of the folder (or makes one there that is another person's) and puts
// a link to it in its place.
void plant_links(const Outside& outside, const std::vector<std::string>& names, bool foreign) {
  for (const std::string& name : names) {
    const fs::path there = outside.dir / name;
    const std::string here = platform::name_on_disk(name);
    if (fs::exists(here)) fs::rename(here, there);
    else put(there.string(), "another person's file\r\n");
    fs::create_symlink(there, here);
    if (foreign) {
      ASSERT_EQ(::lchown(here.c_str(), kOtherUser, kOtherUser), 0);
    }
  }
}

// The folder's regular files, links left out.
Snapshot plain_files() {
  Snapshot s;
  for (const auto& [path, bytes] : snapshot())
    if (!fs::is_symlink(path)) s[path] = bytes;
  return s;
}

bool changed(const Snapshot& before, const Snapshot& after, const std::string& name) {
  const auto b = before.find(name), a = after.find(name);
  return b != before.end() && a != after.end() && b->second != a->second;
}

class FileRoles : public ::testing::TestWithParam<Writer> {};

TEST_P(FileRoles, ScratchLinksAreReplacedAndNothingOutsideTheFolderChanges) {
  const Writer& writer = GetParam();
  testing_rig::ScratchDir dir;
  writer.setup(5);
  const Snapshot old_files = snapshot();
  run_writer(writer);
  const Snapshot expected = snapshot();
  restore(old_files);
  Outside outside;
  plant_links(outside, kScratchFiles, false);
  const Snapshot outside_before = outside.files();
  const Outcome o = run_once(writer);
  EXPECT_EQ(o.error, 0) << o.error_row;
  EXPECT_EQ(outside.files(), outside_before);
  // What the writer wrote is in the folder as without the links, except that a file grown by a line
  // starts afresh with that line; a link left stands for a file the writer did not write.
  Snapshot want = expected;
  for (const std::string& name : kScratchFiles) {
    const std::string here = platform::find_existing(name);
    if (here.empty()) continue;
    if (fs::is_symlink(here)) {
      want.erase(here);
    } else if (old_files.count(here) && want.count(here) && want[here].size() > old_files.at(here).size() &&
               want[here].rfind(old_files.at(here), 0) == 0) {
      want[here].erase(0, old_files.at(here).size());
    }
  }
  EXPECT_EQ(plain_files(), want);
}

TEST_P(FileRoles, APersonsOwnLinksAreWrittenThroughAndStayLinks) {
  const Writer& writer = GetParam();
  testing_rig::ScratchDir dir;
  writer.setup(5);
  run_writer(writer);
  const Snapshot expected = snapshot();
  restore({});
  writer.setup(5);
  Outside outside;
  std::vector<std::string> names = kPersonsFiles;
  names.insert(names.end(), kDerivedFiles.begin(), kDerivedFiles.end());
  plant_links(outside, names, false);
  const Outcome o = run_once(writer);
  EXPECT_EQ(o.error, 0) << o.error_row;
  EXPECT_EQ(snapshot(), expected);  // read through the links: the files behind them hold the new versions
  for (const auto& e : fs::directory_iterator(".")) {
    if (e.path().extension() != ".BAK" && e.path().stem() == "ANNE") {
      EXPECT_TRUE(e.is_symlink()) << e.path();
    }
  }
}

TEST_P(FileRoles, AnotherUsersLinksAreNeverWrittenThrough) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a link to another user";
  const Writer& writer = GetParam();
  testing_rig::ScratchDir dir;
  writer.setup(5);
  const Snapshot old_files = snapshot();
  run_writer(writer);
  const Snapshot new_files = snapshot();
  restore(old_files);
  Outside outside;
  std::vector<std::string> names = kPersonsFiles;
  names.insert(names.end(), kDerivedFiles.begin(), kDerivedFiles.end());
  plant_links(outside, names, true);
  const Snapshot outside_before = outside.files();
  const Outcome o = run_once(writer);
  EXPECT_EQ(outside.files(), outside_before);
  bool writes_a_persons_file = false;
  for (const std::string& name : kPersonsFiles) writes_a_persons_file |= changed(old_files, new_files, name);
  if (writes_a_persons_file) {
    // A screen that keeps its edit names the file over it instead of the access-error screen.
    if (writer.own_error_text != nullptr) {
      EXPECT_TRUE(o.own_window);
    } else {
      EXPECT_EQ(o.error, 75) << "the write went ahead";
      EXPECT_EQ(o.error_row.rfind("Path/File access error", 0), 0u) << o.error_row;
    }
    EXPECT_EQ(snapshot(), old_files) << "a refused save changed a file";
  } else {
    EXPECT_EQ(o.error, 0) << o.error_row;
  }
}

TEST_P(FileRoles, APersonsReadOnlyFileIsRefusedBeforeAnythingChanges) {
  const Writer& writer = GetParam();
  testing_rig::ScratchDir dir;
  writer.setup(5);
  std::vector<std::string> read_only = kPersonsFiles;
  read_only.insert(read_only.end(), kDerivedFiles.begin(), kDerivedFiles.end());
  read_only.push_back(std::string(kDrive) + "/ANNE.ZMR");  // a backup drive's copy is the person's too
  for (const std::string& name : read_only) ASSERT_EQ(::chmod(name.c_str(), 0444), 0) << name;
  const Snapshot old_files = snapshot();
  for (const std::string& name : read_only) ASSERT_EQ(::chmod(name.c_str(), 0644), 0);
  run_writer(writer);
  const Snapshot new_files = snapshot();
  restore(old_files);
  for (const std::string& name : read_only) ASSERT_EQ(::chmod(name.c_str(), 0444), 0);

  const Outcome o = run_once(writer);
  const Snapshot now = snapshot();
  bool writes_a_persons_file = false;
  for (const std::string& name : read_only) {
    SCOPED_TRACE(name);
    struct stat st;
    if (::stat(name.c_str(), &st) == 0) {
      EXPECT_EQ(now.at(name), old_files.at(name));
      EXPECT_EQ(st.st_mode & 0777, 0444u);
    } else {  // renamed with the user: whole under the new name
      EXPECT_TRUE(std::any_of(now.begin(), now.end(), [&](const auto& f) { return f.second == old_files.at(name); }));
    }
    const bool derived = std::find(kDerivedFiles.begin(), kDerivedFiles.end(), name) != kDerivedFiles.end();
    if (!derived) writes_a_persons_file |= changed(old_files, new_files, name);
  }
  if (!writes_a_persons_file) {
    EXPECT_EQ(o.error, 0) << o.error_row;
  } else if (writer.own_error_text != nullptr) {
    EXPECT_TRUE(o.own_window);
  } else {
    EXPECT_EQ(o.error, 75) << "the write went ahead";
    EXPECT_EQ(o.error_row.rfind("Path/File access error", 0), 0u) << o.error_row;
    EXPECT_EQ(now, old_files) << "a refused save changed a file";
  }
}

INSTANTIATE_TEST_SUITE_P(Writers, FileRoles, ::testing::ValuesIn(kWriters),
                         [](const ::testing::TestParamInfo<Writer>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace writer_trials
