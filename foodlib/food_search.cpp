/*
 * Turns typed text into a ranked list of foods from three pools: the person's table, the everyday
 * names and the database. Names are cut into folded words, each word gets a number and a stem
 * number, and search compares numbers instead of text. set_database numbers the shipped words
 * first and then calls set_own, whose words sit at the tail so that they can be replaced alone.
 * The search keeps pointers to the database and tables, so these must outlive it, and a table
 * changed in place must be set again.
 */
#include "foodlib/food_search.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <numeric>
#include <sstream>

#include "core/date_library.h"
#include "foodlib/food_measures.h"
#include "platform/utf8_text.h"

namespace foodlib {

namespace {

// '?' counts as part of a word because fold_for_search writes it for letters it cannot bring to
// ASCII; as a separator it would split them.
bool letter_or_digit(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '?'; }
bool digit(char c) { return c >= '0' && c <= '9'; }

// Reorders "24-03-15" to "03/15/24" for DATESERIAL. Only the length is checked; any other length
// gives -1, which recent_counts skips.
int32_t day_of(const std::string& ymd) {
  if (ymd.size() != 8) return -1;
  return core::DATESERIAL(ymd.substr(3, 2) + "/" + ymd.substr(6, 2) + "/" + ymd.substr(0, 2));
}

// The groups whose foods are mostly eaten cooked, where a raw or dry form is rarely what is meant.
bool cooked_matters(const std::string& group) {
  static const char* const kGroups[] = {"0500", "0700", "0800", "1000", "1300", "1500", "1600", "1700", "2000"};
  return std::find(std::begin(kGroups), std::end(kGroups), group) != std::end(kGroups);
}

// 0 for a name that says it is cooked or otherwise ready, 2 for one that says raw or dry, 1 else.
int cooked_class(const std::vector<std::string>& words) {
  // A raw word decides at once, whatever cooked word came before, so "frozen, cooked" is 2. In
  // "dry roasted" the "dry" is passed over and "roasted" gives 0.
  static const char* const kCooked[] = {"cooked", "boiled",    "roasted", "broiled", "baked",  "fried",
                                        "braised", "grilled",  "stewed",  "simmered", "steamed", "microwaved",
                                        "prepared", "poached", "scrambled", "heated", "toasted", "roast"};
  static const char* const kRaw[] = {"raw", "dry", "uncooked", "unprepared", "dried", "frozen"};
  int c = 1;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    // "cooked, dry heat" is a way of cooking, not a dry food.
    if (w == "dry" && i + 1 < words.size() && (words[i + 1] == "heat" || words[i + 1] == "roasted")) continue;
    if (std::find(std::begin(kRaw), std::end(kRaw), w) != std::end(kRaw)) return 2;
    if (std::find(std::begin(kCooked), std::end(kCooked), w) != std::end(kCooked)) c = 0;
  }
  return c;
}

// Words up to the first comma (or the ";" a food line keeps for one), at least one.
int head_words(std::string_view name) {
  const size_t cut = name.find_first_of(",;(");
  // With no separator the whole name is the head: add_name cuts 0xFFFF down to the word count.
  if (cut == std::string_view::npos) return 0xFFFF;
  return std::max<int>(1, static_cast<int>(search_words(name.substr(0, cut)).size()));
}

std::string lower_key(const std::string& key) {
  std::string t = key;
  for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return t;
}

std::string quoted_list(const std::vector<std::string>& words, const char* joint) {
  std::string t;
  for (size_t i = 0; i < words.size(); ++i) t += (i == 0 ? "" : joint) + ("\"" + words[i] + "\"");
  return t;
}

}  // namespace

// Writes one ASCII byte for each code point, so names and typed text compare byte by byte. What is
// still at U+00C0 or above becomes '?', except the multiplication and division signs and U+FFFD,
// which turn into blanks.
std::string fold_for_search(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const char32_t u = platform::base_letter(platform::next_utf8(utf8, i));
    if (u >= 'A' && u <= 'Z') out += static_cast<char>(u - 'A' + 'a');
    else if ((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')) out += static_cast<char>(u);
    else if (u >= 0xC0 && u != 0xD7 && u != 0xF7 && u != 0xFFFD) out += '?';
    else if (u == '%' || u == '.' || u == '\'' || u == 0x2019) out += static_cast<char>(u == 0x2019 ? '\'' : u);
    else out += ' ';
  }
  return out;
}

// Splits folded text at whatever is no letter or digit, with three exceptions that depend on the
// neighbours: a point between digits stays ("3.25"), a percent sign after a digit stays and closes
// the word ("2%"), and an apostrophe inside a word is dropped ("mcdonalds"). Empty words never
// come out.
std::vector<std::string> search_words(std::string_view utf8) {
  const std::string f = fold_for_search(utf8);
  std::vector<std::string> words;
  std::string w;
  const auto end_word = [&] {
    if (!w.empty()) words.push_back(w);
    w.clear();
  };
  for (size_t i = 0; i < f.size(); ++i) {
    const char c = f[i];
    if (letter_or_digit(c)) {
      w += c;
    } else if (c == '.' && !w.empty() && digit(w.back()) && i + 1 < f.size() && digit(f[i + 1])) {
      w += c;  // 3.25
    } else if (c == '%' && !w.empty() && digit(w.back())) {
      w += c;
      end_word();
    } else if (c == '\'' && !w.empty() && i + 1 < f.size() && letter_or_digit(f[i + 1])) {
      // McDonald's is one word
    } else {
      end_word();
    }
  }
  end_word();
  return words;
}

// Gives a key under which the forms of a word meet; it need not be a word itself. "cookie" and
// "cookies" both give "cooky", "loaf" and "loaves" both give "loave". The longer endings must be
// tried before the plain "s", or "berries" would miss "berry". Words with a digit are left alone,
// as is "asparagus" by its "us".
std::string word_stem(const std::string& w) {
  if (w.empty() || std::any_of(w.begin(), w.end(), digit)) return w;
  const auto ends = [&](const char* s) { return w.ends_with(s); };
  const size_t n = w.size();
  if (n >= 4 && ends("ies")) return w.substr(0, n - 3) + "y";
  if (n >= 3 && ends("ie")) return w.substr(0, n - 2) + "y";
  if (n >= 4 && ends("ves")) return w.substr(0, n - 1);
  if (n >= 3 && ends("fe")) return w.substr(0, n - 2) + "ve";
  if (n >= 3 && ends("f") && !ends("ff")) return w.substr(0, n - 1) + "ve";
  if (n >= 4 && (ends("oes") || ends("ches") || ends("shes") || ends("sses") || ends("xes") || ends("zes")))
    return w.substr(0, n - 2);
  if (n >= 4 && ends("s") && !ends("ss") && !ends("us") && !ends("is")) return w.substr(0, n - 1);
  return w;
}

// The key for comparing names across diary, tables and database: a long name is cut to what a food
// line holds, so it still meets its shortened form in the diary. Case is kept. Trailing blanks go
// last, since the cut can leave one.
std::string same_name_key(std::string_view name) {
  std::string t = datafiles::table_name_as_written(platform::utf8_prefix(std::string(name), datafiles::kFoodNameLength));
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

const FoodDatabase* DatabaseShelf::get() {
  if (tried_) return db_.get();
  // Set before the places are tried, so a failed attempt is not repeated and later calls give the
  // same answer, null included.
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
      const size_t slash = place.rfind('/');
      // The everyday table is looked for beside the database that loaded; a path without a slash
      // means the current folder. If it cannot be opened, the database is still returned.
      std::ifstream ev((slash == std::string::npos ? std::string() : place.substr(0, slash + 1)) + kEverydayFile,
                       std::ios::binary);
      std::ostringstream t;
      t << ev.rdbuf();
      if (ev && parse_everyday(t.str(), everyday_, error)) resolve_everyday(everyday_, *db_);
      break;
    }
  }
  return db_.get();
}

const std::vector<EverydayFood>& DatabaseShelf::everyday() {
  get();
  return everyday_;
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
    // The window ends with today: with days at 7 it holds today and the six days before. Later
    // dates are left out. Each diary line counts once, whatever its servings.
    if (d >= 0 && d <= last && d > last - days) ++counts[same_name_key(e.food.name)];
  }
  return counts;
}

std::string Found::note() const {
  if (set_aside.empty() || used.empty()) return "";
  std::string all;
  for (const std::string& w : used) all += (all.empty() ? "" : " ") + w;
  return "no food has " + quoted_list(set_aside, " or ") + ": showing \"" + all + "\"";
}

// A word's number is its position in words_ and stem_of_; a stem's number is the size of stem_ids_
// when it was added. Neither has gaps, which lets set_own cut off a tail. "egg" and "eggs" get two
// word numbers and one stem number.
uint32_t FoodSearch::intern(const std::string& word) {
  const auto [it, added] = word_ids_.try_emplace(word, static_cast<uint32_t>(words_.size()));
  if (added) {
    words_.push_back(word);
    const auto [st, new_stem] = stem_ids_.try_emplace(word_stem(word), static_cast<uint32_t>(stem_ids_.size()));
    stem_of_.push_back(st->second);
    (void)new_stem;
  }
  return it->second;
}

// Grows tokens, entries and keys together, so entry i and key i belong to one name. For the
// database and the person's table i is also the food's index, which hide_copies relies on. The
// caps fit the sort key in search: 31 fills 5 bits, 0xFF fills 8.
void FoodSearch::add_name(Pool& pool, std::string_view name, uint32_t index, int cooked, int measures) {
  const std::vector<std::string> words = search_words(name);
  Entry e;
  e.tokens = static_cast<uint32_t>(pool.tokens.size());
  e.count = static_cast<uint16_t>(std::min<size_t>(words.size(), 0xFFFF));
  e.head = static_cast<uint16_t>(std::min<int>(head_words(name), e.count));
  e.index = index;
  e.length = static_cast<uint16_t>(std::min<size_t>(platform::utf8_length(std::string(name)), 0xFF));
  e.cooked = static_cast<uint8_t>(cooked < 0 ? 1 : cooked);
  e.measures = static_cast<uint8_t>(std::min(measures, 31));
  for (size_t k = 0; k < e.count; ++k) pool.tokens.push_back(intern(words[k]));
  pool.entries.push_back(e);
  pool.keys.push_back(same_name_key(name));
}

void FoodSearch::finish(Pool& pool) {
  // Name order for the database and the person's table; the everyday table keeps its own order.
  std::vector<uint32_t> order(pool.entries.size());
  std::iota(order.begin(), order.end(), 0u);
  if (&pool != &pools_[kEveryday]) {
    std::vector<std::string> folded(pool.entries.size());
    for (size_t i = 0; i < folded.size(); ++i) folded[i] = fold_for_search(pool.keys[i]);
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
      return folded[a] != folded[b] ? folded[a] < folded[b] : pool.keys[a] < pool.keys[b];
    });
    // Only the rank is stored; the entries stay in place, because other code finds foods by
    // position.
    for (uint32_t r = 0; r < order.size(); ++r) pool.entries[order[r]].order = r;
  }
}

void FoodSearch::count(Pool& pool) {
  for (size_t i = 0; i < pool.entries.size(); ++i) {
    const auto it = eaten_.find(pool.keys[i]);
    pool.entries[i].eaten = it == eaten_.end() ? 0 : it->second;
    // An everyday food eaten under its database name counts too. Equal keys are passed over, or
    // each meal would count twice.
    if (i < pool.also.size() && pool.also[i] != pool.keys[i])
      if (const auto as = eaten_.find(pool.also[i]); as != eaten_.end()) pool.entries[i].eaten += as->second;
  }
}

void FoodSearch::rebuild_vocabulary() {
  sorted_.resize(words_.size());
  std::iota(sorted_.begin(), sorted_.end(), 0u);
  std::sort(sorted_.begin(), sorted_.end(), [&](uint32_t a, uint32_t b) { return words_[a] < words_[b]; });
}

// The order of steps matters. Word numbers start over, so all pools, the person's included, are
// emptied; the shipped names are numbered next and their end is noted; set_own comes last to
// refill the person's pool, sort the vocabulary and find the copies. Each everyday food must
// already hold a valid index into the database's foods.
void FoodSearch::set_database(const FoodDatabase* db, const std::vector<EverydayFood>* everyday) {
  database_ = db;
  everyday_ = everyday;
  word_ids_.clear();
  words_.clear();
  stem_of_.clear();
  stem_ids_.clear();
  for (Pool& p : pools_) p = Pool{};
  if (everyday != nullptr && db != nullptr) {
    for (size_t i = 0; i < everyday->size(); ++i) {
      const EverydayFood& e = (*everyday)[i];
      const DatabaseFood& f = db->foods[static_cast<size_t>(e.food)];
      add_name(pools_[kEveryday], e.name, static_cast<uint32_t>(i), 1, static_cast<int>(f.measures.size()));
      for (const std::string& other : e.other_names)
        add_name(pools_[kEveryday], other, static_cast<uint32_t>(i), 1, static_cast<int>(f.measures.size()));
    }
    for (size_t k = 0; k < pools_[kEveryday].entries.size(); ++k) {
      Entry& en = pools_[kEveryday].entries[k];
      en.order = static_cast<uint32_t>(en.index);
      en.length = 0;  // the table's order decides among everyday foods
      en.measures = 31;
      // An other name is found as the food, and counted as eaten by the food's own name and by its
      // database food's.
      pools_[kEveryday].keys[k] = same_name_key((*everyday)[en.index].name);
      pools_[kEveryday].also.push_back(same_name_key(db->foods[static_cast<size_t>((*everyday)[en.index].food)].name));
    }
  }
  if (db != nullptr) {
    for (size_t i = 0; i < db->foods.size(); ++i) {
      const DatabaseFood& f = db->foods[i];
      add_name(pools_[kDatabase], f.name, static_cast<uint32_t>(i),
               cooked_matters(f.group) ? cooked_class(search_words(f.name)) : 1, static_cast<int>(f.measures.size()));
    }
    finish(pools_[kDatabase]);
  }
  everyday_named_.assign(db != nullptr ? db->foods.size() : 0, false);
  if (everyday != nullptr && db != nullptr)
    for (const EverydayFood& e : *everyday)
      if (same_name_key(e.name) == pools_[kDatabase].keys[static_cast<size_t>(e.food)]) everyday_named_[static_cast<size_t>(e.food)] = true;
  own_words_from_ = words_.size();
  own_stems_from_ = stem_ids_.size();
  count(pools_[kEveryday]);
  count(pools_[kDatabase]);
  set_own(own_table_);
}

void FoodSearch::set_own(const std::vector<datafiles::Food>* own) {
  own_table_ = own;
  // The words only the person's names brought go with the table they came from.
  for (size_t i = own_words_from_; i < words_.size(); ++i) word_ids_.erase(words_[i]);
  // Numbers below the mark belong to shipped names and stay valid. The cut words had to leave
  // word_ids_ first, while words_ could still spell them, and sorted_ may hold cut numbers until
  // rebuild_vocabulary runs below.
  words_.resize(own_words_from_);
  stem_of_.resize(own_words_from_);
  std::erase_if(stem_ids_, [&](const auto& s) { return s.second >= own_stems_from_; });
  pools_[kOwn] = Pool{};
  if (own != nullptr)
    for (size_t i = 0; i < own->size(); ++i) {
      add_name(pools_[kOwn], (*own)[i].name, static_cast<uint32_t>(i), 1, 0);
      // A name a person wrote without a comma ("Milk 2%") is headed by its first word.
      Entry& e = pools_[kOwn].entries.back();
      if ((*own)[i].name.find_first_of(",;(") == std::string::npos) e.head = std::min<uint16_t>(e.count, 1);
    }
  finish(pools_[kOwn]);
  count(pools_[kOwn]);
  rebuild_vocabulary();
  hide_copies();
}

void FoodSearch::set_recent(const std::map<std::string, int>& eaten) {
  eaten_.clear();
  // Names that meet in one key add up. The sums are kept, so pools built later by set_database or
  // set_own are counted from them too.
  for (const auto& [name, times] : eaten) eaten_[same_name_key(name)] += times;
  for (Pool& p : pools_) count(p);
}

void FoodSearch::hide_copies() {
  hidden_ = everyday_named_;
  hidden_count_ = static_cast<size_t>(std::count(hidden_.begin(), hidden_.end(), true));
  marked_.assign(own_table_ != nullptr ? own_table_->size() : 0, false);
  if (database_ == nullptr || own_table_ == nullptr || own_table_->empty()) return;
  std::unordered_map<std::string, uint32_t> own_by_name;
  // Of several own foods with one name the first is kept, so only that one is marked and compared.
  for (size_t i = 0; i < own_table_->size(); ++i) own_by_name.emplace(lower_key(pools_[kOwn].keys[i]), static_cast<uint32_t>(i));
  for (size_t k = 0; k < pools_[kEveryday].keys.size(); ++k) {
    const auto it = own_by_name.find(lower_key(pools_[kEveryday].keys[k]));
    if (it != own_by_name.end()) marked_[it->second] = true;
  }
  const Pool& db = pools_[kDatabase];
  for (size_t i = 0; i < db.entries.size(); ++i) {
    const auto it = own_by_name.find(lower_key(db.keys[i]));
    if (it == own_by_name.end()) continue;
    marked_[it->second] = true;
    // A food already hidden for its everyday name must not raise hidden_count_ again, though its
    // own twin is still marked.
    if (hidden_[i]) continue;
    const datafiles::Food& own = (*own_table_)[it->second];
    const DatabaseFood& f = database_->foods[i];
    for (const MeasureChoice& m : measure_choices(f)) {
      if (m.grams_typed) continue;
      const datafiles::Food copy = resolve(f, m, 1).food;
      if (same_name_key(copy.serving) != same_name_key(own.serving)) continue;
      // Values may differ by 0.5 percent, or by 0.005 where the value is under 1: 95 against 94.64
      // passes, as 0.36 is below 0.4732. A food with the same name and serving but other values
      // stays listed.
      bool same = true;
      for (size_t k = 0; k < copy.value.size() && same; ++k)
        same = std::abs(copy.value[k] - own.value[k]) <= 0.005 * std::max(1.0, std::abs(copy.value[k]));
      if (same) {
        hidden_[i] = true;
        ++hidden_count_;
        break;
      }
    }
  }
}

bool FoodSearch::marked_own(int own_index) const {
  return own_index >= 0 && static_cast<size_t>(own_index) < marked_.size() && marked_[static_cast<size_t>(own_index)];
}

bool FoodSearch::hidden(int database_index) const {
  return database_index >= 0 && static_cast<size_t>(database_index) < hidden_.size() && hidden_[static_cast<size_t>(database_index)];
}

size_t FoodSearch::total() const {
  // Foods are counted from the table, since the pool also holds an entry for each other name.
  const size_t everyday = everyday_ != nullptr ? everyday_->size() : 0;
  return pools_[kOwn].entries.size() + everyday + pools_[kDatabase].entries.size() - hidden_count_;
}

// Each typed word becomes a row of marks over the vocabulary, so a name is tested by looking up
// its word numbers. A name must match every word kept, in any order; a word not in the vocabulary
// is set aside instead of emptying the list. Each match is packed into one number and the lowest
// comes first.
Found FoodSearch::search(std::string_view typed) const {
  Found out;
  std::vector<std::string> words = search_words(typed);
  // Only the word being typed is a start of a word; a blank or a comma after it finishes it.
  const bool typing = !typed.empty() && typed.back() != ' ' && typed.back() != ',' && typed.back() != ';';
  // "and", "with" and the like join the words people type ("coffee with milk"); the names need not
  // hold them.
  static const char* const kJoining[] = {"a", "an", "and", "n", "of", "or", "the", "with", "in", "on"};
  // At least one word is left, and the last stays while it is being typed, since "a" may become
  // "apple".
  for (size_t w = 0; words.size() > 1 && w < words.size();) {
    const bool joining = std::find_if(std::begin(kJoining), std::end(kJoining), [&](const char* j) { return words[w] == j; }) !=
                         std::end(kJoining);
    if (joining && !(typing && w + 1 == words.size())) words.erase(words.begin() + static_cast<std::ptrdiff_t>(w));
    else ++w;
  }
  const size_t vocabulary = words_.size();
  // For each word kept: 2 for each word of the names it is (as a stem), 1 for one it only begins.
  std::vector<std::vector<uint8_t>> marks;
  for (size_t w = 0; w < words.size(); ++w) {
    std::vector<uint8_t> mark(vocabulary, 0);
    const std::string stem = word_stem(words[w]);
    const auto st = stem_ids_.find(stem);
    bool any = false;
    if (st != stem_ids_.end())
      for (size_t i = 0; i < vocabulary; ++i)
        if (stem_of_[i] == st->second) mark[i] = 2, any = true;
    // One or two letters are a word still being typed: never yet a whole word.
    const bool short_typing = typing && w + 1 == words.size() && words[w].size() < 3;
    if (short_typing) std::fill(mark.begin(), mark.end(), 0), any = false;
    if (typing && w + 1 == words.size()) {
      const auto from = std::lower_bound(sorted_.begin(), sorted_.end(), words[w],
                                         [&](uint32_t id, const std::string& p) { return words_[id] < p; });
      for (auto it = from; it != sorted_.end() && words_[*it].starts_with(words[w]); ++it) {
        if (mark[*it] == 0) mark[*it] = words_[*it] == words[w] && !short_typing ? 2 : 1;
        any = true;
      }
    }
    if (!any) {
      out.set_aside.push_back(words[w]);
      continue;
    }
    out.used.push_back(words[w]);
    marks.push_back(std::move(mark));
  }
  // Words were typed but none is known, so there are no hits; no words at all means the whole
  // list.
  if (!words.empty() && marks.empty()) return out;
  const bool blank = marks.empty();

  struct Ranked {
    uint64_t key;
    uint32_t entry;
  };
  std::vector<Ranked> ranked;
  ranked.reserve(blank ? total() + pools_[kEveryday].entries.size() : 1024);
  for (int p = 0; p < 3; ++p) {
    const Pool& pool = pools_[p];
    const uint32_t* tokens = pool.tokens.data();
    for (uint32_t n = 0; n < pool.entries.size(); ++n) {
      const Entry& e = pool.entries[n];
      if (p == kDatabase && !hidden_.empty() && hidden_[e.index]) continue;
      // An own food gets at least 1 and so stands before foods neither own nor eaten, while a
      // database food eaten three times gets 4 and passes an own food never eaten. The cap keeps
      // the value in 12 bits.
      const uint64_t boost = p == kOwn || e.eaten > 0 ? static_cast<uint64_t>(std::min(e.eaten + 1, 0xFFF)) : 0;
      // The pool number in bits 25 and 26 is read back after the sort, so both kinds of key must
      // end with this tail.
      const uint64_t tail = static_cast<uint64_t>(p) << 25 | (e.order & 0x1FFFFFF);
      if (blank) {
        // Each everyday food once, under its own name.
        if (p == kEveryday && n > 0 && pool.entries[n - 1].index == e.index) continue;
        ranked.push_back({(0xFFFull - boost) << 50 | tail, n});
        continue;
      }
      const uint32_t* t = tokens + e.tokens;
      int inside = 0, place = 0;
      uint32_t head = 0;  // which words of the first segment a typed word matched
      bool all = true;
      for (size_t w = 0; w < marks.size(); ++w) {
        const std::vector<uint8_t>& mark = marks[w];
        int at = -1, how = 0;
        for (int k = 0; k < e.count; ++k) {
          const uint8_t m = mark[t[k]];
          // A whole word wins even over an earlier word that is only begun; among equals the first
          // counts.
          if (m > how) {
            at = k, how = m;
            if (m == 2) break;
          }
        }
        if (at < 0) {
          all = false;
          break;
        }
        for (int k = 0; k < e.head && k < 32; ++k)
          if (mark[t[k]] != 0) head |= 1u << k;
        inside += how == 1 ? 1 : 0;
        place += at;
      }
      if (!all) continue;
      // Typed "apple" covers the one head word of "Apples, raw" but only one of two in "Apple
      // juice, canned", so the first ranks higher. A head of 32 words needs its own mask, since
      // shifting a 32-bit 1 by 32 is undefined.
      const bool whole_head = e.head <= 32 && head == (e.head == 32 ? 0xFFFFFFFFu : (1u << e.head) - 1);
      // How well it matches first (a whole word, the whole first segment), then the person's own and
      // recent foods, then own before everyday before the database, the earlier words, cooked forms,
      // common foods, short names.
      const uint64_t key = static_cast<uint64_t>(inside > 0) << 63 | static_cast<uint64_t>(!whole_head) << 62 |
                           (0xFFFull - boost) << 50 | static_cast<uint64_t>(p) << 48 |
                           static_cast<uint64_t>(std::min(place, 63)) << 42 | static_cast<uint64_t>(e.cooked) << 40 |
                           static_cast<uint64_t>(31 - e.measures) << 35 | static_cast<uint64_t>(e.length) << 27 | tail;
      ranked.push_back({key, n});
    }
  }
  std::sort(ranked.begin(), ranked.end(),
            [](const Ranked& a, const Ranked& b) { return a.key != b.key ? a.key < b.key : a.entry < b.entry; });
  std::vector<bool> shown(everyday_ != nullptr ? everyday_->size() : 0, false);
  out.hits.reserve(ranked.size());
  for (const Ranked& r : ranked) {
    const int p = static_cast<int>(r.key >> 25 & 3);
    const Entry& e = pools_[p].entries[r.entry];
    if (p == kEveryday) {
      // A food found by several of its names is listed once, at the best-ranked one.
      if (shown[e.index]) continue;
      shown[e.index] = true;
    }
    out.hits.push_back({p == kOwn, static_cast<int>(e.index), p == kEveryday});
  }
  return out;
}

}  // namespace foodlib
