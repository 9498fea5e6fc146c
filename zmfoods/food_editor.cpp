#include "zmfoods/food_editor.h"

#include <cctype>
#include <optional>
#include <vector>

#include "datafiles/food_table.h"
#include "datafiles/optional_file.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "platform/signals.h"
#include "toolkit/refused_save.h"
#include "toolkit/context.h"
#include "toolkit/file_services.h"
#include "toolkit/key_codes.h"
#include "toolkit/key_input.h"
#include "toolkit/light_bar.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"
#include "zmfoods/csv_import.h"
#include "foodlib/food_form.h"
#include "foodlib/food_list.h"
#include "foodlib/food_measures.h"
#include "foodlib/food_search.h"
#include "foodlib/measure_list.h"
#include "platform/utf8_text.h"
#include "foodlib/food_text.h"
#include "zmfoods/error_locations.h"
#include "zmfoods/screens.h"

namespace zmfoods {

using namespace toolkit;
using namespace foodlib;

namespace {

struct Line {
  char key;
  const char* text;
};

const Line kMenu[] = {
    {'A', "A  Add a food                    "},
    {'E', "E  Edit a food                   "},
    {'D', "D  Delete a food                 "},
    {'I', "I  Import foods (CSV or .NDX)    "},
    {'X', "X  eXit and save (or press ESC)  "},
};
constexpr int kItems = 5;

// The light bar with the letters as hot keys; the letter of the line chosen, 'X' for Esc.
char menu_choice(Context& tk, int& sel) {
  LightBar bar = light_bar_on_top_window(tk);
  bar.top += 1;
  bar.count = kItems;
  bar.hide_cursor = true;
  bar.moved = [&sel](int line) { sel = line; };
  for (int i = 1; i <= kItems; ++i) {
    WPRINT(tk, i + 1, 4, kMenu[i - 1].text);
    bar.letters += kMenu[i - 1].key;
  }
  bar.itemsel = sel;
  const Choice picked = run_light_bar(tk, bar);
  if (picked.end == BarEnd::kEsc) return 'X';
  sel = picked.itemsel;
  return kMenu[sel - 1].key;
}

struct Editor {
  explicit Editor(Companion& c_) : c(c_) {}
  Companion& c;
  std::vector<datafiles::Food> foods;
  bool changed = false;
  int at = 0;  // the food last worked on, where the list opens

  // Adds or replaces by name; a name already in the table is replaced only after a question.
  void put(const datafiles::Food& f, int replacing) {
    const int same = datafiles::find_food(foods, f.name);
    if (same >= 0 && same != replacing) {
      if (!ask_yes_no(c.tk, "Replace " + shown(foods[static_cast<size_t>(same)].name) + "? (Y/N)")) return;
      foods.erase(foods.begin() + same);
      if (replacing > same) --replacing;
    }
    if (replacing >= 0) foods[static_cast<size_t>(replacing)] = f;
    else foods.push_back(f);
    datafiles::sort_foods(foods);
    at = datafiles::find_food(foods, f.name);
    changed = true;
  }

  void add(const std::string& name = "") {
    datafiles::Food f;
    f.name = datafiles::clean_food_text(name, datafiles::kFoodNameLength);
    if (edit_food(c.tk, f, "ADD A FOOD")) put(f, -1);
  }

  void edit(int i) {
    datafiles::Food f = foods[static_cast<size_t>(i)];
    if (edit_food(c.tk, f, "EDIT A FOOD")) put(f, i);
  }

  void remove(int i) {
    if (!ask_yes_no(c.tk, "Delete " + shown(foods[static_cast<size_t>(i)].name) + "? (Y/N)")) return;
    foods.erase(foods.begin() + i);
    at = std::max(0, i - 1);
    changed = true;
  }

  // The shipped database, read at the first search: shown beside the table, read-only.
  foodlib::DatabaseShelf shelf{c.food_database};
  foodlib::FoodSearch search;
  bool searched = false;
  std::string typed;  // the list's search, kept while the person works through what it found
  std::optional<foodlib::SearchHit> on_database;

  // A database food into the table, in a household measure, through the form.
  void copy(const foodlib::DatabaseFood& d) {
    datafiles::Food f = foodlib::resolve(d, foodlib::copy_measure(d), 1).food;
    if (edit_food(c.tk, f, "COPY A FOOD")) put(f, -1);
  }

  // An everyday food into the table under its own name, in its usual measure.
  void copy_everyday(const foodlib::EverydayFood& e) {
    const foodlib::DatabaseFood& d = shelf.get()->foods[static_cast<size_t>(e.food)];
    const std::vector<foodlib::MeasureChoice> m = foodlib::measures_in_order(d, foodlib::usual_use(e, d));
    foodlib::MeasureChoice usual = m[0];
    if (usual.grams_typed || platform::utf8_length(usual.label) > datafiles::kServingLength) usual = foodlib::copy_measure(d);
    datafiles::Food f = foodlib::resolve(d, usual, 1).food;
    f.name = datafiles::clean_food_text(e.name, datafiles::kFoodNameLength);
    if (edit_food(c.tk, f, "COPY A FOOD")) put(f, -1);
  }

  // The list itself, where Enter edits, Ins adds (or copies a database food) and Del deletes;
  // delete_only: Enter deletes.
  void browse(bool delete_only) {
    if (!searched) {
      searched = true;
      search.set_database(shelf.get(), &shelf.everyday());
    }
    const foodlib::FoodDatabase* db = shelf.get();
    for (;;) {
      search.set_own(&foods);
      // The bar opens on the database food it was on, or on the food of the table last worked on.
      std::optional<foodlib::SearchHit> start = on_database;
      if (!start && at >= 0 && at < static_cast<int>(foods.size())) start = foodlib::SearchHit{true, at};
      const ListResult r =
          pick_food(c.tk, {&foods, db, &search}, delete_only ? "DELETE A FOOD" : "EDIT A FOOD", true, start, typed);
      typed = r.typed;
      const bool own = r.hit && r.hit->own;
      if (own) at = r.hit->index;
      on_database = r.hit && !own ? r.hit : std::nullopt;
      switch (r.action) {
        case ListAction::kEsc: return;
        case ListAction::kAdd:
          if (r.hit && r.hit->everyday) copy_everyday(shelf.everyday()[static_cast<size_t>(r.hit->index)]);
          else if (r.hit && !own) copy(db->foods[static_cast<size_t>(r.hit->index)]);
          else if (!r.hit) add(r.typed);
          else add();
          break;
        case ListAction::kDelete:
          if (own) remove(at);
          else notice(c.tk, "The food database is read-only");
          break;
        case ListAction::kWriteCsv:
          write_csv();
          break;
        case ListAction::kChosen:
          if (!own) notice(c.tk, "Read-only: Ins copies it to your table");
          else if (delete_only) remove(at);
          else edit(at);
          break;
      }
    }
  }

  // A file name asked in a window of its own; "" when none was given.
  std::string ask_file_name(const std::string& title, const std::string& prompt, std::string name) {
    Context& tk = c.tk;
    open_screen(tk, screens::kFileName);
    WTITLE(tk, 2, "[ " + title + " ]");
    WCENTER(tk, 1, prompt);
    COLOR(tk, tk.fcolor[8], tk.bcolor[2]);
    enter_text(tk, tk.win.top().row + 3, tk.win.top().col + 5, 40, name);
    WCLOSE(tk);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    while (!name.empty() && name.front() == ' ') name.erase(0, 1);
    return name;
  }

  // The table as it stands now, written as CSV to a file the person names.
  void write_csv() {
    const std::string name = ask_file_name("WRITE THE TABLE AS CSV", "Name of the CSV file to write:", c.username + ".CSV");
    if (name.empty()) return;
    bool written = false;
    try {
      written = platform::write_derived_file(name, platform::crlf_lines(csv_lines(foods)), loc::kWriteCsv);
    } catch (const platform::FileError&) {
      written = false;
    }
    notice(c.tk, written ? std::to_string(foods.size()) + " foods written to " + name : "Cannot write " + name);
  }

  // Asked at each food already in the table until the person answers for all the rest.
  Replace ask_replace(const datafiles::Food& old) {
    Context& tk = c.tk;
    open_screen(tk, screens::kReplace);
    WCENTER(tk, 1, shown(old.name).substr(0, 50));
    hide_cursor_home(tk);
    std::string k, e;
    Replace a = Replace::kNone;
    for (;;) {
      GETKEY(tk, k, e);
      const char ch = static_cast<char>(std::toupper(static_cast<unsigned char>(k[0])));
      if (ch == 'Y') a = Replace::kYes;
      else if (ch == 'N') a = Replace::kNo;
      else if (ch == 'A') a = Replace::kAll;
      else if (ch != 'O' && ch != keys::kEsc) continue;
      break;
    }
    WCLOSE(tk);
    return a;
  }

  void import() {
    Context& tk = c.tk;
    const std::string name =
        ask_file_name("IMPORT FOODS", "Name of the CSV or .NDX file to import:", "");
    if (name.empty()) return;
    std::vector<std::string> lines;
    if (!datafiles::read_optional_lines(name, lines, loc::kReadCsv)) {
      FILENOTFOUND(tk, name);
      return;
    }
    const CsvFoods got = parse_csv_foods(lines);
    if (!got.error.empty()) {
      notice(tk, got.error);
      return;
    }
    const ImportReport r =
        merge_foods(foods, got, [&](const datafiles::Food& old, const datafiles::Food&) { return ask_replace(old); });
    if (r.added + r.replaced > 0) changed = true;
    open_screen(tk, screens::kImportReport);
    WCENTER(tk, 2, "Added:    " + std::to_string(r.added));
    WCENTER(tk, 3, "Replaced: " + std::to_string(r.replaced));
    WCENTER(tk, 4, "Skipped:  " + std::to_string(r.skipped));
    hide_cursor_home(tk);
    wait_ordinary_key(tk);
    WCLOSE(tk);
  }
};

}  // namespace

void FOODEDITOR(Companion& c) {
  Context& tk = c.tk;
  Editor ed(c);
  datafiles::KeptLines<std::string> unread;
  datafiles::read_food_table(c.username, ed.foods, nullptr, &unread);
  open_screen(tk, screens::kEditor);
  WTITLE(tk, 5, "[ ***** " + c.username + " ***** ]");
  int sel = 1;
  // A signal ends the editor as X does: a changed table is saved.
  try {
    for (;;) {
      WPRINT(tk, 7, 4, "Foods in the table: " + std::to_string(ed.foods.size()) + "      ");
      const char choice = menu_choice(tk, sel);
      if (choice == 'X') break;
      if (choice == 'A') ed.add();
      else if (choice == 'E') ed.browse(false);
      else if (choice == 'D') ed.browse(true);
      else if (choice == 'I') ed.import();
    }
  } catch (const platform::EndingSignal&) {
    if (ed.changed) datafiles::write_food_table(c.username, ed.foods, nullptr, unread);
    throw;
  }
  // A table with unreadable lines is rewritten only when the person changed it.
  if (ed.changed)
    toolkit::save_keeping_edit(tk, [&] { datafiles::write_food_table(c.username, ed.foods, nullptr, unread); });
  WCLOSE(tk);
}

}  // namespace zmfoods
