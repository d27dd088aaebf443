#pragma once
// The view's growable array of strings (TextLines): one entry per loaded line, index 0
// first. It starts with room for 101 entries and makes room for 100 more each time it
// is full.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

class TStringArray {
public:
  static constexpr std::int32_t InitialCapacity = 101;
  static constexpr std::int32_t GrowthDelta = 100;

  TStringArray();
  TStringArray(const TStringArray&) = delete;
  TStringArray& operator=(const TStringArray&) = delete;
  ~TStringArray();

  // Empties the array. The room for entries stays as it was.
  void Flush();

  // Appends a copy of `text` as the last entry.
  void Add(std::string_view text) {
    AddEach(1, [text](std::int32_t) { return text; });
  }

  // Appends a copy of textAt(0), then of textAt(1), and so on to textAt(count - 1), as
  // Add does one after another. It is for the loops that fill the array with many
  // lines: the free places (`space`, `next`) are held in locals for the whole loop,
  // where the compiler keeps them in registers (the array's own fields would be read
  // again after every copy, since a copy of characters might have changed any of them).
  //
  // With `Readable` (a multiple of sixteen) the caller promises that the bytes from the
  // start of every text up to `Readable` may be read. A text no longer is then copied
  // as `Readable` bytes in sixteen-byte moves, with no branch on its length; the bytes
  // past its end are overwritten by the next entry's.
  template <std::size_t Readable = 0, class TTextAt>
  void AddEach(std::int32_t count, TTextAt&& textAt) {
    static_assert(Readable % 16 == 0);
    char* space = Free;
    char* spaceEnd = FreeEnd;
    TEntry* next = NextEntry;
    TEntry* blockEnd = BlockEnd;
    std::int32_t index = 0;
    std::int32_t told = 0;
    // Before the array is asked for more room, it is told what it holds by then, so
    // that it stays whole even when there is no more memory to give.
    const auto handBack = [&] {
      Free = space;
      NextEntry = next;
      Count += index - told;
      told = index;
    };
    for (; index < count; ++index) {
      const std::string_view text = textAt(index);
      TEntry entry{"", 0};
      if (!text.empty()) {
        const std::size_t room = std::max(text.size(), Readable);
        if (room > static_cast<std::size_t>(spaceEnd - space)) {
          handBack();
          space = NewChunk(room);
          spaceEnd = FreeEnd;
        }
        if (Readable != 0 && text.size() <= Readable) {
          for (std::size_t done = 0; done < Readable; done += 16) {
            std::memcpy(space + done, text.data() + done, 16);
          }
        } else {
          CopyCharacters(space, text.data(), text.size());
        }
        entry = TEntry{space, text.size()};
        space += text.size();
      }
      if (next == blockEnd) {
        handBack();
        NextBlock();
        next = NextEntry;
        blockEnd = BlockEnd;
      }
      *next++ = entry;
    }
    handBack();
  }

  std::int32_t GetItemsInContainer() const { return Count; }

  // The entry at `index`, 0 <= index < GetItemsInContainer(); an empty text for any
  // other index. The text stays valid and unchanged until the next Flush or the array's
  // destruction: adding entries moves none of the earlier ones.
  std::string_view operator[](std::int32_t index) const;

  // The number of entries the array has room for before it grows again.
  std::int32_t Capacity() const { return Room; }

private:
  // Copies `size` bytes, size > 0, in moves of 16, 8, 4, 2 or 1 bytes, the last move of
  // each text overlapping the one before it: entries are short, and a general copy of a
  // short text costs more in setting up than in moving.
  static void CopyCharacters(char* to, const char* from, std::size_t size) {
    if (size >= 16) {
      for (std::size_t done = 0; done + 16 < size; done += 16) {
        std::memcpy(to + done, from + done, 16);
      }
      std::memcpy(to + size - 16, from + size - 16, 16);
    } else if (size >= 8) {
      std::memcpy(to, from, 8);
      std::memcpy(to + size - 8, from + size - 8, 8);
    } else if (size >= 4) {
      std::memcpy(to, from, 4);
      std::memcpy(to + size - 4, from + size - 4, 4);
    } else if (size >= 2) {
      std::memcpy(to, from, 2);
      std::memcpy(to + size - 2, from + size - 2, 2);
    } else {
      *to = *from;
    }
  }

  // An entry: where its characters are, and how many. Plain data, so that a block of
  // them is made without filling it first.
  struct TEntry {
    const char* Text;
    std::size_t Size;
  };

  // Entries live in blocks (the first of 101 entries, every later one of 100), so
  // growing never copies the entries already held. Their characters live in chunks
  // that are never moved either.
  void NextBlock();
  char* NewChunk(std::size_t size);

  // A block of `entries` entries, cut from the newest slab or from a new one.
  TEntry* CutBlock(std::int32_t entries);

  std::vector<TEntry*> Blocks;
  std::vector<std::unique_ptr<TEntry[]>> Slabs;
  TEntry* SlabFree = nullptr;
  TEntry* SlabEnd = nullptr;
  std::vector<std::unique_ptr<char[]>> Chunks;
  std::int32_t Count = 0;
  std::int32_t Room = 0;
  // Where the next entry goes, the end of its block and the block's place in Blocks.
  TEntry* NextEntry = nullptr;
  TEntry* BlockEnd = nullptr;
  std::size_t Block = 0;
  // The free characters of the newest chunk.
  char* Free = nullptr;
  char* FreeEnd = nullptr;
};
