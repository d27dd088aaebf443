// Whole-file reads that never block on something that is not a regular file.

#include "platform/system/WholeFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/system/Descriptors.h"

namespace platform {

// The read goes block by block into a 16 KiB stack buffer; a size reported too large fails before
// any byte is read, and the limit is checked again on every block.
TReadResult ReadRegularFile(std::string_view path, std::string& bytes, std::string& error, std::size_t limit) {
  bytes.clear();
  error.clear();
  // A NUL inside the path would cut it short once passed through c_str, so such a path is refused
  // with EINVAL instead.
  if (path.find('\0') != std::string_view::npos) {
    error = std::strerror(EINVAL);
    return TReadResult::Failed;
  }
  int reason = 0;
  const int descriptor = OpenRegularFile(std::string(path).c_str(), O_RDONLY, 0, reason);
  if (descriptor < 0) {
    // No file is not an error: the error text stays empty.
    if (reason == ENOENT) return TReadResult::Missing;
    error = ReasonText(reason);
    return TReadResult::Failed;
  }
  const std::string tooLarge = "larger than " + std::to_string(limit) + " bytes";
  struct stat status {};
  // When fstat fails, the size test is skipped here and the limit is kept by the loop alone.
  if (::fstat(descriptor, &status) == 0 && static_cast<std::uint64_t>(status.st_size) > limit) {
    error = tooLarge;
  }
  char buffer[16 * 1024];
  std::size_t count = sizeof buffer;
  // A block shorter than the buffer, such as 0 at the end of the file, ends the loop.
  while (error.empty() && count == sizeof buffer) {
    count = ReadFully(descriptor, buffer, sizeof buffer, reason);
    if (reason != 0) {
      error = ReasonText(reason);
    } else if (count > limit - bytes.size()) {
      error = tooLarge;  // the file grew since it was looked at
    } else {
      bytes.append(buffer, count);
    }
  }
  ::close(descriptor);
  if (!error.empty()) {
    // A failed read hands back no partial bytes.
    bytes.clear();
    return TReadResult::Failed;
  }
  return TReadResult::Read;
}

}  // namespace platform
