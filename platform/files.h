#pragma once
// Files in the current directory, with names matched regardless of letter case.
#include <string>
#include <vector>

namespace platform {

// The name as it stands on disk when a file of that name exists in any case, else "".
std::string find_existing(const std::string& name);
// The name to open: the existing file's, or the upper-cased name for a new file.
std::string name_on_disk(const std::string& name);
bool file_exists(const std::string& name);
// Reads every line; CR LF and LF both end a line. Returns false when the file cannot be opened.
bool read_lines(const std::string& name, std::vector<std::string>& lines);
bool read_all(const std::string& name, std::string& bytes);
// The one way files are rewritten: temporary file beside it, flush, fsync, rename over.
// Throws toolkit::FatalError (mapped from errno) with the given location on failure.
void write_file_safely(const std::string& name, const std::string& bytes, int location);
// Appends bytes (for the few files that grow a line at a time), also synced.
void append_file(const std::string& name, const std::string& bytes, int location);
bool remove_file(const std::string& name);
bool rename_file(const std::string& from, const std::string& to);
// Lines joined with CR LF after each, the form every file is written in.
std::string crlf_lines(const std::vector<std::string>& lines);
// The error table's number for an operating-system errno.
int error_number_for_errno(int err);

}  // namespace platform
