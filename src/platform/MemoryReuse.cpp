#include "platform/MemoryReuse.h"

#include <cstdlib>   // defines __GLIBC__ on the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void keepFreedMemoryForReuse()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_MAX, 0);                 // no block of its own mapping, however large
    mallopt(M_TRIM_THRESHOLD, 1 << 30);     // freed memory at the top of the heap is kept (up to 1 GiB)
#endif
}

} // namespace platform
