// The memory heir: orphaned, holding no descriptor of the program's, and gone once the exec has
// happened or the program has given the exec up; the buffers kept for the exec stay as they were.
#include "platform/memory_heir.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string status_field(int pid, const std::string& name) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.compare(0, name.size() + 1, name + ":") == 0) return line.substr(name.size() + 1);
  return "";
}

// Gone, or a zombie waiting for init: its memory is freed either way.
bool ended_within(int pid, std::chrono::seconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    const std::string state = status_field(pid, "State");
    if (state.empty() || state.find('Z') != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

int open_descriptors(int pid) {
  DIR* d = opendir(("/proc/" + std::to_string(pid) + "/fd").c_str());
  if (d == nullptr) return -1;
  int n = 0;
  while (dirent* e = readdir(d)) n += e->d_name[0] != '.';
  closedir(d);
  return n;
}

// Memory enough of the process's own that an heir is worth it.
std::vector<char> touched(std::size_t bytes) {
  std::vector<char> v(bytes);
  std::memset(v.data(), 1, v.size());
  return v;
}

#if defined(__SANITIZE_ADDRESS__)
#define SKIP_UNDER_SANITIZER() GTEST_SKIP() << "no heir under the address sanitizer"
#else
#define SKIP_UNDER_SANITIZER() (void)0
#endif

TEST(MemoryHeir, IsOrphanedHoldsOnlyItsPipeAndEndsWhenTheExecIsGivenUp) {
  SKIP_UNDER_SANITIZER();
  const std::vector<char> held = touched(16 << 20);
  int pid = 0;
  {
    platform::MemoryHeir heir;
    pid = heir.pid();
    ASSERT_GT(pid, 0);
    EXPECT_NE(std::stoi(status_field(pid, "PPid")), getpid());
    EXPECT_EQ(open_descriptors(pid), 1);  // not the terminal, not the session's lock
    // It holds this memory: the 16 MB touched above.
    EXPECT_GE(std::stol(status_field(pid, "VmRSS")), 16 * 1024);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(status_field(pid, "State").find('Z'), std::string::npos);  // still waiting for the exec
  }
  EXPECT_TRUE(ended_within(pid, std::chrono::seconds(5)));
}

TEST(MemoryHeir, EndsOnceTheProgramHasExecedAndTheNextOneRuns) {
  SKIP_UNDER_SANITIZER();
  int report[2], hold[2];
  ASSERT_EQ(pipe(report), 0);
  ASSERT_EQ(pipe(hold), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(report[0]);
    close(hold[1]);
    const std::vector<char> held = touched(16 << 20);
    platform::MemoryHeir heir;
    const int pid = heir.pid();
    (void)!write(report[1], &pid, sizeof pid);
    // The next program waits on `hold` until the test has seen the heir end.
    dup2(hold[0], 0);
    execl("/bin/sh", "sh", "-c", "read x", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(report[1]);
  close(hold[0]);
  int pid = 0;
  ASSERT_EQ(read(report[0], &pid, sizeof pid), static_cast<ssize_t>(sizeof pid));
  ASSERT_GT(pid, 0);
  EXPECT_TRUE(ended_within(pid, std::chrono::seconds(5)));
  close(hold[1]);
  close(report[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status));
}

TEST(MemoryHeir, ABufferKeptForTheExecIsMovedWhole) {
  std::vector<int> big(1000, 7);
  const int* data = big.data();
  platform::keep_until_exec(std::move(big));
  EXPECT_TRUE(big.empty());  // moved: the kept one holds the very same storage
  EXPECT_EQ(data[999], 7);
}

}  // namespace
