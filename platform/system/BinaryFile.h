#pragma once
// A file opened in binary mode for reading. Plain C++ on POSIX calls, no Qt.
//
// Every path is used as given: its bytes are the name, a backslash included (it is a
// letter of a name here, not a separator). A name with a NUL inside is refused, since the
// system would take a shorter name, another file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// A file opened in binary mode. Move-only; the destructor closes it.
// ErrorText() holds the system's reason for the last failure; a successful Open
// empties it.
class TBinaryFile {
public:
  TBinaryFile() = default;
  TBinaryFile(const TBinaryFile&) = delete;
  TBinaryFile& operator=(const TBinaryFile&) = delete;
  TBinaryFile(TBinaryFile&& other) noexcept;
  TBinaryFile& operator=(TBinaryFile&& other) noexcept;
  ~TBinaryFile();

  // Opens `path` for reading, closing any file held before. Only a regular file is
  // opened: anything else (a FIFO, a directory, a device) is refused with the reason
  // "not a regular file", without waiting. False when the file cannot be opened.
  bool Open(std::string_view path);
  bool IsOpen() const { return Descriptor >= 0; }

  // Reads up to `size` bytes, going on after short reads until `size` bytes are read,
  // the end of the file is reached or an error happens. Returns the bytes read; on an
  // error ErrorText() tells why.
  std::size_t Read(void* buffer, std::size_t size);

  // Moves to `offset` bytes from the start of the file. False on an error.
  bool SeekTo(std::uint64_t offset);

  // Closes the file; false when the system reports an error on closing (the file is
  // closed all the same). True when no file was open.
  bool Close();

  const std::string& ErrorText() const { return Error; }

  // The file's size in bytes; 0 when it cannot be told.
  std::uint64_t Size() const;

private:
  friend class TFileMapping;
  void Fail(int error);

  int Descriptor = -1;
  std::string Error;
};

}  // namespace platform
