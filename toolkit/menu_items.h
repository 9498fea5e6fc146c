#pragma once
// The lines a menu hands its chooser: the item texts, how many there are, and where the bar starts.
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

namespace toolkit {

// Each menu owns its own; slots 1 .. 23 hold the lines (slot 0 unused).
struct MenuItems {
  static constexpr int kSlots = 23;
  std::array<std::string, kSlots + 1> item{};
  int16_t itemcount = 0;
  int16_t itemdefault = 0;

  MenuItems() = default;
  // The lines in order, the bar starting on line itemdefault; lines past the slots are dropped.
  MenuItems(std::initializer_list<std::string> lines, int itemdefault_line = 1)
      : itemdefault(static_cast<int16_t>(itemdefault_line)) {
    for (const std::string& line : lines) add(line);
  }

  // The next line, unless the slots are full.
  void add(std::string line) {
    if (itemcount < kSlots) item[static_cast<std::size_t>(++itemcount)] = std::move(line);
  }
  // The lines a chooser may show: a count set past the slots would read beyond them.
  int count() const { return itemcount < 0 ? 0 : itemcount > kSlots ? kSlots : itemcount; }
};

}  // namespace toolkit
