#pragma once
// What a chooser gives back: how it ended, the line, and the letter that took it.

namespace toolkit {

enum class BarEnd { kEnter, kEsc, kLetter, kKey };

struct Choice {
  BarEnd end = BarEnd::kEsc;
  int itemsel = 0;  // the line taken (the bar's line when a key ended it), 0 after Esc
  char letter = 0;  // kLetter: the line's letter, typed or clicked on
  // The line a letter took at once, 0 when the bar was moved and taken with Enter.
  int menukey() const { return end == BarEnd::kLetter ? itemsel : 0; }
};

}  // namespace toolkit
