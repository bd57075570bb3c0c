// Element history store: the state of the nonlinear elements per integration
// point as one stream of 4-byte words in element order, in two copies (last
// converged state and the state being computed), kept in two history files of
// 4096-byte records or, when there is room, in the free part of the work
// vector (wv: word w at wv[w], element 0 unused). Results 0 done, 1 failed.
#pragma once
#include <cstdint>
#include <string_view>

// Connects the history files (names as the program writes them, Windows
// separators allowed) as direct-access units of 4096-byte records.
int NLFOPEN(std::string_view name1, std::string_view name2, int unit1, int unit2);
int NLINIT();
int NLWRIT(std::int32_t* wv, const std::int32_t* words, std::int64_t n, int f, int s);
int NLREAD(std::int32_t* wv, std::int32_t* words, std::int64_t n, int f, int s);
int NLEMPTY(int f, int s);
int NLRAM(std::int32_t* wv, int mode);

namespace nlstore {

inline constexpr int kBufferWords = 1024;   // one record: 1024 words, 4096 bytes
inline constexpr int kRecordBytes = 4 * kBufferWords;

// Shared block `nlfile`.
struct NlFile {
  std::int32_t buf[2][kBufferWords] = {};  // transfer buffer per stream
  std::int64_t pos[2] = {0, 0};            // words used in the buffer of the stream
  std::int64_t rec[2] = {0, 0};            // last record transferred by the stream
  int in_memory = 0;                       // 1: the copies lie in the work vector
  int unit[2] = {10, 11};                  // units of history file 1 and 2
  std::int64_t size = 0;                   // words of one copy
  std::int64_t cpos[2] = {0, 0};           // current word of copy 1 and copy 2 in the work vector
  int open[2] = {0, 0};                    // history file connected on its unit
};
extern NlFile nlfile;

// Start word of copy 1 in the work vector (behind the element-group data).
std::int64_t copy1_start();
// Disconnects both history units (end of run, also after an error).
void close_files();

}  // namespace nlstore
