#pragma once
// The loader: reads VESK.BIN into the text image and turns the image into display lines.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/system/FileMapping.h"
#include "textstore/TextImage.h"
#include "util/StringArray.h"
#include "util/TextHelpers.h"

struct TReadReport {
  bool Opened = false;
  std::size_t BytesRead = 0;
  std::string Reason;  // the system's reason when the file could not be opened or read
};

// One read of at most 4,369,004 bytes from the start of the file into the image; bytes
// beyond them are never read, and the rest of the image keeps what it held when the
// file is shorter. Nothing is read when the file cannot be opened.
TReadReport ReadImageFile(TTextImage& image, std::string_view imagePath);

// For a program that only lists or searches the image once (vesk): the image of the
// file, viewed through `mapping` instead of read. Only the count and the slots that
// the loader and the scan can reach from it (0 up to the count + 1, at most 17,000)
// are brought in; every other byte of the view is either the file's or zero, and is
// never looked at by them. The report is the one the whole read would give for a file
// that reads without an error: Opened, and BytesRead the file's bytes of the image.
// Null, with the report saying why, when the file cannot be opened; when it cannot be
// mapped, it is read into `fallback` as ReadImageFile does, and `fallback` is given.
const TTextImage* ViewImageFile(platform::TFileMapping& mapping, TTextImage& fallback,
                                std::string_view imagePath, TReadReport& report);

// Whether the read gave the whole image: every one of its 4,369,004 bytes, and no error.
bool ImageWasReadWhole(const TReadReport& report);

// What the user is told of an image file that opened but was not read whole: the file,
// the bytes read of 4,369,004, and the system's reason when there is one.
std::string DamagedBookMessage(std::string_view path, const TReadReport& report);

// A line without at most one trailing line feed and then at most one trailing carriage
// return.
inline std::string_view WithoutLineEnd(std::string_view line) {
  if (!line.empty() && line.back() == '\n') {
    line.remove_suffix(1);
  }
  if (!line.empty() && line.back() == '\r') {
    line.remove_suffix(1);
  }
  return line;
}

// The line the loader takes from slot `index`: at most the first 99 bytes of the slot's
// text (what a 100-byte work buffer holds), WithoutLineEnd. It lies in the image itself.
inline std::string_view LoadedLine(const TTextImage& image, std::int32_t index) {
  const std::string_view slot = image.Slot(index);
  return WithoutLineEnd(slot.substr(0, BoundedLength(slot.data(), std::min(slot.size(), MaxLineLength))));
}

// The number of lines the loader takes from the image: ImageLineCount, as a signed
// number (none when it is 0 or negative), but at most 17,001. An image the builder did
// not make may hold any count; slot 17,000 reads as an empty line, as in an image of
// 17,000 stored lines.
inline std::int32_t LoadedLineCount(const TTextImage& image) {
  return std::clamp(image.LineCount(), 0, MaxImageLineCount);
}

// Appends a copy of LoadedLine(image, i) to `lines` for each i below
// LoadedLineCount(image), and returns that count.
inline std::int32_t AddLoadedLines(const TTextImage& image, TStringArray& lines) {
  const std::int32_t lineCount = LoadedLineCount(image);
  for (std::int32_t index = 0; index < lineCount; ++index) {
    lines.Add(LoadedLine(image, index));
  }
  return lineCount;
}

// Gives LoadedLine(image, i) to `append` for each i below LoadedLineCount(image), and
// returns that count.
template <class TAppend>
std::int32_t ForEachLoadedLine(const TTextImage& image, TAppend&& append) {
  const std::int32_t lineCount = LoadedLineCount(image);
  for (std::int32_t index = 0; index < lineCount; ++index) {
    append(LoadedLine(image, index));
  }
  return lineCount;
}
