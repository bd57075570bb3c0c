// Direct-access record files: equally long logical records of 4-byte reals,
// numbered from 1, each starting on a physical record of its own. The solver
// writes its displacement file with them; the main program reads it back.
//
// Layout: physical records of exactly L bytes, no header. Logical record r
// (B bytes) occupies the p = ceil(B/L) physical records (r-1)*p+1 .. r*p, its
// B/4 little-endian 4-byte reals packed from the first byte, L/4 to a
// physical record.
//
// Integer arguments are 8-byte (the solver's 4-byte integers widen to them).
// DAPUTR/DAGETR with 4-byte reals move them unchanged; with 8-byte reals
// (the main program) they convert to and from 4-byte reals in the file.
// Messages go through detail::fm_report (core/base/fmreport.h).
// Every routine returns 0 done, 1 failed after its message.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

inline constexpr int kDaHandles = 2;

// State of one direct-access handle (shared block dafms).
struct dafms_handle_t {
  std::int64_t unit = 0;
  std::int64_t reclen = 0;  // L, physical record length in bytes
  std::int64_t lrecl = 0;   // B, logical record size in bytes
  bool open = false;
  std::uint64_t serial = 0;  // connection of the unit made by DAOPEN
};

struct dafms_t {
  std::array<dafms_handle_t, kDaHandles + 1> h;  // h[1..kDaHandles]
};
extern dafms_t dafms;

// B = n*m bytes per logical record.
int DAOPEN(std::string_view name, std::int64_t h, std::int64_t unit, std::int64_t L,
           std::int64_t n, std::int64_t m, std::string_view status);
int DACLOS(std::int64_t h);
int DAPUTR(const float* a, std::int64_t r, std::int64_t h);
int DAPUTR(const double* a, std::int64_t r, std::int64_t h);
int DAGETR(float* a, std::int64_t r, std::int64_t h);
int DAGETR(double* a, std::int64_t r, std::int64_t h);
