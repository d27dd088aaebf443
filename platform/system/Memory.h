#pragma once
// Memory the program is about to fill, made ready ahead of time. Plain C++ on POSIX
// calls, no Qt.

#include <cstddef>

namespace platform {

// Asks the system to give the program, now, every whole page of the `size` bytes at
// `data`, as writes to them would, without changing a byte of them. For a large block
// that is filled soon after a wait: the pages are then not faulted in one at a time
// while the block is filled. It does nothing where the system cannot do it.
void PrepareForWriting(void* data, std::size_t size);

}  // namespace platform
