#include "toolkit/program_entry.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <ctime>
#include <filesystem>
#include <vector>

#include "build_commit.h"
#include "platform/clock.h"
#include "platform/data_folder.h"
#include "platform/file_step.h"
#include "platform/files.h"
#include "platform/session_folder.h"
#include "platform/session_lock.h"
#include "platform/signals.h"
#include "platform/terminal_backend.h"
#include "toolkit/context.h"
#include "toolkit/key_input.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"

namespace toolkit {

namespace {
constexpr const char* kRevision = "3.03c";
}

int parse_common_options(const Program& p, int argc, const char* const* argv, std::string* data_dir) {
  std::string dir;
  // The folder is known before --help, which names it.
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "-d") dir = argv[++i];
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(p.usage.c_str(), stdout);
      std::printf("Files are kept in %s\n", platform::choose_data_folder(platform::data_folder_sources(dir)).path.c_str());
      return 0;
    }
    if (arg == "--version") {
      std::printf("%s %s (commit %s)\n", p.name.c_str(), kRevision, ZEL_BUILD_COMMIT);
      return 0;
    }
    if (arg == "-d") {
      if (i + 1 == argc) {
        std::fprintf(stderr, "%s: option -d needs a folder\n%s", p.name.c_str(), p.usage.c_str());
        return 2;
      }
      ++i;
      continue;
    }
    const Argument a = p.argument ? p.argument(arg) : Argument::kNotMine;
    if (a == Argument::kEndNow) return 0;
    // A user name never starts with '-', so this is a mistyped option, not someone signing in.
    if (a == Argument::kNotMine && !arg.empty() && arg[0] == '-') {
      std::fprintf(stderr, "%s: unknown option %s\n%s", p.name.c_str(), arg.c_str(), p.usage.c_str());
      return 2;
    }
  }
  if (data_dir != nullptr) *data_dir = dir;
  return -1;
}

namespace {

std::string directory_here() {
  std::error_code ec;
  return std::filesystem::current_path(ec).string();
}

void refuse_session(Context& tk, const std::string& program, const platform::SessionLock& lock) {
  switch (lock.state()) {
    case platform::SessionLock::State::kInUse:
      in_use_refusal(tk, program, platform::in_use_message(lock.holder(), std::time(nullptr)));
      break;
    case platform::SessionLock::State::kFailed:
      in_use_refusal(tk, program, "ZELMARO cannot lock this folder (" + lock.failure() + ")");
      break;
    case platform::SessionLock::State::kInTheWay:
      in_use_refusal(tk, program, "ZELMARO cannot lock this folder: " + lock.failure());
      break;
    default:
      called_by_refusal(tk, program);
      // With a hand-off file there, it was the session's lock that was missing.
      if (!platform::find_existing("temp1.dat").empty())
        tk.exit_note = program + ": started without the lock of a zelmaro session in " + directory_here() + " (" +
                       program + " is started by zelmaro)";
      break;
  }
}

}  // namespace

int program_main(const Program& p, int argc, char** argv) {
  std::string data_dir;
  if (const int end = parse_common_options(p, argc, argv, &data_dir); end >= 0) return end;
  if (const std::string refusal = platform::terminal_refusal(std::getenv("TERM")); !refusal.empty()) {
    std::fprintf(stderr, "%s: %s\n", p.name.c_str(), refusal.c_str());
    return 1;
  }
  // Only the first program of a session makes a folder; one started in a folder it cannot enter finds
  // no session's lock there and refuses.
  const platform::DataFolder folder = platform::choose_data_folder(platform::data_folder_sources(data_dir));
  if (const std::string why = platform::enter_data_folder(folder, p.starts_session); !why.empty() && p.starts_session) {
    std::fprintf(stderr, "%s: the data folder %s cannot be used: %s\n", p.name.c_str(), folder.path.c_str(), why.c_str());
    return 1;
  }
  platform::SessionLock lock;
  const platform::SessionLock::State taken = p.starts_session ? lock.take() : lock.take_handed_on();
  const bool held = taken == platform::SessionLock::State::kHeld;
  const bool runs = held || taken == platform::SessionLock::State::kUnlockable;
  // A refused start touches no file, not even the temporary files another session's writers left.
  // A save stopped half way is settled before anything reads the files, and its new versions are not
  // taken for orphans.
  std::vector<platform::SettledStep> settled;
  if (held) {
    settled = platform::settle_interrupted_steps();
    platform::remove_orphan_temporaries();
    // The hand-off set goes where no one else can put anything in its way.
    if (!(lock.handed_on() && platform::adopt_session_folder()) && p.starts_session) platform::begin_session_folder();
  }
  int status = 1;
  try {
    platform::TerminalBackend backend(p.pictures);
    platform::catch_ending_signals();
    platform::SystemClock clock;
    Context tk(backend, clock);
    platform::take_handed_over_screen(tk.screen);
    platform::ExecStarter starter(backend, tk.screen);
    starter.lock = &lock;
    if (runs) {
      for (const platform::SettledStep& s : settled) settled_step_notice(tk, platform::settled_step_message(s));
      status = p.body(tk, starter);
    }
    else refuse_session(tk, p.name, lock);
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
  // No program of the session follows this one: its hand-off files go with it.
  if (held) platform::end_session_folder();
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
  tk.exit_note = program + ": started without the hand-off file temp1.dat in " + directory_here() + " (" + program +
                 " is started by zelmaro)";
}

namespace {

// The message centred in one window until a key; one line when it fits the screen, else two, broken
// at a space.
void message_until_key(Context& tk, const std::string& message, const std::string& title) {
  std::vector<std::string> lines{message};
  constexpr size_t kLine = 72;
  if (message.size() > kLine) {
    size_t cut = message.rfind(' ', kLine);
    if (cut == std::string::npos || cut == 0) cut = kLine;
    lines = {message.substr(0, cut), message.substr(message[cut] == ' ' ? cut + 1 : cut)};
  }
  size_t longest = 25;  // the title's width
  for (const std::string& l : lines) longest = std::max(longest, l.size());
  const int width = static_cast<int>(longest) + 6;
  const int height = static_cast<int>(lines.size()) + 4;
  WOPEN(tk, 9, (80 - width) / 2 + 1, height, width, ATTR(tk.fcolor[1], tk.bcolor[4]), 1, 1, 1);
  for (size_t i = 0; i < lines.size(); ++i) WCENTER(tk, static_cast<int>(i) + 2, lines[i]);
  WTITLE(tk, 5, title);
  hide_cursor_home(tk);
  wait_any_key(tk);
  WCLOSE(tk);
}

}  // namespace

void in_use_refusal(Context& tk, const std::string& program, const std::string& message) {
  load_color_set(tk);
  message_until_key(tk, message, "[ Press any key to exit ]");
  tk.screen.border = 0;
  COLOR(tk, 7, 0);
  CLS(tk);
  tk.exit_note = program + ": " + directory_here() + ": " + message;
}

void settled_step_notice(Context& tk, const std::string& message) {
  load_color_set(tk);
  message_until_key(tk, message, "[ Press any key ]");
}

}  // namespace toolkit
