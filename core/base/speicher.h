// Large tables cleared without touching their pages: memory the system
// hands out fresh is zero, so a cleared range of whole pages is given back
// (madvise MADV_DONTNEED) and comes back as zero pages when it is next
// touched. The ragged ends are cleared by hand. Only for the program's own
// zero-initialised tables (static storage or anonymous allocations); should
// the system not give zero pages back, the range is cleared by hand.
#pragma once
#include <cstddef>

namespace kbase {

// Sets n bytes from p to zero.
void speicher_nullen(void* p, std::size_t n);

}  // namespace kbase
