/*
 * Folds names and typed text to the same plain characters and compares them word by word. The
 * setters build one Pool for each table, holding folded names, word starts and name order, and
 * fill in how often each food was eaten. find then works from the pools alone: it packs each match
 * into one integer with rank_key, sorts the integers and reads the food back out of their low
 * bits. DatabaseShelf loads the database that such a search can be given.
 */
#include "foodlib/food_search.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <numeric>
#include <sstream>

#include "platform/utf8_text.h"
#include "core/date_library.h"
#include "toolkit/date_form.h"

namespace foodlib {

namespace {

bool word_char(char c) { return c != ' '; }

std::vector<std::string> query_words(std::string_view typed) {
  // Folding comes first, so punctuation parts words just as a blank does: "APPLE  Raw," gives
  // apple and raw.
  const std::string f = fold_for_search(typed);
  std::vector<std::string> words;
  size_t i = 0;
  while (i < f.size()) {
    while (i < f.size() && !word_char(f[i])) ++i;
    const size_t b = i;
    while (i < f.size() && word_char(f[i])) ++i;
    if (i > b) words.push_back(f.substr(b, i - b));
  }
  return words;
}

// Turns yy/mm/dd into the mm/dd/yy passed to DATESERIAL, so 26/12/05 becomes 12/05/26. Text of any
// other length gives -1, which recent_counts takes as no date.
int32_t day_of(const std::string& ymd) {
  if (ymd.size() != 8) return -1;
  return core::DATESERIAL(ymd.substr(3, 2) + "/" + ymd.substr(6, 2) + "/" + ymd.substr(0, 2));
}

// The order of the list in one number, so that sorting thousands of hits at each keystroke is a
// sort of integers: the times eaten (more first), own before the database, typed words that only
// begin a longer word, the places of the words matched, the name's length, its place in name order.
uint64_t rank_key(int eaten, bool own, int inside, int score, int length, uint32_t alpha) {
  // From the top: 16 bits of times, 1 of own, 7 of inside, 10 of score, 8 of length and 22 of
  // alpha. Each is held to its width, or it would spill into the field above. Times are taken from
  // 0xFFFF so that more sorts first: a food eaten 5 times gives 0xFFFF - 6 = 0xFFF9, and one
  // passed as -1 gives 0xFFFF, the last place.
  const uint64_t times = static_cast<uint64_t>(std::clamp(eaten + 1, 0, 0xFFFF));
  return (0xFFFFull - times) << 48 | static_cast<uint64_t>(own ? 0 : 1) << 47 |
         static_cast<uint64_t>(std::min(inside, 0x7F)) << 40 | static_cast<uint64_t>(std::min(score, 0x3FF)) << 30 |
         static_cast<uint64_t>(std::min(length, 0xFF)) << 22 | (alpha & 0x3FFFFF);
}

}  // namespace

std::string fold_for_search(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    // next_utf8 moves i on, and each pass adds one output character, so offsets into the folded
    // name count characters, not UTF-8 bytes.
    const char32_t u = platform::base_letter(platform::next_utf8(utf8, i));
    if (u >= 'A' && u <= 'Z') out += static_cast<char>(u - 'A' + 'a');
    else if ((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')) out += static_cast<char>(u);
    else if (u >= 0xC0 && u != 0xD7 && u != 0xF7 && u != 0xFFFD) out += '?';
    else out += ' ';
  }
  return out;
}

const FoodDatabase* DatabaseShelf::get() {
  if (tried_) return db_.get();
  // Set before reading, so that a failed try is not repeated at every later call.
  tried_ = true;
  for (const std::string& place : places_) {
    std::ifstream in(place, std::ios::binary);
    if (!in) continue;
    std::ostringstream s;
    s << in.rdbuf();
    auto db = std::make_unique<FoodDatabase>();
    std::string error;
    if (parse_database(s.str(), *db, error) && !db->foods.empty()) {
      db_ = std::move(db);
      break;
    }
  }
  return db_.get();
}

std::string DatabaseShelf::missing_note() const {
  std::string t = "No food database in ";
  for (size_t i = 0; i < places_.size(); ++i) t += (i == 0 ? "" : i + 1 == places_.size() ? " or " : ", ") + places_[i];
  return t;
}

std::map<std::string, int> recent_counts(const datafiles::Diary& diary, const std::string& today, int days) {
  std::map<std::string, int> counts;
  const int32_t last = day_of(today);
  if (last < 0) return counts;
  for (const datafiles::DiaryEntry& e : diary.foods) {
    const int32_t d = day_of(e.date);
    // The name is cleaned with the same call and length as in Pool::count; if the two differed,
    // the keys would not meet and the food would count as never eaten.
    if (d >= 0 && d <= last && d > last - days) ++counts[datafiles::clean_food_text(e.food.name, datafiles::kFoodNameLength)];
  }
  return counts;
}

void FoodSearch::Pool::build(const std::vector<std::string_view>& names) {
  text.clear();
  starts.clear();
  entries.assign(names.size(), Entry{});
  for (size_t i = 0; i < names.size(); ++i) {
    Entry& e = entries[i];
    const std::string f = fold_for_search(names[i]);
    e.text = static_cast<uint32_t>(text.size());
    e.starts = static_cast<uint32_t>(starts.size());
    // Word offsets are one byte: a word starting past 255 characters is not searched.
    e.length = static_cast<uint16_t>(std::min<size_t>(f.size(), 255));
    for (size_t k = 0; k < e.length; ++k)
      if (word_char(f[k]) && (k == 0 || !word_char(f[k - 1]))) starts.push_back(static_cast<uint8_t>(k));
    e.words = static_cast<uint16_t>(starts.size() - e.starts);
    text.append(f, 0, e.length);
  }
  std::vector<uint32_t> order(entries.size());
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    const std::string_view ta(text.data() + entries[a].text, entries[a].length);
    const std::string_view tb(text.data() + entries[b].text, entries[b].length);
    // Names that fold alike, such as two that differ only in case, are ordered by their own
    // spelling, and the stable sort keeps exact duplicates in table order.
    return ta != tb ? ta < tb : names[a] < names[b];
  });
  for (uint32_t r = 0; r < order.size(); ++r) entries[order[r]].alpha = r;
  by_alpha = std::move(order);
}

void FoodSearch::Pool::count(const std::vector<std::string_view>& names, const std::map<std::string, int>& eaten) {
  // Names and entries are paired by index, so names must be the list the pool was built from, in
  // the same order.
  for (size_t i = 0; i < entries.size(); ++i) {
    if (eaten.empty()) {
      entries[i].eaten = 0;
      continue;
    }
    const auto it = eaten.find(datafiles::clean_food_text(std::string(names[i]), datafiles::kFoodNameLength));
    entries[i].eaten = it == eaten.end() ? 0 : it->second;
  }
}

std::vector<std::string_view> FoodSearch::own_names() const {
  std::vector<std::string_view> n;
  if (own_table_ != nullptr)
    for (const datafiles::Food& f : *own_table_) n.push_back(f.name);
  return n;
}

std::vector<std::string_view> FoodSearch::db_names() const {
  std::vector<std::string_view> n;
  if (database_ != nullptr)
    for (const DatabaseFood& f : database_->foods) n.push_back(f.name);
  return n;
}

void FoodSearch::set_database(const FoodDatabase* db) {
  database_ = db;
  const std::vector<std::string_view> names = db_names();
  db_.build(names);
  db_.count(names, eaten_);
}

void FoodSearch::set_own(const std::vector<datafiles::Food>* own) {
  own_table_ = own;
  const std::vector<std::string_view> names = own_names();
  own_.build(names);
  own_.count(names, eaten_);
}

void FoodSearch::set_recent(const std::map<std::string, int>& eaten) {
  eaten_ = eaten;
  // Only the counts change here, so the names need no new folding or sorting.
  own_.count(own_names(), eaten_);
  db_.count(db_names(), eaten_);
}

std::vector<SearchHit> FoodSearch::find(std::string_view typed) const {
  const std::vector<std::string> words = query_words(typed);
  const bool blank = words.empty();
  std::vector<uint64_t> ranked;
  ranked.reserve(blank ? total() : 1024);
  for (const Pool* pool : {&own_, &db_}) {
    const bool own = pool == &own_;
    const char* text = pool->text.data();
    const uint8_t* starts = pool->starts.data();
    for (const Entry& e : pool->entries) {
      int score = 0, inside = 0;
      bool all = true;
      for (const std::string& w : words) {
        // The word of the name the typed word is, or failing that begins: a whole word (a plural
        // counts as one) beats the start of a longer word, and an earlier word a later one. One or
        // two letters are a word still being typed, matched by place alone.
        int at = -1;
        bool whole = false;
        const char* name = text + e.text;
        // The first match sets the place, but the loop goes on in case a later word matches whole.
        // For egg in "Eggplant, egg", place 0 is noted first and then gives way to place 1, the
        // whole word.
        for (int k = 0; k < e.words && !whole; ++k) {
          const size_t st = starts[e.starts + static_cast<uint32_t>(k)];
          if (st + w.size() > e.length || name[st] != w[0] || std::memcmp(name + st, w.data(), w.size()) != 0) continue;
          size_t end = st + w.size();
          // Steps over a final "es" or "s", so potato counts as whole in potatoes and apple in
          // apples.
          if (end < e.length && name[end] == 'e' && end + 1 < e.length && name[end + 1] == 's') end += 2;
          else if (end < e.length && name[end] == 's') end += 1;
          const bool is_whole = w.size() >= 3 && (end >= e.length || !word_char(name[end]));
          if (at < 0 || is_whole) at = k, whole = is_whole;
          if (w.size() < 3) break;
        }
        if (at < 0) {
          all = false;
          break;
        }
        // For "apple raw" in "Apples, raw, with skin" the places 0 and 1 add up to 1; a lower sum
        // ranks higher.
        score += at;
        inside += whole ? 0 : 1;
      }
      if (!all) continue;
      // A blank search lists in name order.
      ranked.push_back(rank_key(own || e.eaten > 0 ? e.eaten : -1, own, inside, score, blank ? 0 : e.length, e.alpha));
    }
  }
  // Within the 22 bits of alpha no two keys are equal: foods of one table differ in alpha, foods
  // of different tables in bit 47. An unstable sort therefore still gives one fixed order.
  std::sort(ranked.begin(), ranked.end());
  std::vector<SearchHit> hits;
  hits.reserve(ranked.size());
  for (const uint64_t key : ranked) {
    // Bit 47 tells the pool, and the low 22 bits are the place in name order, which by_alpha turns
    // back into an index of the table. A change to the layout in rank_key must be made here too.
    const bool own = (key >> 47 & 1) == 0;
    hits.push_back({own, static_cast<int>((own ? own_ : db_).by_alpha[key & 0x3FFFFF])});
  }
  return hits;
}

}  // namespace foodlib
