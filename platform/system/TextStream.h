#pragma once
// The text-mode stream the builder reads. Plain C++ on POSIX calls, no Qt.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/system/BinaryFile.h"

namespace platform {

// The text-mode stream ("rt") of the builder: every carriage return is dropped as it
// is read, so that CR LF and LF lines read alike, and a Ctrl-Z (byte 26) ends the text.
class TTextStream {
public:
  TTextStream();
  TTextStream(const TTextStream&) = delete;
  TTextStream& operator=(const TTextStream&) = delete;
  ~TTextStream();

  // Opens `path` for reading, closing any stream held before.
  // False when the file cannot be opened.
  bool Open(std::string_view path);

  // Like fgets: reads at most size - 1 characters, stopping after a line feed (kept in
  // the buffer) or at the end of the text, and ends the buffer with a NUL. Dropped
  // carriage returns do not count. False when nothing could be read before the end of
  // the text (the buffer is then unchanged), and on a read error (Failed() is then
  // true and the line is lost). size >= 2.
  bool GetLine(char* buffer, std::size_t size);

  // A read error (not the end of the text) happened.
  bool Failed() const { return ReadFailed; }

  void Close();

  const std::string& ErrorText() const { return Error; }

private:
  // Refills the buffer; false at the end of the file or on an error.
  bool Refill();

  static constexpr std::size_t BufferSize = std::size_t{64} * 1024;

  TBinaryFile File;
  std::unique_ptr<char[]> Buffer;
  std::size_t Start = 0;
  std::size_t End = 0;
  bool AtEnd = false;
  bool ReadFailed = false;
  std::string Error;
};

}  // namespace platform
