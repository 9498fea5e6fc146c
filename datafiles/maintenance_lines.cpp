// The budget a maintenance gives, and the lines every screen shows them in.
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <string>

#include "core/number_text.h"
#include "core/text_services.h"
#include "datafiles/maintenance.h"

namespace datafiles {

namespace {

// Kept as a single char so that size() counts one screen column for it; the width checks in
// first_fitting rely on that.
constexpr char kPlusMinus = '\xF1';  // ± in the screen's code page

// What is still missing before a person without personal data has an estimate.
std::string still_needed(const Maintenance& m) {
  // Each part brings its own leading space or comma. With 13 logged days and enough weights the
  // result is "needs 14 logged days, 13 so far". When neither count is short the bare word "needs"
  // comes back, so callers ask only when there is no estimate.
  std::string text = "needs";
  if (m.logged < kFewestLoggedDays)
    text += " " + std::to_string(kFewestLoggedDays) + " logged days, " + std::to_string(m.logged) + " so far";
  // Both short: the weights' count is left out, so the line fits the narrowest window that shows it.
  if (m.weighed < kFewestWeighedDays)
    text += m.logged < kFewestLoggedDays ? ", and " + std::to_string(kFewestWeighedDays) + " weights"
                                         : " " + std::to_string(kFewestWeighedDays) + " weights, " +
                                               std::to_string(m.weighed) + " so far";
  return text;
}

// The first of the forms, longest first, that fits the width; else the last.
std::string first_fitting(std::initializer_list<std::string> forms, size_t width) {
  // The list must not be empty, and the last form is returned even when it is wider than the
  // width, so callers put the shortest wording they can accept at the end.
  for (const std::string& f : forms)
    if (f.size() <= width) return f;
  return *(forms.end() - 1);
}

// Rounds before grouping, so 2481 reads "2,480".
std::string calories_text(double calories) { return core::grouped_whole(shown_calories(calories)); }

// "1 lb a week", "0.5 kg a week": the weekly goal as the limits screen sets it.
std::string goal_text(double pounds, bool kilograms) {
  // Kilograms go to the nearest quarter and pounds to the nearest half: 1.1 lb is about 0.499 kg,
  // which times 4 rounds to 2 and gives 0.5 kg, while in pounds it gives 1. Only the wording is
  // rounded this way; the deficit still comes from the exact goal.
  const double amount = kilograms ? std::round(pounds / kPoundsPerKilo * 4) / 4 : std::round(pounds * 2) / 2;
  std::string figure = core::CLEANSTR(core::number_text(amount), 2);
  // A figure below one may arrive without its leading zero, as ".5".
  if (figure.front() == '.') figure = "0" + figure;
  return figure + (kilograms ? " kg a week" : " lb a week");
}

}  // namespace

// Works in tens: 186 becomes 18.6, then 19, then 190. day_budget subtracts from this rounded
// figure too, so a change here moves budgets as well as texts.
double shown_calories(double calories) { return static_cast<double>(core::round_even(calories / 10)) * 10; }

// Judged on the rounded figure so the mark agrees with the number beside it: 154 shows as 150 and
// is not uncertain, 156 shows as 160 and is.
bool Maintenance::uncertain() const { return shown_calories(plus_minus) > kUncertainPlusMinus; }

std::string maintenance_line(const Maintenance& m, size_t width) {
  const std::string head = "Maintenance: ";
  // Without an estimate the width is not applied; the text is returned whole.
  if (!m.has_estimate) return head + still_needed(m);
  const std::string about = m.from_personal_data ? "about " : "";
  const std::string value = calories_text(m.calories) + " " + kPlusMinus + " " +
                            core::grouped_whole(shown_calories(m.plus_minus));
  // Early on the basis counts logged days towards the 14 required; later it gives the calendar
  // days covered and how many of them were logged.
  const std::string basis = m.from_personal_data ? std::to_string(m.logged) + " of " +
                                                       std::to_string(kFewestLoggedDays) + " logged days"
                                                 : std::to_string(m.days) + " days, " + std::to_string(m.logged) + " logged";
  const std::string from = m.from_personal_data ? " from your personal data" : "";
  const std::string weekends = m.weekend_gaps ? "; may be off: the days not logged are mostly weekends" : "";
  const std::string short_weekends = m.weekend_gaps ? ", may be off: weekends" : "";
  const std::string shortest_weekends = m.weekend_gaps ? ", weekends missing" : "";
  const std::string uncertain = m.uncertain() ? " (uncertain)" : "";
  const std::string short_uncertain = m.uncertain() ? ", uncertain" : "";
  // Each form gives up a little more wording, and optional parts are empty strings when they do
  // not apply, so some neighbouring forms can be identical. For 2,480 ± 190 over 42 days with 36
  // logged, the first form takes 72 columns; at width 62 the fourth is chosen, at exactly 62. The
  // weekend remark is shortened step by step and is missing only from the last form.
  return first_fitting({head + about + value + " calories a day" + from + " (" + basis + ")" + uncertain + weekends,
                        head + about + value + " calories a day (" + basis + ")" + uncertain + weekends,
                        head + about + value + " calories a day (" + basis + ")" + uncertain + short_weekends,
                        // Early on, that the figure comes from the personal data says how rough it is.
                        m.from_personal_data ? head + about + value + " from personal data (" + basis + ")" + short_weekends
                                             : head + value + " a day (" + basis + short_uncertain + ")" + short_weekends,
                        head + about + value + " a day (" + basis + short_uncertain + ")" + short_weekends,
                        head + value + " (" + basis + short_uncertain + ")" + short_weekends,
                        head + value + " (" + basis + short_uncertain + shortest_weekends + ")",
                        head + value + " (" + basis + short_uncertain + ")"},
                       width);
}

std::string weekend_warning(const Maintenance& m) {
  // Gaps are reported only beside an estimate, since without one there is no figure to doubt.
  return m.has_estimate && m.weekend_gaps ? "The estimate may be off: the days not logged are mostly weekends" : "";
}

double budget_floor(const std::string& gender) {
  // Only the first character that is not a space counts, in either case. An empty, blank or
  // unrecognised gender gets the higher floor. The cast to unsigned char is needed because toupper
  // is undefined for negative char values.
  const size_t at = gender.find_first_not_of(' ');
  const bool woman = at != std::string::npos && std::toupper(static_cast<unsigned char>(gender[at])) == 'F';
  return woman ? 1200 : 1500;
}

Budget day_budget(const Maintenance& m, double weekly_goal_pounds, const std::string& gender) {
  Budget b;
  b.maintenance = m;
  b.floor = budget_floor(gender);
  const size_t at = gender.find_first_not_of(' ');
  const char g = at == std::string::npos ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(gender[at])));
  // Three outcomes where the floor has two: an unknown gender shares the 1,500 of a man, but the
  // text must not call the person one.
  b.floor_for = g == 'F' ? " for a woman" : g == 'M' ? " for a man" : "";
  b.weekly_goal = weekly_goal_pounds;
  b.deficit = kDeficitPerWeeklyPound * weekly_goal_pounds;
  // The floor, goal and maintenance are already filled in here, and budget_reason reads the
  // maintenance to say what is still needed.
  if (!m.has_estimate) return b;
  b.has_budget = true;
  // From the figure as shown, so the sum on the screen adds up.
  b.calories = shown_calories(m.calories) - std::round(b.deficit);
  // At 1,650 less 500 a woman's 1,150 is raised to 1,200 and flagged. A result exactly on the
  // floor is not flagged, because its sum still holds.
  if (b.calories < b.floor) {
    b.calories = b.floor;
    b.at_floor = true;
  }
  return b;
}

Budget day_budget(const std::vector<DayEnergy>& energy, const std::vector<TrendDay>& trend, int32_t day,
                  double weekly_goal_pounds, const UserData& person) {
  // The same person supplies the starting figure of the estimate and the gender that picks the
  // floor.
  return day_budget(estimate_maintenance(energy, trend, day, person), weekly_goal_pounds, person.gender);
}

std::string budget_reason(const Budget& b, bool kilograms, size_t width) {
  if (!b.has_budget) return "No budget yet: " + still_needed(b.maintenance);
  const Maintenance& m = b.maintenance;
  const std::string maintenance = std::string(m.from_personal_data ? "maintenance about " : "maintenance ") +
                                  calories_text(m.calories);
  const std::string from = m.from_personal_data ? " from your personal data" : "";
  const std::string goal = " - " + core::grouped_whole(std::round(b.deficit)) + " for " + goal_text(b.weekly_goal, kilograms);
  const std::string budget = "Budget " + core::grouped_whole(b.calories);
  if (b.deficit <= 0) return first_fitting({budget + " = " + maintenance + from + ", to keep your weight",
                                             budget + " = " + maintenance + ", to keep your weight"}, width);
  if (!b.at_floor)
    return first_fitting({budget + " = " + maintenance + from + goal, budget + " = " + maintenance + goal}, width);
  // Here the subtraction does not give the budget, so it goes in brackets as background instead of
  // after an equals sign.
  const std::string least = budget + ", the least a day" + b.floor_for;
  const std::string short_goal = " - " + core::grouped_whole(std::round(b.deficit));
  // With 62 columns, "Budget 1,200, the least a day for a woman (1,650 - 500 for 1 lb a week)"
  // needs 71, so the goal's wording is dropped and "(1,650 - 500)" is used.
  return first_fitting({least + " (" + maintenance + from + goal + ")", least + " (" + maintenance + goal + ")",
                        least + " (" + calories_text(m.calories) + goal + ")",
                        least + " (" + calories_text(m.calories) + short_goal + ")", least},
                       width);
}

std::string budget_line(const Budget& b, bool kilograms, double eaten, double burned, size_t width) {
  if (!b.has_budget) return budget_reason(b, kilograms, width);
  // Burned calories are earned back: 1,980 - 900 + 300 leaves 1,380.
  const std::string left = "  Left " + core::grouped_whole(b.calories - eaten + burned);
  // What is left is always appended, so the reason is fitted to the remaining columns. Subtracting
  // from a smaller width would wrap the unsigned value round and let the longest form through; 0
  // forces the shortest instead.
  return budget_reason(b, kilograms, width > left.size() ? width - left.size() : 0) + left;
}

}  // namespace datafiles
