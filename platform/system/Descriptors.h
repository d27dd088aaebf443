#pragma once
// What the system half's file classes share on the system's file descriptors: opening
// only regular files without ever waiting, and reading and writing whole blocks. Plain
// C++ on POSIX calls, no Qt; for the files of platform/system/ only.

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace platform {

// The reason an open failed when the name is there but is not a regular file.
inline constexpr int NotRegularFileReason = -1;

// The text of a reason: the system's for an error number, "not a regular file" for
// NotRegularFileReason.
std::string ReasonText(int reason);

// Opens `path` with `flags` (and `mode` for a file it creates), but only a regular file:
// something else of that name (a FIFO, which would hold the program until someone wrote
// into it; a device, which may do anything when opened; a folder) is refused without
// being opened in a way that waits. The name is looked at first, then opened without
// waiting and looked at again, since it may have been given to something else in
// between. From then on, reads and writes wait as usual. Returns the descriptor, or -1
// with `reason` set to the error number or NotRegularFileReason.
int OpenRegularFile(const char* path, int flags, mode_t mode, int& reason);

// Reads until `size` bytes are read or the file ends, going on after short reads and
// interruptions. Returns the count read; `reason` is 0, or the error number of a read
// that failed.
std::size_t ReadFully(int descriptor, void* buffer, std::size_t size, int& reason);

// Writes all `size` bytes, going on after short writes and interruptions. False, with
// `reason` set, when a write fails; a write that takes nothing means the device is full.
bool WriteFully(int descriptor, const void* data, std::size_t size, int& reason);

// The same, at `offset` in the file, not moving the file's position.
bool WriteFullyAt(int descriptor, const void* data, std::size_t size, off_t offset, int& reason);

}  // namespace platform
