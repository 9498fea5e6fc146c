#include "zelmaro/personal_data_menu.h"

#include <string>

#include "core/date_library.h"
#include "datafiles/user_data_file.h"
#include "platform/signals.h"
#include "toolkit/refused_save.h"
#include "toolkit/context.h"
#include "toolkit/date_form.h"
#include "toolkit/key_input.h"
#include "toolkit/light_bar.h"
#include "toolkit/menu_items.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"
#include "zelmaro/attribute_entry.h"
#include "zelmaro/data_listing.h"
#include "zelmaro/goals_screen.h"
#include "zelmaro/weight_entry.h"
#include "zelmaro/screens.h"

namespace zelmaro {

using toolkit::ATTR;

namespace {

constexpr int kLines = 9;
constexpr int kLeave = 9;

const char* const kItems[kLines + 1] = {
    "",
    "L  List your personal data",
    "F  enter or revise Frame",
    "A  enter or revise Activity",
    "W  enter or revise initial Weight",
    "D  enter or revise start Date",
    "G  enter or revise Gender",
    "H  enter or revise Height",
    "C  Calculate weight and calorie goals",
    "X  eXit and save data",
};

constexpr const char* kLetters = "LFAWDGHCX";  // line i has letter kLetters[i - 1]

// In the style of the file check's windows.
void must_convert_first(Main& m) {
  toolkit::Context& tk = m.tk;
  toolkit::open_screen(tk, screens::kMustConvertFirst);
  toolkit::WCENTER(tk, 1, m.username + ".ZMR is an old file:");
  toolkit::hide_cursor_home(tk);
  toolkit::wait_any_key(tk);
  toolkit::WCLOSE(tk);
}

void open_entry_window(toolkit::Context& tk) {
  toolkit::open_screen(tk, screens::kEntryWindow);
}

// Runs a screen that edits the start date in screen form; the date is back in file form after it,
// also when a signal ends the run inside it and the menu saves.
template <typename Screen>
void with_file_date(Main& m, Screen screen) {
  try {
    screen();
  } catch (const platform::EndingSignal&) {
    toolkit::DATEFORM(m.tk, m.data.startdate, "ymd");
    throw;
  }
  toolkit::DATEFORM(m.tk, m.data.startdate, "ymd");
}

void carry_out(Main& m, int line, GoalEntry& goals) {
  toolkit::Context& tk = m.tk;
  datafiles::UserData& d = m.data;
  switch (line) {
    case 1:
      SHOWDATA(m);
      toolkit::open_screen(tk, screens::kListingPause);
      toolkit::hide_cursor_home(tk);
      toolkit::wait_ordinary_key(tk);
      toolkit::WCLOSE(tk);
      toolkit::WCLOSE(tk);
      return;
    case 2:
      open_entry_window(tk);
      ENTERFRAME(tk, d.framesize);
      toolkit::WCLOSE(tk);
      break;
    case 3:
      open_entry_window(tk);
      ENTERACTIVITY(tk, d.activity);
      toolkit::WCLOSE(tk);
      break;
    case 4:
      start_date_for_screen(m);
      with_file_date(m, [&] { ENTERWEIGHT(m, d.startdate, d.initwt); });
      break;
    case 5:
      open_entry_window(tk);
      start_date_for_screen(m);
      with_file_date(m, [&] { ENTERDATE(m, d.startdate); });
      toolkit::WCLOSE(tk);
      break;
    case 6:
      open_entry_window(tk);
      ENTERGENDER(tk, d.gender);
      toolkit::WCLOSE(tk);
      break;
    case 7:
      open_entry_window(tk);
      ENTERHEIGHT(m, d.heighttext, d.gender);
      toolkit::WCLOSE(tk);
      break;
    case 8:
      GOALS(m, goals);
      return;
    default:
      return;
  }
  toolkit::hide_cursor_home(tk);
}

}  // namespace

// Today is already mm/dd/yy; turning it round again would scramble every year from 00 to 31.
void start_date_for_screen(Main& m) {
  if (m.data.startdate.empty()) m.data.startdate = m.today;
  else toolkit::DATEFORM(m.tk, m.data.startdate, "mdy");
}

toolkit::Choice PICKMENU(toolkit::Context& tk, const toolkit::MenuItems& items, int itemsel,
                         const std::string& menutag) {
  toolkit::LightBar bar = toolkit::light_bar_on_top_window(tk, items);
  for (int i = 1; i <= bar.count; ++i) toolkit::QPRINT(tk, bar.top + i, bar.left + 6, items.item[i], bar.attr);
  bar.sides_step = true;
  bar.keypad_steps = true;
  // The letters belong to this menu alone: under another identifier they do nothing.
  if (menutag == "eflag") bar.letters = kLetters;
  bar.itemsel = itemsel;
  toolkit::Choice picked = toolkit::run_light_bar(tk, bar);
  // This menu wraps after Esc too: the selection 0 becomes the last line, the leave line.
  if (picked.end == toolkit::BarEnd::kEsc) picked.itemsel = bar.count;
  return picked;
}

namespace {

void choose_and_carry_out(Main& m, GoalEntry& goals) {
  toolkit::Context& tk = m.tk;
  int itemsel = 0;
  bool exitflag = false;
  toolkit::MenuItems items;
  for (int i = 1; i <= kLines; ++i) items.add(kItems[i]);
  items.itemdefault = 1;
  while (!exitflag) {
    const toolkit::Choice picked = PICKMENU(tk, items, itemsel, "eflag");
    itemsel = picked.itemsel;
    int line = picked.menukey() != 0 ? picked.menukey() : picked.itemsel;
    if (line < 1 || line > 8) line = kLeave;
    if (line != kLeave) {
      carry_out(m, line, goals);
      continue;
    }
    toolkit::hide_cursor_home(tk);
    toolkit::WCLOSE(tk);
    toolkit::WCLOSE(tk);
    exitflag = true;
    toolkit::open_screen(tk, screens::kSavingData);
    tk.backend.present(tk.screen);  // nothing waits here, yet the message should be seen while saving
    // Left without saving after a refusal: the data are as the file still holds them.
    if (!toolkit::save_keeping_edit(tk, [&] { datafiles::save_user_data(m.username, m.data); }))
      datafiles::read_header(m.username, m.data);
    toolkit::drop_typed_keys(tk);
  }
}

}  // namespace

void PERSONALDATA(Main& m) {
  toolkit::Context& tk = m.tk;
  // An old file read as a current one would show shifted fields, and saving it would write them
  // over the old data and stop the conversion from being offered again.
  datafiles::UserData on_disk;
  if (datafiles::read_header(m.username, on_disk) && datafiles::older_revision(on_disk.header)) {
    must_convert_first(m);
    return;
  }
  GoalEntry goals;
  datafiles::read_header(m.username, m.data);
  datafiles::count_records(m.username, m.data);

  toolkit::open_screen(tk, screens::kPersonalName);
  toolkit::WCENTER(tk, 1, m.username);
  toolkit::open_screen(tk, screens::kPersonalMenu);
  try {
    choose_and_carry_out(m, goals);
  } catch (const platform::EndingSignal&) {
    // Every way out of this menu saves, an ending signal too.
    datafiles::save_user_data(m.username, m.data);
    throw;
  }
  toolkit::WCLOSE(tk);
}

}  // namespace zelmaro
