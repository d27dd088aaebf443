#include "platform/system/WorkingDirectory.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace platform {

bool GetWorkingDirectory(char* buffer, std::size_t size, int* reason) {
  // getcwd may leave anything in a buffer that is too small, so the directory is read
  // into one of our own and copied only when it fits.
  std::vector<char> directory(4096);
  while (::getcwd(directory.data(), directory.size()) == nullptr) {
    if (errno != ERANGE) {
      if (reason != nullptr) *reason = errno;
      return false;
    }
    directory.resize(directory.size() * 2);
  }
  const std::size_t length = std::strlen(directory.data());
  if (buffer == nullptr || length + 1 > size) {
    if (reason != nullptr) *reason = ERANGE;
    return false;
  }
  std::memcpy(buffer, directory.data(), length + 1);
  return true;
}

}  // namespace platform
