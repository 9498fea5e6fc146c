/*
 * Looks the terminal type up through terminfo, sending nothing to the terminal, and gives the
 * reason when its entry cannot place the cursor.
 */
#include <string>

#include "platform/terminal_backend.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

namespace platform {

std::string terminal_refusal(const char* term) {
  if (term == nullptr || *term == 0) return "ZELMARO needs a terminal type (TERM is not set)";
  const std::string named = std::string("(TERM=") + term + ")";
  int err = 0;
  TERMINAL* before = cur_term;
  if (setupterm(const_cast<char*>(term), -1, &err) != OK) {
    set_curterm(before);
    return "ZELMARO needs a terminal type it knows " + named;
  }
  TERMINAL* probe = cur_term;
  const char* cup = tigetstr(const_cast<char*>("cup"));
  const bool addressing = cup != nullptr && cup != reinterpret_cast<char*>(-1) && *cup != 0;
  const bool generic = tigetflag(const_cast<char*>("gn")) == 1;
  // The caller's entry is current again before the probe is freed. cup may point into the probe,
  // so addressing was settled first.
  set_curterm(before);
  del_curterm(probe);
  if (!addressing || generic) return "ZELMARO needs a terminal with cursor addressing " + named;
  return {};
}

}  // namespace platform
