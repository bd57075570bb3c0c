// Little-endian bytes of the solver's files, independent of the host.
#pragma once
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

namespace detail {

inline void le32_put(unsigned char* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
inline std::uint32_t le32_get(const unsigned char* p) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= std::uint32_t{p[i]} << (8 * i);
  return v;
}
inline void le64_put(unsigned char* p, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
inline std::uint64_t le64_get(const unsigned char* p) {
  std::uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= std::uint64_t{p[i]} << (8 * i);
  return v;
}

// An 8-byte real as a 4-byte real, as the hardware converts it, without the
// undefined behaviour of a finite value beyond the 4-byte range.
inline float to_float(double d) {
  if (std::isfinite(d) && std::fabs(d) > FLT_MAX)
    return d > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
  return static_cast<float>(d);
}

}  // namespace detail
