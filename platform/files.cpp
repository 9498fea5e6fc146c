#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <signal.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/file_error.h"
#include "platform/session_folder.h"
#include "platform/write_parts.h"
#include "platform/large_pages.h"

namespace platform {

namespace {

struct SplitName {
  std::string dir;   // "" for the current directory, else the part up to (not including) the last '/'
  std::string base;  // the last component
};

SplitName split(const std::string& name) {
  const size_t slash = name.rfind('/');
  if (slash == std::string::npos) return {"", name};
  return {slash == 0 ? "/" : name.substr(0, slash), name.substr(slash + 1)};
}

std::string join(const std::string& dir, const std::string& base) {
  if (dir.empty()) return base;
  if (dir == "/") return "/" + base;
  return dir + "/" + base;
}

char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool same_ignoring_case(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (ascii_upper(a[i]) != ascii_upper(b[i])) return false;
  return true;
}

std::string upper(std::string s) {
  for (char& c : s) c = ascii_upper(c);
  return s;
}

constexpr int kAccessError = 75;
constexpr const char* kTempPrefix = ".zelmaro-";

[[noreturn]] void fail(int err, const char* operation, const std::string& name, int location, int number = 0) {
  throw FileError(err, operation, name, location, number);
}

mode_t mode_for_new_file() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// What a file is to the writer, which decides how a link or a read-only file is met.
enum class Role {
  kUser,     // a person's data: only their own link is followed, a read-only file is refused
  kScratch,  // the programs' own scratch, hand-off and backup files: a link is replaced, never followed
  kDerived,  // made again from the data: written as a person's file, but a refusal leaves it as it is
  kNamed,    // an export to a path the person typed: as kDerived, the name kept exactly as typed
};

struct Target {
  std::string path;  // the file the new bytes replace or create
  mode_t mode = 0;   // the mode the new file gets
  bool link = false;  // a scratch file's planted link, replaced by a fresh file
  bool refused = false;  // a person's file that may not be written
};

// The file owner's write bit is the PC's read-only attribute, honoured even for root; the access
// test covers a file the person running the program has no right to write.
bool writable(const std::string& path, const struct stat& st) {
  if ((st.st_mode & S_IWUSR) == 0) return false;
  return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 || (errno != EACCES && errno != EPERM);
}

// Whether every link on the way from path to the file it names belongs to the user running the
// program, so no link another user made or changed decides where a write goes.
bool own_links(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    if (st.st_uid != ::geteuid()) return false;
    char to[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), to, sizeof to - 1);
    if (n < 0) return true;  // gone meanwhile: the resolution that follows refuses it
    const std::string next(to, static_cast<size_t>(n));
    const size_t slash = path.rfind('/');
    path = (!next.empty() && next.front() == '/') || slash == std::string::npos ? next : path.substr(0, slash + 1) + next;
  }
  return true;  // a loop: the resolution that follows refuses it
}

// The file a write of name lands in. A person's link is followed, as the kernel follows links in a
// shared folder, only when it belongs to the user running the program: the one way a write may
// leave the folder. The file it names is replaced in its own directory, so the link stays a link.
// A link to anything else, or a name that is itself no regular file, is refused as an access error.
Target write_target(const std::string& name, Role role, const char* operation, int location) {
  Target t;
  t.path = role == Role::kNamed ? name : name_on_disk(name);
  t.mode = mode_for_new_file();
  struct stat st;
  if (::lstat(t.path.c_str(), &st) != 0) return t;  // a new file
  if (S_ISLNK(st.st_mode)) {
    if (role == Role::kScratch) {
      t.link = true;
      return t;
    }
    if (!own_links(t.path)) {
      t.refused = true;
      return t;
    }
    char resolved[PATH_MAX];
    if (::realpath(t.path.c_str(), resolved) == nullptr) fail(errno, operation, name, location, kAccessError);
    if (::stat(resolved, &st) != 0 || !S_ISREG(st.st_mode)) fail(EINVAL, operation, name, location, kAccessError);
    t.path = resolved;
  } else if (!S_ISREG(st.st_mode)) {
    fail(S_ISDIR(st.st_mode) ? EISDIR : EINVAL, operation, name, location, kAccessError);
  }
  t.mode = st.st_mode & 07777;
  if (role != Role::kScratch && !writable(t.path, st)) t.refused = true;
  return t;
}

// The target of a write that goes ahead: a refused person's file ends it as an access error.
Target checked_target(const std::string& name, Role role, const char* operation, int location) {
  Target t = write_target(name, role, operation, location);
  if (t.refused && role == Role::kUser) fail(EACCES, operation, name, location, kAccessError);
  return t;
}

// ".zelmaro-<pid>-XXXXXX": the writer's process id lets a later run tell an orphan from a live write.
std::string temp_template(const std::string& dir) {
  return join(dir, kTempPrefix + std::to_string(::getpid()) + "-XXXXXX");
}

// The process id of a temporary file of our own naming, or 0.
pid_t temp_owner(const std::string& entry) {
  const std::string prefix = kTempPrefix;
  if (entry.compare(0, prefix.size(), prefix) != 0) return 0;
  const size_t dash = entry.find('-', prefix.size());
  if (dash == std::string::npos || dash == prefix.size() || entry.size() != dash + 7) return 0;
  long long pid = 0;
  for (size_t i = prefix.size(); i < dash; ++i) {
    if (entry[i] < '0' || entry[i] > '9' || pid > 4'000'000'000LL) return 0;
    pid = pid * 10 + (entry[i] - '0');
  }
  for (size_t i = dash + 1; i < entry.size(); ++i) {
    const char c = entry[i];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return 0;
  }
  return pid > 0 && pid <= INT_MAX ? static_cast<pid_t>(pid) : 0;
}

WriteFaults* installed_faults = nullptr;

// Copies another user's file kept from being written, until a screen says so; told() remembers what
// was said, so each is said once in a run.
std::vector<std::string>& unkept() {
  static std::vector<std::string> names;
  return names;
}
std::vector<std::string>& told() {
  static std::vector<std::string> names;
  return names;
}

// Whether a refused rename over path is a shared folder's rule at work: another user's entry holds
// the name, and in a sticky folder only its owner may replace it. Noted for the screen, not fatal.
bool note_if_theirs(const std::string& path, int err, const std::string& name) {
  struct stat st;
  if ((err != EPERM && err != EACCES) || ::lstat(path.c_str(), &st) != 0 || st.st_uid == ::geteuid()) return false;
  const std::string shown = upper(split(name).base);
  if (std::find(told().begin(), told().end(), shown) == told().end()) {
    told().push_back(shown);
    unkept().push_back(shown);
  }
  return true;
}

// Another user's folder under a scratch file's name: never entered, and the save goes on without it.
bool foreign_folder_at(const std::string& name) {
  const std::string path = name_on_disk(name);
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid != ::geteuid() &&
         note_if_theirs(path, EPERM, name);
}

WriteFaults* faults_for(WriteFaults* given) { return given != nullptr ? given : installed_faults; }

// The fault a test asked for at this stage of this write, or 0.
int injected(const WriteFaults* faults, WriteFaults::Stage stage) {
  if (faults == nullptr || faults->writes - 1 != faults->fail_at_write || faults->fail_stage != stage) return 0;
  return faults->fail_errno;
}

void count_write(WriteFaults* faults) {
  if (faults != nullptr) ++faults->writes;
}

// Writes all of bytes, retrying short writes and interruptions; false with errno on failure.
bool write_all(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// A signal noted while the data goes to the disk must not fail the save.
int sync_file(int fd) {
  int r;
  do r = ::fsync(fd);
  while (r != 0 && errno == EINTR);
  return r;
}

// Syncs the directory so a rename or a new name survives a power cut. Only an I/O error counts:
// some file systems cannot sync a directory at all.
bool sync_directory(const std::string& dir) {
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return true;
  const bool ok = sync_file(fd) == 0 || errno != EIO;
  ::close(fd);
  return ok;
}

}  // namespace

void set_write_faults(WriteFaults* faults) { installed_faults = faults; }

std::string find_existing(const std::string& given) {
  // The hand-off set lives in the session's own folder, whatever name reaches it.
  const std::string name = session_path(given);
  const SplitName parts = split(name);
  if (parts.base.empty() || parts.base == "." || parts.base == "..") return "";
  struct stat st;
  if (::lstat(name.c_str(), &st) == 0) return name;
  DIR* d = ::opendir(parts.dir.empty() ? "." : parts.dir.c_str());
  if (d == nullptr) return "";
  std::string best;
  while (const dirent* e = ::readdir(d)) {
    const std::string entry = e->d_name;
    if (same_ignoring_case(entry, parts.base) && (best.empty() || entry < best)) best = entry;
  }
  ::closedir(d);
  return best.empty() ? "" : join(parts.dir, best);
}

std::string name_on_disk(const std::string& given) {
  const std::string name = session_path(given);
  std::string existing = find_existing(name);
  if (!existing.empty()) return existing;
  const SplitName parts = split(name);
  return join(parts.dir, upper(parts.base));
}

bool file_exists(const std::string& name) { return !find_existing(name).empty(); }

Presence presence(const std::string& name) {
  const std::string path = find_existing(name);
  if (path.empty()) return Presence::kMissing;
  // A directory of that name cannot be read as a file; a pipe or device is passed over, never waited on.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return errno == ENOENT ? Presence::kMissing : Presence::kUnreadable;
  if (S_ISDIR(st.st_mode)) {
    errno = EISDIR;
    return Presence::kUnreadable;
  }
  if (!S_ISREG(st.st_mode)) return Presence::kMissing;
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return errno == ENOENT ? Presence::kMissing : Presence::kUnreadable;
  char byte;
  ssize_t n;
  do n = ::read(fd, &byte, 1);
  while (n < 0 && errno == EINTR);
  const int err = errno;
  ::close(fd);
  errno = err;
  if (n < 0) return Presence::kUnreadable;
  return n == 0 ? Presence::kEmpty : Presence::kHasContent;
}

bool read_all(const std::string& name, std::string& bytes) {
  const std::string path = find_existing(name);
  if (path.empty()) {
    errno = ENOENT;
    return false;
  }
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  bytes.clear();
  // Room for the whole file at once: growing by doubling copies a large file several times over.
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    bytes.reserve(static_cast<size_t>(st.st_size));
    prefer_large_pages(bytes.data(), bytes.capacity());
  }
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      errno = err;
      return false;
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

bool read_lines(const std::string& name, std::vector<std::string>& lines) {
  std::string bytes;
  if (!read_all(name, bytes)) return false;
  lines.clear();
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    const size_t next = end == std::string::npos ? bytes.size() : end + 1;
    if (end == std::string::npos) end = bytes.size();
    if (end > start && bytes[end - 1] == '\r') --end;
    lines.push_back(bytes.substr(start, end - start));
    start = next;
  }
  return true;
}

namespace {

// Whether path is a plain file (not a link) that holds exactly bytes.
bool holds_exactly(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<size_t>(st.st_size) == bytes.size();
  char buf[4096];
  for (size_t at = 0; same && at < bytes.size();) {
    const ssize_t n = ::read(fd, buf, std::min(sizeof buf, bytes.size() - at));
    if (n < 0 && errno == EINTR) continue;
    same = n > 0 && bytes.compare(at, static_cast<size_t>(n), buf, static_cast<size_t>(n)) == 0;
    at += n > 0 ? static_cast<size_t>(n) : 0;
  }
  ::close(fd);
  return same;
}

// The safe write of every role, counted by the caller; false when a derived file is left as it is.
// durable: the new file is synced before its rename, so it outlives a power cut, not just a crash.
// A file that need not outlive a power cut takes the place of a plain file of that name by trading
// names with it, the old file then removed under the temporary name: the name holds the old or the
// new file at every moment, as after a rename. A rename over a file makes the file system write the
// new one's blocks at once, and removing those blocks at the next start waits on the disk; traded,
// the bytes of a file that lives a few seconds never reach it. False, nothing done: rename instead.
bool exchange_into_place(const std::string& temp, const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) != 0) return false;
  // Left behind only by a crash at this point, under a name a later run removes as an orphan.
  ::unlink(temp.c_str());
  return true;
}

bool write_in_role(const std::string& name, const std::string& bytes, int location, WriteFaults* faults, Role role,
                   bool durable = true, const WriteProgress* progress = nullptr) {
  constexpr const char* kOp = "writing";
  if (role == Role::kScratch && foreign_folder_at(name)) return false;
  const Target target = checked_target(name, role, kOp, location);
  if (target.refused) return false;
  const SplitName parts = split(target.path);
  std::string temp = temp_template(parts.dir);

  int err = injected(faults, WriteFaults::kCreate);
  const int fd = err ? -1 : ::mkstemp(temp.data());
  if (fd < 0) fail(err ? err : errno, kOp, name, location);

  auto give_up = [&](int e) {
    ::close(fd);
    ::unlink(temp.c_str());
    fail(e, kOp, name, location);
  };

  if (::fchmod(fd, target.mode) != 0) give_up(errno);

  if ((err = injected(faults, WriteFaults::kWrite))) {
    write_all(fd, bytes.data(), bytes.size() / 2);
    give_up(err);
  }
  if (progress == nullptr) {
    if (!write_all(fd, bytes.data(), bytes.size())) give_up(errno);
  } else {
    constexpr size_t kChunk = size_t{1} << 20;
    for (size_t at = 0; at < bytes.size();) {
      const size_t n = std::min(kChunk, bytes.size() - at);
      if (!write_all(fd, bytes.data() + at, n)) give_up(errno);
      at += n;
      (*progress)(at, bytes.size());
    }
  }
  // A test's fault at the sync stands, for a file not synced, for the disk refusing its last bytes.
  if ((err = injected(faults, WriteFaults::kSync)) || (durable && sync_file(fd) != 0)) give_up(err ? err : errno);
  if (::close(fd) != 0) {
    const int e = errno;
    ::unlink(temp.c_str());
    fail(e, kOp, name, location);
  }
  if (injected(faults, WriteFaults::kKilled)) ::_exit(137);
  err = injected(faults, WriteFaults::kRename);
  if (!err && !durable && exchange_into_place(temp, target.path)) return true;
  // A rename replaces a scratch file's planted link itself, never what it names.
  if (err || ::rename(temp.c_str(), target.path.c_str()) != 0) {
    const int e = err ? err : errno;
    ::unlink(temp.c_str());
    if (!err && role == Role::kScratch && note_if_theirs(target.path, e, name)) return false;
    fail(e, kOp, name, location);
  }
  // A scratch file needs the rename to be whole, not to outlive a power cut: the next session writes
  // it afresh, so its folder is not synced (one sync a hand-over, not two).
  if (role != Role::kScratch && !sync_directory(parts.dir)) fail(EIO, kOp, name, location);
  return true;
}

void append_in_role(const std::string& name, const std::string& bytes, int location, WriteFaults* faults, Role role) {
  constexpr const char* kOp = "appending to";
  faults = faults_for(faults);
  count_write(faults);
  const Target target = checked_target(name, role, kOp, location);
  // A scratch file's link is removed and the file made fresh with the new bytes alone: what the link
  // named is not the programs' to copy into the folder. It is opened without following a link, so
  // one planted after the look is not followed either.
  const int no_follow = role == Role::kScratch ? O_NOFOLLOW : 0;
  int err = injected(faults, WriteFaults::kCreate);
  if (!err && target.link && ::unlink(target.path.c_str()) != 0 && errno != ENOENT) err = errno;
  bool is_new = !file_exists(target.path);
  int fd = err ? -1 : ::open(target.path.c_str(), O_WRONLY | O_APPEND | O_CREAT | no_follow, 0666);
  if (fd < 0 && !err && errno == ELOOP && no_follow && ::unlink(target.path.c_str()) == 0) {
    is_new = true;
    fd = ::open(target.path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
  }
  if (fd < 0) fail(err ? err : errno, kOp, name, location);
  struct stat st {};
  const off_t old_size = ::fstat(fd, &st) == 0 ? st.st_size : 0;
  // A refused append leaves the file as it was, not with part of a line at its end.
  auto give_up = [&](int e) {
    if (::ftruncate(fd, old_size) == 0) ::fsync(fd);
    ::close(fd);
    if (is_new) ::unlink(target.path.c_str());
    fail(e, kOp, name, location);
  };
  if ((err = injected(faults, WriteFaults::kWrite))) {
    write_all(fd, bytes.data(), bytes.size() / 2);
    give_up(err);
  }
  if (!write_all(fd, bytes.data(), bytes.size())) give_up(errno);
  if ((err = injected(faults, WriteFaults::kSync)) || sync_file(fd) != 0) give_up(err ? err : errno);
  if (::close(fd) != 0) fail(errno, kOp, name, location);
  if (is_new && !sync_directory(split(target.path).dir)) fail(EIO, kOp, name, location);
}

}  // namespace

void write_file_safely(const std::string& name, const std::string& bytes, int location, WriteFaults* faults) {
  faults = faults_for(faults);
  count_write(faults);
  write_in_role(name, bytes, location, faults, Role::kUser);
}

void write_file_safely(const std::string& name, const std::string& bytes, int location, WriteFaults* faults,
                       const WriteProgress& progress) {
  faults = faults_for(faults);
  count_write(faults);
  write_in_role(name, bytes, location, faults, Role::kUser, true, progress ? &progress : nullptr);
}

bool write_scratch_file(const std::string& name, const std::string& bytes, int location, WriteFaults* faults) {
  faults = faults_for(faults);
  count_write(faults);
  return write_in_role(name, bytes, location, faults, Role::kScratch);
}

std::vector<std::string> take_unkept_copies() {
  std::vector<std::string> names;
  names.swap(unkept());
  return names;
}

void write_handoff_file(const std::string& name, const std::string& bytes, int location, WriteFaults* faults) {
  faults = faults_for(faults);
  count_write(faults);
  const std::string on_disk = find_existing(name);
  if (!on_disk.empty() && holds_exactly(on_disk, bytes)) return;
  write_in_role(name, bytes, location, faults, Role::kScratch, false);
}

bool write_derived_file(const std::string& name, const std::string& bytes, int location, WriteFaults* faults) {
  faults = faults_for(faults);
  count_write(faults);
  return write_in_role(name, bytes, location, faults, Role::kDerived);
}

bool write_named_file(const std::string& path, const std::string& bytes, int location, WriteFaults* faults) {
  faults = faults_for(faults);
  count_write(faults);
  return write_in_role(path, bytes, location, faults, Role::kNamed);
}

void append_file(const std::string& name, const std::string& bytes, int location, WriteFaults* faults) {
  append_in_role(name, bytes, location, faults, Role::kUser);
}

void append_scratch_file(const std::string& name, const std::string& bytes, int location, WriteFaults* faults) {
  append_in_role(name, bytes, location, faults, Role::kScratch);
}

bool keep_previous_version(const std::string& name, const std::string& keep, int location, WriteFaults* faults) {
  constexpr const char* kOp = "writing";
  faults = faults_for(faults);
  count_write(faults);
  const Target source = checked_target(name, Role::kUser, kOp, location);
  struct stat st;
  if (::lstat(source.path.c_str(), &st) != 0) return false;
  if (foreign_folder_at(keep)) return false;
  const Target target = write_target(keep, Role::kScratch, kOp, location);
  const SplitName parts = split(target.path);
  // Already the same file (a save that stopped after keeping it): a rename would leave the second name.
  struct stat kept;
  if (!target.link && ::lstat(target.path.c_str(), &kept) == 0 && ::stat(source.path.c_str(), &st) == 0 &&
      kept.st_dev == st.st_dev && kept.st_ino == st.st_ino)
    return true;
  // A second name for the file as it stands, made under a temporary name a later run can tell for
  // an orphan, then renamed over keep, which is thereby its old or its new version at every moment.
  std::string temp;
  // A test's full disk at the making of the name (kCreate, kWrite) or at its flush (kSync).
  int err = injected(faults, WriteFaults::kCreate);
  if (!err) err = injected(faults, WriteFaults::kWrite);
  const bool test_fault = err != 0;
  if (!err) {
    static unsigned long long seed = static_cast<unsigned long long>(::getpid()) * 0x9E3779B97F4A7C15ULL;
    constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0;; ++attempt) {
      seed = seed * 6364136223846793005ULL + 1442695040888963407ULL + static_cast<unsigned long long>(::time(nullptr));
      temp = temp_template(parts.dir);
      unsigned long long bits = seed >> 16;
      for (size_t i = temp.size() - 6; i < temp.size(); ++i, bits /= 62) temp[i] = kChars[bits % 62];
      if (::link(source.path.c_str(), temp.c_str()) == 0) break;
      if (errno != EEXIST || attempt == 100) {
        err = errno;
        break;
      }
    }
  }
  if (err) {
    // No second name on this file system (another disk, no hard links, a file the kernel will not
    // link): the previous version is copied whole instead.
    if (!test_fault && (err == EXDEV || err == EPERM || err == EMLINK || err == EOPNOTSUPP || err == ENOSYS)) {
      std::string bytes;
      if (!read_all(source.path, bytes)) fail(errno, kOp, name, location);
      return write_in_role(keep, bytes, location, faults, Role::kScratch);
    }
    fail(err, kOp, keep, location);
  }
  if ((err = injected(faults, WriteFaults::kSync))) {
    ::unlink(temp.c_str());
    fail(err, kOp, keep, location);
  }
  if (injected(faults, WriteFaults::kKilled)) ::_exit(137);
  if ((err = injected(faults, WriteFaults::kRename)) || ::rename(temp.c_str(), target.path.c_str()) != 0) {
    const int e = err ? err : errno;
    ::unlink(temp.c_str());
    if (!err && note_if_theirs(target.path, e, keep)) return false;
    fail(e, kOp, keep, location);
  }
  if (!sync_directory(parts.dir)) fail(EIO, kOp, keep, location);
  return true;
}

void check_writable(const std::string& name, int location) {
  checked_target(name, Role::kUser, "writing", location);
}

bool derived_file_writable(const std::string& name) {
  try {
    return !write_target(name, Role::kDerived, "writing", 0).refused;
  } catch (const FileError&) {
    return false;
  }
}

int remove_orphan_temporaries(const std::string& dir) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (d == nullptr) return 0;
  std::vector<std::string> orphans;
  while (const dirent* e = ::readdir(d)) {
    const pid_t owner = temp_owner(e->d_name);
    if (owner == 0) continue;
    // Our own id is an orphan too: this run has written nothing yet, and a program we replaced by
    // exec finished its writes before it started us.
    const bool gone = owner == ::getpid() || (::kill(owner, 0) != 0 && errno == ESRCH);
    if (gone) orphans.push_back(join(dir, e->d_name));
  }
  ::closedir(d);
  int removed = 0;
  for (const std::string& path : orphans) {
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(path.c_str()) == 0) ++removed;
  }
  return removed;
}

bool held_by_another_user(const std::string& name) {
  const int err = errno;
  struct stat st;
  const std::string path = name_on_disk(name);
  const bool theirs = (err == EPERM || err == EACCES) && ::lstat(path.c_str(), &st) == 0 && st.st_uid != ::geteuid();
  errno = err;
  return theirs;
}

bool remove_file(const std::string& name) {
  const std::string path = find_existing(name);
  if (path.empty()) {
    errno = ENOENT;
    return false;
  }
  return ::unlink(path.c_str()) == 0;
}

bool rename_file(const std::string& from, const std::string& to) {
  const std::string source = find_existing(from);
  if (source.empty()) {
    errno = ENOENT;
    return false;
  }
  WriteFaults* faults = faults_for(nullptr);
  count_write(faults);
  if (faults != nullptr && faults->writes - 1 == faults->fail_at_write) {
    errno = faults->fail_errno;
    return false;
  }
  const std::string existing_target = find_existing(to);
  if (!existing_target.empty()) {
    struct stat a, b;
    if (::stat(source.c_str(), &a) == 0 && ::stat(existing_target.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
        a.st_ino == b.st_ino)
      return true;
    errno = EEXIST;
    return false;
  }
  const std::string target = name_on_disk(to);
  if (::rename(source.c_str(), target.c_str()) != 0) return false;
  sync_directory(split(target).dir);
  return true;
}

namespace write_parts {

std::string person_target(const std::string& name, int location, mode_t& mode) {
  const Target t = checked_target(name, Role::kUser, "writing", location);
  mode = t.mode;
  return t.path;
}

WriteFaults* counted(WriteFaults* given) {
  WriteFaults* faults = faults_for(given);
  count_write(faults);
  return faults;
}

std::string temp_template_beside(const std::string& path) { return temp_template(split(path).dir); }

std::string directory_of(const std::string& path) { return split(path).dir; }

bool write_all(int fd, const char* data, size_t size) { return platform::write_all(fd, data, size); }

int sync_file(int fd) { return platform::sync_file(fd); }

bool sync_directory(const std::string& dir) { return platform::sync_directory(dir); }

}  // namespace write_parts

std::string crlf_lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

// errno                          error table
// ENOENT                         53 File not found
// EEXIST                         58 File already exists
// ENOSPC, EDQUOT, EFBIG          61 Disk full
// EACCES, EPERM, EROFS           70 Permission denied
// ENOTDIR, ENAMETOOLONG, ELOOP   76 Path not found
// EISDIR, EBUSY, ETXTBSY         75 Path/File access error
// EMFILE, ENFILE                 67 Too many files
// EIO                            57 Device I/O error
// ENXIO, ENODEV                  68 Device unavailable
// ENOMEDIUM                      71 Disk not ready
// EMEDIUMTYPE                    72 Disk media error
// EXDEV                          74 Rename across disks
// ETIMEDOUT                      24 Device time-out
// ENOMEM                          7 Not enough memory
// EBADF                          52 Bad file number
// EINVAL, EILSEQ                 64 Bad file name
// anything else                  75 Path/File access error
int error_number_for_errno(int err) {
  switch (err) {
    case ENOENT: return 53;
    case EEXIST: return 58;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return 61;
    case EACCES:
    case EPERM:
    case EROFS: return 70;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return 76;
    case EMFILE:
    case ENFILE: return 67;
    case EIO: return 57;
    case ENXIO:
    case ENODEV: return 68;
    case ENOMEDIUM: return 71;
    case EMEDIUMTYPE: return 72;
    case EXDEV: return 74;
    case ETIMEDOUT: return 24;
    case ENOMEM: return 7;
    case EBADF: return 52;
    case EINVAL:
    case EILSEQ: return 64;
    default: return 75;
  }
}

}  // namespace platform
