/*
 * Brings the program from launch to the point where a name is needed or the main menu can open. A
 * hand-off from another program is looked at first, and a positive return code ends the work
 * there. Otherwise the command line, the user's settings and the graphics check together choose
 * colour or monochrome, and the backdrop is drawn to match. The title windows play only when no
 * user name has been settled by then.
 */
#include "zelmaro/startup.h"


#include "core/number_text.h"
#include "core/text_services.h"
#include "datafiles/handoff_files.h"
#include "datafiles/settings_files.h"
#include "datafiles/user_name.h"
#include "platform/graphics.h"
#include "toolkit/context.h"
#include "toolkit/key_input.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"
#include "zelmaro/display_settings.h"
#include "zelmaro/sign_in.h"
#include "zelmaro/screens.h"

namespace zelmaro {

using namespace toolkit;
using namespace core;

namespace {

void fill_shade(Context& tk, int attr) { QFILL(tk, 1, 1, 25, 80, 178, attr); }

// Takes the hand-off file of a program that started us; a refused name makes it a fresh start.
void take_handoff(Main& m) {
  datafiles::Handoff h{m.username, m.backdrop, m.display, m.today, m.printer, m.version, m.returncode};
  datafiles::NameRead got = datafiles::read_handoff_lines(h);
  if (got == datafiles::NameRead::kMissing) return;
  // Returning before the copies below keeps the refused file's other values out of the state as
  // well.
  if (got == datafiles::NameRead::kNameRefused) {
    name_message(m, "Invalid user name in temp1.dat");
    return;
  }
  m.username = h.username;
  m.backdrop = h.backdrop;
  m.display = h.display;
  m.today = h.today;
  m.printer = h.printer;
  m.version = h.version;
  m.returncode = h.returncode;
}

void read_command_line(Main& m, const std::string& command_line) {
  Context& tk = m.tk;
  if (!command_line.empty()) {
    std::string cl = UCASE(command_line);
    if (cl.rfind("BW", 0) == 0) {
      tk.bw = 1;
      if (cl != "BW") {
        m.namegiven = 1;
        // Skips "BW" and the separator: "BW MARY" gives "MARY". The length test keeps substr
        // within the text.
        m.username = cl.size() > 3 ? cl.substr(3) : "";
      }
    } else {
      tk.bw = 0;
      m.username = cl;
    }
    // The name becomes a file name: refuse what a PC file name could not hold.
    if (!m.username.empty() && !datafiles::user_name_acceptable(m.username)) {
      name_message(m, "Invalid name on the command line");
      // An empty name makes STARTUP skip the settings and play the title sequence, as if no name
      // had been typed.
      m.username.clear();
      m.namegiven = 0;
    }
    // The nographics test is needed because a plain name has just set bw back to 0, even where
    // STARTUP found no graphics.
    if (tk.bw == 1 || m.nographics == 1) {
      load_mono_set(tk);
      fill_shade(tk, ATTR(15, 7));
    }
  } else {
    // These defaults also replace the monochrome values STARTUP sets when there are no graphics,
    // so the test below puts the mono set and shade back.
    tk.bw = 0;
    m.backdrop = 11;
    m.display = "CGA Color";
    fill_shade(tk, ATTR(4, 7));
    if (m.nographics == 1) {
      load_mono_set(tk);
      fill_shade(tk, ATTR(15, 7));
    }
  }
}

}  // namespace

void TITLESEQUENCE(Main& m) {
  Context& tk = m.tk;
  for (const ScreenDecl* s : {&screens::kTitle1, &screens::kTitle2, &screens::kTitle3, &screens::kTitle4,
                              &screens::kPresenting})
    open_screen(tk, *s);
  hide_cursor_home(tk);
  PAUSE(tk, 0.5);
  open_screen(tk, screens::kTitleName);
  WCENTER(tk, 2, m.version);
  hide_cursor_home(tk);
  PAUSE(tk, 0.5);
  open_screen(tk, screens::kPressAnyKey);
  wait_ordinary_key(tk);
  // Seven windows are open here: five from the loop, the title name and the key prompt. A screen
  // added above needs this count raised.
  for (int i = 0; i < 7; ++i) WCLOSE(tk);
}

bool STARTUP(Main& m, const std::string& command_line) {
  Context& tk = m.tk;
  load_color_set(tk);

  tk.mouseon = 0;
  MOUSECHECK(tk);
  if (tk.mouseon) datafiles::read_mouse_pause_at_start(tk.mouseon, tk.mousedelay);

  m.lastchoice = 0;
  hide_cursor_home(tk);
  // Set before the hand-off is read, so a start without a hand-off file counts as code 0 and
  // carries on.
  m.returncode = "0";
  take_handoff(m);
  if (val(m.returncode) == 0) CLS(tk);
  // A return from another program leaves here, before the version, command line or settings can
  // replace what the hand-off brought.
  if (val(m.returncode) > 0) return false;

  m.version = "3.03c";
  if (!platform::graphics_available(tk.backend)) {
    m.nographics = 1;
    tk.bw = 1;
    m.display = "Monochrome";
    m.backdrop = 6;
    fill_shade(tk, ATTR(15, 7));
  }
  hide_cursor_home(tk);

  read_command_line(m, command_line);
  // Comes before the display test below, which has to judge the display of the user now named.
  if (!m.username.empty()) load_or_create_settings(m);

  if (datafiles::is_monochrome_display(m.display) || monochrome_start(m)) {
    load_mono_set(tk);
    if (!m.username.empty()) draw_backdrop(m, true);
    else fill_shade(tk, ATTR(15, 7));
  } else {
    load_color_set(tk);
    draw_backdrop(m, false);
  }
  if (m.username.empty()) TITLESEQUENCE(m);
  return true;
}

}  // namespace zelmaro
