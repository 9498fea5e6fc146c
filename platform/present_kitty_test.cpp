/*
 * Takes the presenter's escape sequences apart again and checks what comes out. The main test
 * draws a chart, splits the result of kitty_show into control keys and payloads, joins the
 * payloads, undoes the base64 and lets libpng decode the PNG, so the pixels can be compared with
 * the framebuffer's own colours. The delete sequence goes through the same splitter, and the
 * base64 encoder is held against fixed strings.
 */
#include "platform/present_kitty.h"

#include <gtest/gtest.h>
#include <png.h>

#include <map>

#include "platform/graphics_test_pictures.h"

namespace platform {
namespace {

// Stops at the first character outside the alphabet, which includes the '=' padding. For "TQ=="
// the values 19 and 16 make 1232 in 12 bits; shifted right by 4 that is 77, 'M', and the 4 bits
// left over are dropped.
std::vector<uint8_t> from_base64(const std::string& s) {
  std::vector<uint8_t> out;
  uint32_t v = 0;
  int bits = 0;
  for (char c : s) {
    int d = c >= 'A' && c <= 'Z' ? c - 'A' : c >= 'a' && c <= 'z' ? c - 'a' + 26 : c >= '0' && c <= '9' ? c - '0' + 52
            : c == '+' ? 62 : c == '/' ? 63 : -1;
    if (d < 0) break;
    v = (v << 6) | d;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<uint8_t>(v >> bits));
    }
  }
  return out;
}

// The PNG decoded by libpng into 8-bit RGB rows.
std::vector<uint8_t> decode_png(const std::vector<uint8_t>& png, int& width, int& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // On failure the caller's width and height keep their values, so its zeros fail the size check
  // before any pixel is read.
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return {};
  // Set before PNG_IMAGE_SIZE, which works out the buffer size from the format.
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  return rgb;
}

struct Chunk {
  std::map<std::string, std::string> keys;
  std::string payload;
};

std::vector<Chunk> chunks_of(const std::string& seq) {
  std::vector<Chunk> out;
  size_t at = 0;
  while (at < seq.size()) {
    EXPECT_EQ(seq.compare(at, 3, "\033_G"), 0) << "at " << at;
    size_t end = seq.find("\033\\", at);
    // Capped at the end, so a sequence without a payload does not pick up the semicolon of a later
    // one.
    size_t semi = std::min(seq.find(';', at), end);
    if (end == std::string::npos) {
      ADD_FAILURE() << "a chunk without its end";
      break;
    }
    Chunk c;
    std::string control = seq.substr(at + 3, semi - at - 3);
    // Splits "a=d,d=I" at the commas; after the last pair p passes the end and the loop stops.
    for (size_t p = 0; p < control.size();) {
      size_t comma = control.find(',', p);
      if (comma == std::string::npos) comma = control.size();
      std::string kv = control.substr(p, comma - p);
      c.keys[kv.substr(0, kv.find('='))] = kv.substr(kv.find('=') + 1);
      p = comma + 1;
    }
    if (semi < end) c.payload = seq.substr(semi + 1, end - semi - 1);
    out.push_back(c);
    at = end + 2;
  }
  return out;
}

TEST(KittyPresenter, SendsThePngInChunksPlacedOverTheArea) {
  Framebuffer fb = sample_chart();
  // Speckles, so the PNG needs several chunks.
  uint32_t seed = 12345;
  for (int y = 40; y < 120; ++y)
    for (int x = 0; x < 640; ++x) {
      seed = seed * 1103515245 + 12345;
      // Bits 16 to 19 of the seed give an attribute from 0 to 15; the fixed seed makes the same
      // picture on each run.
      set_pixel(fb, x, y, static_cast<uint8_t>((seed >> 16) & 15));
    }
  std::string seq = kitty_show(fb, 80, 25);
  std::vector<Chunk> chunks = chunks_of(seq);
  ASSERT_GE(chunks.size(), 2u);  // the sample is larger than one chunk
  const Chunk& first = chunks.front();
  EXPECT_EQ(first.keys.at("a"), "T");
  EXPECT_EQ(first.keys.at("f"), "100");
  EXPECT_EQ(first.keys.at("c"), "80");
  EXPECT_EQ(first.keys.at("r"), "25");
  EXPECT_EQ(first.keys.at("C"), "1");  // the cursor stays put
  EXPECT_EQ(first.keys.at("i"), std::to_string(kKittyImageId));
  std::string data;
  for (size_t i = 0; i < chunks.size(); ++i) {
    EXPECT_EQ(chunks[i].keys.at("m"), i + 1 < chunks.size() ? "1" : "0");
    EXPECT_LE(chunks[i].payload.size(), 4096u);
    // Whole groups of four characters let each piece be decoded by itself; only the last may be of
    // another length.
    if (i + 1 < chunks.size()) {
      EXPECT_EQ(chunks[i].payload.size() % 4, 0u);
    }
    // Later chunks carry nothing but the m key.
    if (i > 0) {
      EXPECT_EQ(chunks[i].keys.size(), 1u);
    }
    data += chunks[i].payload;
  }
  int width = 0, height = 0;
  std::vector<uint8_t> rgb = decode_png(from_base64(data), width, height);
  ASSERT_EQ(width, 640);
  ASSERT_EQ(height, 350);
  // Counted, so a bad picture gives one failure instead of up to 224000.
  int wrong = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      Rgb want = fb.color_of(fb.at(x, y));
      const uint8_t* got = &rgb[(static_cast<size_t>(y) * width + x) * 3];
      if (got[0] != want.r || got[1] != want.g || got[2] != want.b) ++wrong;
    }
  EXPECT_EQ(wrong, 0);
}

TEST(KittyPresenter, DeletesItsOwnPictureAndFreesIt) {
  std::vector<Chunk> del = chunks_of(kitty_delete());
  ASSERT_EQ(del.size(), 1u);
  EXPECT_EQ(del[0].keys.at("a"), "d");
  EXPECT_EQ(del[0].keys.at("d"), "I");
  EXPECT_EQ(del[0].keys.at("i"), std::to_string(kKittyImageId));
}

TEST(Base64, PadsTheLastGroup) {
  // Three bytes fill four characters exactly; two need one '=' and one needs two.
  const uint8_t bytes[] = {'M', 'a', 'n'};
  EXPECT_EQ(base64(bytes, 3), "TWFu");
  EXPECT_EQ(base64(bytes, 2), "TWE=");
  EXPECT_EQ(base64(bytes, 1), "TQ==");
  EXPECT_EQ(base64(bytes, 0), "");
}

}  // namespace
}  // namespace platform
