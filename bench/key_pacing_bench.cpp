// Held arrows with the mouse on: 100 queued Down keys through a light-bar menu and through GETKEY, with
// the system clock's real pauses, must be handled in well under 50 ms (no pause per key).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/clock.h"
#include "platform/headless_backend.h"
#include "toolkit/context.h"
#include "toolkit/key_codes.h"
#include "toolkit/key_input.h"
#include "toolkit/light_bar.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"

namespace {

struct MouseOn {
  MouseOn() {
    toolkit::load_color_set(tk);
    backend.mouse = true;
    toolkit::MOUSECHECK(tk);
  }
  platform::HeadlessBackend backend;
  platform::SystemClock clock;
  toolkit::Context tk{backend, clock};
};

void BM_HundredQueuedDownKeysInALightBar(benchmark::State& state) {
  MouseOn m;
  toolkit::WOPEN(m.tk, 6, 20, 11, 50, toolkit::ATTR(15, 1), 2, 0, 0);
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) m.backend.ext(toolkit::keys::kDown);
    m.backend.key(toolkit::keys::kEnter);
    toolkit::LightBar bar = toolkit::light_bar_on_top_window(m.tk);
    bar.count = 9;
    bar.itemsel = 1;
    benchmark::DoNotOptimize(toolkit::run_light_bar(m.tk, bar).itemsel);
  }
}
BENCHMARK(BM_HundredQueuedDownKeysInALightBar)->Unit(benchmark::kMillisecond);

void BM_HundredQueuedDownKeysThroughGetkey(benchmark::State& state) {
  MouseOn m;
  std::string k, e;
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) m.backend.ext(toolkit::keys::kDown);
    for (int i = 0; i < 100; ++i) toolkit::GETKEY(m.tk, k, e);
    benchmark::DoNotOptimize(e);
  }
}
BENCHMARK(BM_HundredQueuedDownKeysThroughGetkey)->Unit(benchmark::kMillisecond);

}  // namespace
