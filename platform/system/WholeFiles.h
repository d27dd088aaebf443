#pragma once
// Whole-file reads that never block on what is not a regular file. Plain C++ on POSIX
// calls, no Qt.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// How a whole-file read ended.
enum class TReadResult {
  Read,     // the file's bytes are in the string
  Missing,  // there is no file of that name
  Failed,   // there is one, but it could not be read: the error text says why
};

// Reads the whole of a regular file. A file that is not a regular file (a FIFO, a
// directory, a device) is never opened in a way that can block and is never read: it
// fails with the reason "not a regular file". A file of more than `limit` bytes is not
// read either: it fails with the reason "larger than LIMIT bytes". Symbolic links are
// followed.
TReadResult ReadRegularFile(std::string_view path, std::string& bytes, std::string& error,
                            std::size_t limit = SIZE_MAX);

}  // namespace platform
