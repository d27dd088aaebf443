#include "platform/system/Memory.h"

#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

namespace platform {

void PrepareForWriting(void* data, std::size_t size) {
#if defined(MADV_POPULATE_WRITE)
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  if (pageSize <= 0 || data == nullptr) return;
  const auto page = static_cast<std::size_t>(pageSize);
  // The whole pages inside the block: from its first page boundary on, as many pages as
  // fit before its end.
  const std::size_t lead = (page - reinterpret_cast<std::uintptr_t>(data) % page) % page;
  if (size <= lead) return;
  const std::size_t length = (size - lead) / page * page;
  if (length == 0) return;
  // Linux 5.14 and later; an older kernel says EINVAL, and the pages then come in as
  // they are written, as they always did.
  (void)::madvise(static_cast<char*>(data) + lead, length, MADV_POPULATE_WRITE);
#else
  (void)data;
  (void)size;
#endif
}

}  // namespace platform
