#pragma once
// The ideal weight from gender, frame and height, and the ideal calorie level from it: pure arithmetic.
#include <cstdint>
#include <string>

namespace zelmaro {

// Sets idealwt (pounds), or adds 1 to err for a gender not M/F and 100 for a frame not S/M/L and
// leaves idealwt alone. A height so far out that the weight would not fit 16 bits gives idealwt 0,
// which the goal screen reports as "ERROR", as it does every weight of 0 or less.
void IDEALWEIGHT(const std::string& heighttext, const std::string& framesize, const std::string& gender,
                 int16_t& err, int16_t& idealwt);

// Sets goalcal to the calorie level in the number-to-text form, or to "ERROR" when it is 0 or less
// or would not fit 16 bits; or adds 1 to err for a wrong gender, 10 for a wrong activity.
void IDEALCAL(const std::string& activity, const std::string& gender, const std::string& weighttext,
              std::string& goalcal, int16_t& err);

}  // namespace zelmaro
