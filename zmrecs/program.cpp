#include "zmrecs/program.h"

#include <filesystem>
#include <new>

#include "core/fatal_error.h"
#include "core/number_text.h"
#include "datafiles/settings_files.h"
#include "platform/signals.h"
#include "toolkit/context.h"
#include "toolkit/file_services.h"
#include "toolkit/key_input.h"
#include "toolkit/program_entry.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"
#include "zmrecs/day_list.h"
#include "zmrecs/dialogs.h"
#include "zmrecs/error_locations.h"
#include "zmrecs/file_menu.h"

namespace zmrecs {

using namespace toolkit;
using namespace core;

namespace {

constexpr const char* kMainProgram = "zelmaro.exe";
constexpr int kOutOfMemory = 7;

enum class Way { kToShell, kToMain, kHandBack };

Way run_choice(Recs& r) {
  Context& tk = r.tk;
  datafiles::Handoff& h = r.handoff;
  const datafiles::NameRead got = datafiles::peek_handoff_lines(h);
  if (got == datafiles::NameRead::kMissing) {
    called_by_refusal(tk, "zmrecs");
    return Way::kToShell;
  }
  toolkit::load_display_set(tk, datafiles::is_monochrome_display(h.display));
  // The main program meets the same hand-off file, left as it is, and deals with the name itself.
  if (got == datafiles::NameRead::kNameRefused || h.username.empty()) {
    message(tk, {"Invalid user name in temp1.dat"});
    return Way::kToMain;
  }
  MOUSECHECK(tk);
  datafiles::read_mouse_pause_at_start(tk.mouseon, tk.mousedelay);
  r.kgflag = datafiles::read_kgflag();
  // The file menu needs no record to show; it reads the file when a choice first needs it.
  if (val(h.returncode) == 6) {
    FILEMENU(r);
  } else {
    DAYLIST(r);
  }
  return Way::kHandBack;
}

int start_main_program(Recs& r) {
  r.starter.start(kMainProgram);
  return 1;
}

}  // namespace

int run_zmrecs(Recs& r) {
  Way way = Way::kToMain;
  try {
    try {
      try {
        way = run_choice(r);
        // A signal during the last save is taken here, before anything hands back to the main program.
        platform::check_ending_signal();
      } catch (const std::bad_alloc&) {
        throw FatalError(kOutOfMemory, loc::kOutOfMemory);
      } catch (const platform::FileError& e) {
        throw FatalError(e);
      }
    } catch (const FatalError& e) {
      FATALERROR(r.tk, e);
      r.tk.exit_note = fatal_error_note("zmrecs", e);
      way = r.handoff.username.empty() ? Way::kToMain : Way::kHandBack;
    }
  } catch (const platform::EndingSignal&) {
    // Ended from outside, not by starting the main program: the screen saved what it saves on Esc, and
    // nothing may be left that makes the main program's next start look like a return from here.
    datafiles::remove_scratch_files(r.handoff.username);
    return 1;
  }
  if (way == Way::kToShell) return 1;
  if (way == Way::kHandBack) {
    // The main program opens its menu on the choice that started this one, with today as changed here.
    datafiles::write_handoff_with_choice(r.handoff, static_cast<int>(val(r.handoff.returncode)));
  }
  return start_main_program(r);
}

}  // namespace zmrecs
