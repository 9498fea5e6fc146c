#pragma once
// Lines a reader cannot take, kept byte for byte beside the readable line each one followed, so a
// rewrite that sorts, changes, adds or drops readable lines puts every one of them back in its place.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace datafiles {

// Key is where a readable line sorts in the file (a day, a name): written files are in key order.
template <typename Key>
struct KeptLine {
  std::string line;    // as it stood
  bool first = true;   // it came before every readable line
  Key key{};           // the key of the readable line it followed
  std::string after;   // that readable line as it was read
  bool operator==(const KeptLine&) const = default;
};

template <typename Key>
using KeptLines = std::vector<KeptLine<Key>>;

// Follows a file as it is read, line by line in file order.
template <typename Key>
class KeptLineReader {
 public:
  explicit KeptLineReader(KeptLines<Key>& kept) : kept_(kept) {}
  // The view must stay good until the next call: the reader copies only what it keeps.
  void readable(std::string_view line, const Key& key) {
    last_ = line;
    key_ = key;
    any_ = true;
  }
  void unreadable(std::string_view line) {
    kept_.push_back({std::string(line), !any_, any_ ? key_ : Key{}, any_ ? std::string(last_) : std::string()});
  }

 private:
  KeptLines<Key>& kept_;
  std::string_view last_;
  Key key_{};
  bool any_ = false;
};

// The readable lines as they will be written, keys ascending, with the kept lines put back: each
// after the line equal to the one it followed (the first such of its key), else after the last line
// whose key is not above its own (that line gone, its place is where it stood), else first.
template <typename Key>
std::vector<std::string> with_kept_lines(std::vector<std::string> readable, const std::vector<Key>& keys,
                                         const KeptLines<Key>& kept) {
  if (kept.empty()) return readable;
  std::unordered_map<std::string_view, std::size_t> first_of;
  for (std::size_t i = 0; i < readable.size(); ++i) first_of.emplace(readable[i], i);
  // slot 0: before every readable line; slot i + 1: after readable line i.
  std::vector<std::vector<const std::string*>> slot(readable.size() + 1);
  for (const KeptLine<Key>& k : kept) {
    std::size_t at = 0;
    if (!k.first) {
      const auto same = first_of.find(k.after);
      if (same != first_of.end() && keys[same->second] == k.key) {
        at = same->second + 1;
      } else {
        at = static_cast<std::size_t>(std::upper_bound(keys.begin(), keys.end(), k.key) - keys.begin());
      }
    }
    slot[at].push_back(&k.line);
  }
  std::vector<std::string> out;
  out.reserve(readable.size() + kept.size());
  for (const std::string* k : slot[0]) out.push_back(*k);
  for (std::size_t i = 0; i < readable.size(); ++i) {
    out.push_back(std::move(readable[i]));
    for (const std::string* k : slot[i + 1]) out.push_back(*k);
  }
  return out;
}

}  // namespace datafiles
