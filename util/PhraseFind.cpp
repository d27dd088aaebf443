// The phrase tests of the search: whether a phrase occurs in a line (Contains,
// ContainsBeforeNul), with case and without; BeginsWith and
// EndsWith, the test of a phrase that runs from one line into the next.
//
// The finders look at sixteen places at once: at each place, the text's byte under the
// phrase's first byte and its byte under the phrase's last byte are compared with those
// two bytes; only a place where both agree is compared whole. A phrase rarely begins and
// ends where a line's bytes do, so nearly every place is passed over sixteen at a time.
// Ignoring case compares each byte with both cases of the phrase's byte: no copy of the
// text is folded.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "util/ByteBlocks.h"
#include "util/PhraseFind.h"

namespace {

unsigned char FoldByte(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c | 0x20) : c; }

template <bool Fold>
unsigned char Seen(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return Fold ? FoldByte(byte) : byte;
}

// The bytes of the text that stand for one byte of the phrase: the byte itself and,
// when folding a small letter, its capital. A small letter and its capital differ only
// in the bit 0x20, so setting that bit in the text's bytes makes both the small letter
// and no other byte. (A capital in a folded phrase matches nothing; the whole comparison
// that follows a candidate says so.)
template <bool Fold>
class TByteMatcher {
public:
  explicit TByteMatcher(char byte)
      : Byte(Splat16(static_cast<unsigned char>(byte))),
        CaseBit(Splat16(Fold && byte >= 'a' && byte <= 'z' ? 0x20 : 0)) {}

  TBytes16 Matches(TBytes16 bytes) const {
    if constexpr (Fold) {
      return (bytes | CaseBit) == Byte;
    } else {
      return bytes == Byte;
    }
  }

private:
  TBytes16 Byte;
  TBytes16 CaseBit;
};

// The places of a block of sixteen where both looked-at bytes agree with the phrase's.
template <bool Fold>
unsigned CandidatePlaces(const char* block, std::size_t last, const TByteMatcher<Fold>& first,
                         const TByteMatcher<Fold>& final) {
  return LaneMask(first.Matches(Load16(block)) & final.Matches(Load16(block + last)));
}

// Whether the phrase lies whole at `place`.
template <bool Fold>
bool MatchesAt(const char* place, std::string_view pattern) {
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (Seen<Fold>(place[i]) != static_cast<unsigned char>(pattern[i])) return false;
  }
  return true;
}

// Whether the whole pattern lies anywhere in the text.
template <bool Fold>
bool Find(std::string_view text, std::string_view pattern) {
  const std::size_t length = pattern.size();
  if (length == 0 || text.size() < length) return false;
  const std::size_t places = text.size() - length + 1;  // where the phrase can begin
  const char* const data = text.data();
  const std::size_t last = length - 1;

  std::size_t at = 0;
  if (places >= 16) {
    const TByteMatcher<Fold> first(pattern.front());
    const TByteMatcher<Fold> final(pattern.back());
    // Sixteen places at a time while every byte looked at lies in the text; the last
    // sixteen places are looked at once more as a whole, in place of one by one.
    for (;;) {
      for (unsigned candidates = CandidatePlaces(data + at, last, first, final); candidates != 0;
           candidates &= candidates - 1) {
        if (MatchesAt<Fold>(data + at + static_cast<std::size_t>(std::countr_zero(candidates)), pattern)) {
          return true;
        }
      }
      if (at + 16 == places) return false;
      at = at + 32 <= places ? at + 16 : places - 16;
    }
  }
  for (; at < places; ++at) {
    if (MatchesAt<Fold>(data + at, pattern)) return true;
  }
  return false;
}

// The bytes at the start of a text that FindBeforeNul looks at first, all at once: every
// line the builder stores ends within them.
constexpr std::size_t FirstSpan = 112;

// What the first FirstSpan bytes of a text tell of the phrase: that the text holds it,
// that it does not, or that the text runs on past them and they cannot tell.
enum class TSpanAnswer { Holds, HoldsNot, RunsOn };

// The answer for the text held at the start of `size` bytes, up to their first NUL, of
// which FirstSpan + the phrase's length - 1 may be read. The NULs and the candidates of
// all the blocks are gathered first, one bit a place in two words of 64, with no branch
// on where the text ends: when lines of every length follow each other, the processor's
// guesses at such a branch are often wrong, and each wrong guess costs more than the
// blocks it would have saved.
template <bool Fold>
TSpanAnswer LookInFirstSpan(const char* text, std::size_t size, std::string_view pattern,
                            const TByteMatcher<Fold>& first, const TByteMatcher<Fold>& final) {
  const std::size_t length = pattern.size();
  std::uint64_t nuls[2] = {0, 0};
  std::uint64_t candidates[2] = {0, 0};
  for (std::size_t block = 0; block < FirstSpan / 16; ++block) {
    const TBytes16 bytes = Load16(text + 16 * block);
    const std::size_t shift = 16 * (block % 4);
    nuls[block / 4] |= std::uint64_t{LaneMask(bytes == Splat16(0))} << shift;
    candidates[block / 4] |=
        std::uint64_t{LaneMask(first.Matches(bytes) & final.Matches(Load16(text + 16 * block + length - 1)))}
        << shift;
  }
  if ((nuls[0] | nuls[1]) == 0 && size > FirstSpan) {
    return TSpanAnswer::RunsOn;
  }
  if ((candidates[0] | candidates[1]) == 0) {
    return TSpanAnswer::HoldsNot;
  }
  std::size_t end = size;
  if (nuls[0] != 0) {
    end = std::min(end, static_cast<std::size_t>(std::countr_zero(nuls[0])));
  } else if (nuls[1] != 0) {
    end = std::min(end, 64 + static_cast<std::size_t>(std::countr_zero(nuls[1])));
  }
  if (end < length) {
    return TSpanAnswer::HoldsNot;
  }
  // The places from 0 to end - length leave the whole phrase before the end.
  const std::size_t places = end - length + 1;
  for (std::size_t base = 0; base < places; base += 64) {
    std::uint64_t found = candidates[base / 64];
    if (places - base < 64) {
      found &= (std::uint64_t{1} << (places - base)) - 1;
    }
    for (; found != 0; found &= found - 1) {
      if (MatchesAt<Fold>(text + base + static_cast<std::size_t>(std::countr_zero(found)), pattern)) {
        return TSpanAnswer::Holds;
      }
    }
  }
  return TSpanAnswer::HoldsNot;
}

// Whether the pattern lies in the text held at the start of `size` bytes, up to their
// first NUL, of which `readable` bytes may be read. A text that ends within its first
// FirstSpan bytes, as every stored line does, is answered by LookInFirstSpan. Other
// texts are looked at sixteen places at a time from the start while the blocks can be
// read, and the first NUL ends the search: only the text's own bytes are compared,
// however far its buffer reaches.
template <bool Fold>
bool FindBeforeNul(const char* text, std::size_t size, std::size_t readable, std::string_view pattern) {
  const std::size_t length = pattern.size();
  if (length == 0 || length > size) return false;
  const std::size_t last = length - 1;
  const TByteMatcher<Fold> first(pattern.front());
  const TByteMatcher<Fold> final(pattern.back());
  const TBytes16 nul = Splat16(0);

  if (FirstSpan + last <= readable) {
    const TSpanAnswer answer = LookInFirstSpan(text, size, pattern, first, final);
    if (answer != TSpanAnswer::RunsOn) {
      return answer == TSpanAnswer::Holds;
    }
  }

  std::size_t at = 0;
  for (; at + length <= size && at + last + 16 <= readable; at += 16) {
    const unsigned nuls = LaneMask(Load16(text + at) == nul);
    // The text ends at the first NUL in this block, when there is one: the earlier
    // blocks held none. A place before it that matches lies wholly before it, since the
    // phrase holds no NUL; a place must also leave the phrase within `size`.
    const std::size_t end = nuls != 0 ? at + static_cast<std::size_t>(std::countr_zero(nuls)) : size;
    for (unsigned candidates = CandidatePlaces(text + at, last, first, final); candidates != 0;
         candidates &= candidates - 1) {
      const std::size_t place = at + static_cast<std::size_t>(std::countr_zero(candidates));
      if (place >= end || place + length > size) break;
      if (MatchesAt<Fold>(text + place, pattern)) return true;
    }
    if (nuls != 0) return false;
  }
  // What the blocks could not reach, one place at a time up to the first NUL.
  for (; at + length <= size && text[at] != '\0'; ++at) {
    if (MatchesAt<Fold>(text + at, pattern)) return true;
  }
  return false;
}

}  // namespace

bool Contains(std::string_view text, std::string_view pattern) { return Find<false>(text, pattern); }

bool ContainsBeforeNul(const char* text, std::size_t size, std::size_t readable, std::string_view pattern,
                       bool fold) {
  return fold ? FindBeforeNul<true>(text, size, readable, pattern)
              : FindBeforeNul<false>(text, size, readable, pattern);
}

bool BeginsWith(std::string_view text, std::string_view pattern, bool fold) {
  if (text.size() < pattern.size()) return false;
  return fold ? MatchesAt<true>(text.data(), pattern) : MatchesAt<false>(text.data(), pattern);
}

bool EndsWith(std::string_view text, std::string_view pattern, bool fold) {
  if (text.size() < pattern.size()) return false;
  return BeginsWith(text.substr(text.size() - pattern.size()), pattern, fold);
}
