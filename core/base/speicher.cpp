#include "core/base/speicher.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

namespace kbase {

void speicher_nullen(void* p, std::size_t n) {
  constexpr std::size_t kAbHier = std::size_t(1) << 20;  // below, a plain clear is cheaper
  static const std::size_t seite = [] {
    const long s = ::sysconf(_SC_PAGESIZE);
    return s > 0 ? std::size_t(s) : std::size_t(4096);
  }();
  auto* b = static_cast<unsigned char*>(p);
  if (n < kAbHier) {
    std::memset(b, 0, n);
    return;
  }
  const std::uintptr_t a = reinterpret_cast<std::uintptr_t>(b);
  const std::uintptr_t von = (a + seite - 1) / seite * seite, bis = (a + n) / seite * seite;
  std::memset(b, 0, von - a);
  std::memset(reinterpret_cast<unsigned char*>(bis), 0, a + n - bis);
  auto* m = reinterpret_cast<unsigned char*>(von);
  if (::madvise(m, bis - von, MADV_DONTNEED) != 0 || *reinterpret_cast<volatile std::uint64_t*>(m) != 0)
    std::memset(m, 0, bis - von);
}

}  // namespace kbase
