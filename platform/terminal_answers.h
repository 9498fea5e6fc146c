#pragma once
// Reading what a terminal answers to the graphics questions, apart from any terminal so it can be tested.
#include <string>
#include <string_view>

namespace platform {

// The kitty graphics query, the text area's cell size (CSI 16 t) and its size in pixels (CSI 14 t), the largest sixel image the terminal
// takes (XTSMGRAPHICS), then Primary Device Attributes, which every terminal answers last. ask_kitty is false where the query would show as text (the Linux console).
std::string graphics_question(bool ask_kitty);

// The image id the kitty query uses, so its reply can be told from any other.
constexpr int kKittyQueryId = 31;

struct TerminalAnswers {
  bool complete = false;  // the device attributes came: nothing more will be answered
  bool kitty = false;     // the kitty graphics query was answered OK
  bool sixel = false;     // a 4 among the device attributes
  int cell_width = 0;     // pixels of one character cell, 0 when not told
  int cell_height = 0;
  int window_width = 0;   // pixels of the text area (CSI 14 t), 0 when not told
  int window_height = 0;
  int sixel_max_width = 0;  // the largest sixel image the terminal shows, 0 when not told
  int sixel_max_height = 0;
  std::string other;  // bytes that answered nothing (keys typed meanwhile), in order
};

// Everything read so far; an answer cut off at the end counts as not yet read.
TerminalAnswers parse_terminal_answers(std::string_view bytes);

}  // namespace platform
