#pragma once
// People with a known maintenance, followed day by day: what they log and what the scale says. The
// maintenance estimate is measured against them, in its test and in the table tool.
#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "datafiles/maintenance.h"

namespace testing_rig {

struct SimulatedLife {
  int days = 90;
  int intake_rises_on = -1;    // from this day on the person eats this much more
  double intake_rise = 500;
  double water_sd = 0;         // pounds of water that come and go over days (0.7 of it left the next day)
  double logged_share = 0.85;
};

struct SimulatedPerson {
  double maintenance = 0;  // the truth
  datafiles::UserData person;
  std::vector<datafiles::DayEnergy> energy;
  std::vector<datafiles::TrendDay> trend;
};

// Maintenance between 1,800 and 3,200; personal data whose start is off it by up to 15%; intake 500
// below it with a spread of 250; every day weighed, with 1 lb of scale noise, the body storing what
// is eaten beyond maintenance at 3,500 calories a pound.
inline SimulatedPerson simulated_person(unsigned seed, const SimulatedLife& life) {
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> truth(1800, 3200), off(-0.15, 0.15);
  std::uniform_int_distribution<int> activity(0, 4), sex(0, 1);
  std::normal_distribution<double> spread(0, 250), scale(0, 1), unit(0, 1);
  std::bernoulli_distribution logs(life.logged_share);
  static constexpr double kMen[] = {13, 14, 15, 16, 17};
  static constexpr double kWomen[] = {11.7, 12.6, 13.5, 14.4, 15.3};

  SimulatedPerson p;
  p.maintenance = truth(random);
  const int level = activity(random);
  const bool man = sex(random) == 1;
  p.person.gender = std::string(1, man ? 'M' : 'F');
  p.person.activity = std::string(1, static_cast<char>('A' + level));
  // The weight at which the personal data's start is off the truth by the drawn share.
  double body = p.maintenance * (1 + off(random)) / (man ? kMen : kWomen)[level];
  p.person.initwt = std::to_string(std::lround(body));
  const double carry = 0.7;
  double water = life.water_sd * unit(random);
  std::vector<datafiles::DayWeight> weights;
  for (int d = 0; d < life.days; ++d) {
    weights.push_back({d, body + water + scale(random)});
    double eaten = p.maintenance - 500 + spread(random);
    if (life.intake_rises_on >= 0 && d >= life.intake_rises_on) eaten += life.intake_rise;
    if (logs(random)) p.energy.push_back({d, eaten, 0});
    body += (eaten - p.maintenance) / datafiles::kCaloriesPerPound;
    water = carry * water + life.water_sd * std::sqrt(1 - carry * carry) * unit(random);
  }
  p.trend = datafiles::weight_trend(std::move(weights));
  return p;
}

// How the estimates for one day of many people stand against their truths.
struct EstimateScore {
  int people = 0;
  double mean_error = 0;
  double within_100 = 0;  // shares, 0 to 1
  double within_150 = 0;
  double covered = 0;     // the 90% interval held the truth
  double rms_error = 0;
  double mean_plus_minus = 0;
};

inline EstimateScore score_estimates(unsigned first_seed, int people, const SimulatedLife& life, int day) {
  EstimateScore s;
  int near = 0, fair = 0, held = 0;
  double sum = 0, squares = 0, widths = 0;
  for (int i = 0; i < people; ++i) {
    const SimulatedPerson p = simulated_person(first_seed + static_cast<unsigned>(i), life);
    const datafiles::Maintenance m = datafiles::estimate_maintenance(p.energy, p.trend, day, p.person);
    if (!m.has_estimate) continue;
    const double error = m.calories - p.maintenance;
    ++s.people;
    sum += error;
    squares += error * error;
    widths += m.plus_minus;
    near += std::fabs(error) <= 100;
    fair += std::fabs(error) <= 150;
    held += std::fabs(error) <= m.plus_minus;
  }
  if (s.people == 0) return s;
  s.mean_error = sum / s.people;
  s.rms_error = std::sqrt(squares / s.people);
  s.mean_plus_minus = widths / s.people;
  s.within_100 = static_cast<double>(near) / s.people;
  s.within_150 = static_cast<double>(fair) / s.people;
  s.covered = static_cast<double>(held) / s.people;
  return s;
}

}  // namespace testing_rig
