/*
 * Checks the conversion by a table of names and by a round trip of the codes from 0x80 up, then
 * the counting and cutting of text with accents or damaged bytes.
 */
#include "platform/utf8_text.h"

#include <gtest/gtest.h>

#include "platform/screen.h"

namespace platform {
namespace {

TEST(Utf8Text, NamesShowOnTheCodePageAsThemselvesOrTheirBaseLetter) {
  // The expected strings are raw code page bytes. A literal is split after a hex escape where the
  // next letter is also a hex digit, as the escape would otherwise take it in.
  const struct {
    const char* utf8;
    const char* cp437;
  } cases[] = {
      {"Crème fraîche", "Cr\x8Ame fra\x8C" "che"},
      {"Entrée", "Entr\x82" "e"},
      {"Ñandú, Æbleskiver, Straße", "\xA5" "and\xA3, \x92" "bleskiver, Stra\xE1" "e"},
      {"Łódź Škoda", "L\xA2" "dz Skoda"},               // letters the code page lacks
      {"Kiwi \xE2\x80\x98Zesy002\xE2\x80\x99 – gold", "Kiwi 'Zesy002' - gold"},
      {"日本 \xFF" "x \xC3", "?? ?x ?"},                  // no base letter; damaged bytes
      {"tab\there", "tab?here"},
  };
  for (const auto& c : cases) EXPECT_EQ(utf8_to_cp437(c.utf8), c.cp437) << c.utf8;
}

TEST(Utf8Text, EveryCharacterOfTheCodePageAbove127ComesBackAsItsOwnCode) {
  for (int code = 0x80; code <= 0xFF; ++code) {
    const std::string utf8 = cp437_to_utf8(std::string(1, static_cast<char>(code)));
    ASSERT_EQ(utf8_length(utf8), 1u);
    // Where char is signed, the byte 0x80 reads as -128 and would not equal code without the cast.
    EXPECT_EQ(static_cast<unsigned char>(utf8_to_cp437(utf8)[0]), code) << code;
  }
}

TEST(Utf8Text, CountsAndCutsCharactersNotBytes) {
  EXPECT_EQ(utf8_length("Crème fraîche"), 13u);
  EXPECT_EQ(utf8_length("\xC3"), 1u);
  EXPECT_EQ(utf8_prefix("Entrée, small", 6), "Entrée");
  EXPECT_EQ(utf8_prefix("Entrée", 5), "Entré");
  EXPECT_EQ(utf8_prefix("Entr\xC3\xA9", 4), "Entr");  // never half a letter
  EXPECT_EQ(utf8_prefix("abc", 10), "abc");
}

}  // namespace
}  // namespace platform
