#include "platform/system/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <thread>
#include <utility>

namespace platform {

namespace {

// How often a waiting writer looks again: often enough that the wait ends soon after the
// other writer's, rarely enough to cost nothing.
constexpr std::chrono::milliseconds PollInterval{10};

}  // namespace

TFolderLock::~TFolderLock() { Release(); }

void TFolderLock::Release() {
  if (Descriptor >= 0) ::close(std::exchange(Descriptor, -1));
}

bool TFolderLock::Acquire(const std::string& folder, std::string& error, std::chrono::milliseconds patience) {
  Release();
  Descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (Descriptor < 0) return true;  // a folder that cannot be read cannot be locked
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (::flock(Descriptor, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) {
      Release();  // a file system without locks: go on as before there were any
      return true;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      Release();
      error = "another program is writing in " + folder;
      return false;
    }
    std::this_thread::sleep_for(PollInterval);
  }
  return true;
}

}  // namespace platform
