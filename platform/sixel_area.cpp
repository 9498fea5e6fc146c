#include "platform/sixel_area.h"

#include <algorithm>

namespace platform {

SixelArea sixel_area(int cell_width, int cell_height, int cols, int rows, int max_width, int max_height) {
  SixelArea a;
  a.width = std::max(1, cell_width * cols);
  if (max_width > 0) a.width = std::min(a.width, max_width);
  int height = cell_height * rows;
  if (max_height > 0) height = std::min(height, max_height);
  // Whole bands of six rows only: a band that ran past the area would paint the row below it.
  a.height = std::max(6, height / 6 * 6);
  // The PC's monitor showed every mode at 4:3, whatever its pixel count.
  if (a.width * 3 >= a.height * 4) {
    a.picture_height = a.height;
    a.picture_width = std::max(1, (a.height * 4 + 1) / 3);
  } else {
    a.picture_width = a.width;
    a.picture_height = std::max(1, (a.width * 3 + 2) / 4);
  }
  a.picture_width = std::min(a.picture_width, a.width);
  a.picture_height = std::min(a.picture_height, a.height);
  a.picture_x = (a.width - a.picture_width) / 2;
  a.picture_y = (a.height - a.picture_height) / 2;
  return a;
}

}  // namespace platform
