#include "core/base/speicher.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace kbase {

namespace {

std::size_t seitengroesse() {
  static const std::size_t seite = [] {
    const long s = ::sysconf(_SC_PAGESIZE);
    return s > 0 ? std::size_t(s) : std::size_t(4096);
  }();
  return seite;
}

// The stored run of blanks every view shows: a file in memory, made at the
// first use and kept open for the whole run (-1 when the system has none).
constexpr std::size_t kLeerVorrat = std::size_t(256) << 10;
int leer_vorrat() {
  static const int datei = [] {
    const int f = ::memfd_create("leerzeichen", MFD_CLOEXEC);
    if (f < 0) return -1;
    const std::vector<char> leer(kLeerVorrat, ' ');
    if (::write(f, leer.data(), leer.size()) != ssize_t(leer.size())) {
      ::close(f);
      return -1;
    }
    return f;
  }();
  return datei;
}

}  // namespace

void speicher_leeren(void* p, std::size_t n) {
  const std::size_t seite = seitengroesse();
  auto* b = static_cast<char*>(p);
  const std::uintptr_t a = reinterpret_cast<std::uintptr_t>(b);
  const std::uintptr_t von = (a + seite - 1) / seite * seite, bis = (a + n) / seite * seite;
  // Below a few pages a plain fill is cheaper than the views.
  if (n < 16 * seite || bis <= von || leer_vorrat() < 0) {
    std::memset(b, ' ', n);
    return;
  }
  std::memset(b, ' ', von - a);
  std::memset(reinterpret_cast<char*>(bis), ' ', a + n - bis);
  for (std::uintptr_t s = von; s < bis; s += kLeerVorrat) {
    const std::size_t laenge = std::min<std::size_t>(kLeerVorrat, bis - s);
    // A view replaces the pages in place. Should the system refuse it, the
    // rest gets fresh private pages again (a refused replacement may have
    // taken the old ones away) and is filled by hand.
    void* v = ::mmap(reinterpret_cast<void*>(s), laenge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_FIXED,
                     leer_vorrat(), 0);
    if (v == MAP_FAILED) {
      ::mmap(reinterpret_cast<void*>(s), bis - s, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED,
             -1, 0);
      std::memset(reinterpret_cast<char*>(s), ' ', bis - s);
      return;
    }
  }
}

void speicher_nullen(void* p, std::size_t n) {
  constexpr std::size_t kAbHier = std::size_t(1) << 20;  // below, a plain clear is cheaper
  const std::size_t seite = seitengroesse();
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
  const std::size_t seiten = (bis - von) / seite;
  // Pages in memory are cleared in place and kept: the next plan reuses them
  // without a fault each. The others (never touched, or swapped out) are
  // given back and come back as zero pages.
  std::vector<unsigned char> da(seiten);
  if (::mincore(m, bis - von, da.data()) != 0) {
    if (::madvise(m, bis - von, MADV_DONTNEED) != 0 || *reinterpret_cast<volatile std::uint64_t*>(m) != 0)
      std::memset(m, 0, bis - von);
    return;
  }
  for (std::size_t k = 0; k < seiten;) {
    std::size_t e = k + 1;
    while (e < seiten && (da[e] & 1) == (da[k] & 1)) ++e;
    unsigned char* s = m + k * seite;
    const std::size_t laenge = (e - k) * seite;
    if ((da[k] & 1) || ::madvise(s, laenge, MADV_DONTNEED) != 0 || *reinterpret_cast<volatile std::uint64_t*>(s) != 0)
      std::memset(s, 0, laenge);
    k = e;
  }
}

namespace {
constexpr std::size_t kGrossAb = std::size_t(1) << 20;
constexpr std::size_t kGrossSeite = std::size_t(2) << 20;
std::size_t gross_laenge(std::size_t bytes) { return (bytes + kGrossSeite - 1) / kGrossSeite * kGrossSeite; }
}  // namespace

void* grossspeicher_holen(std::size_t bytes) {
  if (bytes < kGrossAb) return ::operator new(bytes);
  const std::size_t laenge = gross_laenge(bytes);
  // One piece more than needed, then what lies before the first 2 MB
  // boundary and after the store is given back.
  void* m = ::mmap(nullptr, laenge + kGrossSeite, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (m == MAP_FAILED) throw std::bad_alloc();
  const auto a = reinterpret_cast<std::uintptr_t>(m);
  const std::uintptr_t b = (a + kGrossSeite - 1) / kGrossSeite * kGrossSeite;
  if (b > a) ::munmap(m, b - a);
  if (a + kGrossSeite > b) ::munmap(reinterpret_cast<void*>(b + laenge), a + kGrossSeite - b);
  ::madvise(reinterpret_cast<void*>(b), laenge, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(b);
}

void grossspeicher_geben(void* p, std::size_t bytes) {
  if (!p) return;
  if (bytes < kGrossAb)
    ::operator delete(p);
  else
    ::munmap(p, gross_laenge(bytes));
}

}  // namespace kbase
