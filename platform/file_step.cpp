/*
 * Replaces several files so that after an interruption they can be made all new or left all old.
 * The writer makes temporary files beside the targets, records names, sizes and hashes in an
 * intent file, writes and syncs the new versions, renames them into place and removes the intent
 * last. The settler reads such intents later: when each new version is found whole, waiting or in
 * place, it does the outstanding renames, otherwise it deletes the temporaries. The intent's line
 * format is shared by both and must change in both together.
 */
#include "platform/file_step.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <set>

#include "platform/file_error.h"
#include "platform/write_parts.h"

namespace platform {

namespace {

namespace wp = write_parts;

constexpr const char* kHeader = "ZELMARO STEP";
constexpr const char* kEnd = "END";
constexpr const char* kNewPrefix = ".zelmaro-";
constexpr off_t kIntentLimit = 1 << 20;

struct Part {
  std::string target;  // the file replaced
  std::string temp;    // its new version, beside it
  int fd = -1;
  int write = -1;  // its number for the test hook
};

// Takes the running hash as h, so a file read in pieces gives the same value as its bytes hashed
// at once; the product wraps modulo 2^64.
uint64_t fnv1a(uint64_t h, const char* data, size_t size) {
  for (size_t i = 0; i < size; ++i) h = (h ^ static_cast<unsigned char>(data[i])) * 1099511628211ULL;
  return h;
}
constexpr uint64_t kFnvStart = 14695981039346656037ULL;

std::string hex(uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

// The errno the test hook asks for at this stage of write number n, or 0.
int fault(const WriteFaults* faults, int n, WriteFaults::Stage stage) {
  if (faults == nullptr || n < 0 || n != faults->fail_at_write || faults->fail_stage != stage) return 0;
  return faults->fail_errno;
}

int written_number(const WriteFaults* faults) { return faults != nullptr ? faults->writes - 1 : -1; }

std::string base_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string in_dir(const std::string& dir, const std::string& path) {
  if (dir.empty() || (!path.empty() && path.front() == '/')) return path;
  return dir + "/" + path;
}

// Size and hash of the plain file at path when it is the user's own, opened without following a link.
bool fingerprint(const std::string& path, bool own_only, off_t& size, std::string& hash) {
  // O_NONBLOCK keeps the open from waiting on a FIFO of that name. The type and owner are checked
  // on the open descriptor, so the file checked is the file read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (!own_only || st.st_uid == ::geteuid());
  uint64_t h = kFnvStart;
  char buf[65536];
  while (ok) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    h = fnv1a(h, buf, static_cast<size_t>(n));
  }
  ::close(fd);
  size = st.st_size;
  hash = hex(h);
  return ok;
}

// The intent goes last: if the undo is itself cut short, the next start still finds it and can
// remove the remaining temporaries. err comes by value, so the calls here cannot change the errno
// reported.
[[noreturn]] void undo_and_fail(std::vector<Part>& parts, const std::string& intent, int err, const std::string& name,
                                int location) {
  for (Part& p : parts) {
    if (p.fd >= 0) ::close(p.fd);
    if (!p.temp.empty()) ::unlink(p.temp.c_str());
  }
  if (!intent.empty()) ::unlink(intent.c_str());
  throw FileError(err, "writing", name, location);
}

// Tabs separate the intent's fields and line ends its entries, so a name holding one would be read
// back as something else.
bool safe_path(const std::string& s) { return s.find_first_of("\t\r\n") == std::string::npos && !s.empty(); }

}  // namespace

void write_files_as_one_step(const std::vector<StepFile>& files, int location, WriteFaults* faults) {
  constexpr const char* kOp = "writing";
  std::vector<Part> parts(files.size());
  std::vector<mode_t> modes(files.size());
  // Every refusal before anything is written.
  for (size_t i = 0; i < files.size(); ++i) {
    parts[i].target = wp::person_target(files[i].name, location, modes[i]);
    if (!safe_path(parts[i].target)) throw FileError(EINVAL, kOp, files[i].name, location);
  }
  std::string intent;
  // The temporaries are made empty first because the intent must name them; intent is still ""
  // here, so a failure removes just the temporaries.
  for (size_t i = 0; i < files.size(); ++i) {
    std::string temp = wp::temp_template_beside(parts[i].target);
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) undo_and_fail(parts, intent, errno, files[i].name, location);
    parts[i].fd = fd;
    parts[i].temp = temp;
    // mkstemp creates files only the owner can use, so the mode from person_target is put on
    // before the rename brings the file into view.
    if (::fchmod(fd, modes[i]) != 0) undo_and_fail(parts, intent, errno, files[i].name, location);
  }

  // The intent file, synced with its name before any new version is written: a start that finds it
  // knows every file of the step. Its last line says it is whole.
  std::string text = std::string(kHeader) + "\n";
  for (size_t i = 0; i < files.size(); ++i)
    text += parts[i].target + "\t" + parts[i].temp + "\t" + std::to_string(files[i].bytes.size()) + "\t" +
            hex(fnv1a(kFnvStart, files[i].bytes.data(), files[i].bytes.size())) + "\n";
  text += std::string(kEnd) + "\n";
  {
    const int n = written_number(faults = wp::counted(faults));
    intent = std::string(kIntentPrefix) + "XXXXXX";
    int err = fault(faults, n, WriteFaults::kCreate);
    const int fd = err ? -1 : ::mkstemp(intent.data());
    if (fd < 0) {
      const int e = err ? err : errno;
      intent.clear();
      undo_and_fail(parts, intent, e, kIntentPrefix, location);
    }
    if ((err = fault(faults, n, WriteFaults::kWrite))) {
      wp::write_all(fd, text.data(), text.size() / 2);
    } else if (!wp::write_all(fd, text.data(), text.size())) {
      err = errno;
    }
    if (!err && (err = fault(faults, n, WriteFaults::kSync)) == 0 && wp::sync_file(fd) != 0) err = errno;
    ::close(fd);
    // Syncing a file does not make its directory entry last; without this a crash could lose the
    // intent's name while new versions are being written.
    if (!err && !wp::sync_directory("")) err = EIO;
    if (err) undo_and_fail(parts, intent, err, kIntentPrefix, location);
    // _exit runs no destructors or exit handlers, so the files stay as a kill would leave them;
    // 137 is the shell's 128 + 9 for SIGKILL.
    if (fault(faults, n, WriteFaults::kKilled)) ::_exit(137);
  }

  for (size_t i = 0; i < files.size(); ++i) {
    Part& p = parts[i];
    p.write = written_number(faults = wp::counted(faults));
    const std::string& bytes = files[i].bytes;
    int err = fault(faults, p.write, WriteFaults::kCreate);
    if (!err && (err = fault(faults, p.write, WriteFaults::kWrite))) wp::write_all(p.fd, bytes.data(), bytes.size() / 2);
    if (!err && !wp::write_all(p.fd, bytes.data(), bytes.size())) err = errno;
    if (!err && (err = fault(faults, p.write, WriteFaults::kSync)) == 0 && wp::sync_file(p.fd) != 0) err = errno;
    if (!err && ::close(p.fd) != 0) err = errno;
    // The number of a closed descriptor may be given out again; -1 keeps a later undo from closing
    // an unrelated file.
    p.fd = err ? p.fd : -1;
    if (err) undo_and_fail(parts, intent, err, files[i].name, location);
    if (fault(faults, p.write, WriteFaults::kKilled)) ::_exit(137);
  }

  std::set<std::string> dirs{""};
  for (size_t i = 0; i < files.size(); ++i) {
    Part& p = parts[i];
    const int err = fault(faults, p.write, WriteFaults::kRename);
    if (!err && ::rename(p.temp.c_str(), p.target.c_str()) == 0) {
      dirs.insert(wp::directory_of(p.target));
      continue;
    }
    // Saved before later calls can change errno. With three files and a failure at i = 1, file 0
    // is already new and its old version gone, so a second failed rename throws with the intent
    // and the temporaries kept.
    const int e = err ? err : errno;
    // Nothing in place yet: the step is undone whole.
    if (i == 0) undo_and_fail(parts, intent, e, files[i].name, location);
    // Some files are new already: the rest follow, or the next start puts them in place.
    if (::rename(p.temp.c_str(), p.target.c_str()) != 0) throw FileError(e, kOp, files[i].name, location);
    dirs.insert(wp::directory_of(p.target));
  }
  // The renames must be on disk before the intent goes, or a crash could leave old and new files
  // mixed with no record of the step.
  for (const std::string& d : dirs)
    if (!wp::sync_directory(d)) throw FileError(EIO, kOp, files.front().name, location);
  ::unlink(intent.c_str());
}

std::vector<SettledStep> settle_interrupted_steps(const std::string& dir) {
  std::vector<std::string> intents;
  // The names are gathered before any step is settled, since settling renames and removes files in
  // the folder being read. A folder that cannot be opened gives no steps.
  if (DIR* d = ::opendir(dir.empty() ? "." : dir.c_str())) {
    const std::string prefix = kIntentPrefix;
    while (const dirent* e = ::readdir(d))
      if (std::string(e->d_name).compare(0, prefix.size(), prefix) == 0) intents.push_back(in_dir(dir, e->d_name));
    ::closedir(d);
  }
  std::vector<SettledStep> out;
  for (const std::string& intent : intents) {
    struct stat st {};
    // Another user's file of that name is theirs to keep; only our own step is ours to settle.
    if (::lstat(intent.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
        st.st_nlink != 1 || st.st_size > kIntentLimit)
      continue;
    std::vector<std::string> lines;
    if (!read_lines(intent, lines)) continue;
    // An intent cut off before END is undone, never finished: the writer syncs it whole before it
    // replaces anything, so its files are still the old ones.
    const bool whole = lines.size() >= 2 && lines.front() == kHeader && lines.back() == kEnd;
    struct Entry {
      std::string target, temp, size, hash;
    };
    std::vector<Entry> entries;
    for (size_t i = 1; i < lines.size(); ++i) {
      Entry e;
      size_t at = 0;
      std::string* field[] = {&e.target, &e.temp, &e.size, &e.hash};
      bool ok = true;
      for (size_t f = 0; f < 4 && ok; ++f) {
        const size_t tab = lines[i].find('\t', at);
        // Fields 0 to 2 must end at a tab and field 3 must not, so a line with two or four tabs is
        // refused, and so is the END line, which has none.
        if ((tab == std::string::npos) != (f == 3)) ok = false;
        *field[f] = lines[i].substr(at, tab == std::string::npos ? std::string::npos : tab - at);
        at = tab + 1;
      }
      // A new version sits beside its file under the writer's temporary name, nowhere else.
      if (!ok || !base_of(e.temp).starts_with(kNewPrefix) || wp::directory_of(e.temp) != wp::directory_of(e.target))
        continue;
      e.target = in_dir(dir, e.target);
      e.temp = in_dir(dir, e.temp);
      entries.push_back(e);
    }
    // Finished only when every file's new version is there whole or already in its place.
    bool complete = whole;
    // Marks the entries still to be renamed: after a stop between two renames it holds false,
    // true, and only the second file is moved.
    std::vector<bool> pending(entries.size(), false);
    for (size_t i = 0; i < entries.size() && complete; ++i) {
      off_t size = 0;
      std::string hash;
      if (fingerprint(entries[i].temp, true, size, hash) && std::to_string(size) == entries[i].size &&
          hash == entries[i].hash)
        pending[i] = true;
      else if (!(fingerprint(entries[i].target, false, size, hash) && std::to_string(size) == entries[i].size &&
                 hash == entries[i].hash))
        complete = false;
    }
    SettledStep s;
    s.completed = complete;
    std::set<std::string> dirs{dir};
    for (size_t i = 0; i < entries.size(); ++i) {
      s.files.push_back(base_of(entries[i].target));
      if (complete && pending[i] && ::rename(entries[i].temp.c_str(), entries[i].target.c_str()) == 0)
        dirs.insert(wp::directory_of(entries[i].target));
      // Undoing leaves the targets alone; lstat does not follow links, so only this user's own
      // plain files are deleted.
      if (!complete) {
        struct stat t {};
        if (::lstat(entries[i].temp.c_str(), &t) == 0 && S_ISREG(t.st_mode) && t.st_uid == ::geteuid())
          ::unlink(entries[i].temp.c_str());
      }
    }
    for (const std::string& d : dirs) wp::sync_directory(d);
    ::unlink(intent.c_str());
    // A step whose files were all in place already needed nothing: the person is not told of it.
    const bool changed_anything = !complete || std::find(pending.begin(), pending.end(), true) != pending.end();
    if (changed_anything && !s.files.empty()) out.push_back(s);
  }
  return out;
}

std::string settled_step_message(const SettledStep& s) {
  std::string names;
  for (size_t i = 0; i < s.files.size(); ++i) {
    // Three files read "a, b and c", two read "a and b".
    if (i > 0) names += i + 1 == s.files.size() ? " and " : ", ";
    names += s.files[i];
  }
  if (s.completed) return "The last save of " + names + " was finished.";
  return "The last save of " + names + " was undone: " + (s.files.size() == 2 ? "both files are" : "the files are") +
         " as before it.";
}

}  // namespace platform
