/*
 * Runs the caller's save in a loop and turns a refusal by the disk into a window that offers
 * another try or leaving. refusal_cause sorts each failure: an empty cause, or a signal already
 * ending the program, sends the error on to the caller. The window is closed before the save runs
 * again, so each attempt starts from the caller's own screen.
 */
#include "toolkit/refused_save.h"

#include <cctype>
#include <cerrno>

#include "platform/signals.h"
#include "toolkit/context.h"
#include "toolkit/key_codes.h"
#include "toolkit/key_input.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"

namespace toolkit {

namespace {

std::string base_name(const std::string& path) {
  const size_t slash = path.rfind('/');
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  for (char& c : base) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return base;
}

// The key that answers the window: R, Esc, or for the question Y and N.
char answer(Context& tk, const std::string& allowed) {
  for (;;) {
    std::string k, x;
    GETKEY(tk, k, x);
    // If k is empty, k[0] is the null character, which neither set of answers holds, so the loop
    // waits for another key.
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(k[0])));
    if (allowed.find(c) != std::string::npos) return c;
  }
}

}  // namespace

std::string refusal_cause(const platform::FileError& e) {
  switch (e.err) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return "The disk is full";
    case EROFS: return "The disk is read-only";
    case EACCES:
    case EPERM: return base_name(e.file) + " may not be written";
    // Other errno values count as a refusal only with number 75 and a file name; EIO with number 0
    // gives "".
    default: return e.number == 75 && !e.file.empty() ? base_name(e.file) + " may not be written" : "";
  }
}

bool save_keeping_edit(Context& tk, const std::function<void()>& save) {
  for (;;) {
    std::string cause;
    try {
      save();
      // Said now: the program may end right after its save.
      tell_unkept_copies(tk);
      return true;
    } catch (const platform::FileError& e) {
      cause = refusal_cause(e);
      if (cause.empty() || platform::ending_signal() != 0) throw;
    }
    WOPEN(tk, 9, 16, 8, 50, ATTR(tk.fcolor[1], tk.bcolor[4]), 1, 1, 1);
    WTITLE(tk, 2, "[ NOT SAVED ]");
    WCENTER(tk, 2, cause + ".");
    WCENTER(tk, 3, "Your changes are still here.");
    WCENTER(tk, 5, "R  try again     Esc  leave without saving");
    hide_cursor_home(tk);
    bool retry = true;
    for (;;) {
      if (answer(tk, "R\x1b") == 'R') break;
      // The blanks around the question wipe the ends of the choice line beneath it. N or Esc
      // brings that line back without running save.
      WCENTER(tk, 5, "    Leave without saving? (Y/N)           ");
      if (answer(tk, "YN\x1b") == 'Y') {
        retry = false;
        break;
      }
      WCENTER(tk, 5, "R  try again     Esc  leave without saving");
    }
    WCLOSE(tk);
    if (!retry) return false;
  }
}

}  // namespace toolkit
