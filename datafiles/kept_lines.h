#pragma once
// Lines a reader cannot take, kept byte for byte beside the readable line each one followed, so a
// rewrite that sorts, changes, adds or drops readable lines puts every one of them back in its place.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace datafiles {

// Key is where a readable line sorts in the file (a day, a name): written files are in key order.
template <typename Key>
struct KeptLine {
  std::string line;    // as it stood
  bool first = true;   // it came before every readable line
  Key key{};           // the key of the readable line it followed
  std::string after;   // that readable line as it was read
  int occurrence = 1;  // which of the readable lines equal to that one it followed
  bool operator==(const KeptLine&) const = default;
};

template <typename Key>
using KeptLines = std::vector<KeptLine<Key>>;

// Follows a file as it is read, line by line in file order. The views handed to it must stay good
// until finish(), which completes the kept lines.
template <typename Key>
class KeptLineReader {
 public:
  explicit KeptLineReader(KeptLines<Key>& kept) : kept_(kept) {}
  void readable(std::string_view line, const Key& key) {
    seen_.push_back(line);
    key_ = key;
  }
  void unreadable(std::string_view line) {
    kept_.push_back({std::string(line), seen_.empty(), seen_.empty() ? Key{} : key_, std::string(), 1});
    if (!seen_.empty()) anchor_.push_back({kept_.size() - 1, seen_.size() - 1});
  }
  void finish() {
    if (anchor_.empty()) return;
    // Counted only when some line was kept: a clean file pays nothing for it.
    std::unordered_map<std::string_view, int> count;
    std::size_t a = 0;
    for (std::size_t i = 0; i < seen_.size() && a < anchor_.size(); ++i) {
      const int n = ++count[seen_[i]];
      for (; a < anchor_.size() && anchor_[a].second == i; ++a) {
        kept_[anchor_[a].first].after = std::string(seen_[i]);
        kept_[anchor_[a].first].occurrence = n;
      }
    }
    anchor_.clear();
  }

 private:
  KeptLines<Key>& kept_;
  std::vector<std::string_view> seen_;
  std::vector<std::pair<std::size_t, std::size_t>> anchor_;  // kept line, readable line it followed
  Key key_{};
};

// The readable lines as they will be written, keys ascending, with the kept lines put back: each
// after the line equal to the one it followed (the same one of several equal lines, or the last of
// them), else after the last line whose key is not above its own (that line gone, its place is
// where it stood), else first.
template <typename Key>
std::vector<std::string> with_kept_lines(std::vector<std::string> readable, const std::vector<Key>& keys,
                                         const KeptLines<Key>& kept) {
  if (kept.empty()) return readable;
  std::unordered_map<std::string_view, std::vector<std::size_t>> equal;
  for (std::size_t i = 0; i < readable.size(); ++i) equal[readable[i]].push_back(i);
  // slot 0: before every readable line; slot i + 1: after readable line i.
  std::vector<std::vector<const std::string*>> slot(readable.size() + 1);
  for (const KeptLine<Key>& k : kept) {
    std::size_t at = 0;
    if (!k.first) {
      const auto same = equal.find(k.after);
      if (same != equal.end() && keys[same->second.front()] == k.key) {
        const std::size_t nth = std::min<std::size_t>(static_cast<std::size_t>(std::max(k.occurrence, 1)), same->second.size());
        at = same->second[nth - 1] + 1;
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
