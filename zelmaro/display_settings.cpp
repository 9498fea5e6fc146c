/*
 * Settles how the screen looks at sign-in. Control starts in user_display_settings, which brings
 * backdrop, display class and printer into Main from the user's settings file, or writes a file of
 * first values. Settings that were read lead on to apply_colours; after a new file is made the
 * loaded colour set stays as it is and the screen gets a plain shaded fill.
 */
#include "zelmaro/display_settings.h"

#include "datafiles/settings_files.h"
#include "platform/graphics_device.h"
#include "toolkit/context.h"
#include "toolkit/screen_text.h"

namespace zelmaro {

using namespace toolkit;

bool monochrome_start(const Main& m) { return m.tk.bw == 1 || m.nographics == 1; }

void draw_backdrop(Main& m, bool monochrome) {
  datafiles::SchemeFill f = datafiles::backdrop_fill(m.backdrop, monochrome, m.stripes);
  QFILL(m.tk, 1, 1, 25, 80, f.ch, ATTR(f.fg, f.bg));
}

void apply_colours(Main& m) {
  // The start mode outranks the saved choice: with bw at 1, a saved "VGA Color" still gets the
  // monochrome set.
  if (datafiles::is_monochrome_display(m.display) || monochrome_start(m)) {
    load_mono_set(m.tk);
    draw_backdrop(m, true);
  } else {
    load_color_set(m.tk);
    draw_backdrop(m, false);
  }
}

std::string best_colour_display(toolkit::Context& tk) {
  if (platform::mode_available(tk.backend, platform::GraphicsMode::kVga640x480)) return "VGA Color";
  if (platform::mode_available(tk.backend, platform::GraphicsMode::kEga640x350)) return "EGA Color";
  return "CGA Color";
}

bool load_or_create_settings(Main& m) {
  // Read into a copy, so Main changes only when the read succeeds.
  datafiles::Settings s{m.backdrop, m.display, m.printer};
  if (datafiles::read_settings_lines(m.username, s)) {
    m.backdrop = s.backdrop;
    m.display = s.display;
    m.printer = s.printer;
    return true;
  }
  const bool mono = monochrome_start(m);
  m.backdrop = mono ? 6 : 11;
  // A new user starts in the best colours the terminal shows, not in those of the oldest display.
  m.display = mono ? "Monochrome" : best_colour_display(m.tk);
  datafiles::write_settings(m.username, {m.backdrop, m.display, m.printer});
  return false;
}

void user_display_settings(Main& m) {
  Context& tk = m.tk;
  if (load_or_create_settings(m)) {
    apply_colours(m);
  } else {
    QFILL(tk, 1, 1, 25, 80, 178, monochrome_start(m) ? ATTR(15, 7) : ATTR(4, 7));
  }
  hide_cursor_home(tk);
  // Newly created settings cannot meet this test, as they have backdrop 6 or 11 and a display
  // name.
  if (m.nographics == 0 && tk.bw == 0 && m.backdrop == 0 && m.display.empty()) {
    tk.screen.border = 1;
    QFILL(tk, 1, 1, 25, 80, ' ', ATTR(tk.fcolor[6], tk.bcolor[2]));
  }
}

}  // namespace zelmaro
