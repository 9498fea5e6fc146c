#include "zelplot/startup.h"

#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "core/date_library.h"
#include "core/fatal_error.h"
#include "datafiles/comma_items.h"
#include "datafiles/handoff_files.h"
#include "datafiles/settings_files.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/signals.h"
#include "toolkit/context.h"
#include "toolkit/file_services.h"
#include "toolkit/key_input.h"
#include "toolkit/program_entry.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"
#include "zelplot/chart_messages.h"
#include "zelplot/error_locations.h"
#include "zelplot/plot_menu.h"
#include "zelplot/utility_menu.h"
#include "zelplot/weekly_data_file.h"
#include "zelplot/weekly_series.h"
#include "zelplot/screens.h"

namespace zelplot {

namespace {

using toolkit::ATTR;
using toolkit::Context;

constexpr const char* kMainProgram = "zelmaro.exe";
constexpr int kOutOfMemory = 7;

// Ended to the shell: the screen as the shell expects it.
std::string current_directory() {
  std::error_code ec;
  return std::filesystem::current_path(ec).string();
}

void no_graphics_mode_refusal(Context& tk) {
  toolkit::open_screen(tk, screens::kNoGraphicsMode);
  toolkit::LOCATE(tk, 1, 1);
  toolkit::wait_ordinary_key(tk);
  toolkit::WCLOSE(tk);
  toolkit::WCLOSE(tk);
  tk.exit_note = "zelplot: no graphics mode has been chosen (the utilities choose one) in " + current_directory();
}

// The blank-entry message's style, for a name that cannot be a file name.
void name_refused(Context& tk) {
  toolkit::open_screen(tk, screens::kInvalidUserName);
  toolkit::PAUSE(tk, 2);
  toolkit::WCLOSE(tk);
}

void note_line(Context& tk, const char* text) {
  toolkit::WCENTER(tk, 2, std::string(28, ' '));
  toolkit::WCENTER(tk, 2, text);
  toolkit::show_now(tk);
}

// The day the week grid ends on when there are no daily records: the hand-off's today, or the
// computer's date when that cannot be read.
int32_t anchor_day(PlotState& ps) {
  int32_t day = core::DATESERIAL(ps.today);
  if (day >= 0) return day;
  const platform::Date d = ps.tk.clock.today();
  return core::DATESERIAL(core::PADNUM(d.month, 2) + "/" + core::PADNUM(d.day, 2) + "/" +
                             core::PADNUM(d.year, 4));
}

enum class Way { kToShell, kToMain };

Way start_up_and_menu(PlotState& ps) {
  Context& tk = ps.tk;
  std::string handoff = datafiles::kHandoffFile;
  int found = 0;
  toolkit::FILEEXISTS(tk, handoff, found);
  if (found == 0) {
    toolkit::called_by_refusal(tk, "zelplot");
    return Way::kToShell;
  }

  datafiles::Handoff h;
  const datafiles::NameRead got = datafiles::read_handoff_items(h);
  ps.backdrop = h.backdrop;
  ps.display = h.display;
  ps.returncode = h.returncode;
  ps.today = h.today;
  toolkit::load_display_set(tk, datafiles::is_monochrome_display(ps.display));
  if (got != datafiles::NameRead::kRead) {
    // The main program meets the same hand-off and deals with the name itself.
    name_refused(tk);
    return Way::kToMain;
  }
  ps.username = h.username;

  toolkit::open_screen(tk, screens::kStartCheckingFiles);
  if (tk.bw == 0)
    toolkit::COLOR(tk, tk.fcolor[8], tk.bcolor[2]);
  else
    toolkit::COLOR(tk, tk.fcolor[1], tk.bcolor[1]);
  toolkit::show_now(tk);

  toolkit::MOUSECHECK(tk);
  datafiles::read_mouse_pause_at_start(tk.mouseon, tk.mousedelay);
  ps.nographics = platform::graphics_available(tk.backend) ? 0 : 1;

  if (ps.returncode == "5") {
    toolkit::WCLOSE(tk);  // the note would stand under every screen of the utilities
    run_utilities(ps);
    return Way::kToMain;
  }

  PlotSeries& s = ps.series;
  read_limits(ps.username, s);
  ps.kgflag = datafiles::read_kgflag();

  if (ps.display.empty()) {
    no_graphics_mode_refusal(tk);
    return Way::kToShell;
  }

  toolkit::hide_cursor_home(tk);
  note_line(tk, "     Importing ZMR file     ");
  std::string bytes;
  if (!read_user_file(ps.username, bytes, s)) {
    toolkit::WCLOSE(tk);
    calorie_box(tk);
    return Way::kToMain;
  }

  note_line(tk, "   Processing Weekly Data   ");
  const std::vector<std::string> weekly_lines = read_weekly_lines(ps.username);
  toolkit::drop_typed_keys(tk);

  toolkit::WCLOSE(tk);
  toolkit::SHOWMEMORY(tk);
  // The menu needs no record: every file is read before it shows, and the series are built and the
  // weekly file written while it waits for its first key, so no chart is chosen before they are ready.
  plot_menu(ps, [&] {
    take_user_records(bytes, s);
    const std::string weekly = prepare_weekly_series(ps.username, weekly_lines, s, anchor_day(ps));
    build_plot_window(s, ps.kgflag);
    build_weekly_range(s, ps.kgflag);
    std::string().swap(bytes);  // the file's bytes are not needed again
    save_weekly_file(ps.username, weekly);
  });
  return Way::kToMain;
}

// The series are left as they stand: the start replaces the whole process, so freeing them first
// would only delay the main program.
int start_main_program(PlotState& ps) {
  ps.starter.start(kMainProgram);
  return 1;
}

}  // namespace

int run_zelplot(PlotState& ps) {
  Way way = Way::kToMain;
  try {
    try {
      try {
        way = start_up_and_menu(ps);
        // A signal that came during the last save is taken now, before the main program starts.
        platform::check_ending_signal();
      } catch (const std::bad_alloc&) {
        throw core::FatalError(kOutOfMemory, loc::kOutOfMemory);
      } catch (const platform::FileError& e) {
        throw core::FatalError(e);
      }
    } catch (const core::FatalError& e) {
      // Every file is closed by now: each reader and writer closes its own before it returns.
      toolkit::FATALERROR(ps.tk, e);
      ps.tk.exit_note = toolkit::fatal_error_note("zelplot", e);
      return start_main_program(ps);
    }
  } catch (const platform::EndingSignal&) {
    // Ended from outside, not by starting the main program: nothing may be left that makes its next
    // start look like a return from here.
    datafiles::remove_scratch_files(ps.username);
    return 1;
  }
  // Both ways to the shell are refusals.
  if (way == Way::kToShell) return 1;
  return start_main_program(ps);
}

}  // namespace zelplot
