/*
 * Decodes UTF-8 one character at a time and turns text into code page 437 bytes. Counting, cutting
 * and converting each walk the string through next_utf8 with their own index, so they agree on
 * where a character begins and on how damaged bytes count. Conversion asks the code page first,
 * then tries the base letter from the two tables, then a few quotes and dashes, and ends at '?'.
 */
#include "platform/utf8_text.h"

#include "platform/screen.h"

namespace platform {

namespace {

constexpr char32_t kInvalid = 0xFFFD;

// Base letters of U+00C0 .. U+017F, one a code point.
constexpr std::string_view kLatin1 =
    "AAAAAAAC" "EEEEIIII" "DNOOOOOx" "OUUUUYTs" "aaaaaaac" "eeeeiiii" "dnooooo/" "ouuuuyty";
constexpr std::string_view kExtendedA =
    "AaAaAa" "CcCcCcCc" "DdDd" "EeEeEeEeEe" "GgGgGgGg" "HhHh" "IiIiIiIiIi" "Ii" "Jj" "Kkk" "LlLlLlLlLl"
    "NnNnNnnNn" "OoOoOoOo" "RrRrRr" "SsSsSsSs" "TtTtTt" "UuUuUuUuUuUu" "Ww" "YyY" "ZzZzZzs";
static_assert(kLatin1.size() == 0x40 && kExtendedA.size() == 0x80);

}  // namespace

char32_t next_utf8(std::string_view s, size_t& i) {
  // The caller must see to it that i < s.size(). The index moves on before anything can fail, so a
  // loop over damaged text still comes to its end.
  const unsigned char b = static_cast<unsigned char>(s[i]);
  ++i;
  if (b < 0x80) return b;
  int more = 0;
  char32_t u = 0;
  if (b >= 0xC2 && b <= 0xDF) more = 1, u = b & 0x1F;
  else if (b >= 0xE0 && b <= 0xEF) more = 2, u = b & 0x0F;
  else if (b >= 0xF0 && b <= 0xF4) more = 3, u = b & 0x07;
  else return kInvalid;
  // i stays just after the first byte until the whole sequence has proved good. E2 80 'x' thus
  // gives U+FFFD twice and then 'x', which is not swallowed.
  size_t j = i;
  for (int k = 0; k < more; ++k, ++j) {
    if (j >= s.size() || (static_cast<unsigned char>(s[j]) & 0xC0) != 0x80) return kInvalid;
    u = (u << 6) | (static_cast<unsigned char>(s[j]) & 0x3F);
  }
  // Overlong forms and surrogates are not characters.
  if ((more == 2 && u < 0x800) || (more == 3 && (u < 0x10000 || u > 0x10FFFF)) || (u >= 0xD800 && u <= 0xDFFF))
    return kInvalid;
  i = j;
  return u;
}

size_t utf8_length(std::string_view s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); ++n) next_utf8(s, i);
  return n;
}

std::string utf8_prefix(std::string_view s, size_t chars) {
  size_t i = 0;
  for (size_t n = 0; n < chars && i < s.size(); ++n) next_utf8(s, i);
  return std::string(s.substr(0, i));
}

char32_t base_letter(char32_t u) {
  // For é, U+00E9, the index is 0x29, which holds 'e'.
  if (u >= 0xC0 && u < 0x100) return static_cast<unsigned char>(kLatin1[u - 0xC0]);
  if (u >= 0x100 && u < 0x180) return static_cast<unsigned char>(kExtendedA[u - 0x100]);
  return u;
}

std::string utf8_to_cp437(std::string_view s) {
  std::string out;
  // Each character takes at least one byte in and gives one byte out, so this is enough.
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const char32_t u = next_utf8(s, i);
    // Control codes are the code page's glyphs (☺ ♥ ...) on screen, never wanted in a name.
    if (u < 0x20 || u == 0x7F) {
      out += '?';
      continue;
    }
    if (u < 0x7F) {
      out += static_cast<char>(u);
      continue;
    }
    int code = unicode_to_cp437(u);
    if (code < 0) code = unicode_to_cp437(base_letter(u));
    if (code < 0) {
      if (u == 0x2018 || u == 0x2019 || u == 0x201A || u == 0x2032) code = '\'';
      else if (u == 0x201C || u == 0x201D || u == 0x201E || u == 0x2033) code = '"';
      else if (u == 0x2013 || u == 0x2014 || u == 0x2212) code = '-';
      else code = '?';
    }
    out += static_cast<char>(code);
  }
  return out;
}

}  // namespace platform
