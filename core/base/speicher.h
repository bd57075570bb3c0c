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

// The allocator of large tables (the screen's pixel stores, the point
// field's index). A store of a megabyte or more is mapped on its own, in
// whole 2 MB pieces on 2 MB boundaries, and offered to the system's large
// pages: its first filling then costs a page fault per 2 MB instead of one
// per 4 kB, and a table read at random places misses the address cache far
// less. Smaller ones come from the heap.
void* grossspeicher_holen(std::size_t bytes);
void grossspeicher_geben(void* p, std::size_t bytes);
template <class T>
struct Seitenallokator {
  using value_type = T;
  Seitenallokator() = default;
  template <class U>
  Seitenallokator(const Seitenallokator<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(grossspeicher_holen(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) { grossspeicher_geben(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const Seitenallokator<U>&) const { return true; }
};

}  // namespace kbase
