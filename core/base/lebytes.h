// Little-endian byte order of binary files: values are put into and taken
// from byte buffers byte by byte, whatever the byte order of the machine.
#pragma once
#include <bit>
#include <cstdint>
#include <cstring>

namespace kbase {

inline void put_le64(unsigned char* p, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
inline void put_le32(unsigned char* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
inline std::uint64_t get_le64(const unsigned char* p) {
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}
inline std::uint32_t get_le32(const unsigned char* p) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}
inline void put_i64(unsigned char* p, std::int64_t v) { put_le64(p, static_cast<std::uint64_t>(v)); }
inline void put_i32(unsigned char* p, std::int32_t v) { put_le32(p, static_cast<std::uint32_t>(v)); }
inline std::int64_t get_i64(const unsigned char* p) { return static_cast<std::int64_t>(get_le64(p)); }
inline std::int32_t get_i32(const unsigned char* p) { return static_cast<std::int32_t>(get_le32(p)); }
inline void put_f64(unsigned char* p, double v) { put_le64(p, std::bit_cast<std::uint64_t>(v)); }
inline double get_f64(const unsigned char* p) { return std::bit_cast<double>(get_le64(p)); }
inline void put_f32(unsigned char* p, float v) { put_le32(p, std::bit_cast<std::uint32_t>(v)); }
inline float get_f32(const unsigned char* p) { return std::bit_cast<float>(get_le32(p)); }

// Turns an array of numbers between the machine's order and little-endian
// in place (nothing to do on a little-endian machine).
template <class T>
void le_array_inplace(T* a, std::size_t count) {
  if constexpr (std::endian::native == std::endian::little || sizeof(T) == 1) {
    (void)a;
    (void)count;
  } else {
    for (std::size_t i = 0; i < count; ++i) {
      unsigned char b[sizeof(T)];
      std::memcpy(b, &a[i], sizeof(T));
      for (std::size_t j = 0; j < sizeof(T) / 2; ++j) {
        unsigned char t = b[j];
        b[j] = b[sizeof(T) - 1 - j];
        b[sizeof(T) - 1 - j] = t;
      }
      std::memcpy(&a[i], b, sizeof(T));
    }
  }
}

}  // namespace kbase
