#pragma once
// UTF-8 text on the code-page-437 screen: characters counted as characters, and each shown as
// itself where the code page has it, else as its base letter.
#include <string>
#include <string_view>

namespace platform {

// The character that starts at s[i], moving i past it; a byte that starts no valid sequence is
// taken alone as U+FFFD, so a damaged name still shows and counts.
char32_t next_utf8(std::string_view s, size_t& i);
size_t utf8_length(std::string_view s);
// The first `chars` characters of s, never a part of one.
std::string utf8_prefix(std::string_view s, size_t chars);

// The unaccented letter of a Latin letter ('é' -> 'e', 'Ł' -> 'L'); any other character as it is.
char32_t base_letter(char32_t u);
// One CP437 byte a character: its own code where the code page has it, else its base letter's,
// typographic quotes and dashes as their plain forms, anything else '?'.
std::string utf8_to_cp437(std::string_view s);

}  // namespace platform
