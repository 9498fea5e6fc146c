#include "zelmaro/date_entry.h"

#include <algorithm>

#include "core/date_library.h"
#include "core/text_services.h"
#include "toolkit/key_codes.h"
#include "toolkit/key_input.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"
#include "zelmaro/memory_window.h"

namespace zelmaro {

using namespace toolkit;
using namespace core;

namespace {

constexpr int kRow = 7;
constexpr int kCol = 45;
constexpr int kLen = 8;

void show_at_field(Context& tk, const std::string& text) {
  LOCATE(tk, kRow, kCol);
  PRINT(tk, text);
}

void redisplay(Context& tk, const std::string& text) {
  show_at_field(tk, (text + std::string(kLen, ' ')).substr(0, kLen));
}

}  // namespace

void ENTERTODAY(Main& m) {
  Context& tk = m.tk;
  WOPEN(tk, 5, 9, 9, 60, ATTR(tk.fcolor[1], tk.bcolor[8]), 2, 2, 0);
  WPRINT(tk, 2, 12, "Enter Today's Date");
  if (tk.mouseon) {
    WPRINT(tk, 4, 9, " PUSH mouse forward to increase date");
    WPRINT(tk, 5, 9, " PULL mouse backward to decrease date");
    WTITLE(tk, 5, "[ Left or Right button to accept date ]");
  } else {
    WPRINT(tk, 4, 7, "   +    to increase date by one day");
    WPRINT(tk, 5, 7, "   -    to decrease date by one day");
    WTITLE(tk, 5, "[ <ENTER> or <ESC> to accept date shown ]");
  }
  WPRINT(tk, 6, 8, "  or enter desired date as mm/dd/yy");
  if (m.today.empty()) {
    platform::Date d = tk.clock.today();
    m.today = PADNUM(d.month, 2) + "/" + PADNUM(d.day, 2) + "/" + PADNUM(d.year, 2);
  }
  COLOR(tk, tk.fcolor[8], tk.bcolor[2]);
  show_at_field(tk, m.today);

  std::string work = m.today;
  const std::string initial = m.today;
  std::string stepped;
  int pos = 1;
  bool insert = false;
  bool typed = false;  // the text was edited by hand since the last step
  std::string k, e;
  for (;;) {
    LOCATE(tk, kRow, kCol + pos - 1);
    cursor_on(tk);
    GETKEY(tk, k, e);
    const unsigned char kc = static_cast<unsigned char>(k[0]);
    const unsigned char ec = static_cast<unsigned char>(e[0]);
    if (kc == keys::kEsc) {
      show_at_field(tk, std::string(work.size(), ' '));
      work.clear();
      break;
    }
    if (kc == keys::kEnter) {
      // A typed date becomes the date of every record the programs write: one that is not a day of
      // the calendar (13/45/95) would store records no date reader can place. Refuse it with the tone.
      const std::string shown = CLEANSTR(work, 8);
      if (typed && !shown.empty() && DATETEXT(DATESERIAL(shown), 0) != shown) {
        BEEP(tk);
        continue;
      }
      break;
    }
    const bool up = ec == keys::kUp || kc == '+';
    const bool down = ec == keys::kDown || kc == '-';
    if (up || down) {
      DATESTEP(up ? 1 : 2, work);
      work = CLEANSTR(work, 8);
      show_at_field(tk, std::string(kLen, ' '));
      if (work == "ERROR") work = m.today;
      show_at_field(tk, work);
      stepped = work;
      typed = false;
      continue;
    }
    if (kc == 0 && ec != 0) {
      switch (ec) {
        case keys::kDel:
          if (pos <= static_cast<int>(work.size())) work.erase(pos - 1, 1);
          typed = true;
          redisplay(tk, work);
          break;
        case keys::kIns: insert = !insert; break;
        case keys::kHome: pos = 1; break;
        case keys::kEnd: pos = std::min(static_cast<int>(work.size()) + 1, kLen); break;
        case keys::kLeft: if (pos > 1) --pos; break;
        case keys::kRight:
          if (pos < kLen) {
            if (pos > static_cast<int>(work.size())) work += ' ';
            ++pos;
          }
          break;
        case keys::kCtrlEnd:
          work.clear();
          typed = true;
          pos = 1;
          redisplay(tk, work);
          break;
        case 104: show_memory_window(tk); break;
        default: break;
      }
      continue;
    }
    if (kc == keys::kBackspace) {
      if (pos > 1) {
        // A step can leave the cursor past a shorter text: then there is nothing to remove.
        if (pos - 2 < static_cast<int>(work.size())) work.erase(pos - 2, 1);
        --pos;
        typed = true;
        redisplay(tk, work);
      }
      continue;
    }
    if (kc == '/' || (kc >= '0' && kc <= '9')) {
      typed = true;
      if (insert) {
        if (static_cast<int>(work.size()) < kLen) {
          work.insert(std::min<std::size_t>(pos - 1, work.size()), 1, static_cast<char>(kc));
          ++pos;
          redisplay(tk, work);
        }
      } else if (pos <= kLen) {
        if (pos <= static_cast<int>(work.size())) work[pos - 1] = static_cast<char>(kc);
        else work += static_cast<char>(kc);
        LOCATE(tk, kRow, kCol + pos - 1);
        PRINT(tk, std::string(1, static_cast<char>(kc)));
        ++pos;
      }
    }
  }

  m.today = stepped;
  if (!work.empty()) m.today = work;
  else work = m.today;
  if (m.today.empty() && work.empty()) m.today = initial;
  m.today = CLEANSTR(m.today, 8);
  show_at_field(tk, m.today);
  hide_cursor_home(tk);
  PAUSE(tk, 0.25);
  WCLOSE(tk);
}

}  // namespace zelmaro
