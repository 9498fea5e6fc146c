#include "datafiles/day.h"

#include "core/date_library.h"
#include "core/number_text.h"
#include "datafiles/daily_records.h"
#include "datafiles/weight_rule.h"

namespace datafiles {

namespace {

// The food value a record's field holds, or nullptr for the date, the weight and the reserved fields.
const FoodValueRow* value_of_field(int field) {
  for (const FoodValueRow& v : kFoodValueTable)
    if (v.field == field) return &v;
  return nullptr;
}

// A number as the file writes it: the number-to-text form without the blank of its sign.
std::string printed(const std::optional<double>& n) {
  if (!n) return "";
  std::string t = core::number_text(*n);
  if (!t.empty() && t.front() == ' ') t.erase(0, 1);
  return t;
}

// What a field prints as from the day's numbers alone.
std::string printed_field(const Day& d, int field) {
  // The day as the file writes it; a date read leniently ("26/02/30") stays kept as it stood.
  if (field == kDate) return d.day < 0 ? std::string() : file_date(core::DATETEXT(d.day, 0));
  if (field == kWeight) return printed(d.weight);
  if (const FoodValueRow* v = value_of_field(field)) return printed(d.values[static_cast<std::size_t>(v->id)]);
  return "";
}

// Whether a text is a whole number the file writes as it stands: an optional minus and up to seven
// digits with no leading 0. Most fields of a record are such and need no print to compare; a
// decimal is compared by its print, since the text-to-number rule need not give the nearest value.
bool writes_as_itself(std::string_view t) {
  if (!t.empty() && t.front() == '-') t.remove_prefix(1);
  if (t.empty() || t.size() > 7) return false;
  if (t == "0") return true;
  if (t.front() == '0') return false;
  for (const char c : t)
    if (c < '0' || c > '9') return false;
  return true;
}

void take_field(Day& d, int field, const std::string& text) {
  if (field == kWeight) {
    d.weight = weight_of_field(text);
  } else if (const FoodValueRow* v = value_of_field(field)) {
    d.values[static_cast<std::size_t>(v->id)] = field_number(text);
  }
  d.kept[static_cast<std::size_t>(field)].clear();
  const bool number_field = field != kDate && (field == kWeight ? d.weight.has_value() : value_of_field(field) != nullptr);
  if (number_field && text != "-0" && writes_as_itself(text)) return;
  if (printed_field(d, field) != text) d.kept[static_cast<std::size_t>(field)] = text;
}

}  // namespace

std::optional<double> field_number(std::string_view text) {
  if (text.find_first_not_of(" \t") == std::string_view::npos) return std::nullopt;
  return core::val(std::string(text));
}

std::string Day::stored(int field) const {
  const std::string& k = kept[static_cast<std::size_t>(field)];
  return k.empty() ? printed_field(*this, field) : k;
}

void Day::set_stored(int field, const std::string& text) {
  if (field == kDate) {
    DailyRecord r;
    r.field[kDate] = text;
    day = record_day(r);
  }
  take_field(*this, field, text);
}

Day day_of_record(const DailyRecord& r) {
  Day d;
  for (int k = 1; k <= kRecordFields; ++k) d.set_stored(k, r.field[static_cast<std::size_t>(k)]);
  return d;
}

DailyRecord day_record(const Day& d) {
  DailyRecord r;
  for (int k = 1; k <= kRecordFields; ++k) r.field[static_cast<std::size_t>(k)] = d.stored(k);
  return r;
}

Day day_of_line(std::string_view line) {
  DailyRecord r;
  split_record_into(line, r);
  return day_of_record(r);
}

std::string day_line(const Day& d) { return record_line(day_record(d)); }

}  // namespace datafiles
