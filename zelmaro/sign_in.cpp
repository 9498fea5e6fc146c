#include "zelmaro/sign_in.h"

#include <algorithm>

#include "datafiles/user_name.h"
#include "platform/files.h"
#include "toolkit/error_locations.h"
#include "toolkit/field_entry.h"
#include "toolkit/file_services.h"
#include "toolkit/key_input.h"
#include "toolkit/screen_text.h"
#include "toolkit/text_services.h"
#include "toolkit/window_stack.h"
#include "zelmaro/display_settings.h"
#include "zelmaro/locations.h"

namespace zelmaro {

using namespace toolkit;

namespace {

}  // namespace

void name_message(Main& m, const std::string& text) {
  Context& tk = m.tk;
  WOPEN(tk, 12, 20, 3, 40, ATTR(tk.fcolor[6], tk.bcolor[3]), 2, 1, 1);
  WCENTER(tk, 1, text);
  PAUSE(tk, 2);
  WCLOSE(tk);
}

void ENTERNAME(Main& m) {
  Context& tk = m.tk;
  for (;;) {
    WOPEN(tk, 5, 20, 7, 40, ATTR(tk.fcolor[1], tk.bcolor[4]), 1, 1, 1);
    WCENTER(tk, 2, "Please Enter Your First Name...");
    WPRINT(tk, 3, 13, "__________");
    WCENTER(tk, 5, "(Enter ZELM for a DEMO)");
    int row = 8, col = 35;
    std::string text, initial;
    EDITFIELD(tk, row, col, 8, text, initial);
    hide_cursor_home(tk);
    text = UCASE(text);
    if (text.empty()) {
      name_message(m, "Blank entry - Please try again...");
      WCLOSE(tk);
      continue;
    }
    std::replace(text.begin(), text.end(), ' ', '_');
    // The name becomes a file name: only what a PC file name could hold is taken.
    if (!datafiles::user_name_acceptable(text)) {
      name_message(m, "Invalid name - Please try again...");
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
  WOPEN(tk, 5, 15, 9, 50, ATTR(tk.fcolor[1], tk.bcolor[3]), 1, 1, 1);
  WTITLE(tk, 2, "[ Z E L M A R O ]");
  WCENTER(tk, 2, known ? "Welcome back" : "Welcome new user");
  WCENTER(tk, 3, m.username);
  WTITLE(tk, 5, "[ press any key to continue.. ]");
  if (tk.mouseon) {
    WCENTER(tk, 5, "Mouse active");
    WTITLE(tk, 5, "Left Button = <Return>, Right button = <ESC>");
  } else {
    WCENTER(tk, 5, "Mouse not active");
  }
  WCENTER(tk, 6, "Default video mode = " + m.display);
  hide_cursor_home(tk);
  wait_ordinary_key(tk);
  WCLOSE(tk);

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

void SIGNIN(Main& m) {
  ENTERNAME(m);
  m.starter.note_session_user(m.username);
  user_display_settings(m);
  WELCOME(m);
}

}  // namespace zelmaro
