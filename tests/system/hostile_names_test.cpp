// Hostile user names and file lists from every place a name or a list comes from: each is refused
// or skipped with its message, and nothing outside the current directory (or the chosen drive's
// directory) is created, renamed, copied or deleted.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <map>

#include "datafiles/handoff_files.h"
#include "datafiles/user_name.h"
#include "platform/clock.h"
#include "platform/headless_backend.h"
#include "platform/program_start.h"
#include "platform/signals.h"
#include "tests/support/scratch_dir.h"
#include "toolkit/context.h"
#include "toolkit/key_codes.h"
#include "toolkit/screen_text.h"
#include "zelmaro/main_state.h"
#include "zelmaro/program.h"
#include "zelmaro/sign_in.h"
#include "zelplot/backup_drive.h"
#include "zelplot/plot_state.h"
#include "zelplot/startup.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

constexpr int kExt = platform::HeadlessBackend::kExt;
constexpr int kCtrlEnd = kExt + toolkit::keys::kCtrlEnd;
constexpr int kEnter = toolkit::keys::kEnter;

// Keeps every screen shown, so a message that stood for two seconds can be looked for afterwards.
struct SeenBackend : platform::HeadlessBackend {
  void present(const platform::Screen& s) override {
    HeadlessBackend::present(s);
    for (int r = 1; r <= 25; ++r) seen += s.row_text(r) + "\n";
  }
  bool saw(const std::string& text) const { return seen.find(text) != std::string::npos; }
  std::string seen;
};

// A run ends at the screen it waits at once its keys are used: that screen is kept whole, then the
// terminal hangs up there, as a closed window ends a run.
struct ProgramRun {
  ProgramRun() {
    toolkit::load_color_set(tk);
    platform::forget_ending_signal();
  }
  ~ProgramRun() { platform::forget_ending_signal(); }
  SeenBackend backend;
  platform::FakeClock clock;
  toolkit::Context tk{backend, clock};
  platform::RecordingStarter starter;
  zelmaro::Main m{tk, starter};
  zelplot::PlotState ps{tk, starter};

  std::string zelmaro(const std::string& command_line = "") {
    return run([&] { return zelmaro::run_zelmaro(m, command_line); });
  }
  std::string zelplot() {
    return run([&] { return zelplot::run_zelplot(ps); });
  }
  // The screen waited at; empty when the run ended before it waited past its keys.
  std::string waited_at() const {
    std::string rows;
    if (!backend.snapshots.empty())
      for (int r = 1; r <= 25; ++r) rows += backend.snapshots.front().row_text(r) + "\n";
    return rows;
  }
  bool waits_at(const std::string& text) const { return waited_at().find(text) != std::string::npos; }

 private:
  template <typename F>
  std::string run(F program) {
    backend.snapshot().signal(SIGHUP);
    try {
      const int status = program();
      if (platform::ending_signal() == SIGHUP) return backend.snapshots.size() == 1 ? "waiting" : "hung up elsewhere";
      return status == 0 ? "ended" : "fatal";
    } catch (const platform::RecordingStarter::Started& s) {
      return s.name;
    }
  }
};

// Replaces the file in whatever case the programs left it.
void put(const std::string& path, const std::string& bytes) {
  while (platform::remove_file(path)) {
  }
  std::ofstream(path, std::ios::binary) << bytes;
}
void put_lines(const std::string& path, const Lines& lines) { put(path, platform::crlf_lines(lines)); }

std::map<std::string, std::string> files_under(const fs::path& dir) {
  std::map<std::string, std::string> s;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    std::string bytes = e.is_symlink() ? "-> " + fs::read_symlink(e.path()).string() : "";
    if (!e.is_symlink() && e.is_regular_file()) {
      std::ifstream in(e.path(), std::ios::binary);
      bytes = std::string(std::istreambuf_iterator<char>(in), {});
    }
    s[e.path().lexically_relative(dir).string()] = bytes;
  }
  return s;
}

// The programs run in work/; outside/ beside it stands for everything else on the machine and
// drive/ for the drive chosen for a backup.
class Hostile : public ::testing::Test {
 protected:
  Hostile() {
    fs::create_directory(root / "outside");
    put((root / "outside" / "OUT.DAT").string(), "not the program's\r\n");
    put((root / "outside" / "ANNE.ZMR").string(), "Z3.0,F,M,160,94/06/01,A,64,130,1900\r\n");
    fs::create_directory(root / "drive");
    fs::create_directory(root / "work");
    fs::current_path(root / "work");
    put_lines("ANNE.ZMR", {"Z3.0,M,C,180,95/01/15,M,70,165,2200"});
    put_lines("ANNE.CFG", {" 3 ", "VGA Color", "NONE"});
    outside_before = files_under(root / "outside");
  }
  ~Hostile() override { fs::current_path(root); }

  // Nothing outside changed, and every file made in work/ has a name a PC could hold.
  void expect_nothing_outside(const std::string& what) {
    EXPECT_EQ(files_under(root / "outside"), outside_before) << what;
    for (const auto& e : fs::directory_iterator(root))
      EXPECT_TRUE(e.path().filename() == "outside" || e.path().filename() == "drive" ||
                  e.path().filename() == "work")
          << what << ": " << e.path();
    for (const auto& e : fs::directory_iterator(root / "work")) {
      const std::string name = e.path().filename().string();
      EXPECT_TRUE(datafiles::user_name_acceptable(name.substr(0, name.find('.'))) || fs::is_directory(e.path()) ||
                  fs::is_symlink(e.path()))
          << what << ": made " << name;
    }
  }
  void handoff(const std::string& name, const std::string& choice) {
    put_lines("temp1.dat", {name, " 3 ", "VGA Color", "03/01/95", "NONE", "", "3.03c", choice});
  }

  testing_rig::ScratchDir dir;
  fs::path root = dir.path();
  std::map<std::string, std::string> outside_before;
};

const std::string kNames[] = {"A/B",    "A\\B",  "..",           "../OUT", "A:B",       "A*",
                              ".HIDDEN", "/TMP/X", std::string("A\x01" "B"), "A\tB",  "ABCDEFGHI", "../ANNE"};

bool typeable(const std::string& name) {
  for (unsigned char c : name)
    if (c < 32) return false;
  return name.size() <= 8;
}

TEST_F(Hostile, UserNamesFromTheCommandLineAndTheHandOffFilesAreRefusedWithTheirMessage) {
  for (const std::string& name : kNames) {
    for (const std::string& command_line : {name, "BW " + name}) {
      ProgramRun r;
      EXPECT_EQ(r.zelmaro(command_line), "waiting") << command_line;
      EXPECT_TRUE(r.backend.saw("Invalid name on the command line")) << command_line;
      EXPECT_EQ(r.m.username, "") << command_line;
      // Started afresh: the title waits for a key before the first name is asked.
      EXPECT_TRUE(r.waits_at("Z E L M A R O") && r.waits_at("press any key to continue...")) << r.waited_at();
    }
    {
      ProgramRun r;
      handoff(name, "3");
      EXPECT_EQ(r.zelmaro(), "waiting") << name;
      EXPECT_TRUE(r.backend.saw("Invalid user name in temp1.dat")) << name;
      EXPECT_EQ(r.m.username, "") << name;
      EXPECT_TRUE(r.waits_at("Z E L M A R O") && r.waits_at("press any key to continue...")) << r.waited_at();
    }
    {
      ProgramRun r;
      handoff(name, "5");
      EXPECT_EQ(r.zelplot(), "zelmaro") << name;
      EXPECT_TRUE(r.backend.saw("Invalid user name in temp1.dat")) << name;
    }
    {
      ProgramRun r;
      handoff("ANNE", "3");
      put_lines("nuname.dat", {name});
      EXPECT_EQ(r.zelmaro(), "waiting") << name;
      EXPECT_TRUE(r.backend.saw("Invalid name in nuname.dat")) << name;
      EXPECT_EQ(r.m.username, "ANNE") << name;
      EXPECT_TRUE(r.waits_at("MAIN MENU ]") && r.waits_at("[ ***** ANNE ***** ]")) << r.waited_at();
    }
    {
      ProgramRun r;
      handoff("ANNE", "5");
      put_lines("nuname.dat", {name});
      EXPECT_EQ(r.zelplot(), "waiting") << name;
      EXPECT_TRUE(r.backend.saw("Invalid name in nuname.dat")) << name;
      EXPECT_EQ(r.ps.username, "ANNE") << name;
      EXPECT_TRUE(r.waits_at("[ UTILITIES ]") && r.waited_at().starts_with("ANNE ")) << r.waited_at();
    }
    expect_nothing_outside(name);
    for (const char* f : {"temp1.dat", "nuname.dat"})
      while (platform::remove_file(f)) {
      }
  }
}

TEST_F(Hostile, TypedNamesAreAskedAgain) {
  for (const std::string& name : kNames) {
    if (!typeable(name)) continue;
    {
      ProgramRun r;
      r.backend.type(name).key(kEnter).snapshot().signal(SIGHUP);
      EXPECT_THROW(zelmaro::SIGNIN(r.m), platform::EndingSignal) << name;
      EXPECT_TRUE(r.backend.saw("Invalid name - Please try again...")) << name;
      EXPECT_EQ(r.m.username, "") << name;
      // Asked again with an empty field.
      EXPECT_TRUE(r.waits_at("Please Enter Your First Name...") && r.waits_at(" __________ ")) << r.waited_at();
    }
    for (int action : {'e', 'a'}) {
      ProgramRun r;
      handoff("ANNE", "5");
      std::vector<int> keys{'m', action, kCtrlEnd};
      keys.insert(keys.end(), name.begin(), name.end());
      keys.push_back(kEnter);
      r.backend.keys(keys);
      EXPECT_EQ(r.zelplot(), "waiting") << name;
      EXPECT_TRUE(r.backend.saw("Invalid name - Please try again...")) << name;
      EXPECT_TRUE(fs::exists("ANNE.ZMR")) << name;
      EXPECT_TRUE(r.waits_at(action == 'e' ? "Please Edit Your Name..." : "Please Enter Your Name...")) << r.waited_at();
    }
    expect_nothing_outside(name);
  }
}

TEST_F(Hostile, FileNamesInTheDirectoryThatNoUserCouldHaveAreNotChosenFromTheNamesList) {
  for (const std::string& name : kNames) {
    if (name.find('/') != std::string::npos || name == "..") continue;
    put(name + ".ZMR", "Z3.0,,,,,,,,\r\n");
    ProgramRun r;
    handoff("ANNE", "5");
    r.backend.keys({'m', 'c', 'a'});  // the first name listed
    EXPECT_EQ(r.zelplot(), "waiting") << name;
    EXPECT_TRUE(r.waits_at("[ UTILITIES ]") && r.waited_at().starts_with("ANNE ")) << r.waited_at();
    EXPECT_EQ(r.ps.username, "ANNE") << name;
    if (r.backend.saw(name.substr(0, 8))) {
      EXPECT_TRUE(r.backend.saw("Invalid name in zmrdir.dat")) << name;
    }
    fs::remove(name + ".ZMR");
    expect_nothing_outside(name);
  }
}

// Lines of the file lists that name something other than a plain file of the current directory.
Lines hostile_entries(const fs::path& root) {
  return {"../outside/OUT.DAT", (root / "outside" / "OUT.DAT").string(), "..", ".", "SUBDIR", "ANNE.SUB",
          "DIRLINK", "A\\B", "..\\OUT.DAT", "ANNE.ZMR"};
}

void hostile_things() {
  fs::create_directory("SUBDIR");
  fs::create_directory("ANNE.SUB");
  fs::create_directory_symlink("../outside", "DIRLINK");
  fs::create_symlink("../outside/ANNE.ZMR", "ANNE.LNK");
}

TEST_F(Hostile, TheBackupListAndItsSourceNameOnlyPlainFilesAndTheBackupCopiesNothingElse) {
  hostile_things();
  put_lines("userdat.dat", hostile_entries(root));
  ProgramRun r;
  zelplot::build_backup_list("ANNE");
  for (const std::string& line : testing_rig::read_lines_of("zmraddl.dat"))
    EXPECT_TRUE(line.find('/') == std::string::npos && line.find('\\') == std::string::npos && line != "." &&
                line != "..")
        << line;

  Lines list = hostile_entries(root);
  list.push_back("ANNE.LNK");
  put_lines("zmraddl.dat", list);
  r.backend.keys({' '});
  zelplot::back_up_to_drive(r.tk, "ANNE", (root / "drive").string());
  EXPECT_FALSE(r.backend.saw("A disk error has occurred"));  // what is no file is passed over
  const auto copied = files_under(root / "drive");
  EXPECT_EQ(copied.size(), 2u);
  EXPECT_EQ(copied.count("ANNE.ZMR"), 1u);
  EXPECT_EQ(copied.count("ANNE.LNK"), 1u);  // a link to a file of the user's is backed up as a file
  expect_nothing_outside("backup");
}

TEST_F(Hostile, ARenameMovesOnlyTheUsersPlainFilesInTheDirectory) {
  hostile_things();
  Lines list = hostile_entries(root);
  list.push_back("ANNE.LNK");
  list.push_back("ANNE.CFG");
  put_lines("zmraddl.dat", list);
  ProgramRun r;
  handoff("ANNE", "5");
  r.backend.keys({'m', 'e', kCtrlEnd, 'J', 'A', 'N', 'E', kEnter});
  EXPECT_EQ(r.zelplot(), "waiting");
  // Back at the utilities under the new name.
  EXPECT_TRUE(r.waits_at("[ UTILITIES ]") && r.waited_at().starts_with("JANE ")) << r.waited_at();
  EXPECT_TRUE(fs::exists("JANE.ZMR"));
  EXPECT_TRUE(fs::exists("JANE.CFG"));
  EXPECT_TRUE(fs::is_symlink("JANE.LNK"));  // the link itself is renamed, never what it points to
  EXPECT_TRUE(fs::is_directory("SUBDIR"));
  expect_nothing_outside("rename");
}

TEST_F(Hostile, TheScratchListOfTheOtherProgramsDeletesOnlyPlainFilesInTheDirectory) {
  hostile_things();
  put("SCRATCH.TMP", "x");
  Lines list = hostile_entries(root);
  list.pop_back();  // the data file
  list.push_back("ANNE.LNK");
  list.push_back("SCRATCH.TMP");
  put_lines("tempdat.dat", list);
  ProgramRun r;
  datafiles::remove_scratch_files("ANNE");
  EXPECT_FALSE(fs::exists("SCRATCH.TMP"));
  EXPECT_FALSE(fs::is_symlink("ANNE.LNK"));  // the link goes, what it pointed to stays
  EXPECT_TRUE(fs::is_directory("SUBDIR"));
  EXPECT_TRUE(fs::is_symlink("DIRLINK"));
  EXPECT_TRUE(fs::exists("ANNE.ZMR"));
  expect_nothing_outside("scratch list");
}

TEST_F(Hostile, ADriveThatIsTheDirectoryItselfOrNoDirectoryLosesNothing) {
  put("NOTADIR", "a file where a drive's directory should be\r\n");
  const std::string zmr = testing_rig::read_bytes("ANNE.ZMR");
  fs::create_directory_symlink(root / "work", root / "drive" / "here");
  for (const std::string& drive : {std::string("."), (root / "work").string(), (root / "drive" / "here").string(),
                                   std::string("NOTADIR"), (root / "nowhere").string(), std::string("")}) {
    put_lines("zmraddl.dat", {"ANNE.ZMR", "ANNE.CFG"});
    ProgramRun r;
    r.backend.keys({' '});
    zelplot::back_up_to_drive(r.tk, "ANNE", drive);
    EXPECT_EQ(testing_rig::read_bytes("ANNE.ZMR"), zmr) << drive;
    const bool usable = drive != "NOTADIR" && drive.find("nowhere") == std::string::npos && !drive.empty();
    EXPECT_EQ(r.backend.saw("A disk error has occurred"), !usable) << drive;
    EXPECT_FALSE(fs::exists(root / "nowhere")) << drive;
    expect_nothing_outside(drive);
  }
}

}  // namespace
