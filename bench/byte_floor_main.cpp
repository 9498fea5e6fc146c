// The changed-cell floor of the main menu's moves, run headless on the same files the terminal
// run uses: zel_byte_floor prints one "name bytes" line per move.
#include <cstdio>
#include <fstream>
#include <vector>

#include "bench/byte_floor.h"
#include "bench/history.h"
#include "platform/headless_backend.h"
#include "platform/program_start.h"
#include "tests/support/headless_rig.h"
#include "tests/support/scratch_dir.h"
#include "toolkit/key_codes.h"
#include "zelmaro/main_state.h"
#include "zelmaro/program.h"

namespace {

// Keeps every presented screen with the number of script events still unread.
class RecordingBackend : public platform::HeadlessBackend {
 public:
  void present(const platform::Screen& screen) override {
    HeadlessBackend::present(screen);
    shots.push_back({script.size(), screen});
  }
  struct Shot {
    std::size_t unread;
    platform::Screen screen;
  };
  std::vector<Shot> shots;
};

}  // namespace

int main() {
  testing_rig::ScratchDir dir;
  std::ofstream("TEMP1.DAT", std::ios::binary)
      << "BOB\r\n 11 \r\nCGA Color\r\n03/14/95\r\nNONE\r\n\r\n3.03c\r\n3\r\n";
  bench::write_history("BOB.ZMR", 3650);

  RecordingBackend backend;
  platform::FakeClock clock;
  toolkit::Context tk{backend, clock};
  toolkit::load_color_set(tk);
  platform::RecordingStarter starter;
  starter.installed = {"zelmaro", "zelplot"};
  zelmaro::Main m{tk, starter};
  // The same keys the terminal run sends: Down, C (its program is missing: a window), a key to close it.
  backend.ext(toolkit::keys::kDown).type("c").type(" ");
  const std::size_t events = backend.script.size();
  try {
    zelmaro::run_zelmaro(m, "");
  } catch (const platform::ScriptExhausted&) {
  } catch (const platform::RecordingStarter::Started& s) {
    std::fprintf(stderr, "zel_byte_floor: unexpected start of %s\n", s.name.c_str());
    return 1;
  }

  // Phase k holds the presents made after k script events were read.
  std::vector<std::size_t> phase(events + 1, 0);
  const platform::Screen* prev = nullptr;
  for (const auto& shot : backend.shots) {
    const std::size_t k = events - shot.unread;
    phase[k] += bench::changed_cell_floor(prev ? *prev : shot.screen, shot.screen, prev == nullptr);
    prev = &shot.screen;
  }
  std::printf("full_backdrop %zu\n", phase[0]);
  std::printf("light_bar_move %zu\n", phase[1]);
  std::printf("window_open %zu\n", phase[2]);
  std::printf("window_close %zu\n", phase[3]);
  return 0;
}
