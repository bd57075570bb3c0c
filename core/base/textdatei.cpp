#include "core/base/textdatei.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <utility>

#include "core/base/fixtext.h"
#include "core/base/savefile.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define KALMO_TEXT_BLOECKE 1
#endif

namespace kbase {

namespace {

constexpr std::size_t kPuffer = 1 << 16;
// Room before a piece of the file for the start of a character that the
// piece before ended in (at most three bytes of it).
constexpr std::size_t kVorn = 4;
// Room behind the filled part of the buffer: the rest of a word beyond a
// character of two bytes is loaded whole, up to two words past a word's
// start.
constexpr std::size_t kHinten = 16;
// Room behind a line's characters in aus_: a word stored behind such a
// character, up to two words past the start of the word.
constexpr std::size_t kAusHinten = 16;
// The byte-order mark, dropped at the file's start.
constexpr std::uint32_t kBom = 0xFEFF;
constexpr std::uint64_t k20 = 0x2020202020202020ull, k80 = 0x8080808080808080ull;
// Words of eight bytes are looked at whole where their lowest byte comes
// first.
constexpr bool kWorte = std::endian::native == std::endian::little;

int g_read_fault = 0, g_read_fault_nach = 0;

void vermerken(Textleser::Vermerk& v, std::int64_t zeile) {
  if (v.zeilen++ == 0) v.erste = zeile;
}

// A character of two bytes of U+00A0-U+00FF at p, as most characters
// beyond ASCII in a German text are: its 8-bit form is its code.
inline bool zwei_bytes(const char* p, char& b) {
  const auto v = std::uint16_t(static_cast<unsigned char>(p[0]) << 8 | static_cast<unsigned char>(p[1]));
  if (std::uint16_t(v - 0xC380) < 0x40) {
    b = char(v + 0x40);  // U+00C0-U+00FF
  } else if (std::uint16_t(v - 0xC2A0) < 0x20) {
    b = char(v);  // U+00A0-U+00BF
  } else {
    return false;
  }
  return true;
}

// A character of three bytes that code page 1252 holds (€, –, „ ...) at p:
// its byte. (The table holds no code point below U+0800 and no surrogate,
// so a character it finds is strictly decoded.)
inline bool drei_bytes(const char* p, char& b) {
  const auto a = static_cast<unsigned char>(p[0]), c1 = static_cast<unsigned char>(p[1]),
             c2 = static_cast<unsigned char>(p[2]);
  if ((a & 0xF0) != 0xE0 || (c1 & 0xC0) != 0x80 || (c2 & 0xC0) != 0x80) return false;
  const unsigned char x = cp1252_byte((a & 0x0Fu) << 12 | (c1 & 0x3Fu) << 6 | (c2 & 0x3Fu));
  b = char(x);
  return x != 0;
}

// Where a run of words stopped: the next byte at i, its character's place
// at o; m the marks of the word at i (0 when the run ended before a whole
// word). A run that wrote fewer characters than it read bytes took
// characters beyond ASCII.
struct Lauf {
  std::size_t i, o;
  std::uint64_t m;
};

#ifdef KALMO_TEXT_BLOECKE
// The widest blocks the processor takes: 64 bytes where it has byte
// compression and byte permutes (AVX-512 VBMI2), 32 where it has AVX2;
// words alone elsewhere (0).
const std::size_t kBreiteDa = [] {
  // (Set up here: this may run before the compiler's own start-up code.)
  __builtin_cpu_init();
  const bool grund = __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
  if (grund && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
      __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vbmi2"))
    return std::size_t(64);
  return grund && __builtin_cpu_supports("avx2") ? std::size_t(32) : std::size_t(0);
}();
std::size_t g_breite = kBreiteDa;
// Whole pieces of the file are read in blocks of 32 where the processor
// has AVX2 (also where it has the blocks of 64).
const bool kGanzDa = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2") &&
         __builtin_cpu_supports("popcnt");
}();
bool g_ganz = true;

// Code page 1252's bytes of U+2000-U+203F (E2 80 80-BF).
alignas(64) constexpr auto kDreiBytes = [] {
  std::array<unsigned char, 64> t{};
  for (std::size_t k = 16; k < t.size(); ++k) t[k] = detail::kCp1252Bytes[1][k - 16];
  return t;
}();

__attribute__((target("avx512f,avx512bw"))) inline __m512i b64(int c) {
  return _mm512_set1_epi8(static_cast<char>(c));
}

// The words' run 64 bytes at a time. Every byte of a block is looked at
// alike: ASCII goes out as it is; a character of two bytes (U+00A0-U+00FF)
// or of three that code page 1252 holds in E2 80 80-BF (dashes, quotation
// marks ...) or the euro sign goes out as its byte at its first byte's
// place; the kept places are packed together. The next block always lies
// 64 bytes on: the bytes of a character that runs over a block's end are
// carried into the next block as bytes to drop, so no load waits for a look
// at the block before. The run stops at the first byte that needs a look of
// its own (m then 1), or where fewer than 64 bytes are left before ende.
__attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,bmi2,popcnt"))) Lauf utf8_bloecke(
    const char* ein, char* aus, std::size_t i, std::size_t o, std::size_t ende) {
  const char* p = ein + i;
  char* q = aus + o;
  const char* const letzt = ein + ende - 64;
  const __m512i tabelle = _mm512_load_si512(kDreiBytes.data());
  std::uint64_t uebertrag = 0;
  while (p <= letzt) {
    // (The two bytes behind the block are in the piece: ende leaves a
    // UTF-8 line two bytes.)
    const __m512i v = _mm512_loadu_si512(p);
    // ASCII without the controls: 0x20-0x7F, as signed bytes above 0x1F.
    const std::uint64_t a = _mm512_cmpgt_epi8_mask(v, b64(0x1F));
    if (a == ~std::uint64_t(0)) {
      _mm512_storeu_si512(q, v);
      p += 64, q += 64;
      continue;
    }
    // (A block that begins with a character's further bytes is not all
    // ASCII.) C2 A0-BF and C3 80-BF:
    const __m512i v1 = _mm512_loadu_si512(p + 1);
    const std::uint64_t c3 = _mm512_cmpeq_epi8_mask(v, b64(0xC3));
    const std::uint64_t zwei = _mm512_cmpeq_epi8_mask(_mm512_or_si512(v, b64(1)), b64(0xC3));
    const std::uint64_t l2 =
        zwei & _mm512_cmplt_epi8_mask(v1, b64(0xC0)) & (_mm512_cmpgt_epi8_mask(v1, b64(0x9F)) | c3);
    __m512i wert = _mm512_mask_mov_epi8(v, zwei, _mm512_mask_add_epi8(v1, c3, v1, b64(0x40)));
    std::uint64_t l3 = _mm512_cmpeq_epi8_mask(v, b64(0xE2));
    if (l3 != 0) {
      // E2 80 80-BF by the table (its index the low six bits), E2 82 AC
      // the euro sign.
      const __m512i v2 = _mm512_loadu_si512(p + 2);
      const std::uint64_t folge2 = _mm512_cmplt_epi8_mask(v2, b64(0xC0));
      __m512i wert3 = _mm512_maskz_permutexvar_epi8(_mm512_cmpeq_epi8_mask(v1, b64(0x80)) & folge2, v2, tabelle);
      wert3 = _mm512_mask_mov_epi8(wert3, _mm512_cmpeq_epi8_mask(v1, b64(0x82)) & _mm512_cmpeq_epi8_mask(v2, b64(0xAC)),
                                   b64(0x80));
      wert = _mm512_mask_mov_epi8(wert, l3, wert3);
      l3 &= _mm512_test_epi8_mask(wert3, wert3);
    }
    // The characters' further bytes, in this block and the next one's
    // first two places.
    const std::uint64_t l = l2 | l3;
    const std::uint64_t folge = l << 1 | l3 << 2 | uebertrag;
    const std::uint64_t gut = a | l | folge;
    // The bytes that go out: all but those further bytes.
    std::uint64_t behalten = ~folge;
    if (gut != ~std::uint64_t(0)) {
      const auto f = unsigned(std::countr_zero(~gut));
      behalten = _bzhi_u64(behalten, f);
      _mm512_storeu_si512(q, _mm512_maskz_compress_epi8(behalten, wert));
      return {std::size_t(p - ein) + f, std::size_t(q - aus) + unsigned(std::popcount(behalten)), 1};
    }
    // (The room behind the line's characters holds a whole block: q stays
    // as far behind p as the characters so far are fewer than their bytes.)
    _mm512_storeu_si512(q, _mm512_maskz_compress_epi8(behalten, wert));
    p += 64, q += std::popcount(behalten);
    uebertrag = l >> 63 | (l3 >> 62 & 1) | (l3 >> 63) << 1;
  }
  p += std::popcount(uebertrag);
  return {std::size_t(p - ein), std::size_t(q - aus), 0};
}

// For each choice of eight places to keep: the kept places, packed to the
// front (a byte shuffle's indices), of the eight bytes from byte 0 and
// from byte 8 of sixteen.
alignas(64) constexpr auto kPacken = [] {
  std::array<std::array<std::uint64_t, 256>, 2> t{};
  for (unsigned m = 0; m < 256; ++m) {
    unsigned n = 0;
    for (unsigned k = 0; k < 8; ++k)
      if (m >> k & 1) t[0][m] |= std::uint64_t(k) << (8 * n++);
    t[1][m] = t[0][m] + 0x0808080808080808ull;
  }
  return t;
}();

// The kept places of the eight bytes of h from its byte `von` (0 or 8) on,
// packed together at q; the place behind them.
__attribute__((target("avx2,popcnt"))) inline char* acht_packen(char* q, __m128i h, unsigned behalten,
                                                                std::uint64_t von) {
  const __m128i wahl = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&kPacken[von / 8][behalten]));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(q), _mm_shuffle_epi8(h, wahl));
  return q + std::popcount(behalten);
}

// The bytes the blocks of 32 compare with, each in all 32 places (loaded
// where they are used, so that they need no register of their own).
constexpr std::array<unsigned char, 13> kVergleich = {0x1F, 0xC3, 0x01, 0xC0, 0x9F, 0x40, 0xE2,
                                                      0x80, 0x82, 0xAC, 0x70, 0x90, 0xA0};
alignas(32) constexpr auto kVergleich32 = [] {
  std::array<std::array<unsigned char, 32>, kVergleich.size() + 5> t{};
  for (std::size_t k = 0; k < kVergleich.size(); ++k) t[k].fill(kVergleich[k]);
  t[kVergleich.size()].fill(0xB0);
  // The rows 1-3 of the table of E2 80 80-BF, each in both halves.
  for (std::size_t r = 1; r <= 3; ++r)
    for (std::size_t k = 0; k < 32; ++k) t[kVergleich.size() + r][k] = kDreiBytes[16 * r + k % 16];
  // The controls a whole piece takes as they are: tab, LF and CR (a byte
  // below 0x10 with 0x70 added is its place in the row).
  for (const std::size_t k : {9, 10, 13, 25, 26, 29}) t[kVergleich.size() + 4][k] = 0xFF;
  return t;
}();

template <std::size_t K>
__attribute__((target("avx2"))) inline __m256i b32(const std::array<unsigned char, 32>* k) {
  return _mm256_load_si256(reinterpret_cast<const __m256i*>(k[K].data()));
}

// What a block of 32 bytes holds: the ASCII bytes that are no control (in
// a whole piece, Ganz, also tab, LF and CR), the characters of two bytes
// (C2 A0-BF, C3 80-BF) and of three that code page 1252 holds, each marked
// at its first byte, and the block with each such character's byte at that
// place. (The two bytes behind the block are in the piece.)
struct Teil32 {
  std::uint32_t a, l2, l3;
  __m256i wert;
};

template <bool Ganz>
__attribute__((target("avx2,bmi,bmi2,popcnt"), always_inline)) inline Teil32 teil32(
    const char* p, const std::array<unsigned char, 32>* k) {
  const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  // 0x20-0x7F, as signed bytes above 0x1F; a byte below 0x10 with 0x70
  // added is its place in the row of tab, LF and CR.
  __m256i av = _mm256_cmpgt_epi8(v, b32<0>(k));
  if constexpr (Ganz) av = _mm256_or_si256(av, _mm256_shuffle_epi8(b32<17>(k), _mm256_adds_epu8(v, b32<10>(k))));
  Teil32 t{std::uint32_t(_mm256_movemask_epi8(av)), 0, 0, v};
  if (t.a == ~std::uint32_t(0)) return t;
  // C2 A0-BF and C3 80-BF (a further byte is 80-BF, as signed bytes below
  // -64), looked at where the block holds a C2 or C3:
  const __m256i v1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 1));
  const __m256i zwei = _mm256_cmpeq_epi8(_mm256_or_si256(v, b32<2>(k)), b32<1>(k));
  // (In a whole piece they are looked for in every block: whether a block
  // holds one follows the text, which no branch guess follows.)
  if (Ganz || _mm256_movemask_epi8(zwei) != 0) {
    const __m256i c3 = _mm256_cmpeq_epi8(v, b32<1>(k));
    const __m256i l2v = _mm256_and_si256(_mm256_and_si256(zwei, _mm256_cmpgt_epi8(b32<3>(k), v1)),
                                         _mm256_or_si256(_mm256_cmpgt_epi8(v1, b32<4>(k)), c3));
    t.wert = _mm256_blendv_epi8(v, _mm256_add_epi8(v1, _mm256_and_si256(c3, b32<5>(k))), zwei);
    t.l2 = std::uint32_t(_mm256_movemask_epi8(l2v));
  }
  const __m256i e2 = _mm256_cmpeq_epi8(v, b32<6>(k));
  t.l3 = std::uint32_t(_mm256_movemask_epi8(e2));
  if (t.l3 != 0) {
    // E2 80 90-BF by the table's rows 1-3 (E2 80 80-8F has no byte): the
    // third byte with the row's bits taken off is the column where it is
    // in the row (0x70 added keeps the high bit clear), 0x80 or more
    // elsewhere, where the shuffle gives 0. E2 82 AC the euro sign.
    const __m256i v2 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 2));
    __m256i wert3 = _mm256_shuffle_epi8(b32<14>(k), _mm256_adds_epu8(_mm256_xor_si256(v2, b32<11>(k)), b32<10>(k)));
    wert3 = _mm256_or_si256(
        wert3, _mm256_shuffle_epi8(b32<15>(k), _mm256_adds_epu8(_mm256_xor_si256(v2, b32<12>(k)), b32<10>(k))));
    wert3 = _mm256_or_si256(
        wert3, _mm256_shuffle_epi8(b32<16>(k), _mm256_adds_epu8(_mm256_xor_si256(v2, b32<13>(k)), b32<10>(k))));
    wert3 = _mm256_and_si256(wert3, _mm256_cmpeq_epi8(v1, b32<7>(k)));
    const __m256i euro = _mm256_and_si256(_mm256_cmpeq_epi8(v1, b32<8>(k)), _mm256_cmpeq_epi8(v2, b32<9>(k)));
    wert3 = _mm256_blendv_epi8(wert3, b32<7>(k), euro);
    t.wert = _mm256_blendv_epi8(t.wert, wert3, e2);
    // (Every byte the table or the euro sign gives is one of 0x80-0x9F: its
    // high bit says the character was found.)
    t.l3 &= std::uint32_t(_mm256_movemask_epi8(wert3));
  }
  return t;
}

// Where a block's kept bytes went: the place behind them; halt where the
// block holds a byte that needs a look of its own, at f.
struct Gepackt {
  char* r;
  bool halt;
  unsigned f;
};

// A block of 32 or 64 bytes (M the width of its marks) in w (its blocks of 32):
// the characters' further bytes (in this block and, carried in uebertrag,
// the next one's first two places) are dropped, the rest packed together at
// q up to the first byte that is neither ASCII (a) nor a character (l2, l3)
// nor a further byte.
template <class M>
__attribute__((target("avx2,bmi,bmi2,popcnt"), always_inline)) inline Gepackt packen(char* q, const __m256i* w, M a,
                                                                                     M l2, M l3, M& uebertrag) {
  constexpr unsigned kBits = 8 * sizeof(M);
  const M l = l2 | l3;
  const M folge = M(l << 1 | l3 << 2 | uebertrag);
  const M gut = a | l | folge;
  // The bytes that go out: all but those further bytes.
  M behalten = M(~folge);
  const bool halt = gut != M(~M(0));
  const auto f = unsigned(std::countr_zero(M(~gut)));
  if (halt) {
    if constexpr (kBits == 64) {
      behalten = _bzhi_u64(behalten, f);
    } else {
      behalten = _bzhi_u32(behalten, f);
    }
  }
  for (unsigned h = 0; h < sizeof(M) / 4; ++h) {
    const __m128i unten = _mm256_castsi256_si128(w[h]), oben = _mm256_extracti128_si256(w[h], 1);
    const auto b = unsigned(std::uint64_t(behalten) >> (32 * h));
    q = acht_packen(q, unten, b & 0xFF, 0);
    q = acht_packen(q, unten, b >> 8 & 0xFF, 8);
    q = acht_packen(q, oben, b >> 16 & 0xFF, 0);
    q = acht_packen(q, oben, b >> 24, 8);
  }
  uebertrag = M(l >> (kBits - 1) | (l3 >> (kBits - 2) & 1) | (l3 >> (kBits - 1)) << 1);
  return {q, halt, f};
}

// The words' run 32 bytes at a time, where the processor has AVX2 but not
// the blocks of 64: the same look at every byte as there (the table of
// E2 80 90-BF taken in three rows of 16, the kept places packed eight at a
// time), the same carry of a character's further bytes into the next
// block, the same stop.
__attribute__((target("avx2,bmi,bmi2,popcnt"))) Lauf utf8_bloecke32(const char* ein, char* aus, std::size_t i,
                                                                    std::size_t o, std::size_t ende) {
  const char* p = ein + i;
  char* q = aus + o;
  const char* const letzt = ein + ende - 32;
  // (The compared bytes are read from memory where they are used: a
  // compiler that knows them makes each anew in every block.)
  const auto* k = kVergleich32.data();
  asm("" : "+r"(k));
  std::uint32_t uebertrag = 0;
  while (p <= letzt) {
    // (The two bytes behind the block are in the piece: ende leaves a
    // UTF-8 line two bytes.)
    const Teil32 t = teil32<false>(p, k);
    if (t.a == ~std::uint32_t(0)) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(q), t.wert);
      p += 32, q += 32;
      continue;
    }
    const __m256i w[1] = {t.wert};
    // (The room behind the line's characters holds a whole block.)
    const Gepackt g = packen<std::uint32_t>(q, w, t.a, t.l2, t.l3, uebertrag);
    if (g.halt) return {std::size_t(p - ein) + g.f, std::size_t(g.r - aus), 1};
    p += 32, q = g.r;
  }
  p += std::popcount(uebertrag);
  return {std::size_t(p - ein), std::size_t(q - aus), 0};
}

// A whole piece of lines from i on, 64 bytes at a time (two blocks of 32
// looked at as the blocks of 32 look at theirs, their marks taken
// together), its tabs and line ends taken as they are. It stops at the
// first byte that needs a look of its own (m then 1: the line that holds it
// is read alone) or where fewer than 64 bytes are left before ende.
__attribute__((target("avx2,bmi,bmi2,popcnt"))) Lauf utf8_ganz32(const char* ein, char* aus, std::size_t i,
                                                                 std::size_t ende) {
  const char* p = ein + i;
  char* q = aus;
  const char* const letzt = ein + ende - 64;
  const auto* k = kVergleich32.data();
  asm("" : "+r"(k));
  std::uint64_t uebertrag = 0;
  while (p <= letzt) {
    const Teil32 t0 = teil32<true>(p, k), t1 = teil32<true>(p + 32, k);
    const std::uint64_t a = t0.a | std::uint64_t(t1.a) << 32;
    if (a == ~std::uint64_t(0)) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(q), t0.wert);
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(q + 32), t1.wert);
      p += 64, q += 64;
      continue;
    }
    const __m256i w[2] = {t0.wert, t1.wert};
    const Gepackt g = packen<std::uint64_t>(q, w, a, t0.l2 | std::uint64_t(t1.l2) << 32,
                                            t0.l3 | std::uint64_t(t1.l3) << 32, uebertrag);
    if (g.halt) return {std::size_t(p - ein) + g.f, std::size_t(g.r - aus), 1};
    p += 64, q = g.r;
  }
  p += std::popcount(uebertrag);
  return {std::size_t(p - ein), std::size_t(q - aus), 0};
}

// The first LF or CR from p on (one lies ahead, and 32 bytes of room behind
// it). Hoch: at hoch the place of the first byte beyond ASCII before it, or
// the line's length where it has none.
template <bool Hoch>
__attribute__((target("avx2,bmi,bmi2"))) const char* zeilenende32(const char* p, std::size_t& hoch) {
  const char* const a = p;
  if constexpr (Hoch) hoch = ~std::size_t(0);
  for (;; p += 32) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const auto e = std::uint32_t(_mm256_movemask_epi8(_mm256_or_si256(
        _mm256_cmpeq_epi8(v, _mm256_set1_epi8('\n')), _mm256_cmpeq_epi8(v, _mm256_set1_epi8('\r')))));
    if constexpr (Hoch) {
      auto h = std::uint32_t(_mm256_movemask_epi8(v));
      if (e != 0) h = _bzhi_u32(h, unsigned(std::countr_zero(e)));
      if (h != 0 && hoch == ~std::size_t(0)) hoch = std::size_t(p - a) + unsigned(std::countr_zero(h));
    }
    if (e != 0) {
      p += std::countr_zero(e);
      if (Hoch && hoch == ~std::size_t(0)) hoch = std::size_t(p - a);
      return p;
    }
  }
}
#endif

// The width of the blocks the runs of UTF-8 lines take (0: words alone).
inline std::size_t bloecke() {
#ifdef KALMO_TEXT_BLOECKE
  return g_breite;
#else
  return 0;
#endif
}

// Words of a line that is UTF-8 so far, up to ende (at least two bytes of
// the piece behind it and the room for the words' characters in aus). A
// word of ASCII goes out whole; a word whose one mark is a character of
// two bytes (U+00A0-U+00FF) goes out as its seven characters, one whose
// marks are a character of three bytes that code page 1252 holds (€, –,
// „ ...) as its six, the rest of the word loaded again from behind that
// character; a character that begins near a word's end ends that word.
// Either way the next word lies at a distance fixed by the kind of word
// alone, so reading it waits neither for this word's look nor for a guess
// about it. In a word with more such characters the first one is taken
// and the next word begins behind it. The run stops at the first byte
// that needs a look of its own. Pointers rather than places keep the loop
// within the registers that the line's reading leaves it. With Bloecke the
// line goes on in blocks of 64 bytes (breite) from the word of its first
// such character, in blocks of 32 from the word of its first character of
// three bytes (a German text's umlauts, a few to a line, go faster in
// words than in blocks of 32; the words alone are a loop of their own: a
// test in theirs cost a UTF-8 file a tenth of its time).
template <bool Bloecke>
inline Lauf utf8_worte(const char* ein, char* aus, std::size_t i, std::size_t o, std::size_t ende,
                       std::size_t breite) {
  const char* p = ein + i;
  char* q = aus + o;
  if (ende - i >= 8) {
    const char* const letzt = ein + ende - 8;
    do {
      std::uint64_t x;
      std::memcpy(&x, p, 8);
      std::memcpy(q, &x, 8);
      // The high bit of a byte at or above 0x80, or of one below 0x20 once
      // 0x20 is taken off it (a borrow comes only from such a byte below,
      // so the lowest mark is exact).
      const std::uint64_t m = (x | (x - k20)) & k80;
      if (m == 0) {
        p += 8, q += 8;
        continue;
      }
      const int t = std::countr_zero(m);
      const auto k = std::size_t(t / 8);
      // (The bytes of a character that begins at the word's last two bytes
      // are in the piece: ende leaves a UTF-8 line two bytes.)
      const bool zwei = zwei_bytes(p + k, q[k]);
      if (!zwei && !drei_bytes(p + k, q[k])) return {std::size_t(p - ein) + k, std::size_t(q - aus) + k, m};
#ifdef KALMO_TEXT_BLOECKE
      if (Bloecke && (!zwei || breite == 64) && std::size_t(ein + ende - p) >= breite) {
        // A line that holds characters beyond ASCII goes on in blocks from
        // the word of its first one, or of its first of three bytes (a
        // Latin-1 byte has ended the run above, before any block was
        // looked at).
        const Lauf l = breite == 64 ? utf8_bloecke(ein, aus, std::size_t(p - ein), std::size_t(q - aus), ende)
                                    : utf8_bloecke32(ein, aus, std::size_t(p - ein), std::size_t(q - aus), ende);
        if (l.m != 0) return l;
        // (A character the last block took may end past ende.)
        p = ein + l.i, q = aus + l.o;
        continue;
      }
#endif
      if (!zwei) {
        if ((m >> t) == 0x10101) {
          // The character's bytes are the word's only marks.
          std::uint64_t rest;
          std::memcpy(&rest, p + k + 3, 8);
          std::memcpy(q + k + 1, &rest, 8);
          p += 8, q += 6;
        } else {
          p += k + 3, q += k + 1;
        }
      } else if ((m >> t) == 0x101) {
        // The character and its second byte are the word's only marks.
        std::uint64_t rest;
        std::memcpy(&rest, p + k + 2, 8);
        std::memcpy(q + k + 1, &rest, 8);
        p += 8, q += 7;
      } else if (k == 7) {
        p += 9, q += 8;
      } else {
        p += k + 2, q += k + 1;
      }
    } while (p <= letzt);
  }
  return {std::size_t(p - ein), std::size_t(q - aus), 0};
}

// Words of a Latin-1 line: every byte but a control character goes out as
// it is.
inline Lauf latin1_worte(const char* ein, char* aus, std::size_t i, std::size_t o, std::size_t ende) {
  while (i + 8 <= ende) {
    std::uint64_t x;
    std::memcpy(&x, ein + i, 8);
    std::memcpy(aus + o, &x, 8);
    // Only a byte below 0x20: its high bit clear, and set once 0x20 is
    // taken off.
    const std::uint64_t m = (x - k20) & ~x & k80;
    if (m != 0) {
      const std::size_t k = std::size_t(std::countr_zero(m) / 8);
      return {i + k, o + k, m};
    }
    i += 8, o += 8;
  }
  return {i, o, 0};
}

}  // namespace

// Whole pieces are read ahead in blocks (see Textleser::ganz_lesen).
inline bool ganz_da() {
#ifdef KALMO_TEXT_BLOECKE
  return kGanzDa && g_ganz && g_breite != 0;
#else
  return false;
#endif
}

namespace detail {
bool textleser_ganz(bool ja) {
#ifdef KALMO_TEXT_BLOECKE
  g_ganz = ja;
  return ja && kGanzDa;
#else
  (void)ja;
  return false;
#endif
}

std::size_t textleser_bloecke(std::size_t breite) {
#ifdef KALMO_TEXT_BLOECKE
  g_breite = breite >= 64 ? kBreiteDa : breite >= 32 ? std::min<std::size_t>(kBreiteDa, 32) : 0;
  return g_breite;
#else
  (void)breite;
  return 0;
#endif
}

void inject_read_fault(int err, int nach) {
  g_read_fault = err;
  g_read_fault_nach = nach;
}
}  // namespace detail

Textleser::Textleser(const std::string& native, std::size_t max) : max_(std::max<std::size_t>(max, 1)) {
  if (native.empty()) {
    grund_ = ENOENT;
    return;
  }
  // A look before the file is opened: opening a device may already do
  // something, and a FIFO would wait for a writer.
  struct stat s {};
  if (::stat(native.c_str(), &s) != 0) {
    grund_ = errno;
    if (grund_ != ENOENT && grund_ != ENOTDIR) stand_ = Stand::unlesbar;
    return;
  }
  if (!S_ISREG(s.st_mode)) {
    stand_ = Stand::keine_datei;
    grund_ = S_ISDIR(s.st_mode) ? EISDIR : 0;
    return;
  }
  do fd_ = ::open(native.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0) {
    // It was there a moment ago: whatever keeps it shut is said.
    grund_ = errno;
    if (grund_ != ENOENT && grund_ != ENOTDIR) stand_ = Stand::unlesbar;
    return;
  }
  // What was opened is looked at again: the name may have been replaced in
  // between.
  if (::fstat(fd_, &s) != 0 || !S_ISREG(s.st_mode)) {
    stand_ = Stand::keine_datei;
    grund_ = S_ISDIR(s.st_mode) ? EISDIR : 0;
    return;
  }
  const int flags = ::fcntl(fd_, F_GETFL);
  if (flags >= 0) ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
  puffer_.resize(kVorn + kPuffer + kHinten);
  pos_ = fuellung_ = kVorn;
  aus_.resize(64);
  stand_ = Stand::offen;
}

Textleser::~Textleser() {
  if (fd_ >= 0) ::close(fd_);
}

// Reads the next piece of the file; the last `behalten` bytes of the piece
// before (the start of a character) are kept in front of it. False at the
// end of the file (the kept bytes remain) or after a read error.
bool Textleser::fuellen(std::size_t behalten) {
  char* p = puffer_.data();
  std::memmove(p + kVorn - behalten, p + fuellung_ - behalten, behalten);
  pos_ = kVorn - behalten;
  fuellung_ = kVorn;
  ssize_t n;
  if (g_read_fault != 0 && g_read_fault_nach-- <= 0) {
    errno = std::exchange(g_read_fault, 0);
    n = -1;
  } else {
    do n = ::read(fd_, p + kVorn, kPuffer);
    while (n < 0 && errno == EINTR);
  }
  if (n < 0) {
    stand_ = Stand::lesefehler;
    grund_ = errno;
    return false;
  }
  fuellung_ += std::size_t(n);
  ganz_ = ganz_da();
  return n > 0;
}

// The lines of the piece from pos_ (a line's start) on, as far as they are
// UTF-8 whose characters the 8-bit texts hold and have no control but a tab,
// read in blocks into stueck_ (the rest of the piece, its last line and a
// line that needs a look of its own are read a line at a time). False when
// not one whole line was read: the rest of the piece is then read a line at
// a time.
bool Textleser::ganz_lesen() {
#ifdef KALMO_TEXT_BLOECKE
  // (The block's two bytes behind it lie in the piece.)
  const std::size_t ende = fuellung_ - 2;
  if (fuellung_ < pos_ + 66) return false;
  if (stueck_.empty()) stueck_.resize(kPuffer + kHinten + 64);
  const char* ein = puffer_.data();
  const Lauf l = utf8_ganz32(ein, stueck_.data(), pos_, ende);
  // The lines read whole: up to the last line end before the stop, which
  // is the same in the piece and in what was read of it.
  const auto zeilenende = [](char c) { return c == '\n' || c == '\r'; };
  std::size_t j = l.i;
  while (j > pos_ && !zeilenende(ein[j - 1])) --j;
  if (j == pos_) {
    ganz_ = false;
    return false;
  }
  std::size_t k = l.o;
  while (!zeilenende(stueck_[k - 1])) --k;
  stueck_pos_ = 0;
  stueck_ende_ = k;
  pos_ = j;
  // An LF right behind the last CR belongs to its line's end. (The blocks
  // take no line end among the piece's last two bytes, so the byte behind
  // it is in the piece.)
  if (ein[j - 1] == '\r' && ein[j] == '\n') ++pos_;
  return true;
#else
  return false;
#endif
}

// The next of the lines read whole.
void Textleser::aus_stueck(std::string& zeile, std::size_t max) {
#ifdef KALMO_TEXT_BLOECKE
  const char* a = stueck_.data() + stueck_pos_;
  // (Whether the line holds a character beyond ASCII matters only until
  // one line has.)
  std::size_t hoch = 0;
  const bool suchen = !utf8_;
  const char* e = suchen ? zeilenende32<true>(a, hoch) : zeilenende32<false>(a, hoch);
  const auto n = std::size_t(e - a);
  zeile.assign(a, std::min(n, max));
  stueck_pos_ += n + 1;
  if (*e == '\r' && stueck_pos_ < stueck_ende_ && stueck_[stueck_pos_] == '\n') ++stueck_pos_;
  ++zeile_;
  if (suchen && hoch < std::min(n, max)) utf8_ = true;
#else
  (void)zeile, (void)max;
#endif
}

// The line ends at the LF or CR at i: the next one begins behind it (CR LF
// is one line end, also where the piece ends between them).
void Textleser::ende_bei(std::size_t i) {
  const bool cr = puffer_[i] == '\r';
  ++i;
  if (cr) {
    if (i < fuellung_) {
      if (puffer_[i] == '\n') ++i;
    } else {
      cr_ = true;
    }
  }
  pos_ = i;
}

// Passes over the rest of a line that is full, from i on; false after a
// read error.
bool Textleser::ueberspringen(std::size_t i) {
  for (;;) {
    const char* a = puffer_.data() + i;
    const std::size_t da = fuellung_ - i;
    const char* lf = static_cast<const char*>(std::memchr(a, '\n', da));
    std::size_t n = lf ? std::size_t(lf - a) : da;
    const char* cr = static_cast<const char*>(std::memchr(a, '\r', n));
    if (cr) n = std::size_t(cr - a);
    if (lf || cr) {
      ende_bei(i + n);
      return true;
    }
    if (ende_ || !fuellen()) {
      if (stand_ != Stand::offen) return false;
      ende_ = true;
      pos_ = fuellung_;
      return true;
    }
    i = pos_;
  }
}

// Room in aus_ for n characters and the words' room behind them (n <= max:
// a line never needs more than its max characters and that room).
void Textleser::aus_wachsen(std::size_t n, std::size_t max) {
  const std::size_t neu = std::max({aus_.size() * 2, n + kAusHinten, std::size_t(256)});
  aus_.resize(std::max(aus_.size(), std::min(neu, max + kAusHinten)));
}

// The line so far (roh_ and the piece from anfang to i) once more, byte for
// byte as Latin-1: at most max characters, a control character (a tab
// aside) as '?'.
void Textleser::als_latin1(std::size_t anfang, std::size_t i, std::size_t max, std::size_t& o, bool& steuer) {
  aus_wachsen(std::min(roh_.size() + (i - anfang), max), max);
  o = 0;
  steuer = false;
  const auto nimm = [&](const char* p, std::size_t n) {
    for (std::size_t k = 0; k < n && o < max; ++k) {
      const auto c = static_cast<unsigned char>(p[k]);
      const bool s = c < 0x20 && c != '\t';
      steuer = steuer || s;
      aus_[o++] = s ? '?' : char(c);
    }
  };
  nimm(roh_.data(), roh_.size());
  nimm(puffer_.data() + anfang, i - anfang);
}

// One pass over the line's bytes finds its end and converts it: runs of
// plain ASCII are taken whole, eight bytes at a time; a byte beyond ASCII
// is read as the start of a UTF-8 character while the line is UTF-8 so
// far. At the first byte that is no UTF-8 the line becomes Latin-1: what
// was read of it before is read once more byte for byte (only where it held
// characters beyond ASCII), the rest of it byte for byte. Once the line
// holds max characters its end is looked for and the bytes in between are
// passed over unread.
bool Textleser::next(std::string& zeile, std::size_t max) {
  // Behind the first line (its byte-order mark) the lines of the piece are
  // read ahead whole while they are UTF-8 without controls (no read happens
  // while some are left).
  if (ganz_ && (stueck_pos_ < stueck_ende_ ||
                (stand_ == Stand::offen && !ende_ && pos_ < fuellung_ && zeile_ > 0 && ganz_lesen()))) {
    aus_stueck(zeile, std::max<std::size_t>(max, 1));
    return true;
  }
  return zeile_lesen(zeile, max);
}

bool Textleser::zeile_lesen(std::string& zeile, std::size_t max) {
  zeile.clear();
  if (stand_ != Stand::offen || ende_) return false;
  max = std::max<std::size_t>(max, 1);
  // The line's first byte (an LF right behind a CR that ended the last
  // piece belongs to that line's end).
  for (;;) {
    if (pos_ >= fuellung_ && !fuellen()) {
      if (stand_ == Stand::offen) ende_ = true;
      return false;
    }
    if (!std::exchange(cr_, false) || puffer_[pos_] != '\n') break;
    ++pos_;
  }
  roh_.clear();
  bool latin = false, hoch = false, ersetzt = false, steuer = false, bom = zeile_ == 0, voll = false;
  std::size_t i = pos_, anfang = pos_, o = 0;
  const char* ein = puffer_.data();
  char* aus = aus_.data();
  for (;;) {
    // Bytes taken as they are, eight at a time: ASCII (in a Latin-1 line
    // any byte) that is no control character. A word goes out whole, up
    // to the first byte in it that needs a look (its mark).
    std::uint64_t m = 0;
    if constexpr (kWorte) {
      // Words while the piece holds one, and the line's room and max one
      // more: so a mark always has its character's room below max, and a
      // UTF-8 line the two bytes behind the word (the rest of a character
      // that begins at its end). A character of two or three bytes leaves
      // one or two, so the bound holds on behind it.
      const std::size_t bis = std::min(aus_.size() - (kAusHinten - 8), max);
      const std::size_t raum = o < bis ? bis - o : 0;
      const std::size_t stueck = fuellung_ - i;
      const std::size_t ende = i + std::min(raum, latin ? stueck : stueck - std::min<std::size_t>(stueck, 2));
      const Lauf l = latin       ? latin1_worte(ein, aus, i, o, ende)
                     : bloecke() ? utf8_worte<true>(ein, aus, i, o, ende, bloecke())
                                 : utf8_worte<false>(ein, aus, i, o, ende, 0);
      hoch = hoch || l.i - i != l.o - o;
      i = l.i, o = l.o, m = l.m;
    }
    if (m == 0) {
      // No whole word left: the line is full, the room or the piece used
      // up, or a byte to look at alone.
      if (o >= max) {
        voll = true;
        break;
      }
      if (o + kAusHinten > aus_.size()) {
        aus_wachsen(o, max);
        aus = aus_.data();
        continue;
      }
      if (i >= fuellung_) {
        if (!latin) roh_.append(ein + anfang, i - anfang);
        if (ende_ || !fuellen()) {
          if (stand_ != Stand::offen) return false;
          ende_ = true;
          pos_ = fuellung_;
          // A byte-order mark alone is an empty file (as an editor saves
          // one), not a line.
          if (zeile_ == 0 && !bom && o == 0 && roh_.empty()) return false;
          break;
        }
        i = anfang = pos_;
        continue;
      }
      const auto c = static_cast<unsigned char>(ein[i]);
      if ((c >= 0x20 && c < 0x80) || (latin && c >= 0x80)) {
        aus[o++] = char(c), ++i;
        continue;
      }
    }
    const auto c = static_cast<unsigned char>(ein[i]);
    if (c < 0x20) {
      if (c == '\n' || c == '\r') {
        ende_bei(i);
        break;
      }
      steuer = steuer || c != '\t';
      aus[o++] = c == '\t' ? '\t' : '?', ++i;
      continue;
    }
    // A byte beyond ASCII in a line that is UTF-8 so far (a Latin-1 line
    // took it above).
    const std::size_t da = fuellung_ - i;
    bool utf8 = true;
    if (da >= 2) {
      if (zwei_bytes(ein + i, aus[o])) {
        hoch = true;
        i += 2, ++o;
        continue;
      }
      // (No continuation byte: a Latin-1 letter before an ASCII one, the
      // common case in a Latin-1 line.)
      utf8 = (static_cast<unsigned char>(ein[i + 1]) & 0xC0) == 0x80;
    }
    std::uint32_t cp = 0;
    const int l = utf8 ? utf8_char(std::string_view(ein + i, da), cp) : 0;
    if (l < 0 && !ende_) {
      // The piece ends inside the character: it is read on with the next.
      roh_.append(ein + anfang, i - anfang);
      if (!fuellen(da)) {
        if (stand_ != Stand::offen) return false;
        ende_ = true;
      }
      i = anfang = pos_;
      continue;
    }
    if (l <= 0) {
      // No UTF-8: the line is Latin-1. What was taken before stays where
      // it was ASCII alone.
      latin = true;
      if (hoch) {
        als_latin1(anfang, i, max, o, steuer);
        aus = aus_.data();
        ersetzt = false;
      }
      continue;
    }
    if (cp == kBom && bom && o == 0 && i == anfang && roh_.empty()) {
      bom = false;
      i += 3;
      anfang = i;
      continue;
    }
    hoch = true;
    char b = '?';
    if (!to_8bit(cp, b)) ersetzt = true;
    aus[o++] = b, i += std::size_t(l);
  }
  if (voll && !ueberspringen(i)) return false;
  ++zeile_;
  zeile.assign(aus, std::min(o, max));
  if (latin) {
    vermerken(latin1_, zeile_);
  } else if (hoch) {
    utf8_ = true;
  }
  if (ersetzt) vermerken(ersetzt_, zeile_);
  if (steuer) vermerken(steuer_, zeile_);
  return true;
}

std::string lesefehler_text(std::string_view text, const Textleser& leser, std::string_view name) {
  std::string_view warum;
  const int e = leser.grund();
  switch (leser.stand()) {
    case Textleser::Stand::offen: break;
    case Textleser::Stand::keine_datei: warum = e == EISDIR ? "ist ein Ordner" : "keine gewöhnliche Datei"; break;
    case Textleser::Stand::fehlt:
    case Textleser::Stand::unlesbar:
    case Textleser::Stand::lesefehler: warum = read_failure_reason(e); break;
  }
  return failure_text_words(text, warum, name);
}

namespace {

// What the reader did not take as written, a phrase a kind ("Steuerzeichen
// durch ? ersetzt in Zeile 3 und 2 weiteren Zeilen"), without the file.
std::vector<std::string> hinweis_saetze(const Textleser& leser) {
  std::vector<std::string> t;
  const auto sagen = [&](const Textleser::Vermerk& v, std::string_view was) {
    if (v.zeilen == 0) return;
    std::string s = from_utf8(was) + " in Zeile " + std::to_string(v.erste);
    const std::int64_t n = v.zeilen - 1;
    if (n > 0) s += " und " + std::to_string(n) + (n == 1 ? " weiteren Zeile" : " weiteren Zeilen");
    t.push_back(std::move(s));
  };
  sagen(leser.ersetzt(), "Nicht darstellbare Zeichen durch ? ersetzt");
  sagen(leser.steuerzeichen(), "Steuerzeichen durch ? ersetzt");
  // A file of Latin-1 lines alone is one an editor wrote in Latin-1.
  if (leser.utf8()) sagen(leser.latin1(), "Zeichen als Latin-1 gelesen (kein UTF-8)");
  return t;
}

std::string der_datei(std::string_view name) { return " der Datei " + std::string(trim_right(name)); }

}  // namespace

std::vector<std::string> lesehinweise(const Textleser& leser, std::string_view name) {
  std::vector<std::string> t = hinweis_saetze(leser);
  for (std::string& s : t) s += der_datei(name);
  return t;
}

std::string lesehinweis(const Textleser& leser, std::string_view name) {
  std::string t;
  for (const std::string& s : hinweis_saetze(leser)) t += (t.empty() ? "" : ", ") + s;
  return t.empty() ? t : t + der_datei(name);
}

}  // namespace kbase
