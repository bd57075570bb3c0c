// Large tables cleared without touching more pages than they hold: the
// pages in memory are cleared in place and kept (the next plan writes them
// again without a page fault each), the others are given back (madvise
// MADV_DONTNEED) and come back as zero pages when they are next touched.
// The ragged ends are cleared by hand. Only for the program's own
// zero-initialised tables (static storage or anonymous allocations); should
// the system not give zero pages back, the range is cleared by hand.
#pragma once
#include <cstddef>

namespace kbase {

// Sets n bytes from p to zero.
void speicher_nullen(void* p, std::size_t n);

// Sets n bytes from p to blanks, for the program's own text tables in static
// storage only (memory a heap or stack hands out again must not keep such
// views past its table). Whole pages are not written: they
// become private views of one stored run of blanks (a file in memory), so
// they read as blanks without costing memory or a write, and a page gets a
// copy of its own when it is first written. The ragged ends, small ranges
// and a system that refuses the views are set by hand.
void speicher_leeren(void* p, std::size_t n);

}  // namespace kbase
