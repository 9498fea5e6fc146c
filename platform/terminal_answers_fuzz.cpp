// Feeds arbitrary terminal answers to their reader: it must never crash, and never invent bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/terminal_answers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  platform::TerminalAnswers a = platform::parse_terminal_answers(bytes);
  if (a.other.size() > size) std::abort();
  return 0;
}
