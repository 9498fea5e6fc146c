#include "bench/byte_floor.h"

#include <algorithm>
#include <string>

namespace bench {

namespace {

std::size_t digits(int n) { return std::to_string(n).size(); }

std::size_t utf8_length(uint8_t ch) {
  const char32_t u = platform::cp437_to_unicode(ch);
  return u < 0x80 ? 1 : u < 0x800 ? 2 : u < 0x10000 ? 3 : 4;
}

// An SGR sequence that changes only what differs: foreground, background, blink.
// kUnknown forces all three.
constexpr int kUnknown = -1;
std::size_t sgr_cost(int from, int to) {
  if (from == to) return 0;
  std::size_t parts = 0, chars = 0;
  auto part = [&](std::size_t n) { ++parts, chars += n; };
  if (from == kUnknown || (from & 0x0F) != (to & 0x0F)) part(2);        // 3x or 9x
  if (from == kUnknown || (from & 0x70) != (to & 0x70)) part(2);        // 4x
  if (from == kUnknown ? (to & 0x80) != 0 : (from & 0x80) != (to & 0x80))
    part((to & 0x80) ? 1 : 2);                                          // 5 or 25
  if (from == kUnknown && parts == 0) part(1);
  return 3 + chars + (parts - 1);  // ESC [ ... m with ';' between the parts
}

// The shortest xterm sequence moving the cursor from (r0, c0) to (r, c); r0 0 when unknown.
std::size_t move_cost(int r0, int c0, int r, int c) {
  if (r0 == r && c0 == c) return 0;
  std::size_t best = r == 1 && c == 1 ? 3 : c == 1 ? 3 + digits(r) : 4 + digits(r) + digits(c);  // CUP
  if (r0 == 0) return best;
  auto rel = [](int n) -> std::size_t { return n == 1 ? 3 : 3 + digits(n); };  // CUF CUB CUD CUU
  if (r0 == r) {
    best = std::min(best, c > c0 ? rel(c - c0) : rel(c0 - c));
    best = std::min(best, 3 + digits(c));                      // HPA
    if (c == 1) best = std::min<std::size_t>(best, 1);        // CR
  } else if (c0 == c) {
    if (r == r0 + 1) best = std::min<std::size_t>(best, 1);   // LF
    best = std::min(best, r > r0 ? rel(r - r0) : rel(r0 - r));
    best = std::min(best, 3 + digits(r));                      // VPA
  } else if (c == 1 && r == r0 + 1) {
    best = std::min<std::size_t>(best, 2);                     // CR LF
  }
  return best;
}

}  // namespace

std::size_t changed_cell_floor(const platform::Screen& before, const platform::Screen& after,
                               bool from_clear) {
  platform::Screen shown = before;
  std::size_t bytes = 0;
  int cur_r = 0, cur_c = 0, attr = kUnknown;
  if (from_clear) {
    shown = platform::Screen{};
    bytes += 7;  // ESC [ H ESC [ 2 J
    cur_r = 1, cur_c = 1, attr = 7;
  }
  for (int r = 1; r <= platform::kRows; ++r) {
    for (int c = 1; c <= platform::kCols; ++c) {
      const platform::Cell& want = after.at(r, c);
      if (shown.at(r, c) == want) continue;
      // Either move there, or rewrite the unchanged cells in between when that is shorter.
      std::size_t move = move_cost(cur_r, cur_c, r, c);
      if (cur_r == r && cur_c > 0 && cur_c < c) {
        std::size_t rewrite = 0;
        int a = attr;
        for (int k = cur_c; k < c; ++k) {
          rewrite += sgr_cost(a, after.at(r, k).attr) + utf8_length(after.at(r, k).ch);
          a = after.at(r, k).attr;
        }
        if (rewrite + sgr_cost(a, want.attr) < move + sgr_cost(attr, want.attr)) {
          move = rewrite;
          attr = a;
        }
      }
      bytes += move + sgr_cost(attr, want.attr) + utf8_length(want.ch);
      attr = want.attr;
      cur_r = r;
      cur_c = c + 1;
      if (cur_c > platform::kCols) cur_r = 0;  // the last column leaves the cursor's place unsure
    }
  }
  return bytes;
}

}  // namespace bench
