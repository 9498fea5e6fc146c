/*
 * Writes 16-colour framebuffers and index arrays as palette PNGs in memory, and reads PNG bytes
 * back into 24-bit RGB, all through libpng. Each entry point creates the libpng structs and the
 * buffers, then runs one worker under png_guarded and destroys the structs whether it succeeded or
 * not. The workers take output and scratch storage by reference, because a libpng error jumps out
 * of them without running destructors. Failure shows as an empty string, false or an exception,
 * depending on the entry point.
 */
#include "platform/png_image.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace platform {

namespace {

void append_bytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), length);
}

// Memory has nothing to flush, but a null flush callback would make libpng fall back to its stdio
// one, which takes the io pointer for a FILE.
void no_flush(png_structp) {}

struct Reader {
  const std::string* bytes;
  size_t pos = 0;
};

void read_bytes(png_structp png, png_bytep data, png_size_t length) {
  auto* r = static_cast<Reader*>(png_get_io_ptr(png));
  // png_error does not return: it jumps back to png_guarded, so the copy never runs past the end.
  // With 100 bytes and pos at 96, a request for 8 fails here.
  if (r->pos + length > r->bytes->size()) png_error(png, "truncated");
  std::memcpy(data, r->bytes->data() + r->pos, length);
  r->pos += length;
}

void append_to_vector(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Runs work with libpng's failure jump set here: false when libpng failed in it. The setting frame is
// this small one, where nothing changes after the jump is set (so nothing is clobbered), and the work
// runs in frames the jump abandons, which own nothing that needs destroying: what the work fills
// belongs to the caller.
template <class Work>
[[gnu::noinline]] bool png_guarded(png_structp png, const Work& work) {
  if (setjmp(png_jmpbuf(png))) return false;
  work();
  return true;
}

[[gnu::noinline]] void write_scaled(png_structp png, png_infop info, const Framebuffer& fb, int out_width,
                                    int out_height, std::string& out, std::vector<uint8_t>& row) {
  png_set_write_fn(png, &out, append_bytes, no_flush);
  // At 8 bits a pixel each index fills one byte, so row needs out_width bytes.
  png_set_IHDR(png, info, static_cast<png_uint_32>(out_width), static_cast<png_uint_32>(out_height), 8,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color colors[16];
  for (int a = 0; a < 16; ++a) {
    const Rgb c = fb.color_of(static_cast<uint8_t>(a));
    colors[a] = {c.r, c.g, c.b};
  }
  png_set_PLTE(png, info, colors, 16);
  png_write_info(png, info);
  for (int y = 0; y < out_height; ++y) {
    // Nearest-neighbour scaling: y is below out_height, so sy stays below fb.height. From 350 rows
    // to 480, output row 479 reads source row 349. The product is taken in long long so that large
    // sizes cannot overflow int.
    const int sy = static_cast<int>(static_cast<long long>(y) * fb.height / out_height);
    for (int x = 0; x < out_width; ++x) {
      const int sx = static_cast<int>(static_cast<long long>(x) * fb.width / out_width);
      row[x] = fb.at(sx, sy) & 15;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
}

[[gnu::noinline]] void read_rgb(png_structp png, png_infop info, Reader& reader, RgbImage& out,
                                std::vector<png_bytep>& rows) {
  png_set_read_fn(png, &reader, read_bytes);
  png_read_info(png, info);
  // These four transformations bring every PNG colour type to 8-bit RGB, three bytes a pixel, the
  // row size allocated below. Alpha is discarded, not blended. They must be set before
  // png_read_update_info, which applies them to the row layout.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_strip_alpha(png);
  png_set_gray_to_rgb(png);
  png_read_update_info(png, info);
  out.width = static_cast<int>(png_get_image_width(png, info));
  out.height = static_cast<int>(png_get_image_height(png, info));
  out.rgb.assign(static_cast<size_t>(out.width) * out.height * 3, 0);
  rows.resize(static_cast<size_t>(out.height));
  // The row pointers lead into out.rgb, so it must not be resized until the image is read. Having
  // all rows at hand lets png_read_image make the several passes of an interlaced picture.
  for (int y = 0; y < out.height; ++y) rows[y] = out.rgb.data() + static_cast<size_t>(y) * out.width * 3;
  png_read_image(png, rows.data());
  // Reads on to the end chunk, so a file cut off after its pixels fails too.
  png_read_end(png, nullptr);
}

[[gnu::noinline]] void write_indexed(png_structp png, png_infop info, int width, int height,
                                     std::span<const uint8_t> indices, std::span<const Rgb> palette,
                                     std::vector<uint8_t>& out, std::vector<uint8_t>& row) {
  const int top = static_cast<int>(palette.size()) - 1;
  png_set_write_fn(png, &out, append_to_vector, no_flush);
  png_set_IHDR(png, info, width, height, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color colors[16];
  for (size_t i = 0; i < palette.size(); ++i) colors[i] = {palette[i].r, palette[i].g, palette[i].b};
  png_set_PLTE(png, info, colors, static_cast<int>(palette.size()));
  // Charts are mostly runs of background: the fastest setting compresses them nearly as well.
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    const uint8_t* src = indices.data() + static_cast<size_t>(y) * width;
    // The packing below only ORs bits in, so the previous row has to be cleared first.
    std::fill(row.begin(), row.end(), 0);
    for (int x = 0; x < width; ++x) {
      // Keeps the low four bits, then clamps to the last palette entry: with 4 colours, 9 becomes
      // 3, while 17 is masked to 1.
      uint8_t v = static_cast<uint8_t>(std::min<int>(src[x] & 15, top));
      // The left pixel of a pair takes the high half: indices 3 and 10 give 0x3A. With an odd
      // width the last low half stays 0.
      row[x / 2] |= (x % 2 == 0) ? static_cast<uint8_t>(v << 4) : v;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
}

}  // namespace

std::string framebuffer_png(const Framebuffer& fb, int out_width, int out_height) {
  std::string out;
  if (fb.width <= 0 || fb.height <= 0 || out_width <= 0 || out_height <= 0) return out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return out;
  png_infop info = png_create_info_struct(png);
  std::vector<uint8_t> row(static_cast<size_t>(out_width));
  const bool written =
      info != nullptr && png_guarded(png, [&] { write_scaled(png, info, fb, out_width, out_height, out, row); });
  png_destroy_write_struct(&png, &info);
  // A failed write may have left part of a PNG in out, so that is thrown away.
  return written ? out : std::string();
}

std::string framebuffer_png_4x3(const Framebuffer& fb) {
  // The height follows from the width alone: 640 x 350 comes out as 640 x 480.
  return framebuffer_png(fb, fb.width, fb.width * 3 / 4);
}

// On false, out may already hold the new size and some of the rows. The signature check leaves the
// reader at position 0, since libpng reads those 8 bytes again itself.
bool decode_png(const std::string& bytes, RgbImage& out) {
  if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0)
    return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  Reader reader{&bytes};
  std::vector<png_bytep> rows;
  const bool read = info != nullptr && png_guarded(png, [&] { read_rgb(png, info, reader, out, rows); });
  png_destroy_read_struct(&png, &info, nullptr);
  return read;
}

std::vector<uint8_t> encode_indexed_png(int width, int height, std::span<const uint8_t> indices,
                                        std::span<const Rgb> palette) {
  // Indices beyond width * height are ignored; too few are refused. The limit of 16 colours also
  // keeps write_indexed within its colour array.
  if (width <= 0 || height <= 0 || indices.size() < static_cast<size_t>(width) * height || palette.empty() ||
      palette.size() > 16)
    throw std::invalid_argument("encode_indexed_png: bad picture");
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) throw std::runtime_error("libpng: out of memory");
  png_infop info = png_create_info_struct(png);
  // Packed rows of two 4-bit indices a byte.
  std::vector<uint8_t> row(static_cast<size_t>(width + 1) / 2);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    throw std::runtime_error("libpng: out of memory");
  }
  const bool written = png_guarded(png, [&] { write_indexed(png, info, width, height, indices, palette, out, row); });
  png_destroy_write_struct(&png, &info);
  if (!written) throw std::runtime_error("libpng could not write the picture");
  return out;
}

// Unlike the scaling overload, this keeps the framebuffer's own size, packs two pixels a byte and
// throws on an empty framebuffer.
std::vector<uint8_t> framebuffer_png(const Framebuffer& fb) {
  std::array<Rgb, 16> colors;
  for (int i = 0; i < 16; ++i) colors[i] = fb.color_of(static_cast<uint8_t>(i));
  return encode_indexed_png(fb.width, fb.height, fb.pixels, colors);
}

}  // namespace platform
