// The maintenance estimate against simulated people, as a table: `zel_maintenance_table [people]
// [first seed]` (400 people from seed 1000 unless told).
#include <cstdio>
#include <cstdlib>

#include "tests/support/simulated_people.h"

// Both arguments are optional and positional, so a first seed can be given only after a number of
// people. The table goes to standard output with Markdown column bars.
int main(int argc, char** argv) {
  const int people = argc > 1 ? std::atoi(argv[1]) : 400;
  const unsigned first = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 1000;
  struct Case {
    const char* name;
    testing_rig::SimulatedLife life;
    int day;
  };
  // Each variant changes one setting of a default life, so its row can be set against the plain
  // row of the same day.
  testing_rig::SimulatedLife plain, rises, water;
  rises.intake_rises_on = 28;
  water.water_sd = 1.5;
  const Case cases[] = {
      {"day 1, personal data only", plain, 0},
      {"day 14", plain, 14},
      {"day 28", plain, 28},
      {"day 56", plain, 56},
      {"day 90", plain, 90},
      {"day 56, intake up 500 from day 29", rises, 56},
      {"day 56, water swings", water, 56},
      {"day 90, water swings", water, 90},
  };
  // The last seed is inclusive: 400 people from 1000 end at 1399.
  std::printf("%d people, seeds %u to %u\n\n", people, first, first + static_cast<unsigned>(people) - 1);
  std::printf("| case | mean error | within 100 | within 150 | 90%% interval holds | rms error | mean +- |\n|---|---|---|---|---|---|---|\n");
  for (const Case& c : cases) {
    // Every case scores the same seeds, which keeps the rows comparable.
    const testing_rig::EstimateScore s = testing_rig::score_estimates(first, people, c.life, c.day);
    // The shares are fractions, scaled by 100 here; the mean error keeps its sign.
    std::printf("| %s | %+.0f | %.0f%% | %.0f%% | %.0f%% | %.0f | %.0f |\n", c.name, s.mean_error,
                100 * s.within_100, 100 * s.within_150, 100 * s.covered, s.rms_error, s.mean_plus_minus);
  }
  return 0;
}
