// Feeds arbitrary bytes, as a user settings file and as slomouse.dat, to their readers.
#include <cstddef>
#include <cstdint>
#include <string>

#include "datafiles/background_schemes.h"
#include "datafiles/settings_files.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/fuzz_setup.h"

namespace {

void check_fill(int backdrop, bool monochrome, datafiles::StripeColours& last) {
  datafiles::SchemeFill f = datafiles::backdrop_fill(backdrop, monochrome, last);
  if ((f.ch != 32 && f.ch != datafiles::kShade) || f.fg < 0 || f.fg > 15 || f.bg < 0 || f.bg > 7)
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  testing_rig::prepare_fuzzing(argc, argv, 4096, true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The readers work in the current directory: the scratch directory LLVMFuzzerInitialize entered.
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  for (int form = 0; form < 3; ++form) {
    testing_rig::write_bytes("FUZZ.CFG", bytes);
    datafiles::Settings s{7, "kept", "kept"};
    if (form == 0) datafiles::read_settings_lines("FUZZ", s);
    if (form == 1) datafiles::read_settings_lines("FUZZ", s, 2);
    if (form == 2) datafiles::read_settings_fields("FUZZ", s);
    datafiles::StripeColours last;
    check_fill(s.backdrop, true, last);
    check_fill(s.backdrop, false, last);
    // What was read is written back and read again unchanged, as long as no value holds a line end.
    if (form == 0 && s.display.find_first_of("\r\n") == std::string::npos &&
        s.printer.find_first_of("\r\n") == std::string::npos) {
      datafiles::write_settings("FUZZ", s);
      datafiles::Settings again;
      datafiles::read_settings_lines("FUZZ", again);
      if (again.backdrop != s.backdrop || again.display != s.display || again.printer != s.printer)
        __builtin_trap();
    }
  }

  testing_rig::write_bytes("slomouse.dat", bytes);
  float mousedelay = 0;
  datafiles::read_mouse_pause_at_start(-1, mousedelay);
  if (!(mousedelay >= 0 && mousedelay <= 0.5f)) __builtin_trap();
  testing_rig::write_bytes("slomouse.dat", bytes);
  const std::string text = datafiles::mouse_pause_text(datafiles::read_mouse_pause_first_line());
  if (text.size() != 4 || text[0] != '.') __builtin_trap();
  return 0;
}
