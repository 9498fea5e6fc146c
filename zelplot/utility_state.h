#pragma once
// What the utilities keep for one run of the graphs program beside the program's own variables.
#include <cstdint>
#include <string>

#include "datafiles/background_schemes.h"
#include "zelplot/plot_state.h"

namespace zelplot {

struct UtilityState {
  explicit UtilityState(PlotState& ps_) : ps(ps_), tk(ps_.tk) {}

  PlotState& ps;  // username, backdrop and display live there
  toolkit::Context& tk;

  std::string printer;
  int16_t lastutil = 0;  // the utilities choice made last; 0 at entry and after M or X
  int16_t tomain = 0;    // X or Esc ended the utilities
  // A background or display type was picked: every window is closed and the cycle starts again.
  bool restart = false;
  datafiles::StripeColours stripes;  // the last monochrome stripe colours of this run
};

// The status-line colours: slot 8 of fcolor on slot 2 of bcolor.
int status_attr(const toolkit::Context& tk);
// A field of the status line on row 1: `blanks` blanks at col, then text from col.
void status_field(toolkit::Context& tk, int col, int blanks, const std::string& text, int attr);
// Writes username.CFG from the values held now; a refused write keeps the choice on the screen until
// it is saved or left. False when left without saving.
bool write_user_settings(UtilityState& us);

}  // namespace zelplot
