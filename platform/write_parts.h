#pragma once
// The safe writer's pieces, for the writers built from them (a save of several files as one step).
#include <sys/types.h>

#include <string>

#include "platform/files.h"

namespace platform::write_parts {

// Where a write of a person's file lands (through the person's own link) and the mode the new file
// gets; refused as write_file_safely refuses it, with nothing written.
std::string person_target(const std::string& name, int location, mode_t& mode);
// The faults a writer given these uses (the installed ones when none), counted as one more write.
WriteFaults* counted(WriteFaults* given);
// A temporary file's name beside path's file, of the form a later start removes as an orphan.
std::string temp_template_beside(const std::string& path);
// The directory part of path ("" for the current one).
std::string directory_of(const std::string& path);
bool write_all(int fd, const char* data, size_t size);
int sync_file(int fd);
// Only an I/O error counts: some file systems cannot sync a directory at all.
bool sync_directory(const std::string& dir);

}  // namespace platform::write_parts
