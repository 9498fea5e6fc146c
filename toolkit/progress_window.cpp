/*
 * Draws a progress bar and its figures in a pop-up window that appears once the work has lasted a
 * second. Each done() call decides by the clock whether to open the window, then redraws both
 * lines and presents the screen. The level noted at opening marks the object's place in the shared
 * window stack, and after close() further reports draw nothing.
 */
#include "toolkit/progress_window.h"

#include <algorithm>
#include <cmath>

#include "toolkit/key_input.h"
#include "core/number_text.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"

namespace toolkit {

namespace {

constexpr int kWidth = 40;
constexpr int kBarCells = 30;
constexpr double kQuietSeconds = 1;

// A total of 0 or less counts as finished, which also avoids a division by zero.
double fraction(double done, double total) { return total > 0 ? std::clamp(done / total, 0.0, 1.0) : 1.0; }

}  // namespace

std::string progress_bar(double done, double total, int cells) {
  const double f = fraction(done, total);
  // Rounding down keeps the bar behind the work: 99 of 200 over 10 cells gives floor(4.95) = 4
  // full cells and 49%.
  const int full = static_cast<int>(std::floor(f * cells));
  const std::string percent = std::to_string(static_cast<int>(std::floor(f * 100))) + "%";
  // Full and light shade blocks of the code page.
  return std::string(static_cast<size_t>(full), '\xDB') + std::string(static_cast<size_t>(cells - full), '\xB0') +
         std::string(5 - percent.size(), ' ') + percent;
}

std::string progress_figures(double done, double total, ProgressUnit unit) {
  // The bound max(total, 0) keeps std::clamp's low limit from exceeding its high one.
  done = std::clamp(done, 0.0, std::max(total, 0.0));
  if (unit == ProgressUnit::kRecords)
    return core::decimal_figure(done, 0) + " of " + core::decimal_figure(total, 0) + " records";
  const double mb = 1024.0 * 1024.0;
  return core::decimal_figure(done / mb, 1) + " of " + core::decimal_figure(total / mb, 1) + " MB";
}

ProgressWindow::ProgressWindow(Context& tk, std::string title, double total, ProgressUnit unit, int row, int col)
    : tk_(tk), title_(std::move(title)), total_(total), unit_(unit), row_(row), col_(col), start_(tk.clock.seconds()) {}

bool ProgressWindow::done(double amount) {
  if (closed_) return false;
  if (!opened()) {
    if (!was_open_ && tk_.clock.seconds() - start_ < kQuietSeconds) return false;
    was_open_ = true;
    WOPEN(tk_, row_, col_, 4, kWidth, ATTR(tk_.fcolor[1], tk_.bcolor[4]), 2, 1, 0);
    WTITLE(tk_, 2, "[ " + title_ + " ]");
    level_ = tk_.win.level;
  }
  WPRINT(tk_, 1, 2, progress_bar(amount, total_, kBarCells));
  // The figures change in length, so blanks wipe the old ones first; the bar line is 35 characters
  // each time and overwrites itself.
  WCENTER(tk_, 2, std::string(kWidth - 4, ' '));
  WCENTER(tk_, 2, progress_figures(amount, total_, unit_));
  hide_cursor_home(tk_);
  show_now(tk_);
  return true;
}

void ProgressWindow::set_aside() {
  // WCLOSE removes whichever window is on top, so the level is compared first.
  if (opened() && tk_.win.level == level_) WCLOSE(tk_);
  level_ = 0;
}

void ProgressWindow::close() {
  if (closed_) return;
  closed_ = true;
  if (opened() && tk_.win.level == level_) WCLOSE(tk_);
}

}  // namespace toolkit
