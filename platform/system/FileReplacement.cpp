// Replacing a file's contents through a temporary file and a rename.

#include "platform/system/FileReplacement.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/system/Descriptors.h"

namespace platform {

namespace {

// As many links as the system itself follows before it gives up with ELOOP.
constexpr int MaxLinkHops = 40;
constexpr mode_t NewFilePermissions = 0666;
// mkostemp's six letters at the end of a temporary file's name.
constexpr std::size_t UniqueLetters = 6;
// The piece of an old file's tail copied at a time.
constexpr std::size_t TailChunkSize = std::size_t{64} * 1024;

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

mode_t CurrentUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// A write past the file-size limit raises SIGXFSZ, whose default ends the process with
// no word of why and, in place, with the file part written. Ignored, the write fails
// with EFBIG, which the replacement reports like any other failure.
void IgnoreFileSizeSignal() {
  static const bool ignored = [] {
    struct sigaction action {};
    action.sa_handler = SIG_IGN;
    ::sigemptyset(&action.sa_mask);
    return ::sigaction(SIGXFSZ, &action, nullptr) == 0;
  }();
  static_cast<void>(ignored);
}

// The process id in a temporary file's name ".NAME.PID.XXXXXX", or 0 when `entry` is not
// a temporary file of `name`.
pid_t WriterOf(std::string_view entry, const std::string& name) {
  const std::string prefix = "." + name + ".";
  if (entry.size() < prefix.size() + 2 + UniqueLetters || entry.substr(0, prefix.size()) != prefix) return 0;
  std::string_view rest = entry.substr(prefix.size());
  if (rest[rest.size() - UniqueLetters - 1] != '.') return 0;
  rest.remove_suffix(UniqueLetters + 1);
  if (rest.size() > 9) return 0;  // larger than any process id
  pid_t writer = 0;
  for (const char c : rest) {
    if (c < '0' || c > '9') return 0;
    writer = writer * 10 + (c - '0');
  }
  return writer;
}

// Removes the temporary files of `name` in `directory` that a killed writer left. One is
// a leftover only when the process its name gives no longer runs and nobody holds the
// lock that every writer keeps on its temporary file while it writes it (a process of
// the same id in another PID namespace sharing the folder still holds it).
void RemoveLeftovers(const std::string& directory, const std::string& name) {
  DIR* folder = ::opendir(directory.c_str());
  if (folder == nullptr) return;
  const int folderDescriptor = ::dirfd(folder);
  while (const dirent* entry = ::readdir(folder)) {
    const pid_t writer = WriterOf(entry->d_name, name);
    if (writer <= 0 || writer == ::getpid()) continue;
    if (::kill(writer, 0) == 0 || errno != ESRCH) continue;
    const int file = ::openat(folderDescriptor, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) continue;
    struct stat status {};
    if (::fstat(file, &status) == 0 && S_ISREG(status.st_mode) && ::flock(file, LOCK_EX | LOCK_NB) == 0) {
      ::unlinkat(folderDescriptor, entry->d_name, 0);
    }
    ::close(file);
  }
  ::closedir(folder);
}

// Reserves the disk space of the first `length` bytes of an open file without changing
// its length or any byte of it. Where the file system cannot reserve, its free space is
// checked instead. False, with errno set, when there is no room.
bool ReserveSpace(int descriptor, std::uint64_t length) {
  if (length == 0) return true;
  if (::fallocate(descriptor, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(length)) == 0) return true;
  if (errno != EOPNOTSUPP && errno != ENOSYS) {
    const int reason = errno;
    // What part of the space was reserved past the file's end goes back to the disk.
    struct stat status {};
    if (::fstat(descriptor, &status) == 0) {
      [[maybe_unused]] const int ignored = ::ftruncate(descriptor, status.st_size);
    }
    errno = reason;
    return false;
  }
  struct stat status {};
  struct statvfs disk {};
  if (::fstat(descriptor, &status) != 0 || ::fstatvfs(descriptor, &disk) != 0) return false;
  const std::uint64_t held = static_cast<std::uint64_t>(status.st_blocks) * 512;
  const std::uint64_t freeBlocks = ::geteuid() == 0 ? disk.f_bfree : disk.f_bavail;
  if (length > held && length - held > freeBlocks * disk.f_frsize) {
    errno = ENOSPC;
    return false;
  }
  return true;
}

}  // namespace

TFileReplacement::~TFileReplacement() { Abandon(); }

bool TFileReplacement::Fail(int error) { return Refuse(std::strerror(error)); }

bool TFileReplacement::Refuse(std::string reason) {
  Abandon();
  Error = std::move(reason);
  return false;
}

void TFileReplacement::Abandon() {
  if (Descriptor >= 0) ::close(std::exchange(Descriptor, -1));
  if (!Temporary.empty()) ::unlink(Temporary.c_str());
  Temporary.clear();
  WritingInPlace = false;
  Lock.Release();
}

// Follows the chain of symbolic links that Target starts, to the file at its end; the
// links themselves stay as they are. Each link must belong to this process's user or to
// the owner of that file, so that a link planted by another user in a folder the program
// writes in cannot turn a write to that folder into a write to the planter's choice of
// file (with this user's rights: root's, at worst).
bool TFileReplacement::FollowLinks() {
  struct TLink {
    std::string Path;
    uid_t Owner;
  };
  std::vector<TLink> links;
  struct stat status {};
  for (int hops = 0;; ++hops) {
    if (::lstat(Target.c_str(), &status) != 0) {
      if (errno == ENOENT) break;
      return Fail(errno);
    }
    if (!S_ISLNK(status.st_mode)) {
      if (!S_ISREG(status.st_mode)) return Refuse(ReasonText(NotRegularFileReason));
      Existed = true;
      ExistingLength = static_cast<std::uint64_t>(status.st_size);
      ExistingOwner = status.st_uid;
      ExistingGroup = status.st_gid;
      ExistingMode = status.st_mode & 07777;
      break;
    }
    if (hops == MaxLinkHops) return Fail(ELOOP);
    links.push_back({Target, status.st_uid});
    std::string link(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 255) + 1, '\0');
    const ssize_t length = ::readlink(Target.c_str(), link.data(), link.size());
    if (length < 0) return Fail(errno);
    link.resize(static_cast<std::size_t>(length));
    Target = link.front() == '/' ? link : DirectoryOf(Target) + "/" + link;
  }
  for (const TLink& link : links) {
    if (link.Owner != ::geteuid() && !(Existed && link.Owner == ExistingOwner)) {
      return Refuse("a link owned by another user: " + link.Path + " -> " + Target);
    }
  }
  return true;
}

bool TFileReplacement::Begin(std::string_view path) {
  Abandon();
  Error.clear();
  Written = 0;
  Reserved = 0;
  Existed = false;
  ExistingLength = 0;
  IgnoreFileSizeSignal();
  if (path.find('\0') != std::string_view::npos) return Fail(EINVAL);

  Target = std::string(path);
  if (!FollowLinks()) return false;
  const std::string directory = DirectoryOf(Target);
  if (!Lock.Acquire(directory, Error)) return Refuse(Error);
  // A rename would replace a file that the user may not write (by its mode, as the kernel
  // judges it: root may write any), which a direct write would refuse.
  if (Existed && ::faccessat(AT_FDCWD, Target.c_str(), W_OK, AT_EACCESS) != 0) return Fail(errno);

  RemoveLeftovers(directory, NameOf(Target));
  Temporary = directory + "/." + NameOf(Target) + "." + std::to_string(::getpid()) + "." +
              std::string(UniqueLetters, 'X');
  Descriptor = ::mkostemp(Temporary.data(), O_CLOEXEC);
  if (Descriptor < 0) {
    const int reason = errno;
    Temporary.clear();
    // A folder the program may not write in: the file itself may still be writable.
    if (reason != EACCES && reason != EPERM) return Fail(reason);
    return WriteInPlace();
  }
  // Held until the descriptor closes: a later writer that finds this file while this
  // process runs in another PID namespace leaves it alone.
  ::flock(Descriptor, LOCK_EX | LOCK_NB);
  if (Existed) {
    // The owner first: changing it may clear the set-id bits, which the mode then restores.
    if (::fchown(Descriptor, ExistingOwner, ExistingGroup) != 0) {
      [[maybe_unused]] const int ignored = ::fchown(Descriptor, static_cast<uid_t>(-1), ExistingGroup);
    }
    ::fchmod(Descriptor, ExistingMode);
  } else {
    ::fchmod(Descriptor, NewFilePermissions & ~CurrentUmask());
  }
  return true;
}

bool TFileReplacement::WriteInPlace() {
  // The chain of links was followed already: the name must still be the file found then,
  // not a link put there since.
  int reason = 0;
  Descriptor = OpenRegularFile(Target.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW, NewFilePermissions, reason);
  if (Descriptor < 0) return Refuse(ReasonText(reason));
  WritingInPlace = true;
  return true;
}

bool TFileReplacement::Reserve(std::uint64_t length) {
  if (Descriptor < 0) return Fail(EBADF);
  struct rlimit limit {};
  if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && length > limit.rlim_cur) {
    return Fail(EFBIG);
  }
  if (WritingInPlace && !ReserveSpace(Descriptor, length)) return Fail(errno);
  Reserved = length;
  return true;
}

bool TFileReplacement::Write(const void* data, std::size_t size) {
  if (Descriptor < 0) return Fail(EBADF);
  // In place, a byte past what was reserved could meet a full disk after the first ones
  // were written over.
  if (WritingInPlace && size > Reserved - Written) return Refuse("more bytes than were reserved for the file");
  int reason = 0;
  if (!WriteFully(Descriptor, data, size, reason)) return Fail(reason);
  Written += size;
  return true;
}

// Copies the old file's bytes past those written into the temporary file, at the same
// places: only its data, so that a hole stays a hole and a sparse tail needs no more disk
// than the data it holds.
bool TFileReplacement::CopyOldTail() {
  int reason = 0;
  const int old = OpenRegularFile(Target.c_str(), O_RDONLY, 0, reason);
  if (old < 0) return Refuse(ReasonText(reason));
  struct stat status {};
  if (::fstat(old, &status) != 0) reason = errno;
  const off_t end = status.st_size;
  std::vector<char> chunk(TailChunkSize);
  for (off_t place = static_cast<off_t>(Written); reason == 0 && place < end;) {
    const off_t data = ::lseek(old, place, SEEK_DATA);
    const off_t hole = data < 0 ? data : ::lseek(old, data, SEEK_HOLE);
    if (hole < 0) {
      if (errno != ENXIO) reason = errno;  // ENXIO: no data past `place`, the rest is a hole
      break;
    }
    for (place = data; reason == 0 && place < hole;) {
      const auto want = static_cast<std::size_t>(std::min<off_t>(hole - place, static_cast<off_t>(chunk.size())));
      const ssize_t count = ::pread(old, chunk.data(), want, place);
      if (count < 0 && errno == EINTR) continue;
      if (count <= 0) {
        reason = count < 0 ? errno : EIO;  // none: the file was cut short under us
      } else if (!WriteFullyAt(Descriptor, chunk.data(), static_cast<std::size_t>(count), place, reason)) {
        break;
      }
      place += count > 0 ? count : 0;
    }
  }
  // The trailing hole, if any: the new file is as long as the old one.
  if (reason == 0 && ::ftruncate(Descriptor, end) != 0) reason = errno;
  ::close(old);
  if (reason != 0) return Fail(reason);
  Written = static_cast<std::uint64_t>(end);
  return true;
}

bool TFileReplacement::CommitOver() {
  if (Descriptor < 0) return Fail(EBADF);
  // In place, the bytes past those written are the old ones already.
  if (WritingInPlace) return Finish();
  if (Existed && ExistingLength > Written && !CopyOldTail()) return false;
  return Commit();
}

bool TFileReplacement::Commit() {
  if (Descriptor < 0) return Fail(EBADF);
  if (WritingInPlace && ::ftruncate(Descriptor, static_cast<off_t>(Written)) != 0) return Fail(errno);
  return Finish();
}

bool TFileReplacement::Finish() {
  if (::fsync(Descriptor) != 0 && errno != EINVAL) return Fail(errno);
  // Closed here, not in Abandon, so that an error of the close itself is seen.
  if (::close(std::exchange(Descriptor, -1)) != 0) return Fail(errno);
  if (!Temporary.empty()) {
    if (::rename(Temporary.c_str(), Target.c_str()) != 0) return Fail(errno);
    Temporary.clear();
    // The rename itself reaches the disk with the folder.
    const int folder = ::open(DirectoryOf(Target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
      ::fsync(folder);
      ::close(folder);
    }
  }
  WritingInPlace = false;
  Lock.Release();
  return true;
}

}  // namespace platform
