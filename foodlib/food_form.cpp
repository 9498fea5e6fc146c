#include "foodlib/food_form.h"

#include "core/number_text.h"
#include "toolkit/context.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"
#include "foodlib/companion.h"
#include "foodlib/food_text.h"
#include "foodlib/screens.h"

namespace foodlib {

using namespace toolkit;
using namespace core;

namespace {

constexpr int kFieldCol = 20;  // window column where the typed values start
constexpr int kNameCells = 29;  // of the name field, to the frame; a longer name is cut where the form shows it

}  // namespace

const char* value_label(int value) {
  static const char* kLabel[datafiles::kFoodValues] = {"Calories",       "Protein g",     "Carbohydrate g",
                                                       "Fat g",          "Cholesterol mg", "Sodium mg",
                                                       "Potassium mg",   "Fibre g"};
  return value >= 0 && value < datafiles::kFoodValues ? kLabel[value] : "";
}

bool edit_food(Context& tk, datafiles::Food& f, const std::string& title) {
  open_screen(tk, screens::kFoodForm);
  WTITLE(tk, 2, "[ " + title + " ]");
  datafiles::Food g = f;
  std::string values[datafiles::kFoodValues];
  for (int k = 0; k < datafiles::kFoodValues; ++k) {
    values[k] = g.unknown >> k & 1 ? "" : datafiles::value_text(g.value[static_cast<size_t>(k)]);
    WPRINT(tk, 4 + k, 2, value_label(k));
    WPRINT(tk, 4 + k, kFieldCol, values[k]);
  }
  WPRINT(tk, 1, kFieldCol, shown(g.name, kNameCells));
  WPRINT(tk, 2, kFieldCol, shown(g.serving));
  const int r0 = tk.win.top().row, c0 = tk.win.top().col;
  COLOR(tk, tk.fcolor[8], tk.bcolor[2]);
  enter_food_text(tk, r0 + 1, c0 + kFieldCol, kNameCells, g.name);
  g.name = datafiles::clean_food_text(g.name, datafiles::kFoodNameLength);
  // A food without a name cannot be kept: leaving the name empty (Esc on a new food) leaves the form,
  // which asking again would never let a person do.
  if (g.name.empty()) {
    WCLOSE(tk);
    return false;
  }
  enter_food_text(tk, r0 + 2, c0 + kFieldCol, datafiles::kServingLength, g.serving);
  g.serving = datafiles::clean_food_text(g.serving, datafiles::kServingLength);
  for (int k = 0; k < datafiles::kFoodValues; ++k) {
    enter_number(tk, r0 + 4 + k, c0 + kFieldCol, 8, datafiles::food_value_limit(k), values[k]);
    g.value[static_cast<size_t>(k)] = val(values[k]);
    // A value left blank stays unknown.
    if (values[k].empty()) g.unknown |= 1u << k;
    else g.unknown &= ~(1u << k);
  }
  const bool save = ask_yes_no(tk, "Save this food? (Y/N)");
  WCLOSE(tk);
  if (save) f = g;
  return save;
}

}  // namespace foodlib
