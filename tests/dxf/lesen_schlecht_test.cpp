// Bad input for the DXF reader, read in the test's own process: ezdxf's
// fixtures cut at many offsets, blank and non-numeric code lines, large
// tables, a block inserting itself, and a replay of the fixtures with deterministic damage (the
// fuzzing target's corpus run without the fuzzer). Each read ends within a
// second, as done or as the error end, and the edge drawn before it stays.
#include <algorithm>
#include <ctime>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/drawdb/fields.h"
#include "tests/dxf/lesetest.h"

namespace {

using namespace lesetest;

class Schlecht : public Lesen {
 protected:
  std::int64_t vorher_ = 0;  // the edge already in the plan

  void SetUp() override {
    Lesen::SetUp();
    DXF_BEMASSUNGSMODUS = 1;
  }
  // Reads `text` into a plan that holds one edge; the time it took.
  static double prozessorzeit() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
  }
  double lesen_zeit(const std::string& text, kdxf::Ende& ende) {
    E_FELD.clear();
    P_FELD.clear();
    vorher_ = kante(-100, -100, -99, -100);
    // The reader's own processor time: the limits catch a reader that runs
    // away (a loop, a quadratic search), not a machine busy with other work.
    const auto t0 = prozessorzeit();
    ende = lesen(text);
    return prozessorzeit() - t0;
  }
  bool kante_da() const { return E_FELD.in_use_range(vorher_) && E_FELD.typ(vorher_) == 20; }
};

TEST_F(Schlecht, CutFilesEndWithTheErrorEndAndKeepThePlan) {
  const std::pair<const char*, const char*> faelle[] = {
      {"R12", "grund"}, {"R2000", "grund"}, {"R2004", "schraffur"}, {"R2018", "schraffur"}};
  for (const auto& [version, thema] : faelle) {
    const std::string& t = fixture(version, thema);
    ASSERT_GT(t.size(), 1000u) << version;
    for (int k = 1; k <= 20; ++k) {
      // Spread over the file, most of them inside a line.
      const std::size_t stelle = t.size() * std::size_t(k) / 21 + std::size_t(k * 7 % 13);
      kdxf::Ende ende = kdxf::Ende::normal;
      const std::string teil = t.substr(0, stelle);
      const double s = lesen_zeit(teil, ende);
      // Inside a section the error end; between sections (behind the
      // complete ENTITIES section) the lines simply end.
      const auto e = teil.find("\nENTITIES");
      const bool zwischen = e != std::string::npos && teil.find("\nENDSEC", e) != std::string::npos &&
                            teil.rfind("\nSECTION") < teil.rfind("\nENDSEC");
      EXPECT_TRUE(zwischen || ende != kdxf::Ende::normal) << version << " " << thema << " cut at " << stelle;
      EXPECT_LT(s, 1.0) << version << " " << thema << " cut at " << stelle;
      EXPECT_TRUE(kante_da()) << version << " " << thema << " cut at " << stelle;
    }
    // Whole, the file is read to its end.
    kdxf::Ende ende = kdxf::Ende::fehler;
    lesen_zeit(t, ende);
    EXPECT_EQ(ende, kdxf::Ende::normal) << version << " " << thema;
  }
}

TEST_F(Schlecht, BlankAndNonNumericCodeLinesEndAtTheirLine) {
  const std::string& t = fixture("R2018", "schraffur");
  std::vector<std::size_t> anfang = {0};  // line starts
  for (std::size_t k = 0; k < t.size(); ++k)
    if (t[k] == '\n') anfang.push_back(k + 1);
  const std::size_t zeilen = anfang.size() - 1;
  for (int k = 1; k <= 10; ++k) {
    // A code line (odd line number) spread over the file.
    const std::size_t nr = (zeilen * std::size_t(k) / 11) | 1;
    for (const std::string ersatz : {"", "zehn"}) {
      const std::size_t a = anfang[nr - 1], e = anfang[nr] - 1;
      kdxf::Ende ende = kdxf::Ende::normal;
      const double s = lesen_zeit(t.substr(0, a) + ersatz + t.substr(e), ende);
      EXPECT_NE(ende, kdxf::Ende::normal) << "line " << nr << " '" << ersatz << "'";
      EXPECT_EQ(DXF_ZEILENZAEHLER, std::int64_t(nr)) << "'" << ersatz << "'";
      EXPECT_LT(s, 1.0);
      EXPECT_TRUE(kante_da());
    }
  }
}

TEST_F(Schlecht, LargeTablesAndAHatchBeyondItsStore) {
  // 250 layers with a line each, 2000 blocks inserted once each, a HATCH of
  // 5000 points.
  const std::string& achtel = fixture("R2018", "gross", 250);
  kdxf::Ende ende = kdxf::Ende::fehler;
  const double vorher = lesen_zeit(achtel, ende);
  const double s = lesen_zeit(fixture("R2018", "gross"), ende);
  EXPECT_EQ(ende, kdxf::Ende::normal);
  EXPECT_GE(DXF_LAYER_TABELLE.size(), 250u);
  EXPECT_GE(DXF_BLOCK_TABELLE.size(), 2000u);
  EXPECT_EQ(DXF_BLOCK_TABELLE[1999 + DXF_BLOCK_TABELLE.size() - 2000].name, "B1999");
  // The layers' lines, the blocks' lines, the last line, the edge before.
  EXPECT_EQ(zeilen(20).size(), 250u + 2000u + 1u + 1u);
  EXPECT_TRUE(zeilen(60).empty());
  EXPECT_TRUE(gezeigt("HATCH: Umrandung mit 5001 Punkten passt nicht in 4000 Punkte, ausgelassen"));
  EXPECT_TRUE(kante_da());
  // The reader's processor time against the same drawing an eighth that
  // size, read just before and just after on the same machine under the
  // same load (the slower of the two counts): a reader whose time grows
  // with the drawing takes about five times as long (eight, less what
  // every read costs), one that grows with its square up to 64 times. A
  // busy machine slows all three reads alike, where a fixed limit in
  // seconds failed on a loaded or slow one.
  const double nachher = lesen_zeit(achtel, ende);
  EXPECT_EQ(ende, kdxf::Ende::normal);
  EXPECT_LT(s, 12.0 * std::max(vorher, nachher))
      << s << " s, an eighth of the drawing " << vorher << " s before and " << nachher << " s after";
}

TEST_F(Schlecht, ASelfInsertingBlockEndsWithItsMessage) {
  // Block A inserts itself twice: without the depth limit 2^64 copies.
  kdxf::Ende ende = kdxf::Ende::normal;
  const double s = lesen_zeit(
      gruppen({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "A"}, {8, "0"}, {0, "LINE"}, {11, "1"},
               {0, "INSERT"}, {2, "A"}, {10, "1"}, {0, "INSERT"}, {2, "A"}, {20, "1"}, {0, "ENDBLK"},
               {0, "ENDSEC"}}) +
          entitaeten({{0, "INSERT"}, {2, "A"}}),
      ende);
  EXPECT_EQ(ende, kdxf::Ende::fehler);
  EXPECT_LT(s, 1.0);
  EXPECT_TRUE(gezeigt(kbase::from_utf8("Block A: mehr als 64 Einfügungen ineinander")));
  EXPECT_TRUE(kante_da());
}

TEST_F(Schlecht, ReplayOfTheFixturesWithDamage) {
  // The fuzzing target's seeds, each damaged in 60 ways by a fixed
  // sequence: a byte changed, a line dropped or repeated, a number made
  // huge, negative or no number. No read may crash or hang, and the plan's
  // edge stays.
  std::uint64_t zufall = 0x2545F4914F6CDD1DULL;
  auto naechste = [&](std::uint64_t n) {
    zufall ^= zufall << 13;
    zufall ^= zufall >> 7;
    zufall ^= zufall << 17;
    return zufall % n;
  };
  const char* zahlen[] = {"99999999999", "-1", "1e308", "-2147483649", "x", "", "0"};
  for (const auto& [version, thema] : {std::pair{"R2000", "grund"}, std::pair{"R2018", "schraffur"}}) {
    const std::string& t = fixture(version, thema);
    for (int k = 0; k < 60; ++k) {
      std::string d = t;
      for (int n = 0; n < 4; ++n) {
        const std::size_t a = d.find('\n', naechste(d.size())) + 1;
        if (a == 0 || a >= d.size()) continue;
        const std::size_t e = d.find('\n', a);
        const std::string zeile = d.substr(a, e - a + 1);
        switch (naechste(4)) {
          case 0: d[a] = char(naechste(256)); break;
          case 1: d.erase(a, zeile.size()); break;
          case 2: d.insert(a, zeile); break;
          default: d.replace(a, zeile.size() - 1, zahlen[naechste(7)]); break;
        }
      }
      kdxf::Ende ende = kdxf::Ende::normal;
      EXPECT_LT(lesen_zeit(d, ende), 1.0) << version << " " << k;
      EXPECT_TRUE(kante_da()) << version << " " << k;
    }
  }
}

}  // namespace
