#pragma once
// The kernel frees a program's memory when the last process using it goes. At an exec that is the
// exec itself, and for a program holding a large data file (tens of MB) the next program's first
// screen waits for it. A memory heir is a short-lived process that shares this program's memory,
// orphaned at once so that init reaps it, and waits until the exec has happened: the memory is
// then freed at the heir's exit, on another processor, while the next program starts.
#include <memory>
#include <utility>

namespace platform {

// A large buffer a program is done with just before it hands over: freeing it then would only
// make the next screen wait; the exec (or the heir) frees it with the rest of the memory.
struct KeptUntilExec {
  virtual ~KeptUntilExec() = default;
};
void hold_until_exec(std::unique_ptr<KeptUntilExec> kept);
template <class T>
void keep_until_exec(T value) {
  struct Kept : KeptUntilExec {
    explicit Kept(T v) : value(std::move(v)) {}
    T value;
  };
  hold_until_exec(std::make_unique<Kept>(std::move(value)));
}

class MemoryHeir {
 public:
  // Starts the heir; without one (no memory to spare for its stack, no process) nothing changes.
  MemoryHeir();
  // The exec did not happen: the heir is let go and the memory stays with this program.
  ~MemoryHeir();
  MemoryHeir(const MemoryHeir&) = delete;
  MemoryHeir& operator=(const MemoryHeir&) = delete;
  // The heir's process id; 0 when there is none.
  int pid() const { return pid_; }

 private:
  int exec_done_ = -1;  // the pipe's write end, closed by the exec (close-on-exec)
  int pid_ = 0;
};

}  // namespace platform
