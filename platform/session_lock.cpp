#include "platform/session_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace platform {

namespace {

constexpr size_t kNoteLimit = 512;
constexpr size_t kUserLimit = 8;

bool all_digits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// "yyyy-mm-dd hh:mm" and nothing else.
bool time_form(const std::string& s) {
  if (s.size() != 16) return false;
  static constexpr char kForm[] = "dddd-dd-dd dd:dd";
  for (size_t i = 0; i < s.size(); ++i) {
    const bool ok = kForm[i] == 'd' ? std::isdigit(static_cast<unsigned char>(s[i])) != 0 : s[i] == kForm[i];
    if (!ok) return false;
  }
  return true;
}

std::string local_time(std::time_t t, const char* form) {
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, form, &tm);
  return buf;
}

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// What stands under the lock file's name, as a person would call it.
std::string kind_of(const struct stat& st) {
  if (S_ISDIR(st.st_mode)) return "a folder";
  if (S_ISLNK(st.st_mode)) return "a symbolic link";
  if (S_ISFIFO(st.st_mode)) return "a named pipe";
  if (S_ISSOCK(st.st_mode)) return "a socket";
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
  return "a second name of another file";
}

// The owner's login name from /etc/passwd (the programs may be linked whole, without the name service).
std::string owner_of(uid_t uid) {
  if (uid == geteuid()) return "of yours";
  std::ifstream passwd("/etc/passwd");
  const std::string id = std::to_string(uid);
  for (std::string line; std::getline(passwd, line);) {
    const size_t a = line.find(':'), b = line.find(':', a + 1), c = line.find(':', b + 1);
    if (c != std::string::npos && line.compare(b + 1, c - b - 1, id) == 0 && a > 0) return "of " + line.substr(0, a);
  }
  return "of user " + id;
}

// A name that is not a plain file of its own (a link of either kind, a pipe, a folder) was not made
// by a session, and nothing is ever opened through it: it is moved aside under a new name, whatever
// it holds, so nothing of anyone's is lost. Where the folder does not allow that (another user's
// entry in a sticky folder), why says what is in the way and how to remove it.
bool move_aside(const std::string& path, bool& in_the_way, std::string& why) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return errno == ENOENT;
  if (S_ISREG(st.st_mode) && st.st_nlink == 1) return true;
  for (int n = 1; n < 100; ++n) {
    const std::string aside = path + ".moved-" + std::to_string(n);
    if (renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0 || errno == ENOENT)
      return true;
    if (errno == EEXIST) continue;
    if (errno == EPERM || errno == EACCES || errno == EROFS) {
      const std::string name = kLockFile;
      in_the_way = true;
      why = name + " is " + kind_of(st) + " " + owner_of(st.st_uid) + ", not a lock file; remove it with: rm " +
            (S_ISDIR(st.st_mode) ? "-r " : "") + name;
      errno = EPERM;
    }
    return false;
  }
  errno = EEXIST;
  return false;
}

// Opens the lock file as a plain file of the folder, making it when there is none. A file made by
// another person that this one may not write is still locked through a read-only descriptor.
int open_lock_file(const std::string& path, bool& writable, bool& in_the_way, std::string& why) {
  for (int tries = 0; tries < 5; ++tries) {
    if (!move_aside(path, in_the_way, why)) {
      if (in_the_way) return -1;
      break;
    }
    constexpr int kFlags = O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    writable = true;
    int fd = open(path.c_str(), O_RDWR | kFlags);
    if (fd < 0 && errno == EACCES) {
      writable = false;
      fd = open(path.c_str(), O_RDONLY | kFlags);
    }
    if (fd < 0 && errno == ENOENT) {
      writable = true;
      fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | kFlags, 0666);
      if (fd < 0 && errno == EEXIST) continue;  // another start made it first
    }
    if (fd < 0) {
      if (errno == ELOOP) continue;  // a link planted since the look
      break;
    }
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1) return fd;
    close(fd);
  }
  why = std::strerror(errno);
  return -1;
}

}  // namespace

std::string lock_note_text(const LockNote& note) {
  return note.pid + "\r\n" + note.user + "\r\n" + note.since + "\r\n";
}

LockNote read_lock_note(const std::string& text) {
  std::string lines[3];
  size_t at = 0;
  for (std::string& line : lines) {
    const size_t end = text.find('\n', at);
    line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (end == std::string::npos) break;
    at = end + 1;
  }
  LockNote note;
  if (all_digits(lines[0]) && lines[0].size() <= 10) note.pid = lines[0];
  // Anyone who can write the file can write the note, so only a name's plain characters are shown.
  bool plain = !lines[1].empty() && lines[1].size() <= kUserLimit;
  for (char c : lines[1])
    if (c <= ' ' || c > '~') plain = false;
  if (plain) note.user = lines[1];
  if (time_form(lines[2])) note.since = lines[2];
  return note;
}

std::string in_use_message(const LockNote& note, std::time_t now) {
  std::string m = "ZELMARO is in use in this folder";
  if (!note.user.empty()) m += " by " + note.user;
  if (!note.since.empty()) {
    const std::string clock = note.since.substr(11);
    if (note.since.substr(0, 10) == local_time(now, "%Y-%m-%d")) m += " since " + clock;
    else
      m += " since " + note.since.substr(5, 2) + "/" + note.since.substr(8, 2) + "/" + note.since.substr(2, 2) +
           " " + clock;
  }
  if (!note.pid.empty()) m += " (process " + note.pid + ")";
  return m;
}

SessionLock::~SessionLock() {
  if (fd_ >= 0) close(fd_);
}

bool SessionLock::adopt(const std::string& path) {
  const char* text = std::getenv(kLockVariable);
  const std::string number = text != nullptr ? text : "";
  // Read once: a program this one starts hears of the lock only from hand_on().
  unsetenv(kLockVariable);
  if (!all_digits(number) || number.size() > 6) return false;
  const int fd = std::atoi(number.c_str());
  struct stat held {}, named {};
  if (fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) return false;
  if (lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode) || !same_file(held, named)) return false;
  // Only a lock held before this program started counts: a fresh open of the file must find it held.
  // A descriptor opened by hand and handed in holds nothing, and taking it would start a session.
  const int probe = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (probe < 0) return false;
  const bool nobody_held = flock(probe, LOCK_EX | LOCK_NB) == 0;
  close(probe);
  if (nobody_held) return false;
  // Succeeds on the descriptor that holds the lock; fails on another open of the file while it is held.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) return false;
  fcntl(fd, F_SETFD, FD_CLOEXEC);
  fd_ = fd;
  handed_on_ = true;
  writable_ = (fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDWR;
  char buf[kNoteLimit];
  const ssize_t n = pread(fd, buf, sizeof buf, 0);
  note_ = read_lock_note(std::string(buf, n > 0 ? static_cast<size_t>(n) : 0));
  note_.pid = std::to_string(getpid());  // the same process when it came through exec
  return true;
}

SessionLock::State SessionLock::take_handed_on(const std::string& dir) {
  if (fd_ >= 0) return state_;
  state_ = adopt(dir + "/" + kLockFile) ? State::kHeld : State::kNotHandedOn;
  return state_;
}

SessionLock::State SessionLock::take(const std::string& dir) {
  if (fd_ >= 0) return state_;
  const std::string path = dir + "/" + kLockFile;
  if (adopt(path)) return state_ = State::kHeld;
  struct stat st {};
  for (int tries = 0; tries < 5; ++tries) {
    bool in_the_way = false;
    const int fd = open_lock_file(path, writable_, in_the_way, failure_);
    if (in_the_way) return state_ = State::kInTheWay;
    if (fd < 0) {
      // A folder that refuses a new file gets no file of any session; the programs say so at their first write.
      const bool refused = (errno == EACCES || errno == EPERM || errno == EROFS) && lstat(path.c_str(), &st) != 0;
      return state_ = refused ? State::kUnlockable : State::kFailed;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int err = errno;
      char buf[kNoteLimit];
      const ssize_t n = pread(fd, buf, sizeof buf, 0);
      close(fd);
      if (err != EWOULDBLOCK) {
        failure_ = std::strerror(err);
        return state_ = State::kFailed;
      }
      holder_ = read_lock_note(std::string(buf, n > 0 ? static_cast<size_t>(n) : 0));
      return state_ = State::kInUse;
    }
    // Locked, but the name may have gone to another file in the meantime: then this lock guards nothing.
    struct stat held {}, named {};
    if (fstat(fd, &held) == 0 && lstat(path.c_str(), &named) == 0 && same_file(held, named)) {
      fd_ = fd;
      note_ = LockNote{std::to_string(getpid()), "", local_time(std::time(nullptr), "%Y-%m-%d %H:%M")};
      write_note();
      return state_ = State::kHeld;
    }
    close(fd);
  }
  failure_ = "the lock file keeps changing";
  return state_ = State::kFailed;
}

void SessionLock::write_note() {
  if (fd_ < 0 || !writable_) return;
  const std::string text = lock_note_text(note_);
  // Only a note: a full disk leaves it short, and the lock holds all the same. Written over the old
  // note and then cut to length, so the file keeps its block: freeing it first waits on the disk.
  if (pwrite(fd_, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size()))
    (void)!ftruncate(fd_, static_cast<off_t>(text.size()));
}

void SessionLock::note_user(const std::string& user) {
  if (fd_ < 0 || note_.user == user) return;
  note_.user = user;
  write_note();
}

void SessionLock::hand_on() {
  if (fd_ < 0) return;
  fcntl(fd_, F_SETFD, 0);
  setenv(kLockVariable, std::to_string(fd_).c_str(), 1);
}

void SessionLock::keep() {
  if (fd_ < 0) return;
  fcntl(fd_, F_SETFD, FD_CLOEXEC);
  unsetenv(kLockVariable);
}

}  // namespace platform
