#include "zmrecs/day_values.h"

#include <cmath>

#include "core/number_text.h"
#include "core/text_services.h"

namespace zmrecs {

using datafiles::kSumCals;
using datafiles::kSumExCals;
using datafiles::kWeight;

std::string one_decimal(double value) {
  // Printed with one place: the 16 digits of the number form would show 85.4 as 85.40000000000001.
  // A typed 24.25 becomes 24.3: halves go away from zero before the figure is written.
  return core::decimal_figure(std::round(value * 10) / 10, 1);
}

std::string shown_weight(const std::string& pounds, int16_t kgflag) {
  if (pounds.empty()) return "";
  // An impossible weight is no figure to convert: it is shown as it stands, to be mended.
  if (kgflag != 1 || datafiles::impossible_weight_field(pounds)) return pounds;
  std::string kg = core::number_text(core::val(pounds) / 2.2);
  core::ROUND1(kg);
  return core::CLEANSTR(kg, 2);
}

std::string listed_weight(const std::string& pounds, int16_t kgflag) {
  if (!datafiles::impossible_weight_field(pounds)) return shown_weight(pounds, kgflag);
  return core::CLEANSTR(pounds, 2).substr(0, 9) + "!";
}

std::string shown_burned(const std::string& stored) {
  if (stored.empty()) return "";
  return one_decimal(std::fabs(core::val(stored)));
}

bool number_entry(const std::string& text) {
  const std::string t = core::CLEANSTR(text, 2);
  if (text.find_first_not_of(" 0123456789.") != std::string::npos) return false;
  // Blanks may only surround the number, not split it.
  const auto first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
  if (first != std::string::npos && text.substr(first, last - first + 1) != t) return false;
  if (t.find('.') != t.rfind('.')) return false;
  return t != ".";
}

Entry stored_value(int field, const std::string& typed, int16_t kgflag, std::string& stored) {
  if (!number_entry(typed)) return Entry::kNotANumber;
  const std::string t = core::CLEANSTR(typed, 2);
  if (t.empty()) {
    stored.clear();
    return Entry::kTaken;
  }
  double v = core::val(t);
  if (field == kWeight) {
    if (kgflag == 1) v *= 2.2;
    v = std::round(v * 10) / 10;
    if (!datafiles::usable_weight(v)) return Entry::kOutOfRange;
    stored = one_decimal(v);
    return Entry::kTaken;
  }
  if (v > kMostDailySum) return Entry::kOutOfRange;
  stored = one_decimal(field == kSumExCals ? -v : v);
  return Entry::kTaken;
}

std::string net_calories(const datafiles::DailyRecord& r) { return net_calories(datafiles::day_of_record(r)); }

std::string net_calories(const datafiles::Day& d) {
  if (d.stored(datafiles::kCalories).empty() && d.stored(datafiles::kExercise).empty()) return "";
  return one_decimal(d.value_or_zero(datafiles::kCalories) + d.value_or_zero(datafiles::kExercise));
}

}  // namespace zmrecs
