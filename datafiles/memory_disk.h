#pragma once
// A disk held in memory, for tests of the data layer: no folder, no chdir, and every failure a real
// disk can give (full, a read-only file, a refused folder, a file gone) on the file a test names.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "datafiles/disk.h"

namespace datafiles {

class MemoryDisk : public Disk {
 public:
  enum class Fault {
    kNone,
    kDiskFull,  // writes fail as a full disk fails them (error 61)
    kReadOnly,  // the file is read-only: refused before anything is written (75)
    kRefused,   // the folder refuses it: reads and writes denied (70)
    kMissing,   // the file reads as missing, and writing it finds no folder (53)
  };
  // Every operation on name (any case) from now on meets the fault; "" names every file.
  void fail(const std::string& name, Fault fault);

  // A file as if already on disk, under the name as given.
  void put(const std::string& name, const std::string& bytes);
  // The same from lines, each ended with CR LF as the programs write them.
  void put_lines(const std::string& name, const std::vector<std::string>& lines);
  // The file's bytes as they stand, none when it is missing; its lines (none for a missing file).
  std::optional<std::string> contents(const std::string& name) const;
  std::vector<std::string> lines(const std::string& name) const;
  // Another session holds the folder's lock.
  bool held_elsewhere = false;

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
  Fault fault_of(const std::string& name) const;
  // Throws the error a write of name meets, if any.
  void refuse_write(const std::string& name, int location) const;
  std::map<std::string, DiskFile> files_;  // by upper-case name
  std::map<std::string, Fault> faults_;    // likewise
};

}  // namespace datafiles
