#pragma once
// A bar of work done (bytes or records of a total) in a small window of its own, opened only once
// the work has run a second, and closed before the screen that follows the work.
#include <string>

#include "toolkit/context.h"

namespace toolkit {

enum class ProgressUnit { kBytes, kRecords };

class ProgressWindow {
 public:
  // The time starts now; title names the work ("Backing up").
  ProgressWindow(Context& tk, std::string title, double total, ProgressUnit unit, int row = 12, int col = 20);
  ~ProgressWindow() { close(); }
  ProgressWindow(const ProgressWindow&) = delete;
  ProgressWindow& operator=(const ProgressWindow&) = delete;

  // So much of the total is done: the window opens when a second has passed, and shows it at once;
  // true when it did (the screen was presented).
  bool done(double amount);
  // Takes the window off for a moment, unpresented, so the window below can be written; the next
  // done() puts it back.
  void set_aside();
  // Closes the window if it is open and still on top (a failure may have closed it already).
  void close();
  bool opened() const { return level_ > 0; }

 private:
  Context& tk_;
  std::string title_;
  double total_;
  ProgressUnit unit_;
  int row_, col_;
  double start_;
  int level_ = 0;  // the window's level while it is open
  bool was_open_ = false;
  bool closed_ = false;
};

// The two lines the window shows: the bar with its percentage, and "done of total" in the unit.
std::string progress_bar(double done, double total, int cells);
std::string progress_figures(double done, double total, ProgressUnit unit);

}  // namespace toolkit
