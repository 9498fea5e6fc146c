/*
 * Builds the query a terminal is asked about its graphics, then sorts the bytes that come back
 * into answers and typed keys. parse_terminal_answers walks the bytes from the front, hands kitty
 * replies to read_kitty_reply and control sequences to read_csi, and both fill the one
 * TerminalAnswers it returns. Nothing is kept between calls, so the bytes of an answer cut short
 * must be passed again together with the rest.
 */
#include "platform/terminal_answers.h"

#include <charconv>
#include <vector>

namespace platform {

std::string graphics_question(bool ask_kitty) {
  // The device attributes question (CSI c) must stay last: the parser takes all bytes after its
  // answer as typed, so a later answer would end up in other.
  std::string q;
  if (ask_kitty) q += "\033_Gi=" + std::to_string(kKittyQueryId) + ",s=1,v=1,a=q,t=d,f=24;AAAA\033\\";
  // xterm refuses a sixel image larger than its limit (1000 x 1000 unless set) and shows nothing at all.
  q += "\033[16t\033[14t\033[?2;1;0S\033[c";
  return q;
}

namespace {

// Numbers of a parameter string "62;4;22"; an empty or overlong field counts as -1.
std::vector<int> numbers(std::string_view params) {
  std::vector<int> out;
  size_t start = 0;
  // With <= an empty last field still counts, so positions hold: "4;;8" gives 4, -1, 8, and ""
  // gives a single -1.
  while (start <= params.size()) {
    size_t end = params.find(';', start);
    if (end == std::string_view::npos) end = params.size();
    std::string_view field = params.substr(start, end - start);
    int value = -1;
    // Six digits at most, so the value cannot overflow an int.
    if (!field.empty() && field.size() <= 6) {
      auto [p, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
      if (ec != std::errc() || p != field.data() + field.size()) value = -1;
    }
    out.push_back(value);
    start = end + 1;
  }
  return out;
}

void read_kitty_reply(std::string_view body, TerminalAnswers& a) {
  // "Gi=31;OK": our query's id, then the terminal's verdict.
  size_t semi = body.find(';');
  if (body.empty() || body[0] != 'G' || semi == std::string_view::npos) return;
  std::string_view keys = body.substr(1, semi - 1);
  std::string_view message = body.substr(semi + 1);
  std::string id = "i=" + std::to_string(kKittyQueryId);
  bool ours = false;
  size_t start = 0;
  while (start <= keys.size()) {
    size_t end = keys.find(',', start);
    if (end == std::string_view::npos) end = keys.size();
    // Whole keys are compared, so "i=310" does not pass for "i=31".
    if (keys.substr(start, end - start) == id) ours = true;
    start = end + 1;
  }
  if (ours && message == "OK") a.kitty = true;
}

void read_csi(std::string_view params, char final, TerminalAnswers& a) {
  if (final == 'c' && !params.empty() && params[0] == '?') {
    a.complete = true;
    for (int n : numbers(params.substr(1)))
      if (n == 4) a.sixel = true;
    return;
  }
  if (final == 'S' && !params.empty() && params[0] == '?') {
    std::vector<int> n = numbers(params.substr(1));
    // The reply is item, status, width, height; a status other than 0 leaves the limits at 0, not
    // told.
    if (n.size() == 4 && n[0] == 2 && n[1] == 0 && n[2] > 0 && n[3] > 0) {
      a.sixel_max_width = n[2];
      a.sixel_max_height = n[3];
    }
    return;
  }
  if (final == 't') {
    std::vector<int> n = numbers(params);
    // Height comes before width: "6;20;10" is a cell 10 wide and 20 high. A field read as -1 fails
    // the checks.
    if (n.size() == 3 && n[0] == 6 && n[1] > 0 && n[2] > 0 && n[1] <= 1000 && n[2] <= 1000) {
      a.cell_height = n[1];
      a.cell_width = n[2];
    }
    if (n.size() == 3 && n[0] == 4 && n[1] > 0 && n[2] > 0 && n[1] <= 100000 && n[2] <= 100000) {
      a.window_height = n[1];
      a.window_width = n[2];
    }
  }
}

}  // namespace

TerminalAnswers parse_terminal_answers(std::string_view bytes) {
  TerminalAnswers a;
  size_t i = 0;
  while (i < bytes.size()) {
    if (a.complete) {
      // Whatever follows the last answer was typed.
      a.other.append(bytes.substr(i));
      break;
    }
    if (bytes[i] != '\033' || i + 1 >= bytes.size()) {
      if (bytes[i] == '\033') break;  // a lone Esc at the end may start an answer still on its way
      a.other += bytes[i++];
      continue;
    }
    char kind = bytes[i + 1];
    if (kind == '_') {
      size_t end = bytes.find("\033\\", i + 2);
      if (end == std::string_view::npos) break;
      read_kitty_reply(bytes.substr(i + 2, end - (i + 2)), a);
      i = end + 2;
      continue;
    }
    if (kind == '[') {
      size_t j = i + 2;
      while (j < bytes.size() && bytes[j] >= 0x30 && bytes[j] <= 0x3F) ++j;
      size_t params_end = j;
      while (j < bytes.size() && bytes[j] >= 0x20 && bytes[j] <= 0x2F) ++j;
      if (j >= bytes.size()) break;
      char final = bytes[j];
      if (final < 0x40 || final > 0x7E) {
        // Not a control sequence after all: the bytes were typed.
        a.other.append(bytes.substr(i, j - i));
        // The byte that broke the sequence is looked at afresh, as it may be the Esc of a real
        // answer: in "\033[1\033[?62;4c" only the first three bytes go to other.
        i = j;
        continue;
      }
      std::string_view params = bytes.substr(i + 2, params_end - (i + 2));
      // The '?' tells an answer from a key with the same final byte, such as "\033[1;2S" for a
      // shifted F4.
      bool answer = ((final == 'c' || final == 'S') && !params.empty() && params[0] == '?') ||
                    (final == 't' && params_end == j);
      if (answer) read_csi(params, final, a);
      else a.other.append(bytes.substr(i, j + 1 - i));  // a key such as an arrow
      i = j + 1;
      continue;
    }
    // Only the Esc is taken here; the byte after it gets its own turn, since it may be an Esc that
    // starts an answer.
    a.other += bytes[i++];
  }
  return a;
}

}  // namespace platform
