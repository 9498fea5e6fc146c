// Feeds arbitrary terminal input to the key decoder, all at once and split in two within the escape delay.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/key_decoder.h"

namespace {

bool same(const std::vector<platform::InputEvent>& a, const std::vector<platform::InputEvent>& b) {
  std::vector<const platform::InputEvent*> x, y;
  for (const auto& e : a)
    if (e.kind != platform::InputEvent::kDropped) x.push_back(&e);
  for (const auto& e : b)
    if (e.kind != platform::InputEvent::kDropped) y.push_back(&e);
  if (x.size() != y.size()) return false;
  for (size_t i = 0; i < x.size(); ++i) {
    if (x[i]->kind != y[i]->kind || x[i]->key.keychar != y[i]->key.keychar ||
        x[i]->key.extchar != y[i]->key.extchar || !(x[i]->mouse == y[i]->mouse))
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t split = data[0] % size;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::vector<platform::InputEvent> whole = platform::decode_all(bytes);
  // Without an Esc byte nothing can become the Esc key.
  if (bytes.find('\033') == std::string_view::npos) {
    for (const auto& e : whole)
      if (e.kind == platform::InputEvent::kKey && e.key.keychar == 27) __builtin_trap();
  }
  // Bytes split across two reads inside the escape delay decode as if they came together.
  platform::KeyDecoder d(100);
  d.feed(bytes.substr(0, split), 0);
  std::vector<platform::InputEvent> parts = d.take(50);
  d.feed(bytes.substr(split), 99);
  for (auto& e : d.take(1000000)) parts.push_back(e);
  if (!same(whole, parts)) __builtin_trap();
  return 0;
}
