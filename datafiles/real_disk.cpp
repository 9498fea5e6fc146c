/*
 * Turns names into paths under one folder and passes the work to the optional-file readers, the
 * existence test and the platform's file functions. The write hook is borrowed, and only write,
 * write_step and keep_previous hand it on.
 */
#include "datafiles/real_disk.h"

#include <filesystem>
#include <system_error>

#include "core/file_existence.h"
#include "datafiles/optional_file.h"
#include "platform/file_step.h"
#include "platform/files.h"
#include "platform/session_lock.h"

namespace datafiles {

RealDisk::RealDisk(std::string folder, platform::WriteFaults* faults) : folder_(std::move(folder)), faults_(faults) {}

// Defined here because the header only declares SessionLock, and the unique_ptr needs the whole
// type to delete it.
RealDisk::~RealDisk() = default;

std::string RealDisk::path(const std::string& name) const { return folder_.empty() ? name : folder_ + "/" + name; }

bool RealDisk::read(const std::string& name, std::string& bytes, int location) {
  return read_optional_bytes(path(name), bytes, location);
}

bool RealDisk::read_lines(const std::string& name, std::vector<std::string>& lines, int location) {
  return read_optional_lines(path(name), lines, location);
}

bool RealDisk::exists(const std::string& name) { return core::file_found(path(name)); }

std::string RealDisk::name_on_disk(const std::string& name) { return platform::name_on_disk(path(name)); }

void RealDisk::write(const std::string& name, const std::string& bytes, int location) {
  platform::write_file_safely(path(name), bytes, location, faults_);
}

void RealDisk::write_step(const std::vector<DiskFile>& files, int location) {
  std::vector<platform::StepFile> step;
  // Every path is built before the single call, so the writer gets the files as one step, not as
  // separate writes.
  for (const DiskFile& f : files) step.push_back({path(f.name), f.bytes});
  platform::write_files_as_one_step(step, location, faults_);
}

bool RealDisk::keep_previous(const std::string& name, const std::string& keep, int location) {
  return platform::keep_previous_version(path(name), path(keep), location, faults_);
}

void RealDisk::check_writable(const std::string& name, int location) { platform::check_writable(path(name), location); }

bool RealDisk::rename(const std::string& from, const std::string& to) {
  return platform::rename_file(path(from), path(to));
}

bool RealDisk::remove(const std::string& name) { return platform::remove_file(path(name)); }

std::vector<std::string> RealDisk::list() {
  std::vector<std::string> names;
  std::error_code ec;
  // A folder that cannot be opened leaves the iterator at its end and the list empty. Names come
  // back without the folder, since the other methods add it themselves.
  for (const auto& entry : std::filesystem::directory_iterator(folder_.empty() ? "." : folder_, ec))
    if (entry.is_regular_file(ec)) names.push_back(entry.path().filename().string());
  return names;
}

bool RealDisk::lock() {
  if (!lock_) lock_ = std::make_unique<platform::SessionLock>();
  // A lock already held is not taken again; one refused earlier is tried anew on the same object.
  if (lock_->state() == platform::SessionLock::State::kHeld) return true;
  return lock_->take(folder_.empty() ? "." : folder_) == platform::SessionLock::State::kHeld;
}

}  // namespace datafiles
