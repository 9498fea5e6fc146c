#include "zelmaro/date_entry.h"

#include <algorithm>

#include "core/date_library.h"
#include "core/text_services.h"
#include "toolkit/context.h"
#include "toolkit/field_engine.h"
#include "toolkit/key_codes.h"
#include "toolkit/key_input.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"
#include "zelmaro/memory_window.h"
#include "zelmaro/screens.h"

namespace zelmaro {

using namespace toolkit;
using namespace core;

namespace {

constexpr int kRow = 7;
constexpr int kCol = 45;

void show_at_field(Context& tk, const std::string& text) {
  LOCATE(tk, kRow, kCol);
  PRINT(tk, text);
}

}  // namespace

void ENTERTODAY(Main& m) {
  Context& tk = m.tk;
  open_screen(tk, screens::kToday);
  if (m.today.empty()) {
    platform::Date d = tk.clock.today();
    m.today = PADNUM(d.month, 2) + "/" + PADNUM(d.day, 2) + "/" + PADNUM(d.year, 2);
  }
  COLOR(tk, tk.fcolor[8], tk.bcolor[2]);
  show_at_field(tk, m.today);

  std::string work = m.today;
  const std::string initial = m.today;
  Field f = date_field(kRow, kCol, m.today);
  f.right_extends_at_end = true;
  // A typed date becomes the date of every record the programs write: one that is not a day of
  // the calendar (13/45/95) would store records no date reader can place. Refuse it with the tone.
  f.accept = [](const std::string& text, const FieldRun& run) {
    const std::string shown = CLEANSTR(text, 8);
    return !run.typed || shown.empty() || DATETEXT(DATESERIAL(shown), 0) == shown;
  };
  f.other_key = [&tk](char keychar, char extchar) {
    if (keychar == 0 && extchar == keys::kAltF1) show_memory_window(tk);
  };
  FieldRun run;
  if (run_field(tk, f, work, run) == FieldEnd::kEsc) work.clear();
  const std::string& stepped = run.stepped;

  m.today = stepped;
  if (!work.empty()) m.today = work;
  else work = m.today;
  if (m.today.empty() && work.empty()) m.today = initial;
  m.today = CLEANSTR(m.today, 8);
  show_at_field(tk, m.today);
  hide_cursor_home(tk);
  PAUSE(tk, 0.25);
  WCLOSE(tk);
}

}  // namespace zelmaro
