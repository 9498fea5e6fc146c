#include "zelmaro/program.h"

#include <new>

#include "platform/signals.h"
#include "toolkit/context.h"
#include "toolkit/file_services.h"
#include "zelmaro/locations.h"
#include "zelmaro/date_entry.h"
#include "zelmaro/file_check.h"
#include "zelmaro/main_menu.h"
#include "zelmaro/sign_in.h"
#include "zelmaro/startup.h"

namespace zelmaro {

namespace {
constexpr int kOutOfMemory = 7;
}

int run_zelmaro(Main& m, const std::string& command_line) {
  try {
    try {
      try {
        if (STARTUP(m, command_line)) {
          SIGNIN(m);
          ENTERTODAY(m);
        }
        MAINMENU(m);
        LEAVE(m);
        return 0;
      } catch (const std::bad_alloc&) {
        throw core::FatalError(kOutOfMemory, loc::kOutOfMemory);
      }
    } catch (const core::FatalError& e) {
      toolkit::FATALERROR(m.tk, e);
      m.tk.exit_note = toolkit::fatal_error_note("zelmaro", e);
      return 1;
    } catch (const platform::FileError& e) {
      const core::FatalError fe(e);
      toolkit::FATALERROR(m.tk, fe);
      m.tk.exit_note = toolkit::fatal_error_note("zelmaro", fe);
      return 1;
    }
  } catch (const platform::EndingSignal&) {
    // Ended from outside: leave as X does, so no stale hand-off file turns the next plain start
    // into a return from another program.
    LEAVE(m);
    return 1;
  }
}

}  // namespace zelmaro
