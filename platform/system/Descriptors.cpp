/*
 * Wraps the raw descriptor calls that the file classes share: opening a name only when it is a
 * regular file, and reading or writing whole blocks despite short transfers and EINTR. ReasonText
 * turns the reason these functions report into text, and NotRegularFileReason is negative so it
 * never collides with an errno value.
 */
#include "platform/system/Descriptors.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

std::string ReasonText(int reason) {
  return reason == NotRegularFileReason ? std::string("not a regular file") : std::string(std::strerror(reason));
}

int OpenRegularFile(const char* path, int flags, mode_t mode, int& reason) {
  struct stat status {};
  // A failed stat is not refused here; the open below then reports the real error, such as ENOENT.
  if (::stat(path, &status) == 0 && !S_ISREG(status.st_mode)) {
    reason = NotRegularFileReason;
    return -1;
  }
  int descriptor;
  do {
    // O_NONBLOCK keeps a FIFO put there after the stat from holding the open until a writer comes.
    descriptor = ::open(path, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
  } while (descriptor < 0 && errno == EINTR);
  if (descriptor < 0) {
    reason = errno;
    return -1;
  }
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    reason = S_ISREG(status.st_mode) ? errno : NotRegularFileReason;
    ::close(descriptor);
    return -1;
  }
  ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
  reason = 0;
  return descriptor;
}

std::size_t ReadFully(int descriptor, void* buffer, std::size_t size, int& reason) {
  char* place = static_cast<char*>(buffer);
  std::size_t done = 0;
  reason = 0;
  while (done < size) {
    const ssize_t count = ::read(descriptor, place + done, size - done);
    // Interrupted before any byte moved, so the same read is simply tried again.
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      reason = errno;
      break;
    }
    // A read of zero is the file's end, so the count returned may be less than size with reason
    // still 0.
    if (count == 0) break;
    done += static_cast<std::size_t>(count);
  }
  return done;
}

namespace {

// Writes all `size` bytes with `write`, which writes some of them at a given count done
// and returns what the system's write returns.
template <typename TWriteSome>
bool WriteAll(std::size_t size, int& reason, TWriteSome write) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t count = write(done);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      reason = errno;
      return false;
    }
    if (count == 0) {
      // A write that takes nothing would loop for ever; the device is full.
      reason = ENOSPC;
      return false;
    }
    done += static_cast<std::size_t>(count);
  }
  reason = 0;
  return true;
}

}  // namespace

bool WriteFully(int descriptor, const void* data, std::size_t size, int& reason) {
  const char* place = static_cast<const char*>(data);
  return WriteAll(size, reason, [&](std::size_t done) { return ::write(descriptor, place + done, size - done); });
}

bool WriteFullyAt(int descriptor, const void* data, std::size_t size, off_t offset, int& reason) {
  const char* place = static_cast<const char*>(data);
  return WriteAll(size, reason, [&](std::size_t done) {
    // Each retry writes at offset plus done, so a short pwrite resumes right after the last byte
    // written.
    return ::pwrite(descriptor, place + done, size - done, offset + static_cast<off_t>(done));
  });
}

}  // namespace platform
