#include "foodlib/companion.h"

#include <algorithm>
#include <filesystem>
#include <new>

#include "core/number_text.h"
#include "datafiles/handoff_files.h"
#include "datafiles/settings_files.h"
#include "platform/signals.h"
#include "toolkit/context.h"
#include "toolkit/field_engine.h"
#include "toolkit/program_entry.h"
#include "toolkit/field_entry.h"
#include "toolkit/file_services.h"
#include "toolkit/key_codes.h"
#include "toolkit/key_input.h"
#include "toolkit/program_entry.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"
#include "foodlib/error_locations.h"
#include "foodlib/screens.h"

namespace foodlib {

using namespace toolkit;
using namespace core;

namespace {

constexpr int kOutOfMemory = 7;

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
        const datafiles::NameRead got = datafiles::read_handoff_items(h);
        c.display = h.display;
        c.today = h.today;
        toolkit::load_display_set(tk, datafiles::is_monochrome_display(c.display));
        MOUSECHECK(tk);
        datafiles::read_mouse_pause_at_start(tk.mouseon, tk.mousedelay);
        if (got == datafiles::NameRead::kRead) {
          c.username = h.username;
          c.kgflag = datafiles::read_kgflag();
          body(c);
        } else {
          notice(tk, "Invalid user name in temp1.dat");
        }
        // A signal during the last save is taken here, before anything starts the main program.
        platform::check_ending_signal();
      } catch (const std::bad_alloc&) {
        throw FatalError(kOutOfMemory, loc::kOutOfMemory);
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
    datafiles::remove_scratch_files(c.username);
    return 1;
  }
  c.starter.start("zelmaro.exe");
  return 1;
}

void notice(Context& tk, const std::string& text) {
  open_screen(tk, screens::kNotice);
  WCENTER(tk, 1, text);
  hide_cursor_home(tk);
  PAUSE(tk, 2);
  WCLOSE(tk);
}

bool ask_yes_no(Context& tk, const std::string& question) {
  // As wide as the question asks, so the window is placed here rather than in the screen table.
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
  const Field f = counted_number_field(row, col, width, max);
  if (run_field(tk, f, t) == FieldEnd::kEsc) {
    show_field(tk, f, text);
    cursor_off(tk);
    return false;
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

}  // namespace foodlib
