#include "platform/sixel_area.h"

#include <algorithm>
#include <cmath>

namespace platform {

SixelArea sixel_area(int cell_width, int cell_height, int cols, int rows, int source_width, int source_height,
                     int max_width, int max_height) {
  SixelArea a;
  a.width = std::max(1, cell_width * cols);
  if (max_width > 0) a.width = std::min(a.width, max_width);
  int height = cell_height * rows;
  if (max_height > 0) height = std::min(height, max_height);
  // Whole bands of six rows only: a band that ran past the area would paint the row below it.
  a.height = std::max(6, height / 6 * 6);
  const int sw = std::max(1, source_width), sh = std::max(1, source_height);
  const int most_x = a.width / sw, most_y = a.height / sh;
  a.fits = most_x >= 1 && most_y >= 1;
  if (a.fits) {
    // Of the pairs whose look is within a fifth of 4:3 the largest; else the one nearest 4:3.
    const auto off = [&](int x, int y) { return std::fabs(std::log(static_cast<double>(x) * sw * 3 / (4.0 * y * sh))); };
    const double near = std::log(1.25);
    int best_x = 1, best_y = 1;
    for (int x = 1; x <= most_x; ++x)
      for (int y = 1; y <= most_y; ++y) {
        const bool good = off(x, y) <= near, best_good = off(best_x, best_y) <= near;
        const bool better = good != best_good ? good
                            : good            ? x * y > best_x * best_y || (x * y == best_x * best_y && off(x, y) < off(best_x, best_y))
                                              : off(x, y) < off(best_x, best_y);
        if (better) best_x = x, best_y = y;
      }
    a.scale_x = best_x;
    a.scale_y = best_y;
  }
  a.picture_width = std::min(a.width, sw * a.scale_x);
  a.picture_height = std::min(a.height, sh * a.scale_y);
  a.picture_x = (a.width - a.picture_width) / 2;
  a.picture_y = (a.height - a.picture_height) / 2;
  return a;
}

}  // namespace platform
