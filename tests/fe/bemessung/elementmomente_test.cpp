// The element results of the design in memory: a small element-result file
// of two records per load case and three load cases read into the block,
// the plate and wall values of a record taken from there, the record range
// and a file that ends too soon.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/base/lebytes.h"
#include "core/base/units.h"
#include "fe/bemessung/elementmomente.h"
#include "tests/fe/bemessung/bemkern_test.h"

namespace {

using bemkern::KernTest;
using I8 = std::int64_t;
constexpr int kEinheit = 2;
constexpr I8 kWorte = 9;

class BemKernMomente : public KernTest {
 protected:
  std::string datei_;
  void SetUp() override {
    KernTest::SetUp();
    BEMESS_MODELL.nelemt = 2;
    BEMESS_MODELL.nlf = 3;
    BEMESS_MODELL.mom_recl = 4 * kWorte;
    datei_ = (ordner_ / "platte.mom").string();
  }
  void TearDown() override {
    kbase::unit_close(kEinheit);
    KernTest::TearDown();
  }
  // Record i holds 10 i + j in word j; words 4 to 6 hold 1e30, which must
  // not reach the design.
  void schreiben(I8 saetze) {
    kbase::unit_options o;
    o.access = kbase::unit_access::direct;
    o.status = kbase::unit_status::replace;
    o.record_length = 4 * kWorte;
    ASSERT_EQ(kbase::unit_open(kEinheit, datei_, o), 0);
    for (I8 i = 1; i <= saetze; ++i) {
      std::array<unsigned char, 4 * kWorte> satz{};
      for (I8 j = 1; j <= kWorte; ++j)
        kbase::put_f32(satz.data() + 4 * (j - 1), j >= 4 && j <= 6 ? 1e30f : float(10 * i + j));
      ASSERT_EQ(kbase::unit_write_records(kEinheit, i, satz.data(), satz.size()), 0);
    }
  }
};

TEST_F(BemKernMomente, RecordsOfAllLoadCasesFromTheBlock) {
  schreiben(6);
  std::vector<float> block(6 * kWorte, -1.0f);
  ASSERT_EQ(bem_lesmom(block.data(), kWorte, kEinheit), 0);
  // Load case 3, second record: record 3 R - R + 2 = 6, the last one.
  for (const I8 k : {I8{1}, I8{4}, I8{6}}) {
    double mx = 0, my = 0, mxy = 0, p = 0, vx = 0, vy = 0;
    ASSERT_EQ(BEM_GETMOM(block.data(), kWorte, mx, my, mxy, p, vx, vy, k), 0);
    EXPECT_EQ(mx, 10.0 * k + 1);
    EXPECT_EQ(my, 10.0 * k + 2);
    EXPECT_EQ(mxy, 10.0 * k + 3);
    EXPECT_EQ(p, 10.0 * k + 7);
    EXPECT_EQ(vx, 10.0 * k + 8);
    EXPECT_EQ(vy, 10.0 * k + 9);
    double sx = 0, sy = 0, txy = 0;
    ASSERT_EQ(BEM_GETMOMS(block.data(), kWorte, sx, sy, txy, k), 0);
    EXPECT_EQ(sx, 10.0 * k + 1);
    EXPECT_EQ(sy, 10.0 * k + 2);
    EXPECT_EQ(txy, 10.0 * k + 3);
  }
}

// Record numbers outside 1 .. R N are refused with the number and the
// bound in the error file, and the outputs stay.
TEST_F(BemKernMomente, RecordOutsideTheFileIsRefused) {
  std::vector<float> block(6 * kWorte, 0.0f);
  for (const I8 k : {I8{0}, I8{-1}, I8{7}}) {
    double v = 5, sx = 5;
    EXPECT_EQ(BEM_GETMOM(block.data(), kWorte, v, v, v, v, v, v, k), 1);
    EXPECT_EQ(BEM_GETMOMS(block.data(), kWorte, sx, sx, sx, k), 1);
    EXPECT_EQ(v, 5.0);
    EXPECT_EQ(sx, 5.0);
  }
  const std::string t = fehlertext();
  EXPECT_NE(t.find("ERROR in BEM_GETMOM             7           6"), std::string::npos) << t;
  EXPECT_NE(t.find("ERROR in BEM_GETMOMS             0           6"), std::string::npos) << t;
}

TEST_F(BemKernMomente, EmptyModelReadsNothingShortFileFails) {
  std::vector<float> block(6 * kWorte, -1.0f);
  for (const auto& [r, n] : {std::pair{I8{0}, I8{3}}, std::pair{I8{2}, I8{0}}}) {
    BEMESS_MODELL.nelemt = r;
    BEMESS_MODELL.nlf = n;
    EXPECT_EQ(bem_lesmom(block.data(), kWorte, kEinheit), 0);
  }
  EXPECT_EQ(block[0], -1.0f);
  BEMESS_MODELL.nelemt = 2;
  BEMESS_MODELL.nlf = 3;
  schreiben(5);
  EXPECT_EQ(bem_lesmom(block.data(), kWorte, kEinheit), 1);
  EXPECT_EQ(block[4 * kWorte], 51.0f);  // the records that were there
  EXPECT_NE(fehlertext().find(" Fehler in bem_lesmom1\n Fehler in bem_lesmom\n"), std::string::npos);
}

// The copy reads the file in runs of records: over many runs, with
// records longer than their words (the words at the start of each), and
// with a file that ends within a later run, where the records before the
// gap are taken and the copy fails.
TEST_F(BemKernMomente, CopyOfAFileOfManyRecords) {
  struct Fall {
    const char* name;
    I8 satzlaenge, saetze_da;
  };
  constexpr I8 kR = 3000, kN = 3;
  for (const Fall f : {Fall{"whole file", 4 * kWorte, kR * kN}, Fall{"longer records", 4 * kWorte + 8, kR * kN},
                       Fall{"file ends early", 4 * kWorte, kR * kN - 10}}) {
    SCOPED_TRACE(f.name);
    FEHLERDATEI_START();
    BEMESS_MODELL.nelemt = kR;
    BEMESS_MODELL.nlf = kN;
    kbase::unit_options o;
    o.access = kbase::unit_access::direct;
    o.status = kbase::unit_status::replace;
    o.record_length = std::size_t(f.satzlaenge);
    ASSERT_EQ(kbase::unit_open(kEinheit, datei_, o), 0);
    std::vector<unsigned char> satz(std::size_t(f.satzlaenge), 0xEE);
    for (I8 i = 1; i <= f.saetze_da; ++i) {
      for (I8 j = 0; j < kWorte; ++j) kbase::put_f32(satz.data() + 4 * j, float(i) + 0.125f * float(j));
      ASSERT_EQ(kbase::unit_write_records(kEinheit, i, satz.data(), satz.size()), 0);
    }
    std::vector<float> block(std::size_t(kR * kN * kWorte), -1.0f);
    const bool ganz = f.saetze_da == kR * kN;
    EXPECT_EQ(bem_lesmom(block.data(), kWorte, kEinheit), ganz ? 0 : 1);
    for (I8 i = 1; i <= kR * kN; ++i)
      for (I8 j = 0; j < kWorte; ++j)
        ASSERT_EQ(block[std::size_t((i - 1) * kWorte + j)], i <= f.saetze_da ? float(i) + 0.125f * float(j) : -1.0f)
            << i << " " << j;
    EXPECT_EQ(fehlertext().find(" Fehler in bem_lesmom1") == std::string::npos, ganz);
    kbase::unit_close(kEinheit);
  }
}

}  // namespace
