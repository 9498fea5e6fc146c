// Fills the demonstration directory: the user ZELM with about six months of days ending today.
#include <cstdio>

#include "core/date_library.h"
#include "platform/clock.h"
#include "zelmaro/demo_seed.h"

int main() {
  platform::SystemClock clock;
  const platform::Date d = clock.today();
  // Two-digit years, as every date of the system is kept.
  const int32_t today = core::DATESERIAL(core::PADNUM(d.month, 2) + "/" + core::PADNUM(d.day, 2) + "/" +
                                            core::PADNUM(d.year, 2));
  zelmaro::demo::seed_demo(today);
  std::puts("demo: the demonstration user ZELM is ready");
  return 0;
}
