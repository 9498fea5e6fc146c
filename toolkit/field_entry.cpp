#include "toolkit/field_entry.h"

#include "toolkit/key_codes.h"

#include <algorithm>

#include "toolkit/key_input.h"
#include "toolkit/screen_text.h"

namespace toolkit {

namespace {

using keys::kBackspace, keys::kEnter, keys::kEsc;
using keys::kHome, keys::kLeft, keys::kRight, keys::kEnd, keys::kIns, keys::kDel, keys::kCtrlEnd;

}  // namespace

void EDITFIELD(Context& tk, int& row, int& col, int maxlen, std::string& text, std::string& initial) {
  if (row == 0) row = tk.screen.cursor_row;
  if (col == 0) col = tk.screen.cursor_col;
  const int start_row = row, start_col = col;
  if (maxlen < 0) maxlen = 0;
  // Kept apart from the caller's variables: text and initial may be the same one.
  const std::string first = initial.substr(0, static_cast<size_t>(maxlen));
  initial = first;
  std::string t = first;
  const size_t width = static_cast<size_t>(maxlen);

  auto redisplay = [&] {
    LOCATE(tk, start_row, start_col);
    PRINT(tk, (t + std::string(width, ' ')).substr(0, width));
  };

  LOCATE(tk, start_row, start_col);
  PRINT(tk, t);
  int position = 1;
  bool insert = false;
  for (;;) {
    LOCATE(tk, start_row, start_col + position - 1);
    cursor_on(tk);
    std::string keychar, extchar;
    GETKEY(tk, keychar, extchar);
    const unsigned char k = keychar.empty() ? 0 : static_cast<unsigned char>(keychar[0]);
    const unsigned char x = extchar.empty() ? 0 : static_cast<unsigned char>(extchar[0]);
    const int length = static_cast<int>(t.size());

    if (k == kEsc) {
      LOCATE(tk, start_row, start_col);
      PRINT(tk, std::string(t.size(), ' '));
      t = first;
      redisplay();
      break;
    }
    if (k == kEnter) break;

    if (k == 0) {
      switch (x) {
        case kDel:
          if (position <= length) t.erase(static_cast<size_t>(position - 1), 1);
          redisplay();
          break;
        case kIns:
          insert = !insert;
          break;
        case kHome:
          position = 1;
          break;
        case kEnd:
          position = length;
          if (position < maxlen) ++position;
          break;
        case kLeft:
          if (position > 1) --position;
          break;
        case kRight:
          if (position < maxlen) {
            if (position > length + 1) t += ' ';
            ++position;
          }
          break;
        case kCtrlEnd:
          t.clear();
          position = 1;
          redisplay();
          break;
        default:
          break;
      }
      continue;
    }

    if (k == kBackspace) {
      if (position > 1) {
        if (position - 2 < length) t.erase(static_cast<size_t>(position - 2), 1);
        --position;
        redisplay();
      }
      continue;
    }
    if (k < ' ' || k > '~') continue;

    if (insert) {
      if (length < maxlen) {
        t.insert(static_cast<size_t>(std::min(position - 1, length)), 1, static_cast<char>(k));
        ++position;
        redisplay();
      }
    } else if (position <= maxlen) {
      if (position <= length) {
        t[static_cast<size_t>(position - 1)] = static_cast<char>(k);
      } else {
        t += static_cast<char>(k);
      }
      LOCATE(tk, start_row, start_col + position - 1);
      PRINT(tk, std::string(1, static_cast<char>(k)));
      ++position;
    }
  }
  text = t;
}

}  // namespace toolkit
