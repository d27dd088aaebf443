#include "util/StringArray.h"

#include <cassert>

namespace {

// Characters are kept in chunks of this size; a longer text gets a chunk of its own.
constexpr std::size_t ChunkSize = std::size_t{64} * 1024;

// Blocks of entries are cut from slabs of this many entries (64 KiB), forty blocks to a
// slab: one request to the system for every forty times the array grows.
constexpr std::ptrdiff_t SlabEntries = 4096;

}  // namespace

TStringArray::TStringArray() {
  Blocks.push_back(CutBlock(InitialCapacity));
  Room = InitialCapacity;
  NextEntry = Blocks[0];
  BlockEnd = NextEntry + InitialCapacity;
}

TStringArray::~TStringArray() = default;

void TStringArray::Flush() {
  Count = 0;
  Chunks.clear();
  Free = FreeEnd = nullptr;
  Block = 0;
  NextEntry = Blocks[0];
  BlockEnd = NextEntry + InitialCapacity;
}

void TStringArray::NextBlock() {
  // The array grows only when every entry it has room for is taken; after a Flush the
  // blocks it already has are used again first.
  ++Block;
  if (Block == Blocks.size()) {
    Blocks.push_back(CutBlock(GrowthDelta));
    Room += GrowthDelta;
  }
  NextEntry = Blocks[Block];
  BlockEnd = NextEntry + GrowthDelta;
}

TStringArray::TEntry* TStringArray::CutBlock(std::int32_t entries) {
  if (SlabEnd - SlabFree < entries) {
    Slabs.push_back(std::make_unique_for_overwrite<TEntry[]>(SlabEntries));
    SlabFree = Slabs.back().get();
    SlabEnd = SlabFree + SlabEntries;
  }
  TEntry* const block = SlabFree;
  SlabFree += entries;
  return block;
}

char* TStringArray::NewChunk(std::size_t size) {
  const std::size_t chunkSize = size > ChunkSize ? size : ChunkSize;
  Chunks.push_back(std::make_unique_for_overwrite<char[]>(chunkSize));
  Free = Chunks.back().get();
  FreeEnd = Free + chunkSize;
  return Free;
}

std::string_view TStringArray::operator[](std::int32_t index) const {
  assert(index >= 0 && index < Count);
  if (index < 0 || index >= Count) {
    return {};
  }
  const std::int32_t later = index - InitialCapacity;
  const TEntry& entry = index < InitialCapacity ? Blocks[0][index] : Blocks[1 + later / GrowthDelta][later % GrowthDelta];
  return std::string_view(entry.Text, entry.Size);
}
