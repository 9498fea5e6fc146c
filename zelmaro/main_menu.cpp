/*
 * Shows the eight-row menu as a light bar and carries out the row picked, either inside this
 * program or by starting another. Each pass of the loop rereads the new user name and the
 * settings, runs the file check or the first run where they apply, then shows the menu once. The
 * user's fields go into a hand-off file before the bar runs and again with the choice before
 * anything is started. m.lastchoice links the passes: it places the bar on the next showing, and 0
 * ends the loop.
 */
#include "zelmaro/main_menu.h"


#include "core/number_text.h"
#include "core/text_services.h"
#include "datafiles/handoff_files.h"
#include "datafiles/settings_files.h"
#include "toolkit/context.h"
#include "toolkit/file_services.h"
#include "toolkit/key_input.h"
#include "toolkit/light_bar.h"
#include "toolkit/menu_items.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"
#include "zelmaro/display_settings.h"
#include "zelmaro/file_check.h"
#include "zelmaro/first_run.h"
#include "zelmaro/personal_data_menu.h"
#include "zelmaro/sign_in.h"
#include "zelmaro/screens.h"

namespace zelmaro {

using namespace toolkit;
using namespace core;

namespace {

constexpr int kItems = 8;

// A choice number is not a row number: X sits on row 8 but is choice 9, and no row has choice 8.
// Convert with choice_of_row and row_of_choice.
struct MenuLine {
  int choice;
  char key;
  const char* text;
  const char* program;  // started by this choice, or null
  const char* help[3];
};

const std::string kBlank38(38, ' ');

// Entry 0 is an empty placeholder, so bar rows 1 to 8 index the table directly.
const MenuLine kMenu[kItems + 1] = {
    {},
    {1, 'Y', "Y  Your personal data and goals     ", nullptr,
     {"   Initialize your personal data.     ", "   Establish weight & calorie goals.  ",
      "   Review or revise personal data.    "}},
    {2, 'R', "R  Revise weight & food value data  ", "zmrecs.exe",
     {"   Review or revise your daily weight ", "   and food value summation data.     ", nullptr}},
    {3, 'G', "G  Graph your progress              ", "zelplot.exe",
     {"   Graph your daily weight and/or     ", "   food value quantities.             ",
      "   Graph your weekly weight.          "}},
    {4, 'C', "C  Count calories / view food tables", "zmtally.exe",
     {"   Enter your daily weight.           ", "   Count/edit daily food values.      ", nullptr}},
    {5, 'U', "U  Utilities                        ", "zelplot.exe",
     {"   Modify/select User;  Mouse speed.  ", "   Select  colors and graphics mode.  ",
      "   Select printer.  Back-ups.   CGS.  "}},
    {6, 'F', "F  File management routines         ", "zmrecs.exe",
     {"   Change Calorie Counter Date        ", "   Delete, copy or print daily data  ",
      "   Sum your daily values              "}},
    {7, 'T', "T  zmFoods food table editor        ", "zmfoods.exe",
     {"   Edit the Custom Food Table Menu.   ", "   Customize the food tables for your ", nullptr}},
    {9, 'X', "X  eXit (or press ESC)              ", nullptr,
     {nullptr, "           Exit ZELMARO now.          ", nullptr}},
};

void print_help(Context& tk, int row) {
  for (int i = 0; i < 3; ++i) {
    LOCATE(tk, 20 + i, 21);
    const char* line = kMenu[row].help[i];
    // Blanks overwrite a missing line; otherwise the text of the row lit before would stay on the
    // screen.
    PRINT(tk, line != nullptr ? std::string(line) : kBlank38);
  }
}

bool color_display(const std::string& d) { return d == "CGA Color" || d == "EGA Color" || d == "VGA Color"; }

// Light bar on the main window with letters, arrows and the mouse, from line itemsel.
Choice main_chooser(Main& m, const MenuItems& items, int itemsel) {
  Context& tk = m.tk;
  LightBar bar = light_bar_on_top_window(tk, items);
  for (int i = 1; i <= bar.count; ++i) WPRINT(tk, i, 6, items.item[i]);
  // The letters go in row order, the same order as the items printed above.
  for (int row = 1; row <= kItems; ++row) bar.letters += kMenu[row].key;
  bar.hide_cursor = true;
  bar.moved = [&tk](int line) { print_help(tk, line); };
  bar.itemsel = itemsel;
  return run_light_bar(tk, bar);
}

// A hand-off file holds plain digits; a value no 16-bit choice can hold counts as none.
int16_t choice_number(const std::string& text) {
  const long double v = val(text);
  // Both limits are checked before the cast: 32767.5 would round to 32768, which int16_t cannot
  // hold. So "4" gives 4 and "40000" gives 0. Written as a negated test, it also turns a NaN into
  // 0.
  if (!(v > -32768.5L && v < 32767.5L)) return 0;
  return static_cast<int16_t>(round_even(v));
}

void start_program(Main& m, const std::string& program) {
  // A start that returns could not run the program: say so as for a missing one.
  if (m.starter.exists(program)) m.starter.start(program);
  FILENOTFOUND(m.tk, program);
}

// handoff: what the menu's opening wrote to temp1.dat, written again with the choice.
void dispatch(Main& m, int choice, const datafiles::Handoff& handoff) {
  Context& tk = m.tk;
  // 0 comes from a row outside the menu and leaves just as X does.
  if (choice == 9 || choice == 0) {
    m.lastchoice = 0;
    datafiles::remove_handoff();
    return;
  }
  m.lastchoice = static_cast<int16_t>(choice);
  // Must come before the branches below, because a successful start does not come back here.
  datafiles::write_handoff_with_choice(handoff, choice);
  if (choice == 1) {
    PERSONALDATA(m);
  } else if (choice == 7) {
    if (m.starter.exists("zmfoods.exe")) m.starter.start("zmfoods.exe");
    else if (m.starter.exists("zmq.exe")) m.starter.start("zmq.exe");
  } else {
    start_program(m, kMenu[row_of_choice(choice)].program);
    if (choice == 5 && tk.mouseon) datafiles::read_mouse_pause_at_start(tk.mouseon, tk.mousedelay);
  }
}

}  // namespace

int choice_of_row(int row) { return row >= 1 && row <= kItems ? kMenu[row].choice : 0; }

int row_of_choice(int choice) {
  for (int row = 1; row <= kItems; ++row)
    if (kMenu[row].choice == choice) return row;
  // 0 means no such row, as for choice 8; callers test for it before placing the bar.
  return 0;
}

void MENUSCREEN(Main& m) {
  Context& tk = m.tk;
  open_screen(tk, screens::kMainMenuHelp);
  COLOR(tk, tk.fcolor[1], tk.bcolor[4]);
  print_help(tk, 1);
  int itemsel = 0;
  if (m.lastchoice > 0) {
    itemsel = row_of_choice(m.lastchoice);
    if (itemsel > 0) print_help(tk, itemsel);
  }
  SHOWMEMORY(tk);
  // Taken before CLEANSTR changes the name below, and dispatch writes this same copy again, so
  // both writes carry the same user fields.
  const datafiles::Handoff handoff{m.username, m.backdrop, m.display, m.today, m.printer, m.version, ""};
  datafiles::write_handoff(handoff);

  open_screen(tk, screens::kMainMenu);
  WTITLE(tk, 2, "[** ZELMARO REV " + m.version + " ** MAIN MENU ]");
  m.username = CLEANSTR(m.username, 2);
  // A user picked in the utilities is the session's user from here on.
  m.starter.note_session_user(m.username);
  WTITLE(tk, 5, "[ ***** " + m.username + " ***** ]");
  MenuItems items;
  for (int row = 1; row <= kItems; ++row) items.add(kMenu[row].text);
  items.itemdefault = 1;
  if (m.returncode != "0") {
    // With returncode "5" and no earlier choice, itemsel is still 0, so the default row becomes 5
    // and the help for row 5 is printed below.
    m.lastchoice = choice_number(m.returncode);
    if (m.lastchoice > 0 && row_of_choice(m.lastchoice) > 0) items.itemdefault = static_cast<int16_t>(row_of_choice(m.lastchoice));
  }
  // The help lines describe the row the bar starts on, also when a return from another program put it there.
  if (itemsel == 0 && items.itemdefault != 1) print_help(tk, items.itemdefault);
  const Choice picked = main_chooser(m, items, itemsel);
  const int hot = picked.menukey() != 0 ? kMenu[picked.itemsel].choice : 0;
  dispatch(m, hot != 0 ? hot : choice_of_row(picked.itemsel), handoff);
  // The two closes match the help and menu windows opened above; both stay open while dispatch
  // runs.
  WCLOSE(tk);
  WCLOSE(tk);
}

void MAINMENU(Main& m) {
  Context& tk = m.tk;
  for (;;) {
    COLOR(tk, tk.fcolor[2], tk.bcolor[8]);
    // Read into a copy, so a refused name leaves m.username as it was.
    std::string name = m.username;
    datafiles::NameRead got = datafiles::read_new_user(name);
    if (got == datafiles::NameRead::kRead) m.username = name;
    else if (got == datafiles::NameRead::kNameRefused) name_message(m, "Invalid name in nuname.dat");
    datafiles::Settings s{m.backdrop, m.display, m.printer};
    if (datafiles::read_settings_lines(m.username, s)) {
      m.backdrop = s.backdrop;
      m.display = s.display;
      m.printer = s.printer;
    }
    // Other display names leave bw and nographics unchanged.
    if (color_display(m.display)) {
      tk.bw = 0;
      m.nographics = 0;
    }
    apply_colours(m);
    // Skipped when a nonzero return code shows that another program handed control back.
    if (val(m.returncode) == 0) FILECHECK(m);
    // A new user is led through the personal data before the menu, and then pointed at the counter.
    if (val(m.returncode) == 0 && !m.first_run_offered && !file_found(tk, m.username + ".ZMR")) {
      // Set before the call, so a first run left with Esc is not offered again on the next pass.
      m.first_run_offered = true;
      if (FIRSTRUN(m)) m.lastchoice = 4;
    }
    MENUSCREEN(m);
    if (m.lastchoice <= 0) return;
  }
}

}  // namespace zelmaro
