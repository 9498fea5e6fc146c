#include "zmfoods/companion.h"

#include <algorithm>
#include <filesystem>
#include <new>

#include "datafiles/handoff_files.h"
#include "datafiles/settings_files.h"
#include "platform/signals.h"
#include "toolkit/program_entry.h"
#include "toolkit/field_entry.h"
#include "toolkit/file_services.h"
#include "toolkit/key_codes.h"
#include "toolkit/key_input.h"
#include "toolkit/number_text.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"

namespace zmfoods {

using namespace toolkit;

namespace {

constexpr int kOutOfMemory = 7;
constexpr int kLocOutOfMemory = 8501;

}  // namespace

int run_companion(Companion& c, const std::function<void(Companion&)>& body, const std::string& program) {
  Context& tk = c.tk;
  try {
    try {
      try {
        if (!file_found(tk, datafiles::kHandoffFile)) {
          called_by_refusal(tk, program);
          return 1;
        }
        datafiles::Handoff h;
        const datafiles::NameRead got = datafiles::read_handoff_items(tk, h);
        c.display = h.display;
        c.today = h.today;
        datafiles::choose_colour_set(tk, c.display);
        MOUSECHECK(tk);
        datafiles::read_mouse_pause_at_start(tk);
        if (got == datafiles::NameRead::kRead) {
          c.username = h.username;
          c.kgflag = datafiles::read_kgflag(tk);
          body(c);
        } else {
          notice(tk, "Invalid user name in temp1.dat");
        }
        // A signal during the last save is taken here, before anything starts the main program.
        platform::check_ending_signal();
      } catch (const std::bad_alloc&) {
        throw FatalError(kOutOfMemory, kLocOutOfMemory);
      } catch (const platform::FileError& e) {
        throw FatalError(e);
      }
    } catch (const FatalError& e) {
      FATALERROR(tk, e);
      tk.exit_note = fatal_error_note(program, e);
    }
  } catch (const platform::EndingSignal&) {
    // Ended from outside, not by starting the main program: the screen saved what it saves on Esc, and
    // nothing may be left that makes the main program's next start look like a return from here.
    datafiles::remove_scratch_files(tk, c.username);
    return 1;
  }
  c.starter.start("zelmaro.exe");
  return 1;
}

void notice(Context& tk, const std::string& text) {
  WOPEN(tk, 12, 15, 3, 50, ATTR(tk.fcolor[6], tk.bcolor[3]), 2, 1, 1);
  WCENTER(tk, 1, text);
  hide_cursor_home(tk);
  PAUSE(tk, 2);
  WCLOSE(tk);
}

bool ask_yes_no(Context& tk, const std::string& question) {
  const int width = std::max<int>(30, static_cast<int>(question.size()) + 6);
  WOPEN(tk, 12, 40 - width / 2, 3, width, ATTR(tk.fcolor[6], tk.bcolor[3]), 2, 1, 0);
  WCENTER(tk, 1, question);
  WTITLE(tk, 5, "[ Y or N ]");
  hide_cursor_home(tk);
  std::string k, e;
  bool yes = false;
  for (;;) {
    GETKEY(tk, k, e);
    const char c = k[0];
    if (c == 'Y' || c == 'y') { yes = true; break; }
    if (c == 'N' || c == 'n' || c == keys::kEsc) break;
  }
  WCLOSE(tk);
  return yes;
}

bool enter_number(Context& tk, int row, int col, int width, double max, std::string& text) {
  std::string t = text.substr(0, static_cast<size_t>(width));
  // The first digit typed replaces the value shown; Backspace edits it instead.
  bool fresh = true;
  std::string k, e;
  for (;;) {
    LOCATE(tk, row, col);
    PRINT(tk, (t + std::string(static_cast<size_t>(width), ' ')).substr(0, static_cast<size_t>(width)));
    LOCATE(tk, row, col + std::min<int>(static_cast<int>(t.size()), width - 1));
    cursor_on(tk);
    GETKEY(tk, k, e);
    const char c = k[0];
    if (c == keys::kEsc) {
      LOCATE(tk, row, col);
      PRINT(tk, (text + std::string(static_cast<size_t>(width), ' ')).substr(0, static_cast<size_t>(width)));
      cursor_off(tk);
      return false;
    }
    if (c == keys::kEnter) {
      if (val(t) <= max) break;
      BEEP(tk);
      continue;
    }
    if (c == keys::kBackspace) {
      if (!t.empty()) t.pop_back();
      fresh = false;
      continue;
    }
    if (c == 0) continue;
    const bool digit = c >= '0' && c <= '9';
    if (fresh && (digit || c == '.')) t.clear();
    // A stray letter is refused and leaves the value shown to be replaced, not appended to.
    if (digit || c == '.') fresh = false;
    const bool room = static_cast<int>(t.size()) < width;
    // A digit that would take the value past its range is refused as it is typed.
    if (digit && room && val(t + c) <= max) t += c;
    else if (c == '.' && room && t.find('.') == std::string::npos) t += c;
    else BEEP(tk);
  }
  cursor_off(tk);
  text = t;
  return true;
}

void enter_text(Context& tk, int row, int col, int width, std::string& text) {
  std::string initial = text;
  EDITFIELD(tk, row, col, width, text, initial);
  cursor_off(tk);
}

}  // namespace zmfoods
