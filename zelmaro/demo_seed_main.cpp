// Fills the demonstration directory: the user ZELM with about six months of days ending today.
#include <cstdio>

#include "platform/clock.h"
#include "toolkit/date_library.h"
#include "zelmaro/demo_seed.h"

int main() {
  platform::SystemClock clock;
  const platform::Date d = clock.today();
  // Two-digit years, as every date of the system is kept.
  const int32_t today = toolkit::DATESERIAL(toolkit::PADNUM(d.month, 2) + "/" + toolkit::PADNUM(d.day, 2) + "/" +
                                            toolkit::PADNUM(d.year, 2));
  zelmaro::demo::seed_demo(today);
  std::puts("demo: the demonstration user ZELM is ready");
  return 0;
}
