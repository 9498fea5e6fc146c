#pragma once
// The eleven chart kinds as one table that every chart drawer reads: names, units, margins, the
// goal rule, the limit slot and the series each kind draws.
#include <cstdint>
#include <string>

#include "zelplot/plot_series.h"

namespace zelplot {

// Where a kind's goal comes from.
enum class GoalRule { kNone, kWeight, kCalories, kFat };

struct ChartKind {
  const char* title;       // the graphic charts' first line, before the user's name
  const char* text_title;  // the text-mode chart's window title
  const char* short_name;  // in the name of a saved picture
  const char* ega_caption;  // the y caption of the EGA and VGA charts; the kilogram one beside it
  const char* ega_caption_kg;
  const char* cga_caption;
  const char* cga_caption_kg;
  const char* units;  // after the last value; the kilogram words beside them
  const char* units_kg;
  int margin;       // of the graphic charts' range
  int cga_margin;   // the CGA chart's, where it differs
  int text_margin;  // of the text-mode chart's range
  GoalRule goal;
  int limit;     // the slot of lmt drawn as the limit line, 0 for none (the fat limit only above 0)
  int tie_step;  // how far the axis base moves down when the goal lies on it, 0 never
  bool weekly;
  bool zero_at_level;  // a 0 is drawn at the level of 0 rather than on the x axis
  PlotValues PlotSeries::*series;  // in pounds for the weights; nullptr: the daily sums of value
  PlotValues PlotSeries::*series_kg;
  Range PlotSeries::*range;  // nullptr: the range of value's sums
  int value;                 // the food value whose chart this is (the food-value table says), -1 none
  const char* goal_words;  // the text-mode chart's goal line: words, goal, then the unit
  const char* goal_unit;
  const char* goal_unit_kg;

  bool weight() const { return goal == GoalRule::kWeight; }
};

// The kind of plot-menu line plotno; nullptr outside 1 .. 11.
const ChartKind* chart_kind(int plotno);

// The values a kind draws, in the unit in use.
const PlotValues& kind_series(const ChartKind& kind, const PlotSeries& s, int16_t kgflag);
// The lowest and highest of them, as the plot window found them.
Range kind_range(const ChartKind& kind, const PlotSeries& s);

// The daily fat-gram goal of a calorie goal: 30 % of it in grams of 9 calories, as number text.
std::string fat_goal(const std::string& goalcal);

// The goal of a kind as text, in the unit in use; empty for a kind without one.
std::string goal_text(const ChartKind& kind, const PlotSeries& s, int16_t kgflag);

// The file a chart is saved in: username + "_" + the kind's short name + extension (".PNG", ".TXT").
std::string chart_file_name(const std::string& username, int plotno, const std::string& extension);

// The horizontal distance between points, so 10, 20, 50 and 100 of them fill the 600 units.
inline int x_step(int count) { return count <= 10 ? 60 : count <= 20 ? 30 : count <= 50 ? 12 : 6; }

}  // namespace zelplot
