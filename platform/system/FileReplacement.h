#pragma once
// Replacing a file's contents as one step. Plain C++ on POSIX calls, no Qt.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/system/FolderLock.h"

namespace platform {

// Replaces a file's contents as one step: the new contents go to a temporary file beside
// the file, which is then renamed over it, so that the old contents stay whole until the
// new ones are complete and a failure or a kill in between leaves the file as it was.
//
// A symbolic link is followed to the file it names, which is replaced; the link stays a
// link. A link is followed only when it belongs to the user running the program or to
// the owner of the file it names (the kernel's rule for links in shared folders, applied
// to every write): otherwise nothing is written, and the reason names the link and the
// file: "a link owned by another user: LINK -> FILE". An existing file keeps its
// permission bits and, where the process may, its owner and group; a new file gets 0666
// before the umask. A hard link to the file is not kept (the rename makes a new file).
// Something that exists but is not a regular file is refused with "not a regular file".
//
// The temporary file is named ".NAME.PID.XXXXXX", by the process that writes it. A
// replacement begun in a folder first removes the leftovers of writers that no longer
// run (killed in the middle of a write); one that a running process writes stays.
//
// Where no temporary file can be made beside the file (a folder without write permission
// holding a writable file), the file is written in place from its first byte and cut to
// the new length. Reserve must then be told the new length before the first Write: it
// refuses, before any byte is written, a length that the disk has no room for or that
// passes the process's file-size limit, so such a failure leaves the file byte for byte.
// A kill or an input-output error in the middle of an in-place write still leaves the
// file part new, part old.
//
// One writer at a time: from Begin to Commit or Abandon, the replacement holds the lock of
// the file's folder (TFolderLock), waiting up to two seconds for another writer to
// finish; Begin fails with the lock's reason when that one does not. A file that exists
// but that this user may not write, by its mode as the kernel judges it (root may write
// any), is refused with the system's reason, "Permission denied", as a direct write
// would be: the rename would otherwise replace it.
//
// A write past the file-size limit would raise SIGXFSZ, which ends the program before it
// can say why: the first Begin sets that signal to be ignored, so such a write fails
// with the reason "File too large" instead.
class TFileReplacement {
public:
  TFileReplacement() = default;
  TFileReplacement(const TFileReplacement&) = delete;
  TFileReplacement& operator=(const TFileReplacement&) = delete;
  ~TFileReplacement();  // abandons an uncommitted replacement, leaving the file as it was

  // Starts the replacement of the file `path` names. False, with the reason, when it
  // cannot be started.
  bool Begin(std::string_view path);
  // Makes sure that new contents of `length` bytes can be written: a length past the
  // file-size limit fails with "File too large"; in place, the disk space is reserved
  // (where the file system cannot reserve, its free space is checked), and a disk without
  // room fails with "No space left on device". False, with the reason; the file is then
  // as it was.
  bool Reserve(std::uint64_t length);
  // Writes the next bytes of the new contents; false, with the reason, on an error. In
  // place, no more than the reserved length is written.
  bool Write(const void* data, std::size_t size);
  // Makes the new contents the file's: flushed to the disk, then renamed over the file.
  // False, with the reason, when that fails; the file then holds its old contents
  // (unless it had to be written in place).
  bool Commit();
  // Commit for contents written over the old file from its first byte: an old file
  // longer than what was written keeps the bytes past it. They are copied with their
  // holes (only the data is written), so a sparse tail costs no more disk than its data;
  // in place they are simply left where they are.
  bool CommitOver();
  // Drops the new contents; the file keeps its old ones.
  void Abandon();

  // Whether the file existed when the replacement began, and its length then.
  bool TargetExisted() const { return Existed; }
  std::uint64_t TargetLength() const { return ExistingLength; }
  // The file that is being replaced: the target of a symbolic link, else the path.
  const std::string& TargetPath() const { return Target; }
  const std::string& ErrorText() const { return Error; }

private:
  bool Fail(int error);
  bool Refuse(std::string reason);
  bool FollowLinks();
  bool WriteInPlace();
  bool CopyOldTail();
  bool Finish();

  std::string Target;
  std::string Temporary;     // empty when writing in place
  int Descriptor = -1;
  bool WritingInPlace = false;
  bool Existed = false;
  std::uint64_t ExistingLength = 0;
  unsigned ExistingOwner = 0;
  unsigned ExistingGroup = 0;
  unsigned ExistingMode = 0;
  std::uint64_t Reserved = 0;
  std::uint64_t Written = 0;
  TFolderLock Lock;
  std::string Error;
};

}  // namespace platform
