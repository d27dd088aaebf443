#pragma once
// Whether two names lead to one file. Plain C++ on POSIX calls, no Qt.

#include <string_view>

namespace platform {

// True when both names exist and lead, through any symbolic links, to the same file
// (the same device and inode): the same name, two links to one file, or a hard link.
bool AreSameFile(std::string_view first, std::string_view second);

}  // namespace platform
