#pragma once
// Where a person's files are kept: the folder on the real disk, or an in-memory one for tests that
// can fail every way a disk fails. Names are matched without regard to case, as on the PC.
#include <string>
#include <vector>

namespace datafiles {

struct DiskFile {
  std::string name;
  std::string bytes;
};

class Disk {
 public:
  virtual ~Disk() = default;

  // The file's bytes, or its lines (LF or CR LF ends one). False when there is none or it is empty:
  // the existence test removes an empty file. One that cannot be read is a fatal error at location.
  virtual bool read(const std::string& name, std::string& bytes, int location) = 0;
  virtual bool read_lines(const std::string& name, std::vector<std::string>& lines, int location) = 0;
  // Whether the existence test finds the file.
  virtual bool exists(const std::string& name) = 0;
  // The name as the folder holds it, or the upper-cased name for a new file.
  virtual std::string name_on_disk(const std::string& name) = 0;

  // A person's file replaced whole, never left half written; FileError at location when it cannot be.
  virtual void write(const std::string& name, const std::string& bytes, int location) = 0;
  // Several files replaced as one step: all of them or none.
  virtual void write_step(const std::vector<DiskFile>& files, int location) = 0;
  // The file's current version kept whole under keep; false when there is none.
  virtual bool keep_previous(const std::string& name, const std::string& keep, int location) = 0;
  // Throws what a write of name would be refused with (a read-only file), before anything is written.
  virtual void check_writable(const std::string& name, int location) = 0;
  // False (errno set) when from is missing or another file has the new name.
  virtual bool rename(const std::string& from, const std::string& to) = 0;
  virtual bool remove(const std::string& name) = 0;
  // The folder's file names.
  virtual std::vector<std::string> list() = 0;
  // The folder's session lock, held until the disk goes; false when another session holds it.
  virtual bool lock() = 0;
};

}  // namespace datafiles
