// Record files: numbered arrays ("keys") in a file of fixed-length records,
// found again through a directory of 500 keys per file. The solver keeps its
// model database and work stores in this format; the main program reads and
// extends the model database with the same routines.
//
// File layout (all integers 4-byte little-endian, reals IEEE little-endian):
//  record 1        bytes 0-3 directory start record D (0: never written),
//                  bytes 4-7 next free record N
//  records 2..     data; key k in records S(k)..S(k)+R(k)-1, values packed
//                  from the first byte, L/s values of s bytes to a record
//  records D..     the directory S(1..500), C(1..500), R(1..500) as one
//                  stream of 6000 bytes, L bytes to a record
// A record that a grown key gave up holds only a 4-byte "true" (1 in the
// solver, -1 in the main program).
//
// Integer arguments are 8-byte; the solver's 4-byte integers widen to them.
// The element type selects what the typed routines exchange: FMPUTI/FMGETI
// with 4-byte integers move them unchanged and with 8-byte integers cut them
// to 4 bytes on writing and sign-extend them on reading; FMPUTR/FMGETR with
// 4-byte reals move them unchanged and with 8-byte reals convert them to and
// from 4-byte reals. What else differs between the two programs (handles,
// freed mark, messages) follows detail::fm_report (core/base/fmreport.h).
//
// Every routine returns 0 done, 1 failed after its message.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

inline constexpr int kFmHandles = 10;      // handles of the solver
inline constexpr int kFmHandlesMain = 6;   // handles of the main program
inline constexpr int kFmKeys = 500;        // keys per handle, both programs
inline constexpr int kFmDirWords = 3 * kFmKeys;

// State of one record-file handle (shared block dfms).
struct dfms_handle_t {
  enum state_t { closed, opened, ready };
  std::int64_t unit = 0;
  std::int64_t reclen = 0;   // L
  std::int64_t next = 0;     // N
  // The directory as it lies in the file: S(1..500), C(1..500), R(1..500).
  std::array<std::int32_t, kFmDirWords> dir{};
  state_t state = closed;    // ready after FMINIT
  std::uint64_t serial = 0;  // connection of the unit made by FMOPEN

  std::int32_t& S(int k) { return dir[static_cast<std::size_t>(k - 1)]; }
  std::int32_t& C(int k) { return dir[static_cast<std::size_t>(kFmKeys + k - 1)]; }
  std::int32_t& R(int k) { return dir[static_cast<std::size_t>(2 * kFmKeys + k - 1)]; }
};

struct dfms_t {
  std::array<dfms_handle_t, kFmHandles + 1> h;  // h[1..kFmHandles]
};
extern dfms_t dfms;

// The record that FMR, FMW, FMRC and FMWC move next (shared block dfms1).
struct dfms1_t {
  std::int64_t unit = 0;
  std::int64_t record = 0;
  std::int64_t count = 0;   // bytes
};
extern dfms1_t dfms1;

int FMOPEN(std::string_view name, std::int64_t h, std::int64_t unit, std::int64_t L,
           std::string_view status);
int FMINIT(std::int64_t mode, std::int64_t h);
int FMCLOS(std::int64_t h);
// Writes directory and header like FMCLOS and leaves the file open.
int FMSAVE(std::int64_t h);

int FMPUTD(const double* a, std::int64_t n, std::int64_t k, std::int64_t h);
int FMGETD(double* a, std::int64_t n, std::int64_t k, std::int64_t h);
int FMPUTI(const std::int32_t* a, std::int64_t n, std::int64_t k, std::int64_t h);
int FMPUTI(const std::int64_t* a, std::int64_t n, std::int64_t k, std::int64_t h);
int FMGETI(std::int32_t* a, std::int64_t n, std::int64_t k, std::int64_t h);
int FMGETI(std::int64_t* a, std::int64_t n, std::int64_t k, std::int64_t h);
int FMPUTR(const float* a, std::int64_t n, std::int64_t k, std::int64_t h);
int FMPUTR(const double* a, std::int64_t n, std::int64_t k, std::int64_t h);
int FMGETR(float* a, std::int64_t n, std::int64_t k, std::int64_t h);
int FMGETR(double* a, std::int64_t n, std::int64_t k, std::int64_t h);
int FMPUTC(const char* a, std::int64_t n, std::int64_t k, std::int64_t h);
int FMGETC(char* a, std::int64_t n, std::int64_t k, std::int64_t h);
// n values of s bytes, moved as n*s bytes unchanged.
int FMPUT(const void* a, std::int64_t n, std::int64_t k, std::int64_t h, std::int64_t s);
int FMGET(void* a, std::int64_t n, std::int64_t k, std::int64_t h, std::int64_t s);

// n*s bytes as a stream from record r on, records of L bytes, no directory.
// FMPUTS leaves r at the record behind the stream.
int FMPUTS(const void* a, std::int64_t n, std::int32_t& r, std::int64_t L, std::int64_t unit,
           std::int64_t s);
int FMPUTS(const void* a, std::int64_t n, std::int64_t& r, std::int64_t L, std::int64_t unit,
           std::int64_t s);
int FMGETS(void* a, std::int64_t n, std::int64_t r, std::int64_t L, std::int64_t unit,
           std::int64_t s);

// The current record of dfms1, as bytes or as characters.
int FMR(void* buffer);
int FMW(const void* buffer);
int FMRC(char* text);
int FMWC(const char* text);
