/*
 * A fixed table holds the words, margins, goal rule and data source of each plot kind, and small
 * functions turn a kind plus a loaded PlotSeries into values, ranges and text. chart_kind looks up
 * the row and may give nullptr, so its result needs a check before it goes to kind_series,
 * kind_range or goal_text. Member pointers in a row pick a field of PlotSeries; where one is
 * nullptr, the row's food value indexes the daily sums instead.
 */
#include "zelplot/chart_kind.h"

#include <array>

#include "core/number_text.h"

namespace zelplot {

namespace {

using S = PlotSeries;
using G = GoalRule;

// The food value the food-value table draws on plot-menu line plotno, -1 for none.
constexpr int V(int plotno) {
  // The first row with a matching chart_kind wins.
  for (const datafiles::FoodValueRow& v : datafiles::kFoodValueTable)
    if (v.chart_kind == plotno) return v.id;
  return -1;
}

const std::array<ChartKind, 12> kKinds{{
    {},
    {"WEIGHT CHART FOR ", "[ WEIGHT GRAPH ]", "WT", "WT - LBS", "WT - KILOS", "WT in LB", "WT in KG", " lbs on ",
     " kilos on ", 5, 5, 5, G::kWeight, 0, 2, false, false, &S::pwt, &S::pwtkg, &S::wt, V(1), "YOUR WEIGHT GOAL IS ", " LBS.",
     " KGS."},
    {"NET CALORIE CHART FOR ", "[ NET DAILY CALORIES ]", "NET", "NET CALS", "NET CALS", "NET CAL", "NET CAL",
     " cals on ", " cals on ", 200, 200, 10, G::kCalories, 0, 20, false, false, &S::pnet, &S::pnet, nullptr, V(2),
     "YOUR NET CALORIE GOAL IS ", " CALS", " CALS"},
    {"EXERCISE CALORIE CHART FOR ", "[ DAILY EXERCISE CALORIES ]", "EXER", "EXER CAL", "EXER CAL", "EX CAL",
     "EX CAL", " cals on ", " cals on ", 20, 50, 0, G::kNone, 1, 0, false, true, nullptr, nullptr, nullptr, V(3), "", "", ""},
    {"PROTEIN CHART FOR ", "[ DAILY PROTEIN ]", "PRO", "PRO", "PRO", "PRO", "PRO", " g on ", " g on ", 5, 5, 0,
     G::kNone, 2, 0, false, false, nullptr, nullptr, nullptr, V(4), "", "", ""},
    {"CARBOHYDRATE CHART FOR ", "[ DAILY CARBOHYDRATES ]", "CRB", "CRB", "CRB", "CRB", "CRB", " g on ", " g on ", 5,
     5, 0, G::kNone, 3, 0, false, false, nullptr, nullptr, nullptr, V(5), "", "", ""},
    {"FAT GRAMS CHART FOR ", "[ DAILY FAT GRAMS ]", "FAT", "FAT GM", "FAT GM", "FAT GM", "FAT GM", " g on ",
     " g on ", 2, 2, 1, G::kFat, 4, 2, false, false, nullptr, nullptr, nullptr, V(6), "YOUR FAT GRAM GOAL IS ",
     " GRAMS", " GRAMS"},
    {"CHOLESTEROL CHART FOR ", "[ DAILY CHOLESTEROL ]", "CHL", "CHL", "CHL", "CHL", "CHL", " mg on ", " mg on ", 5,
     5, 0, G::kNone, 5, 0, false, false, nullptr, nullptr, nullptr, V(7), "", "", ""},
    {"SODIUM CHART FOR ", "[ DAILY SODIUM ]", "NA", "NA", "NA", "NA", "NA", " mg on ", " mg on ", 250, 250, 0,
     G::kNone, 6, 0, false, false, nullptr, nullptr, nullptr, V(8), "", "", ""},
    {"POTASSIUM CHART FOR ", "[ DAILY POTASSIUM ]", "POT", "POT", "POT", "POT", "POT", " mg on ", " mg on ", 250,
     250, 0, G::kNone, 7, 0, false, false, nullptr, nullptr, nullptr, V(9), "", "", ""},
    {"FIBER CHART FOR ", "[ DAILY FIBER ]", "FIB", "FIB", "FIB", "FIB", "FIB", " g on ", " g on ", 2, 2, 0,
     G::kNone, 8, 0, false, false, nullptr, nullptr, nullptr, V(10), "", "", ""},
    {"WEEKLY WEIGHT CHART FOR ", "[ WEEKLY WEIGHT ]", "WKWT", "WT - LBS", "WT - KILOS", "WT in LB", "WT in KG",
     " lbs during week ending ", " kilos during week ending ", 5, 5, 5, G::kWeight, 0, 0, true, true, &S::wkwt,
     &S::wkwtkg, &S::wk, V(11), "YOUR WEIGHT GOAL IS ", " LBS.", " KGS."},
}};

}  // namespace

const ChartKind* chart_kind(int plotno) {
  // The range check comes before the cast, since a negative plotno would turn into a huge index.
  return plotno >= 1 && plotno <= 11 ? &kKinds[static_cast<std::size_t>(plotno)] : nullptr;
}

const PlotValues& kind_series(const ChartKind& kind, const PlotSeries& s, int16_t kgflag) {
  if (kind.series == nullptr) return s.psum[static_cast<std::size_t>(kind.value)];
  // Only a kgflag of exactly 1 picks the kilogram series.
  return s.*(kgflag == 1 ? kind.series_kg : kind.series);
}

Range kind_range(const ChartKind& kind, const PlotSeries& s) {
  // Chosen apart from the series: the net-calorie kind draws pnet but takes its range from the
  // sums of its food value.
  return kind.range != nullptr ? s.*kind.range : s.sum_range[static_cast<std::size_t>(kind.value)];
}

std::string chart_file_name(const std::string& username, int plotno, const std::string& extension) {
  const ChartKind* kind = chart_kind(plotno);
  // For ANNE and .PNG, plotno 2 gives ANNE_NET.PNG and plotno 12 gives ANNE_CHART.PNG.
  return username + "_" + (kind != nullptr ? kind->short_name : "CHART") + extension;
}

// A goal of 1800 calories gives 0.3 * 1800 / 9 = 60 grams.
std::string fat_goal(const std::string& goalcal) { return core::number_text(0.3 * core::val(goalcal) / 9); }

std::string goal_text(const ChartKind& kind, const PlotSeries& s, int16_t kgflag) {
  switch (kind.goal) {
    case GoalRule::kWeight: return kgflag == 1 ? s.goalwtkg : s.goalwt;
    case GoalRule::kCalories: return s.goalcal;
    case GoalRule::kFat: return fat_goal(s.goalcal);
    case GoalRule::kNone: break;
  }
  return "";
}

}  // namespace zelplot
