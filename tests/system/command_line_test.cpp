// The programs as a shell starts them: options, terminals that cannot show the screen, what goes to stderr.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/session_lock.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/tmux_session.h"

extern char** environ;

namespace {

using testing_rig::TmuxSession;

struct Ran {
  int status = -1;
  std::string out, err;
};

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs a built program with stdin from /dev/null and its output into files; env replaces or (empty
// value) removes variables of the test's own environment.
Ran run(const std::string& program, const std::vector<std::string>& args,
        const std::map<std::string, std::string>& env) {
  std::map<std::string, std::string> vars;
  for (char** e = environ; *e; ++e) {
    std::string kv = *e;
    const size_t eq = kv.find('=');
    if (eq != std::string::npos) vars[kv.substr(0, eq)] = kv.substr(eq + 1);
  }
  for (const auto& [k, v] : env) {
    if (v.empty()) vars.erase(k);
    else vars[k] = v;
  }
  std::vector<std::string> env_text;
  for (const auto& [k, v] : vars) env_text.push_back(k + "=" + v);
  std::vector<char*> envp;
  for (std::string& s : env_text) envp.push_back(s.data());
  envp.push_back(nullptr);
  const std::string path = TmuxSession::built_program(program);
  std::vector<std::string> argv_text = {path};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& s : argv_text) argv.push_back(s.data());
  argv.push_back(nullptr);

  const std::string out = (std::filesystem::temp_directory_path() / ("zel-out-" + std::to_string(getpid()))).string();
  const std::string err = out + ".err";
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  Ran r;
  if (posix_spawn(&pid, path.c_str(), &fa, nullptr, argv.data(), envp.data()) == 0) {
    int st = 0;
    waitpid(pid, &st, 0);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  }
  posix_spawn_file_actions_destroy(&fa);
  r.out = slurp(out);
  r.err = slurp(err);
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return r;
}

bool empty_dir() { return std::filesystem::is_empty(std::filesystem::current_path()); }

TEST(CommandLine, UnknownOptionsShowTheUsageAndCreateNothing) {
  for (const auto& [program, option] : std::vector<std::pair<std::string, std::string>>{
           {"zelmaro", "--frobnicate"}, {"zelmaro", "-x"}, {"zelplot", "--x"}, {"zmrecs", "--versions"},
           {"zmfoods", "-h2"}, {"zmtally", "--help=all"}}) {
    testing_rig::ScratchDir dir;
    Ran r = run(program, {option}, {{"TERM", "xterm"}});
    EXPECT_EQ(r.status, 2) << program << " " << option;
    EXPECT_NE(r.err.find(program + ": unknown option " + option), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Usage: " + program), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
    EXPECT_TRUE(empty_dir()) << program << " " << option;
  }
  {
    testing_rig::ScratchDir dir;
    Ran r = run("zelmaro", {"-d"}, {{"TERM", "xterm"}});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("zelmaro: option -d needs a folder"), std::string::npos) << r.err;
  }
}

// Every program names its revision and the commit it was built from, and starts nothing.
TEST(CommandLine, VersionOfEveryProgram) {
  testing_rig::ScratchDir dir;
  for (const std::string program : {"zelmaro", "zelplot", "zmrecs", "zmtally", "zmfoods"}) {
    Ran r = run(program, {"--version"}, {{"TERM", ""}});
    EXPECT_EQ(r.status, 0) << program;
    EXPECT_TRUE(std::regex_match(r.out, std::regex(program + " 3\\.03c \\(commit ([0-9a-f]{12}|unknown)\\)\n")))
        << r.out;
    EXPECT_TRUE(r.err.empty()) << r.err;
    EXPECT_TRUE(empty_dir());
  }
}

// --help names the folder the files would be kept in, and makes nothing.
TEST(CommandLine, HelpNamesTheDataFolder) {
  testing_rig::ScratchDir dir;
  const std::string here = dir.path().string();
  struct Case {
    std::string program;
    std::vector<std::string> args;
    std::map<std::string, std::string> env;
    std::string folder;
  };
  const Case cases[] = {
      {"zelmaro", {"--help"}, {{"HOME", "/nonexistent"}, {"ZELMARO_DIR", ""}}, here},
      {"zmrecs", {"--help"}, {{"HOME", "/nonexistent"}, {"ZELMARO_DIR", ""}}, here},
      {"zelmaro", {"--help", "-d", "mine"}, {{"ZELMARO_DIR", "/elsewhere"}}, here + "/mine"},
      {"zelplot", {"--help"}, {{"ZELMARO_DIR", "/elsewhere"}}, "/elsewhere"},
      {"zelmaro", {"-h"}, {{"HOME", here}, {"XDG_DATA_HOME", here + "/xdg"}, {"ZELMARO_DIR", ""}}, here + "/xdg/zelmaro"},
  };
  for (const Case& c : cases) {
    Ran r = run(c.program, c.args, c.env);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("Usage: " + c.program), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Files are kept in " + c.folder + "\n"), std::string::npos) << r.out;
    EXPECT_TRUE(empty_dir());
  }
}

TEST(CommandLine, TerminalsThatCannotShowTheScreenAreRefusedUntouched) {
  struct Case {
    std::string term, message;
  };
  const Case cases[] = {
      {"dumb", "ZELMARO needs a terminal with cursor addressing (TERM=dumb)"},
      {"no-such-terminal", "ZELMARO needs a terminal type it knows (TERM=no-such-terminal)"},
      {"", "ZELMARO needs a terminal type (TERM is not set)"},
  };
  for (const Case& c : cases) {
    for (const std::string program : {"zelmaro", "zelplot", "zmrecs"}) {
      testing_rig::ScratchDir dir;
      Ran r = run(program, {}, {{"TERM", c.term}});
      EXPECT_EQ(r.status, 1) << program << " " << c.term;
      EXPECT_EQ(r.err, program + ": " + c.message + "\n");
      EXPECT_TRUE(r.out.empty()) << "nothing was sent to the terminal";
      EXPECT_TRUE(empty_dir());
    }
  }
}

struct PtyEnd {
  int status = -1;  // the exit status, or -1 when ended by a signal
  int sig = 0;      // the signal that ended it
  std::string seen;  // all it wrote to the terminal, stderr included
};

// Runs a built program in a pseudo-terminal of our own, so how it ended is the program's own, as a
// shell would see it. act is called with what the program has shown so far, as it comes. In a
// session, the program is handed the folder's lock as zelmaro hands it on.
PtyEnd run_in_pty(const std::string& program, const std::function<void(const std::string&, pid_t, int)>& act,
                  bool in_session = false) {
  const std::string path = TmuxSession::built_program(program);
  struct winsize ws {};
  ws.ws_row = 25;
  ws.ws_col = 80;
  int master = -1;
  PtyEnd end;
  platform::SessionLock lock;
  if (in_session) {
    if (lock.take() != platform::SessionLock::State::kHeld) return end;
    lock.hand_on();
  }
  const pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
  if (pid < 0) return end;
  if (pid == 0) {
    setenv("TERM", "xterm", 1);
    setenv("ZELMARO_MOUSE", "0", 1);
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    execv(path.c_str(), argv);
    _exit(127);
  }
  if (in_session) lock.keep();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    struct pollfd p {master, POLLIN, 0};
    if (poll(&p, 1, 100) > 0) {
      char buf[4096];
      const ssize_t n = read(master, buf, sizeof buf);
      if (n <= 0) break;  // the program has ended and closed the terminal
      end.seen.append(buf, static_cast<size_t>(n));
      act(end.seen, pid, master);
    }
  }
  int st = 0;
  waitpid(pid, &st, 0);
  close(master);
  if (WIFEXITED(st)) end.status = WEXITSTATUS(st);
  if (WIFSIGNALED(st)) end.sig = WTERMSIG(st);
  return end;
}

// Started by hand, without the hand-off file or without the session's lock: the refusal, a note on
// stderr, status 1, and the folder as it was.
TEST(CommandLine, ProgramsStartedByZelmaroRefuseByHandAndEndWithStatusOne) {
  struct Case {
    std::string program;
    bool handoff;
    std::string note;
  };
  const Case cases[] = {
      {"zelplot", false, "zelplot: started without the hand-off file temp1.dat in "},
      {"zmrecs", false, "zmrecs: started without the hand-off file temp1.dat in "},
      {"zmtally", true, "zmtally: started without the lock of a zelmaro session in "},
      {"zmfoods", true, "zmfoods: started without the lock of a zelmaro session in "},
      {"zelplot", true, "zelplot: started without the lock of a zelmaro session in "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    testing_rig::ScratchDir dir;
    if (c.handoff) testing_rig::write_lines("temp1.dat", {"ANNE", " 11 ", "CGA Color", "03/14/95", "NONE", "", "3.03c", "4"});
    const std::string handoff = testing_rig::read_bytes("temp1.dat");
    bool typed = false;
    const PtyEnd end = run_in_pty(c.program, [&typed](const std::string& seen, pid_t, int master) {
      if (!typed && seen.find("independently.") != std::string::npos) {
        ASSERT_EQ(write(master, "x", 1), 1);
        typed = true;
      }
    });
    EXPECT_TRUE(typed) << "the refusal was never shown";
    EXPECT_EQ(end.status, 1);
    EXPECT_NE(end.seen.find(c.note), std::string::npos) << end.seen;
    EXPECT_EQ(testing_rig::files_here(), c.handoff ? std::vector<std::string>{"temp1.dat"} : std::vector<std::string>{});
    EXPECT_EQ(testing_rig::read_bytes("temp1.dat"), handoff);
  }
}

// kill on the list of days: the terminal is given back, the hand-off file goes, the unchanged data
// file stays as it was, zelmaro is not started, and the program ends by the signal itself.
TEST(CommandLine, ACompanionProgramEndsByTheSignalThatEndedIt) {
  testing_rig::ScratchDir dir;
  testing_rig::write_lines("temp1.dat", {"ANNE", " 11 ", "CGA Color", "03/14/95", "NONE", "", "3.03c", "2"});
  testing_rig::write_lines("ANNE.ZMR", {"Z3.0,M,C,200,95/01/01,F,64, 130, 1800"});
  const std::string before = testing_rig::read_bytes("ANNE.ZMR");
  bool killed = false;
  const PtyEnd end = run_in_pty(
      "zmrecs",
      [&killed](const std::string& seen, pid_t pid, int) {
        if (!killed && seen.find("DAILY DATA OF ANNE") != std::string::npos) {
          ::kill(pid, SIGTERM);
          killed = true;
        }
      },
      true);
  ASSERT_TRUE(killed) << "the list of days was never shown";
  EXPECT_EQ(end.sig, SIGTERM) << "status " << end.status;
  EXPECT_FALSE(testing_rig::exists("temp1.dat"));
  EXPECT_EQ(testing_rig::read_bytes("ANNE.ZMR"), before);
  EXPECT_EQ(testing_rig::files_here(), (std::vector<std::string>{".zelmaro.lock", "ANNE.ZMR"}));
}

}  // namespace

namespace {

// cmake --install puts the programs side by side in bin/, with the man page, the README and the food
// database where the programs look for it (../share/zelmaro/ beside bin/).
TEST(Install, ProgramsManPageAndReadme) {
  testing_rig::ScratchDir dir;
  const std::string prefix = (dir.path() / "prefix").string();
  const std::string build = std::getenv("ZEL_BUILD_DIR") ? std::getenv("ZEL_BUILD_DIR") : ".";
  std::vector<std::string> argv_text = {ZEL_CMAKE_COMMAND, "--install", build, "--prefix", prefix};
  std::vector<char*> argv;
  for (std::string& s : argv_text) argv.push_back(s.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&fa);
  int st = 0;
  waitpid(pid, &st, 0);
  ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
  namespace fs = std::filesystem;
  for (const char* f : {"bin/zelmaro", "bin/zelplot", "share/man/man1/zelmaro.1", "share/doc/zelmaro/README.md",
                        "share/doc/zelmaro/LICENSE", "bin/../share/zelmaro/usda_sr28.txt", "share/zelmaro/everyday_foods.txt",
                        "share/zelmaro/README.md"})
    EXPECT_TRUE(fs::exists(fs::path(prefix) / f)) << f;
  EXPECT_FALSE(fs::exists(fs::path(prefix) / "bin/zelmaro_demo")) << "the demo seeder is not installed";
  EXPECT_FALSE(fs::exists(fs::path(prefix) / "bin/zel_food_convert")) << "nor the database converter";
}

}  // namespace
