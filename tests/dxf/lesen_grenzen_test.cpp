// The DXF reader within the plan's limits: entities with a point beyond
// the range of typed coordinates are left out, named and counted; a HATCH
// whose data end inside a boundary is named; a drawing whose copies of
// blocks cannot fit into the plan stops before they are made, and one that
// fills the plan stops while room is left.
#include <string>
#include <utility>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/fields.h"
#include "tests/dxf/lesetest.h"

namespace {

using lesetest::entitaeten;
using lesetest::mit_bloecken;
using GG = std::vector<std::pair<int, std::string>>;

GG verbunden(GG a, const GG& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A LINE from (x1, y1) to (x2, y2) as written in a file.
GG strecke(const std::string& x1, const std::string& y1, const std::string& x2, const std::string& y2) {
  return {{0, "LINE"}, {8, "0"}, {10, x1}, {20, y1}, {11, x2}, {21, y2}};
}

// The number of the line holding the k-th (1-based) value `wert`.
std::int64_t zeile_von(const std::string& text, const std::string& wert, int k) {
  std::int64_t nr = 0;
  std::size_t a = 0;
  while (a < text.size()) {
    const std::size_t e = text.find('\n', a);
    ++nr;
    if (text.compare(a, e - a, wert) == 0 && --k == 0) return nr;
    a = e + 1;
  }
  return 0;
}

class Grenzen : public lesetest::Lesen {
 protected:
  static std::int64_t elemente() {
    std::int64_t n = 0;
    for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) n += E_FELD.live(r) ? 1 : 0;
    return n;
  }
};

TEST_F(Grenzen, CoordinatesBeyondTheTypedLimitsLeaveTheEntityOut) {
  const GG danach = strecke("0", "0", "1", "1");
  const struct Fall {
    const char* art;  // the entity named, nullptr: made
    GG vorher;        // the entities before the LINE that follows (each file)
    std::vector<std::pair<std::string, GG>> bloecke;
  } faelle[] = {
      {"LINE", strecke("1.5e10", "0", "1", "0"), {}},
      {"LINE", strecke("1e15", "0", "1", "0"), {}},
      {"LINE", strecke("1e300", "0", "1", "0"), {}},
      {"LINE", strecke("0", "0", "1", "-2e10"), {}},
      {nullptr, strecke("1e10", "-1e10", "-1e10", "1e10"), {}},
      {"CIRCLE", {{0, "CIRCLE"}, {10, "0"}, {20, "0"}, {40, "1e15"}}, {}},
      {"ARC", {{0, "ARC"}, {10, "9.9e9"}, {20, "0"}, {40, "2e8"}, {50, "0"}, {51, "90"}}, {}},
      {"POINT", {{0, "POINT"}, {10, "1e11"}, {20, "0"}}, {}},
      {"TEXT", {{0, "TEXT"}, {10, "0"}, {20, "3e10"}, {40, "0.25"}, {1, "weit"}}, {}},
      {"MTEXT", {{0, "MTEXT"}, {10, "-3e10"}, {20, "0"}, {40, "0.25"}, {1, "weit"}}, {}},
      {"ELLIPSE", {{0, "ELLIPSE"}, {10, "0"}, {20, "0"}, {11, "2e10"}, {21, "0"}, {40, "0.5"}}, {}},
      {"SOLID", {{0, "SOLID"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}, {12, "0"}, {22, "1"}, {13, "4e10"},
                 {23, "1"}}, {}},
      // A polyline is made whole or not at all.
      {"LWPOLYLINE", {{0, "LWPOLYLINE"}, {10, "0"}, {20, "0"}, {10, "1"}, {20, "0"}, {10, "5e10"}, {20, "0"}}, {}},
      {"POLYLINE", {{0, "POLYLINE"}, {70, "0"}, {0, "VERTEX"}, {10, "0"}, {20, "0"}, {0, "VERTEX"}, {10, "1"},
                    {20, "0"}, {0, "VERTEX"}, {10, "3e10"}, {20, "0"}, {0, "SEQEND"}}, {}},
      {"HATCH", {{0, "HATCH"}, {70, "1"}, {91, "1"}, {92, "2"}, {72, "0"}, {73, "1"}, {93, "3"}, {10, "0"},
                 {20, "0"}, {10, "2e10"}, {20, "0"}, {10, "0"}, {20, "1"}, {97, "0"}}, {}},
      // Inside the file's range, beyond the plan's by the block's scale.
      {"LINE", {{0, "INSERT"}, {2, "B"}, {10, "0"}, {20, "0"}, {41, "1e6"}, {42, "1e6"}},
       {{"B", strecke("0", "0", "2e4", "0")}}},
  };
  for (const auto& f : faelle) {
    E_FELD.clear();
    P_FELD.clear();
    dtest::geschrieben.clear();
    const std::string text = f.bloecke.empty() ? entitaeten(verbunden(f.vorher, danach))
                                               : mit_bloecken(f.bloecke, verbunden(f.vorher, danach));
    ASSERT_EQ(lesen(text), kdxf::Ende::normal) << text;
    // The LINE after it is read and is all the plan holds.
    const std::int64_t soll = f.art == nullptr ? 2 : 1;
    EXPECT_EQ(elemente(), soll) << text;
    EXPECT_EQ(art("LINE").size(), std::size_t(soll)) << text;
    EXPECT_EQ(kdxf::LESEZUSTAND.abgewiesen, f.art == nullptr ? 0 : 1) << text;
    if (f.art != nullptr) {
      const std::string name = f.art;
      // Named at the line of its name (inside the block for a block's).
      const std::int64_t z = zeile_von(text, name, 1);
      EXPECT_TRUE(gezeigt(name + " in Zeile " + std::to_string(z) +
                          kbase::from_utf8(": außerhalb ±1e10, ausgelassen")))
          << text;
    }
  }
}

// Text heights as the text attributes take them: the top of a text lies in
// the plan's range as every point does, and a height on paper (here at
// 1:100) below 1e-5 m is raised to 1e-5 m, the text kept and counted. Each
// text stands before a LINE, which is read.
TEST_F(Grenzen, TextHeightsAreHeldToWhatTypedInputAllows) {
  auto text = [](const std::string& y, const std::string& h, const std::string& winkel = "0") {
    return GG{{0, "TEXT"}, {8, "0"}, {10, "0"}, {20, y}, {40, h}, {50, winkel}, {1, "Decke"}};
  };
  auto mtext = [](const std::string& h) {
    return GG{{0, "MTEXT"}, {8, "0"}, {10, "0"}, {20, "0"}, {40, h}, {1, "Decke"}};
  };
  auto attdef = [](const std::string& h) {
    return GG{{0, "ATTDEF"}, {8, "0"}, {10, "0"}, {20, "0"}, {40, h}, {1, "1"}, {2, "NR"}};
  };
  auto attrib = [](const std::string& h) {
    return GG{{0, "INSERT"}, {8, "0"}, {2, "B"}, {66, "1"}, {10, "0"}, {20, "0"}, {0, "ATTRIB"},
              {8, "0"},      {10, "0"}, {20, "0"}, {40, h},  {1, "1"},   {2, "NR"},  {0, "SEQEND"}};
  };
  const struct {
    GG e;
    const char* art;  // the entity named as left out, nullptr: made
    double hoehe;     // the height on paper it is made with
    bool angehoben;
  } faelle[] = {
      {text("0", "1e15"), "TEXT", 0, false},
      {mtext("1e15"), "MTEXT", 0, false},
      {attdef("2e10"), "ATTDEF", 0, false},
      {attrib("1e15"), "ATTRIB", 0, false},
      // The top beyond the range, the insertion point within it.
      {text("9e9", "2e9"), "TEXT", 0, false},
      {text("0", "2e10", "180"), "TEXT", 0, false},
      {text("0", "1e10"), nullptr, 1e8, false},
      // Below what typed input allows: kept at its least height.
      {text("0", "0"), nullptr, 1e-5, true},
      {text("0", "1e-7"), nullptr, 1e-5, true},
      {text("0", "-1"), nullptr, 1e-5, true},
      {text("0", "9.9e-4"), nullptr, 1e-5, true},
      {text("0", "1e-3"), nullptr, 1e-5, false},
      {text("0", "2e-3", "90"), nullptr, 2e-5, false},
      {mtext("0"), nullptr, 1e-5, true},
      {attdef("1e-6"), nullptr, 1e-5, true},
      {attrib("0"), nullptr, 1e-5, true},
  };
  for (const auto& f : faelle) {
    E_FELD.clear();
    P_FELD.clear();
    T_FELD.clear();
    dtest::geschrieben.clear();
    const std::string t = mit_bloecken({{"B", strecke("0", "0", "1", "0")}}, verbunden(f.e, strecke("0", "0", "1", "1")));
    ASSERT_EQ(lesen(t), kdxf::Ende::normal) << t;
    const auto texte = zeilen(kdb::TYP_TEXT);
    ASSERT_EQ(texte.size(), f.art == nullptr ? 1u : 0u) << t;
    if (f.art == nullptr) {
      EXPECT_NEAR(E_FELD.R(texte[0], 2), f.hoehe, 1e-12 * f.hoehe) << t;
    }
    EXPECT_EQ(art("LINE").size(), f.e[2].second == "B" ? 2u : 1u) << t;
    EXPECT_EQ(kdxf::LESEZUSTAND.abgewiesen, f.art != nullptr ? 1 : 0) << t;
    EXPECT_EQ(kdxf::LESEZUSTAND.angehoben, f.angehoben ? 1 : 0) << t;
    if (f.art != nullptr) {
      EXPECT_TRUE(gezeigt(std::string(f.art) + " in Zeile " + std::to_string(zeile_von(t, f.art, 1)) +
                          kbase::from_utf8(": außerhalb ±1e10, ausgelassen")))
          << t;
    } else {
      for (const auto& z : dtest::gezeigt()) EXPECT_EQ(z.find("ausgelassen"), std::string::npos) << z << "\n" << t;
    }
  }
}

// The top of a text follows its angle: a TEXT 2e9 high reaches 2e9 across
// its baseline, to the left of it. Turned by 90 degrees its top lies at
// x - 2e9, by 270 degrees at x + 2e9, by 0 and 180 above and below it, by
// 30 degrees 1e9 to the left; beyond +-1e10 the text is left out.
TEST_F(Grenzen, TheTopOfATextFollowsItsAngle) {
  const struct {
    const char *winkel, *x, *y;
    bool aus;
  } faelle[] = {
      {"90", "-9e9", "0", true},    {"90", "9e9", "0", false},    {"270", "9e9", "0", true},
      {"270", "-9e9", "0", false},  {"-90", "9e9", "0", true},    {"0", "0", "9e9", true},
      {"0", "0", "-9e9", false},    {"180", "0", "-9e9", true},   {"180", "0", "9e9", false},
      {"30", "-9.5e9", "0", true},  {"30", "9.5e9", "0", false},  {"330", "9.5e9", "0", true},
      {"90", "-7.9e9", "0", false}, {"270", "7.9e9", "0", false},
  };
  for (const auto& f : faelle) {
    E_FELD.clear();
    P_FELD.clear();
    T_FELD.clear();
    dtest::geschrieben.clear();
    const GG e = {{0, "TEXT"}, {8, "0"}, {10, f.x}, {20, f.y}, {40, "2e9"}, {50, f.winkel}, {1, "Decke"}};
    const std::string t = entitaeten(verbunden(e, strecke("0", "0", "1", "1")));
    const std::string fall = std::string(f.winkel) + " Grad bei (" + f.x + ", " + f.y + ")";
    ASSERT_EQ(lesen(t), kdxf::Ende::normal) << fall;
    EXPECT_EQ(zeilen(kdb::TYP_TEXT).size(), f.aus ? 0u : 1u) << fall;
    EXPECT_EQ(art("LINE").size(), 1u) << fall;
    EXPECT_EQ(kdxf::LESEZUSTAND.abgewiesen, f.aus ? 1 : 0) << fall;
    if (f.aus) {
      EXPECT_TRUE(gezeigt("TEXT in Zeile " + std::to_string(zeile_von(t, "TEXT", 1)) +
                          kbase::from_utf8(": außerhalb ±1e10, ausgelassen")))
          << fall;
    }
  }
}

TEST_F(Grenzen, ManyEntitiesBeyondTheLimitsAreCountedAfterTheFirstTen) {
  GG e;
  for (int k = 0; k < 25; ++k) e = verbunden(e, strecke(std::to_string(k + 1) + "e11", "0", "0", "0"));
  ASSERT_EQ(lesen(entitaeten(verbunden(e, strecke("0", "0", "1", "1")))), kdxf::Ende::normal);
  EXPECT_EQ(kdxf::LESEZUSTAND.abgewiesen, 25);
  EXPECT_EQ(art("LINE").size(), 1u);
  std::int64_t genannt = 0;
  for (const auto& s : dtest::gezeigt()) genannt += s.find("ausgelassen") != std::string::npos ? 1 : 0;
  EXPECT_EQ(genannt, 10);
  EXPECT_TRUE(gezeigt(kbase::from_utf8("Weitere Elemente außerhalb ±1e10 nur gezählt")));
}

TEST_F(Grenzen, AHatchWhoseDataEndInsideABoundaryIsNamed) {
  const GG quadrat = {{92, "2"}, {72, "0"}, {73, "1"}, {93, "4"}, {10, "0"}, {20, "0"}, {10, "1"}, {20, "0"},
                      {10, "1"}, {20, "1"}, {10, "0"}, {20, "1"}, {97, "0"}};
  const struct {
    GG pfade;
    std::size_t schraffuren;
    const char* meldung;
  } faelle[] = {
      // A vertex count far beyond the data: the hatch has no complete path.
      {verbunden({{91, "1"}, {92, "2"}, {72, "0"}, {73, "1"}, {93, "2147483647"}, {10, "0"}, {20, "0"}}, {}), 0,
       "HATCH in Zeile 6: Rand unvollständig, ausgelassen"},
      // A complete path before the broken one stays.
      {verbunden(verbunden({{91, "2"}}, quadrat), {{92, "1"}, {93, "2000"}, {72, "1"}, {10, "0"}}), 1,
       "HATCH in Zeile 6: Rand unvollständig, ausgelassen"},
      // More paths than a HATCH keeps.
      {[&] {
         GG g = {{91, "51"}};
         for (int k = 0; k < 51; ++k) g = verbunden(g, quadrat);
         return g;
       }(),
       50, "HATCH in Zeile 6: 51 Ränder, nur 50 eingelesen"},
  };
  for (const auto& f : faelle) {
    E_FELD.clear();
    P_FELD.clear();
    dtest::geschrieben.clear();
    const GG hatch = verbunden({{0, "HATCH"}, {8, "0"}, {70, "1"}}, f.pfade);
    ASSERT_EQ(lesen(entitaeten(verbunden(hatch, strecke("0", "0", "1", "1")))), kdxf::Ende::normal);
    EXPECT_EQ(art("HATCH").size(), f.schraffuren);
    EXPECT_EQ(art("LINE").size(), 1u);
    EXPECT_TRUE(gezeigt(kbase::from_utf8(f.meldung))) << f.meldung;
  }
}

// 40 levels of blocks, each inserting the next as an array of 50 x 50 (or
// as 20 INSERTs of its own), the last a LINE: far more than a plan holds.
// The reading stops at the first INSERT, before anything is made.
TEST_F(Grenzen, NestedBlocksBeyondThePlanStopBeforeTheirCopies) {
  for (const bool feld : {true, false}) {
    std::vector<std::pair<std::string, GG>> bloecke;
    for (int k = 1; k < 40; ++k) {
      const std::string naechster = "A" + std::to_string(k + 1);
      GG inhalt;
      if (feld) {
        inhalt = {{0, "INSERT"}, {2, naechster}, {70, "50"}, {71, "50"}, {44, "1"}, {45, "1"}};
      } else {
        for (int i = 0; i < 20; ++i) inhalt = verbunden(inhalt, {{0, "INSERT"}, {2, naechster}, {10, "1"}});
      }
      bloecke.push_back({"A" + std::to_string(k), inhalt});
    }
    bloecke.push_back({"A40", strecke("0", "0", "1", "0")});
    E_FELD.clear();
    P_FELD.clear();
    dtest::geschrieben.clear();
    const GG e = verbunden(strecke("0", "0", "0", "1"), {{0, "INSERT"}, {2, "A1"}, {0, "LINE"}, {11, "1"}});
    EXPECT_EQ(lesen(mit_bloecken(bloecke, e)), kdxf::Ende::voll);
    EXPECT_EQ(art("LINE").size(), 1u);  // the LINE before; nothing of the blocks, nothing after
    EXPECT_TRUE(gezeigt(kbase::from_utf8("DXF-Zeichnung zu groß für den Plan")));
    EXPECT_TRUE(gezeigt("Block A1: mindestens 1000000000000000 Elemente"));
    EXPECT_TRUE(gezeigt("Abgebrochen; eingelesen: 1 Elemente, frei: 399999"));
    EXPECT_FALSE(gezeigt("error in insert"));
    EXPECT_EQ(kdxf::LESEZUSTAND.blocktiefe, 0);
  }
}

// A plan with little room left: the reading stops while the reserve is
// still free, at the entity that would eat into it, and a polyline that
// does not fit is not begun.
TEST_F(Grenzen, AFullPlanStopsTheReadingBeforeItsFieldRunsFull) {
  const struct {
    std::int64_t frei;  // element rows free before the reading
    GG e;
    std::size_t linien;
    std::string stelle;  // "NAME in Zeile" of the k-th such name in the file
    int k;
    std::string block;  // or the message of the block
  } faelle[] = {
      {1001, verbunden(verbunden(strecke("0", "0", "1", "0"), strecke("0", "1", "1", "1")), strecke("0", "2", "1", "2")),
       2, "LINE", 13, ""},
      {1050, [] {
         GG g = {{0, "LWPOLYLINE"}};
         for (int k = 0; k < 60; ++k) g = verbunden(g, {{10, std::to_string(k)}, {20, "0"}});
         return g;
       }(),
       0, "LWPOLYLINE", 1, ""},
      // A block whose copies do not fit, inserted twice: the first fits.
      {1015, {{0, "INSERT"}, {2, "B"}, {0, "INSERT"}, {2, "B"}, {70, "3"}}, 10, "", 0,
       "Block B: mindestens 30 Elemente"},
      // An array of 2 columns and 3 rows: its rows count as well.
      {1015, {{0, "INSERT"}, {2, "B"}, {0, "INSERT"}, {2, "B"}, {70, "2"}, {71, "3"}}, 10, "", 0,
       "Block B: mindestens 60 Elemente"},
  };
  GG zehn;
  for (int k = 0; k < 10; ++k) zehn = verbunden(zehn, strecke("0", std::to_string(k), "1", "0"));
  for (const auto& f : faelle) {
    E_FELD.clear();
    P_FELD.clear();
    dtest::geschrieben.clear();
    E_FELD.anzahl = kdb::kElemRows - f.frei;
    E_FELD.frei = E_FELD.anzahl + 1;
    const std::string text = mit_bloecken({{"B", zehn}}, f.e);
    const std::string meldung =
        f.block.empty() ? f.stelle + " in Zeile " + std::to_string(zeile_von(text, f.stelle, f.k)) + ": kein Platz mehr"
                        : f.block;
    EXPECT_EQ(lesen(text), kdxf::Ende::voll) << meldung;
    EXPECT_EQ(art("LINE").size(), f.linien) << meldung;
    EXPECT_GT(kdb::kElemRows - E_FELD.anzahl, 990) << meldung;
    EXPECT_TRUE(gezeigt(meldung)) << meldung;
    EXPECT_TRUE(gezeigt(kbase::from_utf8("DXF-Zeichnung zu groß für den Plan"))) << meldung;
    EXPECT_FALSE(gezeigt("error in")) << meldung;
  }
}

// A plan whose text lines or points run short stops the reading with the
// field that is full, and what the reading put into it.
TEST_F(Grenzen, TheStopNamesTheFieldThatIsFull) {
  GG texte, linien;
  for (int k = 0; k < 10; ++k) {
    texte = verbunden(texte, {{0, "TEXT"}, {8, "0"}, {10, "0"}, {20, std::to_string(k)}, {40, "0.25"}, {1, "T"}});
    linien = verbunden(linien, strecke(std::to_string(k), "0", std::to_string(k), "1"));
  }
  const struct {
    bool textzeilen;  // else points
    std::string meldung;
    const char* art;
    std::size_t gemacht;
  } faelle[] = {
      {true, "Abgebrochen; eingelesen: 6 Textzeilen, frei: 99", "TEXT", 6},
      {false, "Abgebrochen; eingelesen: 6 Punkte, frei: 4999", "LINE", 3},
  };
  for (const auto& f : faelle) {
    E_FELD.clear();
    P_FELD.clear();
    T_FELD.clear();
    dtest::geschrieben.clear();
    if (f.textzeilen) {
      T_FELD.anzahl = kdb::kTextLines - 105;
      for (std::int64_t l = 1; l <= T_FELD.anzahl; ++l) *T_FELD.line(l) = 'x';
      T_FELD.frei = T_FELD.anzahl;
    } else {
      P_FELD.anzahl = kdb::kPointRows - 5005;
      P_FELD.frei = P_FELD.anzahl + 1;
    }
    const std::string text = entitaeten(f.textzeilen ? texte : linien);
    EXPECT_EQ(lesen(text), kdxf::Ende::voll) << f.meldung;
    EXPECT_EQ(art(f.art).size(), f.gemacht) << f.meldung;
    EXPECT_TRUE(gezeigt(f.meldung)) << f.meldung;
    const std::string stelle = std::string(f.art) + " in Zeile " +
                               std::to_string(zeile_von(text, f.art, int(f.gemacht) + 1)) + ": kein Platz mehr";
    EXPECT_TRUE(gezeigt(stelle)) << stelle;
    EXPECT_FALSE(gezeigt("Elemente, frei")) << f.meldung;
  }
  T_FELD.clear();
  P_FELD.clear();
}

// The block of a name: the name as written less its trailing blanks, its
// case as written, the first of blocks of the same name; the blocks of a
// second BLOCKS section are found too, and a new reading forgets the old.
TEST_F(Grenzen, BlockNamesFindTheFirstBlockOfTheirName) {
  const GG linie = strecke("0", "0", "1", "0");
  const std::vector<std::pair<std::string, GG>> bloecke = {
      {"A", linie}, {"A  ", linie}, {"AB", linie}, {"ab", linie}, {"B  ", linie}, {"A", linie}, {" C", linie}};
  // Two BLOCKS sections, then the entities.
  auto abschnitt = [](const std::vector<std::pair<std::string, GG>>& b) {
    const std::string t = mit_bloecken(b, {});
    return t.substr(0, t.size() - entitaeten({}).size());
  };
  const std::string text = abschnitt(bloecke) + abschnitt({{"SPAET", linie}}) + entitaeten({});
  ASSERT_EQ(lesen(text), kdxf::Ende::normal);
  ASSERT_EQ(DXF_BLOCK_TABELLE.size(), bloecke.size() + 1);
  auto start = [&](std::size_t k) { return DXF_BLOCK_TABELLE[k].start; };
  const std::pair<std::string, std::int64_t> faelle[] = {
      {"A", start(0)},     {"A   ", start(0)}, {"AB", start(2)}, {"AB ", start(2)}, {"ab", start(3)},
      {"Ab", 0},           {"B", start(4)},    {"B    ", start(4)}, {"A B", 0},     {"", 0},
      {"   ", 0},          {"C", 0},           {" C", start(6)},  {"SPAET", start(7)}, {"ABC", 0},
  };
  for (const auto& [name, soll] : faelle) EXPECT_EQ(DXFI_BLOCKNAME(name), soll) << "'" << name << "'";
  ASSERT_EQ(lesen(mit_bloecken({{"Z", linie}}, {})), kdxf::Ende::normal);
  EXPECT_EQ(DXFI_BLOCKNAME("A"), 0);
  EXPECT_EQ(DXFI_BLOCKNAME("Z"), DXF_BLOCK_TABELLE[0].start);
}

}  // namespace
