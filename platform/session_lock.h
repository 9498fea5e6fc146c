#pragma once
// One session per folder: an exclusive lock on the folder's lock file, held by every program of the session.
#include <ctime>
#include <string>

namespace platform {

// The lock file stays in the folder for good: removing it would let a second session lock a new file
// while the first still holds the old one.
constexpr const char* kLockFile = ".zelmaro.lock";
// The number of the descriptor a program of the session hands on to the next.
constexpr const char* kLockVariable = "ZELMARO_LOCK_FD";

// What the lock file says about the session holding it; a field it does not say usably is empty.
struct LockNote {
  std::string pid;
  std::string user;
  std::string since;  // local start time, "yyyy-mm-dd hh:mm"
};

// How the note is written into the lock file, and read back from whatever the file holds.
std::string lock_note_text(const LockNote& note);
LockNote read_lock_note(const std::string& text);
// "ZELMARO is in use in this folder by MARY since 08:41 (process 1234)"; what the note does not say
// is left out, and a session begun on another day shows its date as well.
std::string in_use_message(const LockNote& note, std::time_t now);

class SessionLock {
 public:
  enum class State {
    kNone,        // nothing tried yet
    kHeld,        // this program holds the folder's lock
    kInUse,       // another session holds it; holder() says who
    kNotHandedOn, // no program of a session handed its lock to this one
    kFailed,      // the lock file cannot be opened or made; failure() says why
    kInTheWay,    // something that is no lock file holds its name and may not be moved; failure() says what
    kUnlockable,  // there is none and the folder refuses new files: no session can write there either
  };

  SessionLock() = default;
  ~SessionLock();  // the lock ends with its descriptor
  SessionLock(const SessionLock&) = delete;
  SessionLock& operator=(const SessionLock&) = delete;

  // The first program of a session: the lock the program that started it handed on, else a hold of
  // its own on the folder's lock file, whose note then names this process and the time.
  State take(const std::string& dir = ".");
  // A program started by the session: only a lock handed on to it counts.
  State take_handed_on(const std::string& dir = ".");

  State state() const { return state_; }
  const LockNote& holder() const { return holder_; }
  const std::string& failure() const { return failure_; }
  int descriptor() const { return fd_; }
  // Held through the descriptor a program of the session handed on, not taken afresh.
  bool handed_on() const { return handed_on_; }

  // Puts the signed-in user in the note, rewriting the file in place: a new file by rename would be
  // another file than the one locked.
  void note_user(const std::string& user);
  // Just before the next program replaces this one: the descriptor stays open across it and its
  // number goes in the environment. keep() undoes it when that program could not be started.
  void hand_on();
  void keep();

 private:
  bool adopt(const std::string& path);
  void write_note();
  int fd_ = -1;
  bool writable_ = false;
  bool handed_on_ = false;
  State state_ = State::kNone;
  LockNote note_;    // this session's, when held
  LockNote holder_;  // the other session's, when in use
  std::string failure_;
};

}  // namespace platform
