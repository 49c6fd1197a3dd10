#pragma once
// How the process keeps the memory it frees. By default glibc gives the free top of its heap back to
// the system as soon as 128 KiB lie there, and takes large blocks straight from the system, returning
// them at once. Work that takes and frees such memory at every step then pays the system for fresh
// pages at every step: Qt's PDF writer takes and frees two 16 MiB stream buffers and a compressor at
// every page, while the prepared report it paints fills the holes that could have served them (an
// export of 1,000 bank slips lost about a third of its time so). The program therefore serves blocks
// below kHeapBlockLimit from the heap and keeps up to kKeptFreeHeap of freed heap for the next use,
// and its threads (a report's read) take their memory from the same heap.
#include <cstddef>

namespace qrv {

inline constexpr std::size_t kHeapBlockLimit = 32u * 1024 * 1024;  // the most glibc accepts
inline constexpr std::size_t kKeptFreeHeap = 64u * 1024 * 1024;

// Applies the policy above to the whole process; called once at start, before the work begins
// (harmless again). Where the C library is not glibc it does nothing.
void keepFreedHeapForReuse();

}  // namespace qrv
