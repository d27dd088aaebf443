#pragma once
// Bytes looked at sixteen at a time, for the loops that go over every line of the book:
// a block of sixteen bytes, comparisons of all of them at once, and the bit mask of the
// places where a comparison held.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using TBytes16 = unsigned char __attribute__((vector_size(16)));

inline TBytes16 Load16(const char* place) {
  TBytes16 bytes;
  std::memcpy(&bytes, place, sizeof bytes);
  return bytes;
}

inline TBytes16 Splat16(unsigned char byte) {
  TBytes16 bytes{};
  for (int i = 0; i < 16; ++i) bytes[i] = byte;
  return bytes;
}

// One bit for each of the sixteen places of a comparison's result, place 0 the lowest.
inline unsigned LaneMask(TBytes16 lanes) {
#if defined(__SSE2__)
  __m128i bytes;
  std::memcpy(&bytes, &lanes, sizeof bytes);
  return static_cast<unsigned>(_mm_movemask_epi8(bytes));
#else
  unsigned mask = 0;
  for (int i = 0; i < 16; ++i) mask |= (lanes[i] != 0 ? 1u : 0u) << i;
  return mask;
#endif
}

// The length of the NUL-terminated text held in the `size` bytes at `text`, as
// BoundedLength gives it, found sixteen bytes at a time: every byte up to `size` rounded
// up to a multiple of sixteen is read, so all of them must be readable.
inline std::size_t BoundedLengthByBlocks(const char* text, std::size_t size) {
  for (std::size_t at = 0; at < size; at += 16) {
    const unsigned nuls = LaneMask(Load16(text + at) == Splat16(0));
    if (nuls != 0) {
      return std::min(size, at + static_cast<std::size_t>(std::countr_zero(nuls)));
    }
  }
  return size;
}
