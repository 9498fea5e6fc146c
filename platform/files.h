#pragma once
// Files in the current directory, with names matched regardless of letter case.
// A name may carry a directory part ("drive/ANNE.ZMR"); only the last component is matched
// without regard to case, the directories are taken as given.
#include <cerrno>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/file_error.h"

namespace platform {

// Test hook for the writers: makes one chosen write fail as a full disk (or any errno) would.
// Every call of a writer below that is given the same struct counts as one write (0, 1, 2, ...);
// the write numbered fail_at_write fails at fail_stage with fail_errno and leaves on disk exactly
// what a real failure at that point leaves. A test of a save runs it once for each fail_at_write
// from 0 up to the number of writes and checks every file is still whole.
struct WriteFaults {
  enum Stage {
    kCreate,  // the temporary file cannot be made (the file itself for append_file)
    kWrite,   // half the bytes are written, then the disk is full
    kSync,    // everything is written, the flush to the disk fails
    kRename,  // the temporary file cannot take the old file's place
    kKilled,  // the process is killed with the temporary file complete, before the rename
  };
  int fail_at_write = -1;  // -1: nothing fails
  Stage fail_stage = kWrite;
  int fail_errno = ENOSPC;
  int writes = 0;  // writes counted so far
};

// Installs faults for every writer that is given none (nullptr removes them), so a test can
// starve writers that do not carry the hook themselves. rename_file counts as a write too and
// fails, whatever the stage, when its number comes up.
void set_write_faults(WriteFaults* faults);

// The name as it stands on disk when a file of that name exists in any case, else "".
// An entry of exactly the given case is preferred; among other cases the first in byte order.
std::string find_existing(const std::string& name);
// The name to open: the existing file's, or the upper-cased name for a new file.
std::string name_on_disk(const std::string& name);
bool file_exists(const std::string& name);
// What a first read of the file finds; errno tells why for kUnreadable (a directory, no permission).
enum class Presence { kMissing, kEmpty, kHasContent, kUnreadable };
Presence presence(const std::string& name);
// Reads every line; CR LF and LF both end a line. Returns false when the file cannot be opened
// (errno tells why).
bool read_lines(const std::string& name, std::vector<std::string>& lines);
bool read_all(const std::string& name, std::string& bytes);
// The one way files are rewritten: temporary file beside it, flush, fsync, rename over, fsync
// of the directory. The old file is untouched until the new one is complete. An existing file
// keeps its permissions; a new one gets 0666 less the umask. On failure the temporary file is
// removed and FileError is thrown with the given location.
//
// write_file_safely is for a person's files (data, diary, food table, settings, limits, a backup
// drive's copies). A symbolic link to a regular file is written through (the file it names is
// replaced in its own directory and the link stays) only when the link, and every link it leads
// through, belongs to the user running the program. A link of another user, a link to anything else, a name that is no regular file, and
// a file that is read-only (its owner's write bit clear, honoured even for root) or that the person
// may not write are refused as an access error (75) with nothing written.
void write_file_safely(const std::string& name, const std::string& bytes, int location,
                       WriteFaults* faults = nullptr);
// Told how many of the bytes are written so far, a chunk at a time, for the bar of a long copy.
using WriteProgress = std::function<void(std::size_t written, std::size_t total)>;
void write_file_safely(const std::string& name, const std::string& bytes, int location, WriteFaults* faults,
                       const WriteProgress& progress);
// For the programs' own scratch, hand-off and backup files: a link is never followed but replaced
// by a fresh regular file in the folder; a directory of the name is refused (75). False, with nothing
// written, where another user's file holds the name in a folder that lets only its owner replace it
// (a sticky shared folder): that copy is not kept, the save goes on, and take_unkept_copies names it.
bool write_scratch_file(const std::string& name, const std::string& bytes, int location,
                        WriteFaults* faults = nullptr);
// The copies (temp.dat, a .BAK) that another user's file kept from being written since the last
// call, each once, upper case; the screens say so once.
std::vector<std::string> take_unkept_copies();
// For the hand-off set (temp1.dat, nuname.dat, zmrdir.dat, ...), which only carries state from one
// program of a session to the next: written as write_scratch_file writes (a whole file, a link
// replaced) but not synced, since it must survive a crash of the writer, not a power cut; a file that
// already holds exactly these bytes is left as it is.
void write_handoff_file(const std::string& name, const std::string& bytes, int location,
                        WriteFaults* faults = nullptr);
// For a file the programs make again from the data (weekly file, export, report, chart picture):
// written as a person's file, except that one read-only, not the person's to write or behind another
// user's link is left as it is and false returned, so the program goes on with what it computed.
bool write_derived_file(const std::string& name, const std::string& bytes, int location,
                        WriteFaults* faults = nullptr);
// For an export to a path the person typed: written as write_derived_file writes, but under the
// name exactly as typed (no file of another letter case is looked for, a new name is not upper-cased).
bool write_named_file(const std::string& path, const std::string& bytes, int location,
                      WriteFaults* faults = nullptr);
// Appends bytes (for the few files that grow a line at a time), also synced; links and permissions
// as write_file_safely.
void append_file(const std::string& name, const std::string& bytes, int location,
                 WriteFaults* faults = nullptr);
// Appends to a scratch file: a link there is removed and the file made fresh with the bytes alone.
void append_scratch_file(const std::string& name, const std::string& bytes, int location,
                         WriteFaults* faults = nullptr);
// Keeps a person's file name as it stands under the scratch name keep (temp.dat) without writing
// it again: a second name for the same file, put in place of keep by a rename, so keep holds its
// old or its new version at every moment and a planted link there is replaced. The next safe write
// of name then gives name a new file and leaves the old one to keep alone. Where the file system
// cannot give a second name, the file is copied as write_scratch_file would write it. False, with
// nothing done, when name does not exist or another user's file holds keep in a sticky folder (as
// write_scratch_file); refused as write_file_safely refuses name.
bool keep_previous_version(const std::string& name, const std::string& keep, int location,
                           WriteFaults* faults = nullptr);
// Throws the access error write_file_safely would throw for name, before a save writes anything,
// so a save of several files is refused whole. A missing file passes.
void check_writable(const std::string& name, int location);
// Whether write_derived_file would write name (also true for a missing file).
bool derived_file_writable(const std::string& name);
// Removes from dir ("" for the current one) the temporary files of the safe writer whose writer
// no longer runs; never a file of any other name. Returns how many went.
int remove_orphan_temporaries(const std::string& dir = "");
// Whether name exists as another user's entry that the folder lets only its owner remove or replace
// (errno EPERM or EACCES from the failed attempt).
bool held_by_another_user(const std::string& name);
// Deletes the file in whatever case it exists; false (errno set) when none or on failure.
bool remove_file(const std::string& name);
// Renames in whatever case the source exists; a new name is made upper case. Refuses (false,
// errno EEXIST) when another file already has the new name, as the PC did: a rename never
// destroys a file. Renaming a file to its own name in another case succeeds and changes nothing.
bool rename_file(const std::string& from, const std::string& to);
// Lines joined with CR LF after each, the form every file is written in.
std::string crlf_lines(const std::vector<std::string>& lines);

}  // namespace platform
