#include "util/StringArray.h"

#include <cassert>

namespace {

// Characters are kept in chunks of this size; a longer text gets a chunk of its own.
constexpr std::size_t ChunkSize = std::size_t{64} * 1024;

}  // namespace

TStringArray::TStringArray() {
  Blocks.push_back(std::make_unique_for_overwrite<TEntry[]>(InitialCapacity));
  Room = InitialCapacity;
  NextEntry = Blocks[0].get();
  BlockEnd = NextEntry + InitialCapacity;
}

TStringArray::~TStringArray() = default;

void TStringArray::Flush() {
  Count = 0;
  Chunks.clear();
  Free = FreeEnd = nullptr;
  Block = 0;
  NextEntry = Blocks[0].get();
  BlockEnd = NextEntry + InitialCapacity;
}

void TStringArray::NextBlock() {
  // The array grows only when every entry it has room for is taken; after a Flush the
  // blocks it already has are used again first.
  ++Block;
  if (Block == Blocks.size()) {
    Blocks.push_back(std::make_unique_for_overwrite<TEntry[]>(GrowthDelta));
    Room += GrowthDelta;
  }
  NextEntry = Blocks[Block].get();
  BlockEnd = NextEntry + GrowthDelta;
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
