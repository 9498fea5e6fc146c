// Feeds arbitrary bytes, as temp1.dat, nuname.dat and tempdat.dat, to the hand-off readers.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "datafiles/handoff_files.h"
#include "datafiles/user_name.h"
#include "platform/files.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/fuzz_setup.h"

namespace {

// The readers run in work/ inside the scratch directory LLVMFuzzerInitialize entered; a file beside
// it stands for everything outside the current directory.
struct WorkDir {
  // The outside file is written before entering work/, so from there it is "../outside.dat". A
  // listed path that escaped the directory would have something to delete.
  WorkDir() {
    testing_rig::write_bytes("outside.dat", "x\r\n");
    std::filesystem::create_directory("work");
    std::filesystem::current_path("work");
  }
};

// A name reported as read must be acceptable; with any other result the caller's old name must be
// unchanged. Either breach traps, which the fuzzer records as a crash.
void check_name(datafiles::NameRead got, const std::string& name, const std::string& before) {
  if (got == datafiles::NameRead::kRead ? !datafiles::user_name_acceptable(name) : name != before)
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  testing_rig::prepare_fuzzing(argc, argv, 4096, true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Static, so it is set up once per process; entering "work" on each input would nest the
  // directories deeper and deeper.
  static WorkDir work;
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  testing_rig::write_bytes(datafiles::kHandoffFile, bytes);
  datafiles::Handoff h{"ANNE", 0, "", "", "NONE", "3.03c", "0"};
  // The item reader goes first because it leaves the file in place for the line reader, which
  // deletes it. The name is reset in between, since the first reader may have replaced it.
  check_name(datafiles::read_handoff_items(h), h.username, "ANNE");
  h.username = "ANNE";
  check_name(datafiles::read_handoff_lines(h), h.username, "ANNE");
  if (platform::file_exists(datafiles::kHandoffFile)) __builtin_trap();  // read, then gone

  testing_rig::write_bytes(datafiles::kNewUserFile, bytes);
  std::string username = "ANNE";
  check_name(datafiles::read_new_user_items(username), username, "ANNE");
  username = "ANNE";
  check_name(datafiles::read_new_user(username), username, "ANNE");
  if (platform::file_exists(datafiles::kNewUserFile)) __builtin_trap();

  testing_rig::write_bytes(datafiles::kScratchListFile, bytes);
  datafiles::remove_scratch_files("ANNE");
  // Whatever the bytes were, the list must be gone and the file outside must still exist.
  if (platform::file_exists(datafiles::kScratchListFile) || !platform::file_exists("../outside.dat"))
    __builtin_trap();
  return 0;
}
