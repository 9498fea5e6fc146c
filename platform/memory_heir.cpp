#include "platform/memory_heir.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <vector>

namespace platform {

namespace {

constexpr std::size_t kStack = 64 * 1024;
// Below this much memory of its own a program's exec frees it in well under the heir's start-up.
constexpr long kWorthAnHeir = 2L << 20;

// The resident memory that is the program's own (not the mapped executable's), from the kernel.
long private_resident_bytes() {
  const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  char text[128];
  const ssize_t n = ::read(fd, text, sizeof text - 1);
  ::close(fd);
  if (n <= 0) return 0;
  text[n] = '\0';
  // size resident shared ...: pages.
  long fields[3] = {0, 0, 0};
  const char* c = text;
  for (long& f : fields) {
    while (*c == ' ') ++c;
    while (*c >= '0' && *c <= '9') f = f * 10 + (*c++ - '0');
  }
  return (fields[1] - fields[2]) * ::sysconf(_SC_PAGESIZE);
}

struct HeirStart {
  int exec_done_read;
  char* heir_stack_top;
  pid_t heir;  // set by the orphaner
};

// Runs in the heir, on its own stack, in the memory it shares with the program: raw system calls
// only, nothing of the program's state touched.
int heir(void* arg) {
  const int fd = static_cast<HeirStart*>(arg)->exec_done_read;
  // Only the pipe is kept: the terminal, the session's lock and the rest stay the program's alone.
  if (fd > 0) ::syscall(SYS_close_range, 0U, static_cast<unsigned>(fd - 1), 0U);
  ::syscall(SYS_close_range, static_cast<unsigned>(fd + 1), ~0U, 0U);
  // The freeing gives way to whatever else wants the processor, the next program first.
  const struct sched_param none {};
  ::syscall(SYS_sched_setscheduler, 0, SCHED_IDLE, &none);
  char byte;
  // End of file: the write end went with the exec, or the program ended or gave up the exec.
  for (long got = 1; got > 0 || (got < 0 && errno == EINTR);) got = ::syscall(SYS_read, fd, &byte, 1L);
  return 0;
}

// The heir's parent, gone at once, so the heir belongs to init and no program waits for it.
int orphaner(void* arg) {
  auto* start = static_cast<HeirStart*>(arg);
  // No signal reaches the heir's copy of the program's handlers (a resize, Ctrl+Z at the terminal).
  unsigned long all = ~0UL;
  ::syscall(SYS_rt_sigprocmask, SIG_SETMASK, &all, nullptr, sizeof all);
  start->heir = ::clone(heir, start->heir_stack_top, CLONE_VM | SIGCHLD, arg);
  return 0;
}

}  // namespace

void hold_until_exec(std::unique_ptr<KeptUntilExec> kept) {
  // Never destroyed, not even at exit: the process's end frees it all at once.
  static auto* held = new std::vector<std::unique_ptr<KeptUntilExec>>;
  held->push_back(std::move(kept));
}

MemoryHeir::MemoryHeir() {
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer's run-time keeps its own books of every thread and stack; no heir under it.
  return;
#else
  if (private_resident_bytes() < kWorthAnHeir) return;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return;
  // Both stacks and the start lie in the shared memory, which the heir alone holds after the exec.
  void* stacks = ::mmap(nullptr, 2 * kStack, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
  if (stacks == MAP_FAILED) {
    ::close(fds[0]);
    ::close(fds[1]);
    return;
  }
  char* base = static_cast<char*>(stacks);
  auto* start = reinterpret_cast<HeirStart*>(base);
  start->exec_done_read = fds[0];
  start->heir_stack_top = base + 2 * kStack;
  start->heir = -1;
  const int saved = errno;
  // Suspended until the orphaner has gone: it runs at once, on this processor if need be.
  const pid_t pid = ::clone(orphaner, base + kStack, CLONE_VM | CLONE_VFORK | SIGCHLD, start);
  if (pid > 0) {
    int status;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (start->heir > 0) {
      exec_done_ = fds[1];
      pid_ = start->heir;
    } else {
      ::close(fds[1]);
      ::munmap(stacks, 2 * kStack);
    }
  } else {
    ::close(fds[1]);
    ::munmap(stacks, 2 * kStack);
  }
  ::close(fds[0]);
  errno = saved;
#endif
}

// The heir's stack stays mapped here: it may still be running on it.
MemoryHeir::~MemoryHeir() {
  if (exec_done_ >= 0) ::close(exec_done_);
}

}  // namespace platform
