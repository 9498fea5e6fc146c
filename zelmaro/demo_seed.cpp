#include "zelmaro/demo_seed.h"

#include "zelmaro/demo_foods.h"

#include <cmath>
#include <cstdio>

#include "core/date_library.h"
#include "core/number_text.h"
#include "core/text_services.h"
#include "datafiles/daily_records.h"
#include "datafiles/settings_files.h"
#include "platform/files.h"
#include "zelmaro/goal_calculation.h"
#include "zelmaro/locations.h"

namespace zelmaro::demo {

using namespace datafiles;

namespace {

constexpr int kLocSeed = loc::kDemoSeed;

// A fixed-seed generator of our own, so the demonstration is the same on every machine and library.
struct Noise {
  uint32_t state = 20260101u;
  double next() {  // [0, 1)
    state = state * 1664525u + 1013904223u;
    return static_cast<double>(state >> 8) / 16777216.0;
  }
};

std::string whole(double v) { return core::CLEANSTR(core::number_text(static_cast<long long>(std::lround(v))), 2); }
std::string tenth(double v) { return core::CLEANSTR(core::number_text(std::round(v * 10) / 10), 2); }

bool missing(const std::string& name) { return platform::find_existing(name).empty(); }

// Personal data of the demonstration user: a man of 70 inches, medium frame, moderately active.
constexpr const char* kFrame = "M";
constexpr const char* kActivity = "C";
constexpr const char* kGender = "M";
constexpr const char* kHeight = "70";
constexpr const char* kInitialWeight = "185";

}  // namespace

std::vector<DailyRecord> demo_days(int32_t last_day) {
  Noise noise;
  std::vector<DailyRecord> days;
  days.reserve(kDemoDays);
  const int32_t first_day = last_day - (kDemoDays - 1);
  for (int i = 0; i < kDemoDays; ++i) {
    const int32_t n = first_day + i;
    DailyRecord r;
    r.field[kDate] = file_date(core::DATETEXT(n, 0));
    // From about 185 down to about 170 lb: a steady loss, a slow wobble and day-to-day water weight.
    const double trend = 185.0 - 15.0 * i / (kDemoDays - 1);
    const double weight = trend + 0.9 * std::sin(i / 9.0) + (noise.next() - 0.5) * 1.6;
    // Unweighed days only before the hundred days the charts show: an empty weight counts as
    // 0 in a chart's range, which would stretch the demonstration's weight chart down to 0.
    const bool skipped = i == 12 || i == 20 || i == 41 || i == 57;
    if (!skipped || i == kDemoDays - 1) r.field[kWeight] = tenth(weight);
    const bool weekend = core::WEEKDAYTEXT(n, 0) >= "6";
    const double appetite = weekend ? 1.12 : 1.0;
    const double protein = (70 + 35 * noise.next()) * appetite;
    const double carbohydrate = (190 + 110 * noise.next()) * appetite;
    const double fat = (48 + 30 * noise.next()) * appetite;
    r.field[kSumPro] = whole(protein);
    r.field[kSumCrb] = whole(carbohydrate);
    r.field[kSumFat] = whole(fat);
    r.field[kSumCals] = whole(4 * std::lround(protein) + 4 * std::lround(carbohydrate) + 9 * std::lround(fat));
    r.field[kSumChl] = whole(150 + 200 * noise.next());
    r.field[kSumNa] = whole(1900 + 1300 * noise.next());
    r.field[kSumPot] = whole(2400 + 1400 * noise.next());
    r.field[kSumFib] = whole(15 + 20 * noise.next());
    // Exercise on most days, stored negative as burned calories are.
    const double burned = noise.next() < 0.7 ? 5 * std::lround((100 + 350 * noise.next()) / 5) : 0;
    r.field[kSumExCals] = burned == 0 ? "0" : whole(-burned);
    days.push_back(r);
  }
  return days;
}

std::string demo_header(const std::vector<DailyRecord>& days) {
  int16_t err = 0, idealwt = 0;
  IDEALWEIGHT(kHeight, kFrame, kGender, err, idealwt);
  const std::string goalwt = core::number_text(static_cast<int>(idealwt));
  std::string goalcal;
  IDEALCAL(kActivity, kGender, goalwt, goalcal, err);
  UserData d;
  d.framesize = kFrame;
  d.activity = kActivity;
  d.initwt = kInitialWeight;
  d.startdate = days.empty() ? "" : days.front().field[kDate];
  d.gender = kGender;
  d.heighttext = kHeight;
  d.goalwt = goalwt;
  d.goalcal = goalcal;
  return header_line(d);
}

bool seed_data_file(const std::vector<DailyRecord>& days) {
  const std::string name = data_file_name(kDemoUser);
  if (!missing(name)) return false;
  std::vector<std::string> lines{demo_header(days)};
  for (const auto& r : days) lines.push_back(record_line(r));
  platform::write_file_safely(name, platform::crlf_lines(lines), kLocSeed);
  return true;
}

bool seed_limits_file() {
  const std::string name = std::string(kDemoUser) + ".lmt";
  if (!missing(name)) return false;
  // Exercise goal, protein, carbohydrate, fat, cholesterol, sodium, potassium, fibre.
  platform::write_file_safely(name, platform::crlf_lines({"300", "90", "300", "65", "300", "2400", "3500", "25"}),
                              kLocSeed);
  return true;
}

bool seed_settings_file() {
  if (!missing(settings_file_name(kDemoUser))) return false;
  write_settings(kDemoUser, Settings{11, "VGA Color", "NONE"});
  return true;
}

void seed_demo(int32_t last_day) {
  auto days = demo_days(last_day);
  // The food diary and the records are made together so that they agree, and only once.
  if (missing(data_file_name(kDemoUser)) && !seed_demo_foods(days))
    std::fputs("demo: no food database found, so ZELM has no food table or diary\n", stderr);
  seed_data_file(days);
  seed_limits_file();
  seed_settings_file();
}

}  // namespace zelmaro::demo
