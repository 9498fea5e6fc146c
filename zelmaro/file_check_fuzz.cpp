// Feeds arbitrary bytes, as the user data file, to the file check: its backup copy, the latest
// record and the header, and the conversion of an older file that any header may start.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/headless_backend.h"
#include "platform/program_start.h"
#include "tests/scratch_dir.h"
#include "toolkit/context.h"
#include "toolkit/fatal_error.h"
#include "toolkit/screen_text.h"
#include "zelmaro/file_check.h"
#include "zelmaro/main_state.h"

namespace {

struct Rig {
  Rig() { toolkit::load_color_set(tk); }
  testing_rig::ScratchDir dir;
  platform::HeadlessBackend backend;
  platform::FakeClock clock;
  toolkit::Context tk{backend, clock};
  platform::RecordingStarter starter;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Rig rig;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  platform::remove_file("ANNE.BAK");
  testing_rig::write_bytes("ANNE.ZMR", bytes);
  zelmaro::Main m(rig.tk, rig.starter);
  m.username = "ANNE";
  rig.tk.win.level = 0;
  // Either revision may be chosen, or the conversion left: the size picks one.
  const int kExt = platform::HeadlessBackend::kExt;
  rig.backend.keys(size % 3 == 0 ? std::vector<int>{13} : size % 3 == 1 ? std::vector<int>{kExt + 80, 13}
                                                                        : std::vector<int>{27, 27, 27});
  try {
    zelmaro::FILECHECK(m);
  } catch (const toolkit::FatalError&) {
  } catch (const platform::ScriptExhausted&) {
  }
  rig.backend.script.clear();
  // The backup copy keeps every non-empty line of what the file held.
  if (!bytes.empty() && !platform::file_exists("ANNE.BAK")) __builtin_trap();
  if (m.data.nrecs < 0) __builtin_trap();
  return 0;
}
