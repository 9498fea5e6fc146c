#pragma once
// One search for the calorie counter's picker, the food-table editor and the shell: the foods whose
// names hold every typed word, case, accents and plurals aside (a finished word whole, the word
// being typed as the start of one), ranked as people mean them: everyday foods first, then names
// that begin with what was typed, then cooked forms before raw ones and common foods before rare
// ones; the person's own and recent foods first among foods that match equally well.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "datafiles/calorie_diary.h"
#include "datafiles/food_table.h"
#include "foodlib/everyday_foods.h"
#include "foodlib/food_database.h"

namespace foodlib {

// A name as the search compares it: one ASCII character for each character of the UTF-8 name,
// letters lower-case and unaccented, digits as they are, anything else a blank ('?' for a letter
// of no Latin base, so it still belongs to its word).
std::string fold_for_search(std::string_view utf8);

// The words of a name or of what was typed, folded: a number with its decimals and a following
// "%" is one word ("3.25%"), an apostrophe joins its word ("mcdonalds").
std::vector<std::string> search_words(std::string_view utf8);
// A word's simple stem, the same for its singular and plural: eggs/egg, berries/berry,
// tomatoes/tomato, leaves/leaf, cookies/cookie. Numbers stay as they are.
std::string word_stem(const std::string& word);

// A name as names are compared between the diary, the person's table and the database: a comma and
// the ";" a food line keeps in its place are the same, and only the first 100 characters count.
std::string same_name_key(std::string_view name);

// The database and its everyday foods, read from the first of its places that holds it, at the first
// call of get(); the everyday table is looked for beside the database.
class DatabaseShelf {
 public:
  explicit DatabaseShelf(std::vector<std::string> places) : places_(std::move(places)) {}
  // nullptr when no place holds a readable database.
  const FoodDatabase* get();
  bool found() const { return db_ != nullptr; }
  // Empty without a database or without the table beside it.
  const std::vector<EverydayFood>& everyday();
  // What the person is told once when there is none: where it was looked for.
  std::string missing_note() const;  // "No food database in <place> or <place>"

 private:
  std::vector<std::string> places_;
  bool tried_ = false;
  std::unique_ptr<FoodDatabase> db_;
  std::vector<EverydayFood> everyday_;
};

struct SearchHit {
  bool own = false;       // a food of the person's table
  int index = 0;          // into that table, the everyday table or the database
  bool everyday = false;  // an everyday food (its values are its database food's)
  bool operator==(const SearchHit&) const = default;
};

// How often each name was eaten in the `days` days up to today (yy/mm/dd), by same_name_key.
std::map<std::string, int> recent_counts(const datafiles::Diary& diary, const std::string& today, int days = 30);

struct Found {
  std::vector<SearchHit> hits;
  std::vector<std::string> set_aside;  // typed words no food holds, left out of the search
  std::vector<std::string> used;       // the words searched for
  // What the list says about it: "no food has "black": showing "coffee"", "" when nothing was set
  // aside or nothing at all was found.
  std::string note() const;
};

class FoodSearch {
 public:
  // The tables it searches; each must outlive the search, and a change of any is passed in again.
  void set_database(const FoodDatabase* db, const std::vector<EverydayFood>* everyday = nullptr);
  void set_own(const std::vector<datafiles::Food>* own);
  void set_recent(const std::map<std::string, int>& eaten);

  // What the list shows for what was typed: every food for a blank search. The last word is still
  // being typed (a prefix) unless a blank follows it.
  Found search(std::string_view typed) const;
  std::vector<SearchHit> find(std::string_view typed) const { return search(typed).hits; }
  // How many foods there are to find (the M of "N of M").
  size_t total() const;
  // Whether the database food is left out of the list because an everyday food of its name or a
  // food of the person's table that is a copy of it stands for it.
  bool hidden(int database_index) const;
  // Whether the person's food shares its name with a food of the database or the everyday table,
  // so that the list marks it as the person's own.
  bool marked_own(int own_index) const;
  const FoodDatabase* database() const { return database_; }
  const std::vector<EverydayFood>* everyday() const { return everyday_; }

 private:
  enum PoolKind : uint8_t { kOwn = 0, kEveryday = 1, kDatabase = 2 };
  struct Entry {
    uint32_t tokens = 0;    // where its words start in the token pool
    uint16_t count = 0;     // words
    uint16_t head = 0;      // words of its first segment (before the first comma)
    uint32_t index = 0;     // into its table
    uint32_t order = 0;     // its place among its pool's foods in name order (the table's order for everyday foods)
    uint16_t length = 0;    // characters of its name
    uint8_t cooked = 1;     // 0 a cooked or ready form, 1 neither, 2 raw or dry (where it matters)
    uint8_t measures = 0;   // household measures
    int eaten = 0;          // times in the recent days
  };
  struct Pool {
    std::vector<uint32_t> tokens;
    std::vector<Entry> entries;
    std::vector<std::string> keys;  // same_name_key of each entry's name, for the recent counts
    std::vector<std::string> also;  // an everyday food's: its database food's name, eaten as the same food
  };
  uint32_t intern(const std::string& word);
  void add_name(Pool& pool, std::string_view name, uint32_t index, int cooked, int measures);
  void finish(Pool& pool);
  void count(Pool& pool);
  void rebuild_vocabulary();
  void hide_copies();

  const std::vector<datafiles::Food>* own_table_ = nullptr;
  const FoodDatabase* database_ = nullptr;
  const std::vector<EverydayFood>* everyday_ = nullptr;
  Pool pools_[3];
  std::vector<bool> hidden_;  // by database index
  std::vector<bool> everyday_named_;  // by database index: an everyday food of its name stands for it
  std::vector<bool> marked_;  // by own index
  size_t hidden_count_ = 0;
  std::map<std::string, int> eaten_;
  // Every word of every name, once: its text, its stem's number, and the words in text order.
  std::unordered_map<std::string, uint32_t> word_ids_;
  std::vector<std::string> words_;
  std::vector<uint32_t> stem_of_;
  std::unordered_map<std::string, uint32_t> stem_ids_;
  std::vector<uint32_t> sorted_;
  size_t own_words_from_ = 0;  // the words only own names brought, dropped when the table changes
  size_t own_stems_from_ = 0;
};

}  // namespace foodlib
