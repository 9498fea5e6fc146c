#pragma once
// The demonstration user ZELM: about six months of days ending on a given day, with goals, limits
// and settings, each kind of file made by its own function and only when it is not there yet.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/user_data_file.h"

namespace zelmaro::demo {

constexpr const char* kDemoUser = "ZELM";
constexpr int kDemoDays = 180;

// Every value of the demonstration days is made here, so the files that describe the same days
// (the data file's records, a food diary) can agree with each other.
std::vector<datafiles::DailyRecord> demo_days(int32_t last_day);
// The header as the personal-data screens leave it after the goal calculation, the goals taken as offered.
std::string demo_header(const std::vector<datafiles::DailyRecord>& days);

// Each returns false when its file was already there (it is then left as it is).
bool seed_data_file(const std::vector<datafiles::DailyRecord>& days);
bool seed_limits_file();
bool seed_settings_file();

// All of the above, for days ending on last_day (a day number).
void seed_demo(int32_t last_day);

}  // namespace zelmaro::demo
