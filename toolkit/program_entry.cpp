#include "toolkit/program_entry.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/signals.h"
#include "platform/terminal_backend.h"
#include "toolkit/key_input.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"

namespace toolkit {

int parse_common_options(const Program& p, int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(p.usage.c_str(), stdout);
      return 0;
    }
    const Argument a = p.argument ? p.argument(arg) : Argument::kNotMine;
    if (a == Argument::kEndNow) return 0;
    // A user name never starts with '-', so this is a mistyped option, not someone signing in.
    if (a == Argument::kNotMine && !arg.empty() && arg[0] == '-') {
      std::fprintf(stderr, "%s: unknown option %s\n%s", p.name.c_str(), arg.c_str(), p.usage.c_str());
      return 2;
    }
  }
  return -1;
}

int program_main(const Program& p, int argc, char** argv) {
  if (const int end = parse_common_options(p, argc, argv); end >= 0) return end;
  if (const std::string refusal = platform::terminal_refusal(std::getenv("TERM")); !refusal.empty()) {
    std::fprintf(stderr, "%s: %s\n", p.name.c_str(), refusal.c_str());
    return 1;
  }
  platform::remove_orphan_temporaries();
  int status = 1;
  try {
    platform::TerminalBackend backend;
    platform::catch_ending_signals();
    platform::SystemClock clock;
    Context tk(backend, clock);
    platform::take_handed_over_screen(tk.screen);
    platform::ExecStarter starter(backend, tk.screen);
    status = p.body(tk, starter);
    backend.shutdown();
    if (!tk.exit_note.empty()) std::fprintf(stderr, "%s\n", tk.exit_note.c_str());
    else if (status != 0 && platform::ending_signal() == 0 && !p.failure_note.empty())
      std::fprintf(stderr, "%s: %s\n", p.name.c_str(), p.failure_note.c_str());
  } catch (const platform::EndingSignal&) {
    // A signal before any screen could handle it: the back end's destructor has given the terminal back.
    status = 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", p.name.c_str(), e.what());
    status = 1;
  }
  // The terminal is back; a run ended by a signal now ends by it, as its parent expects.
  platform::end_by_noted_signal();
  return status;
}

void called_by_refusal(Context& tk, const std::string& program) {
  load_color_set(tk);
  WOPEN(tk, 5, 20, 7, 40, ATTR(tk.fcolor[1], tk.bcolor[4]), 1, 1, 1);
  WCENTER(tk, 2, "   This program is called by");
  WCENTER(tk, 3, "ZELMARO Rev 3.0 and will not");
  WCENTER(tk, 4, "function independently.     ");
  WTITLE(tk, 5, "[ Press any key to exit ]");
  hide_cursor_home(tk);
  wait_ordinary_key(tk);
  WCLOSE(tk);
  tk.screen.border = 0;
  COLOR(tk, 7, 0);
  CLS(tk);
  std::error_code ec;
  tk.exit_note = program + ": started without the hand-off file temp1.dat in " +
                 std::filesystem::current_path(ec).string() + " (" + program + " is started by zelmaro)";
}

}  // namespace toolkit
