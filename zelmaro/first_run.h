#pragma once
// A new user's first run: the personal data asked in order, the goals, and what to do next.
#include <optional>
#include <string>

#include "zelmaro/main_state.h"

namespace zelmaro {

// Gender, height, frame, activity, starting weight and start date, one screen after another (Esc
// steps back; Esc on the first leaves with nothing saved), then the goal screen; saves the data file
// and shows the ideal weight, the calorie goal and what to do next. True when it was saved.
bool FIRSTRUN(Main& m);

// A height as typed in the first run, in inches: feet and inches ("5 10", "5'10", "5'10\"", "6'"),
// centimetres ("178 cm", or a number from 100), inches (a number from 24 to 99) or feet (up to 8).
std::optional<double> typed_height_inches(const std::string& text);

// The height screen of the first run: feet and inches, or centimetres where cgs.dat says so;
// stored in inches. True when Esc ended it (the height then stays as it was).
bool FIRSTHEIGHT(Main& m, std::string& heighttext, const std::string& gender);

}  // namespace zelmaro
