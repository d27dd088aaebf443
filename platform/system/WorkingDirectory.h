#pragma once
// The working directory. Plain C++ on POSIX calls, no Qt.

#include <cstddef>

namespace platform {

// Reads the working directory into `buffer`, ended by a NUL. Fails and writes nothing
// when the directory and its NUL do not fit in `size` bytes (`reason`, when given, is
// then ERANGE), or when it cannot be read (the system's error number: ENOENT for a folder
// removed after the program entered it, EACCES for one above it that may not be read).
bool GetWorkingDirectory(char* buffer, std::size_t size, int* reason = nullptr);

}  // namespace platform
