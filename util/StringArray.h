#pragma once
// The view's growable array of strings (TextLines): one entry per loaded line, index 0
// first. It starts with room for 101 entries and makes room for 100 more each time it
// is full.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TStringArray {
public:
  static constexpr std::int32_t InitialCapacity = 101;
  static constexpr std::int32_t GrowthDelta = 100;

  TStringArray() { Entries.reserve(InitialCapacity); }

  // Empties the array. The room for entries stays as it was.
  void Flush() { Entries.clear(); }

  // Appends a copy of `text` as the last entry.
  void Add(std::string_view text) {
    if (Entries.size() == Entries.capacity()) Entries.reserve(Entries.capacity() + GrowthDelta);
    Entries.emplace_back(text);
  }

  std::int32_t GetItemsInContainer() const { return static_cast<std::int32_t>(Entries.size()); }

  // The entry at `index`, 0 <= index < GetItemsInContainer(); an empty text for any
  // other index. The text stays valid until the next Add or Flush.
  std::string_view operator[](std::int32_t index) const {
    if (index < 0 || index >= GetItemsInContainer()) return {};
    return Entries[static_cast<std::size_t>(index)];
  }

  // The number of entries the array has room for before it grows again.
  std::int32_t Capacity() const { return static_cast<std::int32_t>(Entries.capacity()); }

private:
  std::vector<std::string> Entries;
};
