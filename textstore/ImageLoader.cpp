/*
 * Fills a TTextImage from the image file, either by reading it into the caller's image or by
 * mapping only its reachable slots, and falls back to the read when the count cannot be read or
 * the mapping fails. Both paths fill a TReadReport: whether the file opened, how many bytes
 * arrived and the system's reason. ImageWasReadWhole and DamagedBookMessage turn that report into
 * a verdict and a message for the user.
 */
#include "textstore/ImageLoader.h"

#include <algorithm>
#include <new>
#include <string>

#include "platform/system/BinaryFile.h"
#include "platform/system/FileMapping.h"

TReadReport ReadImageFile(TTextImage& image, std::string_view imagePath) {
  TReadReport report;
  platform::TBinaryFile file;
  if (!file.Open(imagePath)) {
    report.Reason = file.ErrorText();
    return report;
  }
  report.Opened = true;
  // A file shorter than the image gives a BytesRead below ImageSize, and Reason records any error
  // from the read.
  report.BytesRead = file.Read(image.Data(), image.Size());
  report.Reason = file.ErrorText();
  file.Close();
  return report;
}

const TTextImage* ViewImageFile(platform::TFileMapping& mapping, TTextImage& fallback,
                                std::string_view imagePath, TReadReport& report) {
  // The report is reset first, so nothing from an earlier call survives into this one.
  report = TReadReport{};
  platform::TBinaryFile file;
  if (!file.Open(imagePath)) {
    report.Reason = file.ErrorText();
    return nullptr;
  }
  report.Opened = true;

  // The count, as the image holds it: bytes the file lacks are zero.
  TTextImage::TCountBytes head{};
  const std::size_t headRead = file.Read(head.data(), head.size());
  if (!file.ErrorText().empty() || headRead < head.size()) {
    // Too short or unreadable for a view: the whole read tells what it can.
    file.Close();
    // The caller gets the fallback image together with the read's own report.
    report = ReadImageFile(fallback, imagePath);
    return &fallback;
  }
  const std::int64_t count = TTextImage::DecodeCount(head);
  // Only the slots the count can reach are mapped: count + 2, clamped to 0 through SlotCount. For
  // example, a count of 8 maps 10 slots, and a negative count maps none.
  const std::int64_t reachable = std::clamp<std::int64_t>(count + 2, 0, SlotCount);
  const std::size_t wanted = CountSize + static_cast<std::size_t>(reachable) * SlotSize;
  if (!mapping.Map(file, ImageSize, wanted)) {
    file.Close();
    report = ReadImageFile(fallback, imagePath);
    return &fallback;
  }
  const std::uint64_t fileSize = file.Size();
  // The byte count is capped at ImageSize, as the whole read would report it.
  report.BytesRead = fileSize < ImageSize ? static_cast<std::size_t>(fileSize) : ImageSize;
  file.Close();
  // The view holds the image's bytes exactly as a read would lay them out.
  return std::launder(reinterpret_cast<const TTextImage*>(mapping.Data()));
}

bool ImageWasReadWhole(const TReadReport& report) {
  // The image counts as whole only if the file opened, every one of ImageSize bytes arrived, and
  // no error was recorded.
  return report.Opened && report.BytesRead == ImageSize && report.Reason.empty();
}

std::string DamagedBookMessage(std::string_view path, const TReadReport& report) {
  std::string text = "The book file is damaged: only ";
  text += std::to_string(report.BytesRead);
  text += " of its ";
  text += std::to_string(ImageSize);
  text += " bytes could be read";
  if (!report.Reason.empty()) {
    text += " (";
    text += report.Reason;
    text += ")";
  }
  text += ", so the book may show fewer lines or none.\n\n";
  text += path;
  return text;
}
