#pragma once
// The disk a person's files are really on: a folder ("" for the working one), through the platform's
// safe writer and the existence test.
#include <memory>
#include <string>
#include <vector>

#include "datafiles/disk.h"

namespace platform {
struct WriteFaults;
class SessionLock;
}  // namespace platform

namespace datafiles {

class RealDisk : public Disk {
 public:
  // faults: the writers' test hook, passed to every write.
  explicit RealDisk(std::string folder = "", platform::WriteFaults* faults = nullptr);
  ~RealDisk() override;

  bool read(const std::string& name, std::string& bytes, int location) override;
  bool read_lines(const std::string& name, std::vector<std::string>& lines, int location) override;
  bool exists(const std::string& name) override;
  std::string name_on_disk(const std::string& name) override;
  void write(const std::string& name, const std::string& bytes, int location) override;
  void write_step(const std::vector<DiskFile>& files, int location) override;
  bool keep_previous(const std::string& name, const std::string& keep, int location) override;
  void check_writable(const std::string& name, int location) override;
  bool rename(const std::string& from, const std::string& to) override;
  bool remove(const std::string& name) override;
  std::vector<std::string> list() override;
  bool lock() override;

 private:
  std::string path(const std::string& name) const;
  std::string folder_;
  platform::WriteFaults* faults_;
  std::unique_ptr<platform::SessionLock> lock_;
};

}  // namespace datafiles
