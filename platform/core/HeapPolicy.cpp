#include "platform/core/HeapPolicy.h"

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace qrv {

void keepFreedHeapForReuse() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kHeapBlockLimit));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(kKeptFreeHeap));
    // One heap for every thread: a report's rows read in a thread of their own would otherwise fill
    // that thread's heap of its own, beside the freed room the main heap keeps for them (the
    // delinquency report's peak at 10,000 contracts went from 71 to 87 MB so).
    mallopt(M_ARENA_MAX, 1);
#endif
}

}  // namespace qrv
