/*
 * Compares a day's sums with the least and most amounts set for them and words the result as one
 * line that fits a given width. target_mark decides short, passed or neither, target_text words
 * one value with that mark, and targets_line tries ever shorter layouts of those texts until one
 * fits. Nothing is kept between calls.
 */
#include "datafiles/day_targets.h"

#include <cmath>
#include <vector>

#include "core/number_text.h"

namespace datafiles {

namespace {

// The limit slot of a food value: the limits file lists them after the exercise calories.
size_t slot(int value) { return static_cast<size_t>(value + 1); }

std::string figure(double v) {
  return v == std::floor(v) ? core::grouped_whole(v) : core::one_decimal(v);
}

std::string join(const std::vector<std::string>& parts) {
  std::string line;
  for (const std::string& p : parts) line += (line.empty() ? "" : "  ") + p;
  return line;
}

}  // namespace

// The amount is rounded but the limits are not: 24.6 counts as 25 and meets a least of 25, while
// 24.4 counts as 24 and is short. A limit of 0 or below is passed over.
TargetMark target_mark(double amount, double least, double most) {
  const double shown = static_cast<double>(core::round_even(amount));
  if (least > 0 && shown < least) return TargetMark::kShort;
  if (most > 0 && shown > most) return TargetMark::kPassed;
  return TargetMark::kNone;
}

std::string target_text(int value, double amount, double least, double most, bool with_unit) {
  // Both tables are indexed by the food value, so their entries must stand in its numeric order.
  static const char* kName[kFoodValues] = {"Calories", "Protein", "Carbs", "Fat", "Chol", "Sodium", "Potass", "Fibre"};
  static const char* kUnit[kFoodValues] = {"", " g", " g", " g", " mg", " mg", " mg", " g"};
  if (least <= 0 && most <= 0) return "";
  const std::string target = least > 0 && most > 0 ? figure(least) + "-" + figure(most) : figure(least > 0 ? least : most);
  const TargetMark m = target_mark(amount, least, most);
  const std::string mark = m == TargetMark::kShort ? std::string(1, kShortMark)
                           : m == TargetMark::kPassed ? std::string(1, kPassedMark) : "";
  return std::string(kName[value]) + " " + core::grouped_whole(amount) + " of " + target + (with_unit ? kUnit[value] : "") +
         mark;
}

std::string targets_line(const std::array<double, kFoodValues>& sums, const Limits& most, const Limits& least,
                         size_t width) {
  struct Item {
    std::string full, bare;
    bool marked;
  };
  std::vector<Item> items;
  // Starting at protein leaves the calories out of the line, even when they have a limit.
  for (int v = kProtein; v < kFoodValues; ++v) {
    const double a = sums[static_cast<size_t>(v)], l = least[slot(v)], m = most[slot(v)];
    if (l > 0 || m > 0)
      items.push_back({target_text(v, a, l, m), target_text(v, a, l, m, false), target_mark(a, l, m) != TargetMark::kNone});
  }
  if (items.empty()) return "No least or most amounts set: L sets them";
  for (const bool units : {true, false}) {
    const auto text = [units](const Item& i) { return units ? i.full : i.bare; };
    std::vector<std::string> all;
    for (const Item& i : items) all.push_back(text(i));
    if (join(all).size() <= width) return join(all);
  }
  // The marked ones first, then as many on target as leave room to count the rest.
  for (const bool units : {true, false}) {
    const auto text = [units](const Item& i) { return units ? i.full : i.bare; };
    std::vector<std::string> parts;
    int rest = 0;
    for (const Item& i : items)
      if (i.marked) parts.push_back(text(i));
      else ++rest;
    const auto counted = [](std::vector<std::string> p, int n) {
      if (n > 0) p.push_back(std::to_string(n) + " more on target");
      return join(p);
    };
    // At width 50 the test's two marked values and their count take 64 characters, or 59 without
    // units, so both passes fail and the marked ones go alone in 46.
    if (counted(parts, rest).size() > width) continue;
    for (const Item& i : items) {
      if (i.marked) continue;
      std::vector<std::string> more = parts;
      more.push_back(text(i));
      // The count tried is the one left once this value is added. Stopping at the first that does
      // not fit, rather than trying shorter ones after it, keeps the shown values in table order
      // without gaps.
      if (counted(more, rest - 1).size() > width) break;
      parts = more;
      --rest;
    }
    return counted(parts, rest);
  }
  // No room to count them: the marked ones alone.
  std::vector<std::string> marked, marked_bare;
  for (const Item& i : items)
    if (i.marked) {
      marked.push_back(i.full);
      marked_bare.push_back(i.bare);
    }
  // The cut may fall inside a value, but it holds the line to the width. With nothing marked the
  // line is empty.
  return join(marked).size() <= width ? join(marked) : join(marked_bare).substr(0, width);
}

}  // namespace datafiles
