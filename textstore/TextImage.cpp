/*
 * Keeps the book's line count in the image's first four bytes, low byte first, and each line in a
 * fixed 257-byte slot after them, and adds the tests that read a heading, its title or a verse
 * number from one line.
 */
#include "textstore/TextImage.h"

#include <cassert>
#include <cstring>

#include "util/TextHelpers.h"

TTextImage TextImage;

// The four bytes are joined low byte first on any host: {0x68, 0x42, 0, 0} gives 0x4268, 17,000. A
// value with its top bit set comes out negative, which LoadedLineCount clamps to 0.
std::int32_t TTextImage::DecodeCount(const TCountBytes& bytes) {
  const std::uint32_t value = static_cast<std::uint32_t>(bytes[0]) |
                              static_cast<std::uint32_t>(bytes[1]) << 8 |
                              static_cast<std::uint32_t>(bytes[2]) << 16 |
                              static_cast<std::uint32_t>(bytes[3]) << 24;
  return static_cast<std::int32_t>(value);
}

std::int32_t TTextImage::LineCount() const { return DecodeCount({Bytes[0], Bytes[1], Bytes[2], Bytes[3]}); }

void TTextImage::SetLineCount(std::int32_t count) {
  const std::uint32_t value = static_cast<std::uint32_t>(count);
  // Written low byte first, so DecodeCount of these bytes gives back the same count.
  Bytes[0] = static_cast<unsigned char>(value);
  Bytes[1] = static_cast<unsigned char>(value >> 8);
  Bytes[2] = static_cast<unsigned char>(value >> 16);
  Bytes[3] = static_cast<unsigned char>(value >> 24);
}

std::string_view TTextImage::Line(std::int32_t index) const {
  // Empty, but with a place: callers may hand its data to memcpy or fwrite.
  const std::string_view slot = Slot(index);
  return slot.substr(0, BoundedLength(slot.data(), slot.size()));
}

void TTextImage::StoreLine(std::int32_t index, std::string_view text) {
  assert(index >= 0 && index < SlotCount && text.size() < SlotSize);
  // Out-of-range input leaves the slot as it was. A text of 257 bytes or more is refused, so that
  // the NUL always fits.
  if (index < 0 || index >= SlotCount || text.size() >= SlotSize) {
    return;
  }
  unsigned char* slot = Bytes + CountSize + SlotSize * static_cast<std::size_t>(index);
  std::memcpy(slot, text.data(), text.size());
  // The zero fill leaves nothing of a longer earlier line after the NUL.
  std::memset(slot + text.size(), 0, SlotSize - text.size());
}

void TTextImage::Clear() {
  std::memset(Bytes, 0, sizeof Bytes);
}

bool HoldsHeadingMark(std::string_view line) {
  return line.find('$') != std::string_view::npos;
}

std::string_view TitleOf(std::string_view line) {
  const std::size_t mark = line.find('#');
  return mark == std::string_view::npos ? std::string_view() : line.substr(mark + 1);
}

bool BeginsWithPositiveNumber(std::string_view line) {
  // "12 In the beginning" gives 12, true; "0 ..." or a line without a leading number gives 0,
  // false.
  return TextToLong(line) >= 1;
}
