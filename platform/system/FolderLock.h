#pragma once
// The lock that lets one writer at a time replace a file in a folder. Plain C++ on POSIX
// calls, no Qt.

#include <chrono>
#include <string>

namespace platform {

// An advisory lock (flock) on a folder, held by whoever replaces a file in it. A file
// replaced by a rename is a new file each time, so the lock cannot sit on the file
// itself: a writer waiting on the old file would go on to edit a file that is no longer
// there. The folder stays, and it also covers a file that does not exist yet.
//
// Only writers that take the lock take turns: the program's own, the reader's and vesk's.
// A folder that cannot be opened for reading (a folder its user may only enter and
// write) cannot be locked; the writer then goes on without the lock.
class TFolderLock {
public:
  // How long a writer waits for another to finish before it gives up: far longer than a
  // settings file or a book takes to write, short enough that nobody waits for a writer
  // that hangs.
  static constexpr std::chrono::milliseconds Patience{2000};

  TFolderLock() = default;
  TFolderLock(const TFolderLock&) = delete;
  TFolderLock& operator=(const TFolderLock&) = delete;
  ~TFolderLock();  // releases the lock

  // Takes the lock of `folder`, waiting up to `patience` for a writer that holds it.
  // False, with the reason, when it was still held then: "another program is writing in
  // FOLDER".
  bool Acquire(const std::string& folder, std::string& error,
               std::chrono::milliseconds patience = Patience);
  void Release();

private:
  int Descriptor = -1;
};

}  // namespace platform
