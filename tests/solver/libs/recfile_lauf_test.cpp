// Keys of many records read back: the values of keys longer than one run
// of records (and no multiple of it) for every typed read, and a file cut
// inside such a key failing at the same record with the same messages as a
// read record by record does (the reads under a trace go record by record:
// they are the reference here). The shared block dfms1 names the record
// moved last, as after single reads.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "solver/libs/recfile.h"
#include "tests/solver/libs/filetest_support.h"

using filetest::FileTest;
using RfLaufZeilen = std::vector<std::string>;

namespace {

// One typed pair of routines: writes n generated values as key k of handle
// 1, reads n values of key k back as the bytes of the caller's array.
struct RfLaufArt {
  const char* name;
  std::int64_t s;         // bytes a value takes in the file
  bool letzter_einzeln;   // the last record moved value by value
  std::function<int(std::int64_t n, std::int64_t k)> schreiben;
  std::function<int(std::vector<unsigned char>& a, std::int64_t n, std::int64_t k)> lesen;
};

template <class T>
int rf_lauf_get(int (*get)(T*, std::int64_t, std::int64_t, std::int64_t), std::vector<unsigned char>& a,
                std::int64_t n, std::int64_t k) {
  // Filled with a pattern, so that values left unread show.
  std::vector<T> v(static_cast<std::size_t>(n));
  std::memset(v.data(), 0x5a, v.size() * sizeof(T));
  const int r = get(v.data(), n, k, 1);
  a.resize(v.size() * sizeof(T));
  std::memcpy(a.data(), v.data(), a.size());
  return r;
}

template <class T, class F>
std::vector<T> rf_lauf_werte(std::int64_t n, F f) {
  std::vector<T> v(static_cast<std::size_t>(n));
  for (std::int64_t i = 0; i < n; ++i) v[std::size_t(i)] = f(i);
  return v;
}

std::vector<RfLaufArt> rf_lauf_arten() {
  return {
      {"FMGETD", 8, false,
       [](std::int64_t n, std::int64_t k) {
         const auto v = rf_lauf_werte<double>(n, [](std::int64_t i) { return 0.37 * double(i) - 5.0; });
         return FMPUTD(v.data(), n, k, 1);
       },
       [](std::vector<unsigned char>& a, std::int64_t n, std::int64_t k) {
         return rf_lauf_get<double>(FMGETD, a, n, k);
       }},
      {"FMGETI 4", 4, true,
       [](std::int64_t n, std::int64_t k) {
         const auto v = rf_lauf_werte<std::int32_t>(n, [](std::int64_t i) { return std::int32_t(i * 7919 - 100000); });
         return FMPUTI(v.data(), n, k, 1);
       },
       [](std::vector<unsigned char>& a, std::int64_t n, std::int64_t k) {
         return rf_lauf_get<std::int32_t>(FMGETI, a, n, k);
       }},
      {"FMGETI 8", 4, true,
       [](std::int64_t n, std::int64_t k) {
         const auto v = rf_lauf_werte<std::int64_t>(n, [](std::int64_t i) { return i * 104729 - 50000000; });
         return FMPUTI(v.data(), n, k, 1);
       },
       [](std::vector<unsigned char>& a, std::int64_t n, std::int64_t k) {
         return rf_lauf_get<std::int64_t>(FMGETI, a, n, k);
       }},
      {"FMGETR 4", 4, true,
       [](std::int64_t n, std::int64_t k) {
         const auto v = rf_lauf_werte<float>(n, [](std::int64_t i) { return 0.25f * float(i) - 3.0f; });
         return FMPUTR(v.data(), n, k, 1);
       },
       [](std::vector<unsigned char>& a, std::int64_t n, std::int64_t k) {
         return rf_lauf_get<float>(FMGETR, a, n, k);
       }},
      {"FMGETR 8", 4, true,
       [](std::int64_t n, std::int64_t k) {
         const auto v = rf_lauf_werte<double>(n, [](std::int64_t i) { return 1.0 / double(i + 3); });
         return FMPUTR(v.data(), n, k, 1);
       },
       [](std::vector<unsigned char>& a, std::int64_t n, std::int64_t k) {
         return rf_lauf_get<double>(FMGETR, a, n, k);
       }},
      {"FMGETC", 1, true,
       [](std::int64_t n, std::int64_t k) {
         const auto v = rf_lauf_werte<char>(n, [](std::int64_t i) { return char('A' + (i * 7) % 26); });
         return FMPUTC(v.data(), n, k, 1);
       },
       [](std::vector<unsigned char>& a, std::int64_t n, std::int64_t k) {
         return rf_lauf_get<char>(FMGETC, a, n, k);
       }},
  };
}

class RfLauf : public FileTest {
 protected:
  static constexpr std::int64_t kSchluessel = 7;
  // What one read left behind.
  struct Ergebnis {
    int rc = 0;
    std::vector<unsigned char> werte;
    RfLaufZeilen meldungen;  // without the trace's entries
    dfms1_t dfms1_nachher;
  };
  // A file of records of L bytes: a small key first (so that the long key
  // does not start at record 2), then the long key of m records with `rest`
  // values in its last one. Returns n and the long key's first record.
  void anlegen(const RfLaufArt& art, std::int64_t L, std::int64_t m, std::int64_t rest, std::int64_t& n,
               std::int64_t& erster) {
    const std::int64_t v = L / art.s;
    n = (m - 1) * v + rest;
    ASSERT_EQ(FMOPEN(path("lauf.sul"), 1, 17, L, "UNKNOWN"), 0);
    ASSERT_EQ(FMINIT(1, 1), 0);
    ASSERT_EQ(art.schreiben(3 * v, 2), 0);
    ASSERT_EQ(art.schreiben(n, kSchluessel), 0);
    erster = dfms.h[1].S(int(kSchluessel));
    ASSERT_EQ(dfms.h[1].R(int(kSchluessel)), m);
    ASSERT_EQ(FMCLOS(1), 0);
    ASSERT_EQ(FMOPEN(path("lauf.sul"), 1, 17, L, "OLD"), 0);
    ASSERT_EQ(FMINIT(0, 1), 0);
  }
  Ergebnis lesen(const RfLaufArt& art, std::int64_t n, bool mit_spur) {
    use_filetest_report(mit_spur);
    dfms1 = dfms1_t{};
    Ergebnis e;
    e.rc = art.lesen(e.werte, n, kSchluessel);
    for (const auto& z : msgs())
      if (z.rfind("trace:", 0) != 0) e.meldungen.push_back(z);
    e.dfms1_nachher = dfms1;
    msgs().clear();
    return e;
  }
  static void use_filetest_report(bool trace) { filetest::use_solver(trace); }
};

}  // namespace

// Keys of 1, 2, 256, 257, 513 and 589 records with full and half-filled
// last records, on records of 64 bytes and of 60 (no whole number of
// reals): the values come back as written, equal to a read record by
// record, and dfms1 names the last record moved by record: the key's last
// (FMGETD) or the one before (where the last goes value by value).
TEST_F(RfLauf, LongKeysReadBackEqualForEveryType) {
  struct Form {
    std::int64_t L, m;
    bool voll;
  };
  const Form formen[] = {{64, 1, false}, {64, 2, true},   {64, 256, false}, {64, 257, true},
                         {64, 513, false}, {60, 589, false}, {64, 589, true}};
  for (const RfLaufArt& art : rf_lauf_arten()) {
    for (const Form& f : formen) {
      SCOPED_TRACE(std::string(art.name) + " L " + std::to_string(f.L) + " m " + std::to_string(f.m));
      reset();
      const std::int64_t v = f.L / art.s;
      std::int64_t n = 0, erster = 0;
      anlegen(art, f.L, f.m, f.voll ? v : v / 2 + 1, n, erster);
      const Ergebnis e = lesen(art, n, false);
      ASSERT_EQ(e.rc, 0);
      EXPECT_TRUE(e.meldungen.empty());
      // The same key read record by record.
      const Ergebnis ref = lesen(art, n, true);
      ASSERT_EQ(ref.rc, 0);
      EXPECT_EQ(e.werte, ref.werte);
      // Written values, independent of any read: the key's bytes in the
      // file, record after record.
      const auto datei = bytes(path("lauf.sul"));
      if (art.s == 1) {
        for (std::int64_t i = 0; i < n; ++i)
          ASSERT_EQ(e.werte[std::size_t(i)], datei[std::size_t((erster - 1 + i / v) * f.L + i % v)]) << i;
      } else if (std::string(art.name) == "FMGETD") {
        for (std::int64_t i = 0; i < n; ++i) {
          double d;
          std::memcpy(&d, e.werte.data() + 8 * i, 8);
          ASSERT_EQ(d, 0.37 * double(i) - 5.0) << i;
        }
      }
      const std::int64_t letzter = erster + f.m - 1;
      if (f.m == 1) {
        // One record only: the read moves it alone.
        EXPECT_EQ(e.dfms1_nachher.record, art.letzter_einzeln ? 0 : letzter);
      } else if (art.letzter_einzeln) {
        EXPECT_EQ(e.dfms1_nachher.record, letzter - 1);
        EXPECT_EQ(e.dfms1_nachher.count, v * art.s);
      } else {
        EXPECT_EQ(e.dfms1_nachher.record, letzter);
        EXPECT_EQ(e.dfms1_nachher.count, (n - (f.m - 1) * v) * art.s);
      }
      EXPECT_EQ(e.dfms1_nachher.unit, f.m == 1 && art.letzter_einzeln ? 0 : 17);
      EXPECT_EQ(e.dfms1_nachher.record, ref.dfms1_nachher.record);
      EXPECT_EQ(e.dfms1_nachher.count, ref.dfms1_nachher.count);
      EXPECT_EQ(e.dfms1_nachher.unit, ref.dfms1_nachher.unit);
    }
  }
}

// The file cut inside a key of 589 records (after FMINIT, while the unit
// is connected): inside the first run, at a run's first record, inside a
// later run, in the key's last whole record and in its last record. The
// read fails at the first record the file does not hold whole, with the
// messages of a read record by record, dfms1 as that read leaves it, and
// the values before that record read.
TEST_F(RfLauf, CutFileFailsAtTheSameRecordAsARecordByRecordRead) {
  constexpr std::int64_t L = 64, m = 589;
  struct Schnitt {
    std::int64_t satz;    // the key's record (0-based) the cut falls into
    std::int64_t bytes;   // of it left in the file
  };
  const Schnitt schnitte[] = {{100, 20}, {256, 0}, {300, 63}, {512, 0}, {587, 8}, {588, 1}, {588, 63}};
  for (const RfLaufArt& art : rf_lauf_arten()) {
    for (const Schnitt& s : schnitte) {
      SCOPED_TRACE(std::string(art.name) + " cut in record " + std::to_string(s.satz) + " + " +
                   std::to_string(s.bytes));
      reset();
      const std::int64_t v = L / art.s;
      std::int64_t n = 0, erster = 0;
      anlegen(art, L, m, v / 2 + 1, n, erster);
      std::filesystem::resize_file(path("lauf.sul"), std::uintmax_t((erster - 1 + s.satz) * L + s.bytes));
      const Ergebnis e = lesen(art, n, false);
      const Ergebnis ref = lesen(art, n, true);
      const std::int64_t rec = erster + s.satz;
      const bool letzter = s.satz == m - 1;
      // The last record holds v / 2 + 1 values: enough bytes of it may be
      // in the file for the value-by-value read.
      const bool letzter_da = letzter && s.bytes >= (v / 2 + 1) * art.s;
      if (letzter_da) {
        EXPECT_EQ(e.rc, 0);
        EXPECT_EQ(ref.rc, 0);
      } else {
        EXPECT_EQ(e.rc, 1);
        EXPECT_EQ(ref.rc, 1);
        const std::string art_name = std::string(art.name).substr(0, 6);
        RfLaufZeilen soll;
        if (letzter && art.letzter_einzeln) {
          soll = {"<LIBS> " + art_name + ": Fehler beim Lesen von rec|" + std::to_string(rec)};
        } else {
          const std::string fm = art.s == 1 ? "FMRC" : "FMR";
          soll = {"<LIBS> " + fm + ": Fehler beim Lesen von rec|" + std::to_string(rec), "<LIBS> " + art_name};
        }
        EXPECT_EQ(e.meldungen, soll);
      }
      EXPECT_EQ(e.meldungen, ref.meldungen);
      EXPECT_EQ(e.werte, ref.werte);
      EXPECT_EQ(e.dfms1_nachher.record, ref.dfms1_nachher.record);
      EXPECT_EQ(e.dfms1_nachher.count, ref.dfms1_nachher.count);
      EXPECT_EQ(e.dfms1_nachher.unit, ref.dfms1_nachher.unit);
      EXPECT_EQ(e.dfms1_nachher.record, letzter && art.letzter_einzeln ? rec - 1 : rec);
    }
  }
}
