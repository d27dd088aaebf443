#include "platform/system/BinaryFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "platform/system/Descriptors.h"

namespace platform {

TBinaryFile::TBinaryFile(TBinaryFile&& other) noexcept
    : Descriptor(std::exchange(other.Descriptor, -1)), Error(std::move(other.Error)) {}

TBinaryFile& TBinaryFile::operator=(TBinaryFile&& other) noexcept {
  if (this != &other) {
    Close();
    Descriptor = std::exchange(other.Descriptor, -1);
    Error = std::move(other.Error);
  }
  return *this;
}

TBinaryFile::~TBinaryFile() {
  Close();
}

void TBinaryFile::Fail(int error) {
  Error = std::strerror(error);
}

bool TBinaryFile::Open(std::string_view path) {
  Close();
  // A NUL inside the name would make the system open a shorter name: another file.
  if (path.find('\0') != std::string_view::npos) {
    Fail(EINVAL);
    return false;
  }
  const std::string native(path);
  int reason = 0;
  const int descriptor = OpenRegularFile(native.c_str(), O_RDONLY, 0, reason);
  if (descriptor < 0) {
    Error = ReasonText(reason);
    return false;
  }
  Descriptor = descriptor;
  Error.clear();
  return true;
}

std::size_t TBinaryFile::Read(void* buffer, std::size_t size) {
  if (Descriptor < 0) {
    Fail(EBADF);
    return 0;
  }
  int reason = 0;
  const std::size_t done = ReadFully(Descriptor, buffer, size, reason);
  if (reason != 0) Fail(reason);
  return done;
}

bool TBinaryFile::SeekTo(std::uint64_t offset) {
  if (Descriptor < 0) {
    Fail(EBADF);
    return false;
  }
  if (::lseek(Descriptor, static_cast<off_t>(offset), SEEK_SET) < 0) {
    Fail(errno);
    return false;
  }
  return true;
}

std::uint64_t TBinaryFile::Size() const {
  struct stat status {};
  if (Descriptor < 0 || ::fstat(Descriptor, &status) != 0 || status.st_size < 0) {
    return 0;
  }
  return static_cast<std::uint64_t>(status.st_size);
}

bool TBinaryFile::Close() {
  if (Descriptor < 0) {
    return true;
  }
  // The descriptor is released even when close reports an error, so it is never
  // closed twice (on Linux a retry after EINTR could close another file).
  const int result = ::close(std::exchange(Descriptor, -1));
  if (result != 0) {
    Fail(errno);
    return false;
  }
  return true;
}

}  // namespace platform
