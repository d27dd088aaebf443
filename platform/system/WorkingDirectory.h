#pragma once
// The working directory. Plain C++ on POSIX calls, no Qt.

#include <cstddef>

namespace platform {

// Reads the working directory into `buffer`, ended by a NUL. Fails and writes nothing
// when the directory and its NUL do not fit in `size` bytes, or when it cannot be read.
bool GetWorkingDirectory(char* buffer, std::size_t size);

}  // namespace platform
