#include "platform/Memory.h"

#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

namespace platform {

void PrepareForWriting(void* data, std::size_t size) {
#if defined(MADV_POPULATE_WRITE)
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  if (pageSize <= 0 || data == nullptr) return;
  const auto page = static_cast<std::uintptr_t>(pageSize);
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (start + page - 1) / page * page;
  const std::uintptr_t end = (start + size) / page * page;
  if (end <= first) return;
  // Linux 5.14 and later; an older kernel says EINVAL, and the pages then come in as
  // they are written, as they always did.
  (void)::madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
  (void)data;
  (void)size;
#endif
}

}  // namespace platform
