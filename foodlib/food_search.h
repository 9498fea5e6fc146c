#pragma once
// One search for the calorie counter's picker and the food-table editor: the foods whose name
// holds every typed word at the start of one of its words, case and accents aside; the person's
// own foods and the foods eaten lately first, then the database by how well the name matches.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "datafiles/calorie_diary.h"
#include "datafiles/food_table.h"
#include "foodlib/food_database.h"

namespace foodlib {

// A name as the search compares it: one ASCII character for each character of the UTF-8 name,
// letters lower-case and unaccented, digits as they are, anything else a blank ('?' for a letter
// of no Latin base, so it still belongs to its word).
std::string fold_for_search(std::string_view utf8);

// The database, read from the first of its places that holds it, at the first call of get().
class DatabaseShelf {
 public:
  explicit DatabaseShelf(std::vector<std::string> places) : places_(std::move(places)) {}
  // nullptr when no place holds a readable database.
  const FoodDatabase* get();
  bool found() const { return db_ != nullptr; }
  // What the person is told once when there is none: where it was looked for.
  std::string missing_note() const;  // "No food database in <place> or <place>"

 private:
  std::vector<std::string> places_;
  bool tried_ = false;
  std::unique_ptr<FoodDatabase> db_;
};

struct SearchHit {
  bool own = false;  // a food of the person's table, else of the database
  int index = 0;     // into that table or database
  bool operator==(const SearchHit&) const = default;
};

// How often each name was eaten in the `days` days up to today (yy/mm/dd); names as a food line
// holds them (a comma as ";"), which is how the search matches them to its foods.
std::map<std::string, int> recent_counts(const datafiles::Diary& diary, const std::string& today, int days = 30);

class FoodSearch {
 public:
  // The tables it searches; both must outlive the search, and a change of either is passed in again.
  void set_database(const FoodDatabase* db);
  void set_own(const std::vector<datafiles::Food>* own);
  void set_recent(const std::map<std::string, int>& eaten);

  // What the list shows for what was typed: every food for a blank search.
  std::vector<SearchHit> find(std::string_view typed) const;
  // How many foods there are to find (the M of "N of M").
  size_t total() const { return own_.size() + db_.size(); }

 private:
  struct Entry {
    uint32_t text = 0;    // where its folded name starts in the text pool
    uint32_t starts = 0;  // where its word starts begin in the start pool
    uint16_t length = 0;  // characters
    uint16_t words = 0;
    uint32_t alpha = 0;   // its place in name order
    int eaten = 0;        // times in the recent days
  };
  // The folded names of one table, side by side, with the offsets of their words.
  struct Pool {
    std::string text;
    std::vector<uint8_t> starts;
    std::vector<Entry> entries;
    std::vector<uint32_t> by_alpha;  // the entry at each place of name order
    void build(const std::vector<std::string_view>& names);
    void count(const std::vector<std::string_view>& names, const std::map<std::string, int>& eaten);
    size_t size() const { return entries.size(); }
  };
  std::vector<std::string_view> own_names() const;
  std::vector<std::string_view> db_names() const;

  const std::vector<datafiles::Food>* own_table_ = nullptr;
  const FoodDatabase* database_ = nullptr;
  Pool own_, db_;
  std::map<std::string, int> eaten_;
};

}  // namespace foodlib
