// Showing a 640 x 350 chart in a terminal of 10 x 20 pixel cells (the 80 x 25 area is 800 x 500) by each
// presenter; "bytes" is what one picture sends to the terminal.
#include <benchmark/benchmark.h>

#include "platform/graphics_test_pictures.h"
#include "platform/present_braille.h"
#include "platform/present_kitty.h"
#include "platform/present_sixel.h"

namespace {

// The chart and the sixel area are made once before the loop, so the timing covers only building
// the escape text.
void BM_PresentSixel(benchmark::State& state) {
  platform::Framebuffer fb = platform::sample_chart();
  platform::SixelArea area = platform::sixel_area(10, 20, 80, 25, 640, 480);
  size_t bytes = 0;
  for (auto _ : state) {
    std::string s = platform::sixel_image(fb, area);
    // Overwritten on each pass rather than added up, so the counter holds the size of one picture
    // however many passes run.
    bytes = s.size();
    // Marks the text as used, so the optimizer cannot drop the work being timed.
    benchmark::DoNotOptimize(s.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PresentSixel)->Unit(benchmark::kMillisecond);

void BM_PresentKitty(benchmark::State& state) {
  platform::Framebuffer fb = platform::sample_chart();
  size_t bytes = 0;
  for (auto _ : state) {
    std::string s = platform::kitty_show(fb, 80, 25);
    bytes = s.size();
    benchmark::DoNotOptimize(s.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PresentKitty)->Unit(benchmark::kMillisecond);

void BM_PresentBraille(benchmark::State& state) {
  platform::Framebuffer fb = platform::sample_chart();
  size_t bytes = 0;
  for (auto _ : state) {
    // Both steps sit inside the loop: turning the pixels into braille cells and writing those
    // cells as a sequence are timed together.
    std::string s = platform::braille_sequence(platform::braille_cells(fb), 0, 0, 256);
    bytes = s.size();
    benchmark::DoNotOptimize(s.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PresentBraille)->Unit(benchmark::kMillisecond);

}  // namespace
