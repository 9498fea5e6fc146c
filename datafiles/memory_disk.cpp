/*
 * Keeps a set of files in memory and answers reads, writes, renames and removals as a disk would,
 * including failures set up beforehand. Files and faults are both keyed by the upper-cased name,
 * so lookups ignore case, while each file also keeps the spelling it is listed under. Setting up
 * and inspecting contents bypasses the faults; the disk operations consult them through fault_of.
 * Some operations throw on a fault, while rename and remove return false and set errno.
 */
#include "datafiles/memory_disk.h"

#include <cerrno>

#include "core/fatal_error.h"
#include "platform/file_error.h"
#include "platform/lines.h"

namespace datafiles {

namespace {

// Folds only the letters a to z and leaves other bytes alone, whatever the locale.
std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

constexpr int kAccessError = 75;

}  // namespace

// An empty name sets the fault for every name that has none of its own.
void MemoryDisk::fail(const std::string& name, Fault fault) { faults_[upper(name)] = fault; }

// Replaces the stored spelling as well as the bytes, unlike write, which keeps the spelling of an
// existing file.
void MemoryDisk::put(const std::string& name, const std::string& bytes) { files_[upper(name)] = {name, bytes}; }

void MemoryDisk::put_lines(const std::string& name, const std::vector<std::string>& lines) {
  std::string bytes;
  // The last line gets its line end too. No lines at all make an empty file, which the next
  // successful lookup by read removes.
  for (const std::string& l : lines) bytes += l + "\r\n";
  put(name, bytes);
}

std::vector<std::string> MemoryDisk::lines(const std::string& name) const {
  std::vector<std::string> out;
  if (const auto bytes = contents(name))
    platform::for_each_line(*bytes, [&](std::string_view line) { out.emplace_back(line); });
  return out;
}

std::optional<std::string> MemoryDisk::contents(const std::string& name) const {
  const auto f = files_.find(upper(name));
  if (f == files_.end()) return std::nullopt;
  return f->second.bytes;
}

MemoryDisk::Fault MemoryDisk::fault_of(const std::string& name) const {
  // A name's own fault wins over the general one, but kNone set on a name does not shield it from
  // the general fault.
  if (const auto f = faults_.find(upper(name)); f != faults_.end() && f->second != Fault::kNone) return f->second;
  if (const auto all = faults_.find(""); all != faults_.end()) return all->second;
  return Fault::kNone;
}

void MemoryDisk::refuse_write(const std::string& name, int location) const {
  // Callers run this before touching files_, so a refused write leaves the old contents in place.
  switch (fault_of(name)) {
    case Fault::kNone: return;
    case Fault::kDiskFull: throw platform::FileError(ENOSPC, "writing", name, location);
    case Fault::kReadOnly: throw platform::FileError(EACCES, "writing", name, location, kAccessError);
    case Fault::kRefused: throw platform::FileError(EACCES, "writing", name, location);
    case Fault::kMissing: throw platform::FileError(ENOENT, "writing", name, location);
  }
}

bool MemoryDisk::read(const std::string& name, std::string& bytes, int location) {
  const Fault fault = fault_of(name);
  if (fault == Fault::kMissing) return false;
  const auto f = files_.find(upper(name));
  if (f == files_.end()) return false;
  // Tested after the lookup, so a refused file that is absent reads as missing and does not throw.
  // Disk-full and read-only faults do not hinder reading.
  if (fault == Fault::kRefused)
    throw core::FatalError(platform::error_number_for_errno(EACCES), location, "reading", name);
  // The existence test removes an empty file.
  if (f->second.bytes.empty()) {
    files_.erase(f);
    return false;
  }
  bytes = f->second.bytes;
  return true;
}

bool MemoryDisk::read_lines(const std::string& name, std::vector<std::string>& lines, int location) {
  std::string bytes;
  if (!read(name, bytes, location)) return false;
  // Cleared only after a successful read; on false the caller's lines are untouched.
  lines.clear();
  platform::for_each_line(bytes, [&](std::string_view line) { lines.emplace_back(line); });
  return true;
}

bool MemoryDisk::exists(const std::string& name) {
  std::string bytes;
  // Goes through read, so asking about an empty file deletes it and answers false. A refused file
  // would make read throw, so there only its presence is checked.
  return fault_of(name) != Fault::kRefused ? read(name, bytes, 0) : files_.count(upper(name)) > 0;
}

std::string MemoryDisk::name_on_disk(const std::string& name) {
  const auto f = files_.find(upper(name));
  return f != files_.end() ? f->second.name : upper(name);
}

void MemoryDisk::write(const std::string& name, const std::string& bytes, int location) {
  refuse_write(name, location);
  // The right side is evaluated before the index, so name_on_disk looks the file up before a new
  // entry exists; the other way round, a new file would be stored with an empty name.
  files_[upper(name)] = {name_on_disk(name), bytes};
}

void MemoryDisk::write_step(const std::vector<DiskFile>& files, int location) {
  // All files are checked before the first is stored, so a fault on any of them leaves the whole
  // set unchanged.
  for (const DiskFile& f : files) refuse_write(f.name, location);
  for (const DiskFile& f : files) files_[upper(f.name)] = {name_on_disk(f.name), f.bytes};
}

bool MemoryDisk::keep_previous(const std::string& name, const std::string& keep, int location) {
  // A read-only source throws even when the file is absent. The fault of the copy's name matters
  // only once there is something to copy.
  if (fault_of(name) == Fault::kReadOnly) refuse_write(name, location);
  const auto f = files_.find(upper(name));
  if (f == files_.end()) return false;
  refuse_write(keep, location);
  files_[upper(keep)] = {name_on_disk(keep), f->second.bytes};
  return true;
}

void MemoryDisk::check_writable(const std::string& name, int location) {
  // A full disk or a missing name passes here and shows up only at the write itself.
  const Fault fault = fault_of(name);
  if (fault == Fault::kReadOnly || fault == Fault::kRefused)
    throw platform::FileError(EACCES, "writing", name, location, kAccessError);
}

bool MemoryDisk::rename(const std::string& from, const std::string& to) {
  const auto f = files_.find(upper(from));
  if (f == files_.end() || fault_of(from) == Fault::kMissing) {
    errno = ENOENT;
    return false;
  }
  if (fault_of(from) != Fault::kNone || fault_of(to) != Fault::kNone) {
    errno = EACCES;
    return false;
  }
  // Must come before the test for an existing target, or a change of case alone would fail with
  // EEXIST. The stored spelling stays as it was.
  if (upper(from) == upper(to)) return true;
  if (files_.count(upper(to)) > 0) {
    errno = EEXIST;
    return false;
  }
  // Copied out first because erasing the entry invalidates f.
  const std::string bytes = f->second.bytes;
  files_.erase(f);
  files_[upper(to)] = {upper(to), bytes};
  return true;
}

bool MemoryDisk::remove(const std::string& name) {
  // Checked before existence, so a protected name gives EACCES even when there is no such file.
  if (fault_of(name) == Fault::kReadOnly || fault_of(name) == Fault::kRefused) {
    errno = EACCES;
    return false;
  }
  if (files_.erase(upper(name)) == 0) {
    errno = ENOENT;
    return false;
  }
  return true;
}

std::vector<std::string> MemoryDisk::list() {
  std::vector<std::string> names;
  for (const auto& [key, f] : files_)
    if (fault_of(f.name) != Fault::kMissing) names.push_back(f.name);
  return names;
}

bool MemoryDisk::lock() { return !held_elsewhere; }

}  // namespace datafiles
