// Feeds arbitrary bytes, as userdat.dat, zmraddl.dat and zmrdir.dat and as a file name in the
// directory, to the backup's and the names list's readers: only plain files of the current
// directory are ever listed or copied, and only into the drive's directory.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "datafiles/plain_file_name.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/headless_backend.h"
#include "tests/support/fuzz_input.h"
#include "tests/support/fuzz_setup.h"
#include "tests/support/scratch_dir.h"
#include "toolkit/context.h"
#include "toolkit/screen_text.h"
#include "zelplot/backup_drive.h"
#include "zelplot/directory_listing.h"
#include "zelplot/user_file_lists.h"
#include "zelplot/user_name_screen.h"

namespace {

namespace fs = std::filesystem;

// The readers run in work/; outside.dat beside it stands for everything else, drive/ for the drive.
struct Rig {
  Rig() {
    testing_rig::write_bytes("outside.dat", "x\r\n");
    fs::create_directory("drive");
    fs::create_directory("work");
    fs::current_path("work");
    toolkit::load_color_set(tk);
  }
  testing_rig::ScratchDir dir;
  platform::HeadlessBackend backend;
  platform::FakeClock clock;
  toolkit::Context tk{backend, clock};
};

void check(bool ok) {
  if (!ok) __builtin_trap();
}

void clear(const fs::path& d) {
  for (const auto& e : fs::directory_iterator(d)) fs::remove_all(e.path());
}

}  // namespace

// The readers work in the current directory: the corpus paths are made absolute first.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  testing_rig::prepare_fuzzing(argc, argv, 16384, true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Rig rig;
  toolkit::Context& tk = rig.tk;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = testing_rig::fuzz_lines(data, size);
  clear(".");
  clear("../drive");
  testing_rig::write_bytes("ANNE.ZMR", "Z3.0,,,,,,,,\r\n");

  // The first line as a file someone left in the directory.
  if (!lines.empty() && lines[0].size() < 200 && datafiles::plain_file_name(lines[0]))
    testing_rig::write_bytes(lines[0], "own\r\n");
  const std::vector<std::string> listing = zelplot::directory_listing();
  for (const std::string& line : listing) check(line.size() >= 12 && line[8] == ' ');
  const zelplot::FileLists lists = zelplot::build_file_lists("ANNE");
  for (const std::string& name : lists.own_files) check(datafiles::plain_file_name(name));
  for (const std::string& name : lists.users) check(name.size() == 8);

  testing_rig::write_bytes("userdat.dat", bytes);
  zelplot::build_backup_list("ANNE");
  std::vector<std::string> list;
  check(platform::read_lines(zelplot::kBackupList, list));
  for (const std::string& name : list) check(datafiles::plain_file_name(name));

  testing_rig::write_bytes(zelplot::kBackupList, bytes);
  try {
    rig.backend.keys({' '});
    zelplot::back_up_to_drive(tk, "ANNE", "../drive");
  } catch (const platform::ScriptExhausted&) {
  }
  rig.backend.script.clear();
  for (const auto& e : fs::recursive_directory_iterator("..")) {
    const fs::path rel = e.path().lexically_relative("..");
    const std::string top = rel.begin()->string();
    check(top == "work" || top == "drive" || rel == "OUTSIDE.DAT");
    if (top == "drive" && rel != "drive") check(rel.parent_path() == "drive" && datafiles::plain_file_name(rel.filename().string()));
  }
  check(platform::file_exists("../outside.dat"));

  testing_rig::write_bytes(zelplot::kUserListFile, bytes);
  rig.backend.keys({'a'});
  try {
    const std::string chosen = zelplot::names_list(tk, static_cast<int>(lines.size()));
    check(chosen.empty() || (!lines.empty() && chosen == lines[0]));
  } catch (const platform::ScriptExhausted&) {
  }
  rig.backend.script.clear();
  tk.win.level = 0;
  return 0;
}
