// Feeds arbitrary text, as any line of a file may hold it, to the number, date and text readers.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/date_library.h"
#include "core/number_text.h"
#include "core/text_services.h"
#include "tests/support/fuzz_setup.h"

namespace {

void check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  testing_rig::prepare_fuzzing(argc, argv, 1024, false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  // Every text reads as a finite number, which prints and reads back to nearly the same value.
  const double v = core::val(text);
  check(std::isfinite(v));
  const std::string printed = core::number_text(v);
  check(printed[0] == ' ' || printed[0] == '-');
  const double back = core::val(printed);
  check(back == v || std::fabs(back - v) <= std::fabs(v) * 1e-15);

  // A date is unreadable or a day that its own text names again.
  const int32_t n = core::DATESERIAL(text);
  if (n >= 1721426 && n <= 2524593) check(core::DATESERIAL(core::DATETEXT(n, 1)) == n);
  for (int layout = -1; layout <= 10; ++layout) {
    check(!core::DATETEXT(n, layout).empty());
    check(!core::WEEKDAYTEXT(n, layout).empty());
  }
  std::string step = text;
  core::DATESTEP(1, step);
  step = text;
  core::DATESTEP(2, step);
  for (const char* form : {"mdy", "ymd", "x"}) {
    std::string t = text;
    check(core::turn_date_form(t, form) == (form[0] != 'x'));
  }

  std::string rounded = text;
  core::ROUND1(rounded);
  check(core::CLEANSTR(text, 2).find_first_of(" \t") == std::string::npos);
  const std::string lead = core::CLEANSTR(text, 8);
  check(lead.empty() || (lead[0] != ' ' && lead[0] != '\t'));
  return 0;
}
