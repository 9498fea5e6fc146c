/*
 * Turns a framebuffer into kitty escape sequences. The picture is encoded as a PNG, then as
 * base64, which is cut into pieces that each travel in a sequence of their own. With an area the
 * scaling is done here by scale_into; without one the terminal gets a cell count to fill.
 */
#include "platform/present_kitty.h"

#include <array>

#include "platform/png_image.h"
#include "platform/present_sixel.h"

namespace platform {

std::string base64(const uint8_t* data, size_t size) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((size + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 2 < size; i += 3) {
    uint32_t v = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
    out += kDigits[(v >> 18) & 63];
    out += kDigits[(v >> 12) & 63];
    out += kDigits[(v >> 6) & 63];
    out += kDigits[v & 63];
  }
  // One byte left over gives two digits and "==", two give three digits and "="; a multiple of
  // three needs no padding.
  if (i < size) {
    uint32_t v = data[i] << 16;
    if (i + 1 < size) v |= data[i + 1] << 8;
    out += kDigits[(v >> 18) & 63];
    out += kDigits[(v >> 12) & 63];
    out += i + 1 < size ? kDigits[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::string kitty_show(const Framebuffer& fb, int cols, int rows, const SixelArea* area) {
  std::vector<uint8_t> png;
  if (area != nullptr) {
    std::array<Rgb, 16> palette;
    // Entry i holds the colour of attribute i, so the numbers from scale_into serve directly as
    // PNG palette indexes.
    for (int i = 0; i < 16; ++i) palette[static_cast<size_t>(i)] = fb.color_of(static_cast<uint8_t>(i));
    png = encode_indexed_png(area->width, area->height, scale_into(fb, *area), palette);
  } else {
    png = framebuffer_png(fb);
  }
  std::string data = base64(png.data(), png.size());
  // The protocol takes at most 4096 bytes of base64 per escape sequence.
  constexpr size_t kChunk = 4096;
  std::string out;
  out.reserve(data.size() + data.size() / kChunk * 16 + 96);
  for (size_t at = 0; at < data.size() || at == 0; at += kChunk) {
    // m=1 promises more pieces and m=0 closes the picture: 5000 characters go as 4096 with m=1,
    // then 904 with m=0.
    bool last = at + kChunk >= data.size();
    out += "\033_G";
    if (at == 0) {
      // q=2: no replies, which would otherwise arrive among the keys.
      out += "a=T,f=100,t=d,q=2,C=1,i=" + std::to_string(kKittyImageId) + ",";
      if (area == nullptr) out += "c=" + std::to_string(cols) + ",r=" + std::to_string(rows) + ",";
    }
    out += last ? "m=0;" : "m=1;";
    out.append(data, at, kChunk);
    out += "\033\\";
    if (data.empty()) break;
  }
  return out;
}

}  // namespace platform
