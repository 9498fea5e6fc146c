/*
 * Asks for the user's name, settles their display settings and greets them. The entry loop hands
 * on an upper-case name that has passed the blank, file-name and user-limit checks. It is kept in
 * the shared state, where the later steps read it to find that user's files. Each refusal shows a
 * short message and asks again.
 */
#include "zelmaro/sign_in.h"

#include <algorithm>

#include "core/error_locations.h"
#include "core/text_services.h"
#include "datafiles/user_count.h"
#include "datafiles/user_name.h"
#include "platform/files.h"
#include "toolkit/field_entry.h"
#include "toolkit/file_services.h"
#include "toolkit/key_input.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"
#include "zelmaro/display_settings.h"
#include "zelmaro/locations.h"
#include "zelmaro/screens.h"

namespace zelmaro {

using namespace toolkit;
using namespace core;

namespace {

}  // namespace

void name_message(Main& m, const std::string& text) {
  Context& tk = m.tk;
  open_screen(tk, screens::kNameMessage);
  WCENTER(tk, 1, text);
  PAUSE(tk, 2);
  WCLOSE(tk);
}

void ENTERNAME(Main& m) {
  Context& tk = m.tk;
  for (;;) {
    open_screen(tk, screens::kNameEntry);
    int row = 8, col = 35;
    std::string text, initial;
    EDITFIELD(tk, row, col, 8, text, initial);
    hide_cursor_home(tk);
    text = UCASE(text);
    if (text.empty()) {
      name_message(m, "Blank entry - Please try again...");
      // The entry window is closed before each retry because the loop opens a new one, so the
      // stack does not grow.
      WCLOSE(tk);
      continue;
    }
    // Done before the checks, so they see the final name: "mary ann" is tested and kept as
    // "MARY_ANN".
    std::replace(text.begin(), text.end(), ' ', '_');
    // The name becomes a file name: only what a PC file name could hold is taken.
    if (!datafiles::user_name_acceptable(text)) {
      name_message(m, "Invalid name - Please try again...");
      WCLOSE(tk);
      continue;
    }
    // A 19th user would push earlier names off the names list, out of reach.
    if (datafiles::user_limit_refuses(text)) {
      name_message(m, "Maximum names = 18");
      WCLOSE(tk);
      continue;
    }
    WCLOSE(tk);
    m.username = text;
    return;
  }
}

void WELCOME(Main& m) {
  Context& tk = m.tk;
  const bool known = file_found(m.tk, m.username + ".ZMR");
  open_screen(tk, screens::kWelcome);
  WCENTER(tk, 2, known ? "Welcome back" : "Welcome new user");
  WCENTER(tk, 3, m.username);
  WCENTER(tk, 6, "Default video mode = " + m.display);
  hide_cursor_home(tk);
  wait_ordinary_key(tk);
  WCLOSE(tk);

  // With only zelm.ndd present it is renamed. With both present, zmfoods.exe decides which one
  // goes.
  if (UCASE(m.username) == "ZELM" && file_found(m.tk, "zelm.ndd")) {
    if (!file_found(m.tk, "zelm.ndx")) {
      if (!platform::rename_file(platform::name_on_disk("zelm.ndd"), "ZELM.NDX")) throw FatalError(75, zelmaro::loc::kDemoRename);
    } else if (m.starter.exists("zmfoods.exe")) {
      KILLFILE(tk, "zelm.ndd");
    } else {
      KILLFILE(tk, "zelm.ndx");
    }
  }
}

// The name must come first, since the three later calls work from m.username.
void SIGNIN(Main& m) {
  ENTERNAME(m);
  m.starter.note_session_user(m.username);
  user_display_settings(m);
  WELCOME(m);
}

}  // namespace zelmaro
