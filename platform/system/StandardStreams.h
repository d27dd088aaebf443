#pragma once
// The three standard descriptors. Plain C++ on POSIX calls, no Qt.

namespace platform {

// Opens each of descriptors 0, 1 and 2 that is closed on /dev/null. A program started
// with one of them closed (`quorvel 2>&-`, as some launchers do) would otherwise hand that
// number to the first file it opens (the display's connection, a book), and its first
// message would be written into that file. Call it first thing in main.
void OpenStandardStreams();

}  // namespace platform
