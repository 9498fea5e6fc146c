// Feeds arbitrary bytes, as the user data file, to the ASCII export: either every record becomes
// one line of the .TDF file, or the export stops with its error and writes nothing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/fatal_error.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/headless_backend.h"
#include "tests/support/fuzz_input.h"
#include "tests/support/fuzz_setup.h"
#include "tests/support/scratch_dir.h"
#include "toolkit/context.h"
#include "toolkit/screen_text.h"
#include "zelplot/ascii_export.h"

namespace {

struct Rig {
  Rig() { toolkit::load_color_set(tk); }
  testing_rig::ScratchDir dir;
  platform::HeadlessBackend backend;
  platform::FakeClock clock;
  toolkit::Context tk{backend, clock};
};

}  // namespace

// The readers work in the current directory: the corpus paths are made absolute first.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  testing_rig::prepare_fuzzing(argc, argv, 65536, true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Rig rig;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  platform::remove_file("ANNE.TDF");
  testing_rig::write_bytes("ANNE.ZMR", bytes);
  std::vector<std::string> lines;
  platform::read_lines("ANNE.ZMR", lines);
  rig.backend.keys({' '});
  rig.tk.win.level = 0;
  try {
    zelplot::ascii_export(rig.tk, "ANNE");
    std::vector<std::string> out;
    if (!platform::read_lines("ANNE.TDF", out) || out.size() != lines.size()) __builtin_trap();
    for (std::size_t n = 1; n < out.size(); ++n) {
      int tabs = 0;
      for (char c : out[n]) tabs += c == '\t';
      if (tabs < 11) __builtin_trap();
    }
  } catch (const core::FatalError&) {
    if (platform::file_exists("ANNE.TDF")) __builtin_trap();
  }
  rig.backend.script.clear();
  return 0;
}
