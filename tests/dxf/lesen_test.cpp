// The DXF reader on small hand-written files: the group reader's forms and
// failures, the header, the layer table, the common groups and transforms,
// and the entities that become edges, marks, hatches, circles, arcs and
// ellipses, seen as the elements draw themselves.
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/drawdb/dispatch.h"
#include "core/system/errorfile.h"
#include "dxf/gruppen.h"
#include "dxf/lesen.h"
#include "plans/folien.h"
#include "tests/dxf/lesetest.h"

using ztest::dxf;

namespace {

using namespace lesetest;

TEST_F(Lesen, GroupReaderFormsAndEndOfLines) {
  kdxf::Gruppe g;
  DXF_ZEILEN.laden("  10\r\n 1.5E+02\r\n10\r\n1,5\r\n62\r\n\r\n1001\r\nACAD\r\n160\r\nabc\r\n0\r\nEOF");
  DXF_ZEILEN_GELESEN = DXF_ZEILEN.anzahl();
  DXF_ZEILENZAEHLER = 0;
  ASSERT_EQ(DXFI_READ(g), 0);
  EXPECT_EQ(g.code, 10);
  EXPECT_EQ(g.reell, 150.0);
  ASSERT_EQ(DXFI_READ(g), 0);
  EXPECT_EQ(g.reell, 1.0);  // the comma ends the value
  ASSERT_EQ(DXFI_READ(g), 0);
  EXPECT_EQ(g.code, 62);
  EXPECT_EQ(g.ganz, 0);  // blank value
  ASSERT_EQ(DXFI_READ(g), 0);
  EXPECT_EQ(g.text, "ACAD");
  ASSERT_EQ(DXFI_READ(g), 0);  // unknown code: its value as text
  EXPECT_EQ(g.code, 160);
  EXPECT_EQ(g.text, "abc");
  ASSERT_EQ(DXFI_READ(g), 0);
  EXPECT_TRUE(g.null("EOF"));
  EXPECT_EQ(DXF_ZEILENZAEHLER, 12);
  ASSERT_EQ(DXFI_READ(g), 0);  // past the last line: EOF again and again
  EXPECT_TRUE(g.null("EOF"));
  EXPECT_EQ(DXF_ZEILENZAEHLER, 13);
  EXPECT_TRUE(ztest::ZeichenTest::gezeigt("Information: Zeile        10: unbekannter Code    160"));
}

TEST_F(Lesen, DamagedFilesEndAtTheBadLineAndKeepWhatWasMade) {
  const std::string kante = gruppen({{0, "LINE"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}});
  const std::string kopf = gruppen({{0, "SECTION"}, {2, "ENTITIES"}});
  struct Fall {
    std::string text;
    kdxf::Ende ende;
    std::int64_t zeile;  // the line counter at the end
  } faelle[] = {
      // A code line of letters: the line of that code.
      {kopf + kante + "0\nLINE\nab\n1\n", kdxf::Ende::fehler, 19},
      // A value that is no number: the line of that value.
      {kopf + kante + "0\nLINE\n10\n1.5x\n", kdxf::Ende::fehler, 20},
      {kopf + kante + "0\nCIRCLE\n40\nnan\n", kdxf::Ende::fehler, 20},
      {kopf + kante + "0\nCIRCLE\n62\n99999999999999999999999\n", kdxf::Ende::fehler, 20},
      // Cut inside the section, inside an entity, inside a header, a table
      // and a block: the file's end ends the import as failed.
      {kopf + kante, kdxf::Ende::fehler, 17},
      {kopf + kante.substr(0, kante.size() - 4), kdxf::Ende::fehler, 17},
      {gruppen({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1009"}}), kdxf::Ende::fehler, 9},
      {gruppen({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"}, {2, "A"}}),
       kdxf::Ende::fehler, 13},
      {gruppen({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "B"}, {0, "LINE"}}), kdxf::Ende::fehler, 11},
      // Outside a section the end of the lines is the normal end.
      {gruppen({{999, "nur ein Kommentar"}}), kdxf::Ende::normal, 3},
  };
  for (const auto& f : faelle) {
    E_FELD.clear();
    P_FELD.clear();
    EXPECT_EQ(lesen(f.text), f.ende) << f.text;
    EXPECT_EQ(DXF_ZEILENZAEHLER, f.zeile) << f.text;
    // The edge read before the damage stays.
    if (f.text.find("LINE\n8") != std::string::npos && f.zeile >= 17) {
      EXPECT_EQ(zeilen(20).size(), 1u) << f.text;
    }
  }
}

// Before anything is asked the whole file is looked over: an empty file,
// one that is not DXF and one with a damaged group anywhere (also far behind
// the first section) are refused with their message; a sound file passes
// and the reading starts from its first line. Unknown codes are shown only
// when the sections are read.
TEST_F(Lesen, FileIsLookedOverBeforeTheQuestions) {
  const std::string kante = gruppen({{0, "LINE"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}});
  const std::string kopf = gruppen({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1009"}, {0, "ENDSEC"}});
  std::string viele;
  for (int k = 0; k < 200; ++k) viele += kante;
  const struct {
    std::string text;
    int status;
    const char* meldung;
  } faelle[] = {
      {"", 1, "Leere Datei: keine DXF-Daten"},
      {"\n  \n\t\n", 1, "Leere Datei: keine DXF-Daten"},
      {"Dies ist ein Brief.\nMit freundlichen Grüßen\n", 1, "Keine DXF-Datei: sie beginnt nicht mit 0/SECTION"},
      {gruppen({{0, "LINE"}, {8, "0"}}), 1, "Keine DXF-Datei: sie beginnt nicht mit 0/SECTION"},
      // A bad value far down: 10 lines of header, 4 of the section start,
      // 2400 of edges, then the circle's radius on line 2418.
      {kopf + gruppen({{0, "SECTION"}, {2, "ENTITIES"}}) + viele + "0\nCIRCLE\n40\nzwei\n", 1,
       "Fehler in Zeile 2418"},
      {kopf + entitaeten({{0, "LINE"}, {8, "0"}, {62, "rot"}}), 1, "Fehler in Zeile 20"},
      {kopf + gruppen({{0, "SECTION"}, {2, "ENTITIES"}}) + "0\nLINE\nab\n1\n", 1, "Fehler in Zeile 17"},
      // Sound: comments before the first section, an unknown code, only
      // "EOF"; what follows the group 0/EOF is not read by anyone.
      {gruppen({{999, "erstellt von Hand"}}) + kopf + entitaeten({{0, "LINE"}, {160, "x"}}), 0, ""},
      {gruppen({{0, "EOF"}}), 0, ""},
      {entitaeten({{0, "LINE"}}) + "kein DXF mehr\n", 0, ""},
  };
  for (const auto& f : faelle) {
    dtest::geschrieben.clear();
    kdxf::lesen_beginnen();
    DXF_ZEILEN.laden(f.text);
    DXF_ZEILEN_GELESEN = DXF_ZEILEN.anzahl();
    EXPECT_EQ(kdxf::datei_pruefen(), f.status) << f.text.substr(0, 200);
    EXPECT_EQ(DXF_ZEILENZAEHLER, 0);
    if (f.status != 0) {
      EXPECT_TRUE(ztest::ZeichenTest::gezeigt(f.meldung)) << f.meldung;
    }
    EXPECT_FALSE(ztest::ZeichenTest::gezeigt("unbekannter Code")) << f.text.substr(0, 200);
  }
}

TEST_F(Lesen, HeaderGivesVersionExtentsAndFillMode) {
  DXF_LIMMIN = {-7, -7};
  ASSERT_EQ(lesen(gruppen({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1032"}, {9, "$EXTMAX"},
                           {20, "4"}, {10, "3"}, {30, "0"}, {9, "$EXTMIN"}, {10, "-1"}, {20, "-2"},
                           {9, "$FILLMODE"}, {70, "0"}, {0, "ENDSEC"}, {0, "EOF"}})),
            kdxf::Ende::normal);
  EXPECT_EQ(DXF_VERSION, 1009);  // later versions read as R12
  EXPECT_EQ(DXF_VERSIONSTEXT, "AutoCAD R12");
  EXPECT_TRUE(kdxf::DXF_UTF8);
  EXPECT_EQ(DXF_EXTMAX[0], 3);
  EXPECT_EQ(DXF_EXTMAX[1], 4);
  EXPECT_EQ(DXF_EXTMIN[1], -2);
  EXPECT_EQ(DXF_LIMMIN[0], -7);  // not in the header: kept
  EXPECT_EQ(DXF_FILLMODE, 0);
  EXPECT_TRUE(DXF_EXTENTS_GELESEN);
  ASSERT_EQ(lesen(gruppen({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1018"}, {0, "ENDSEC"}})),
            kdxf::Ende::normal);
  EXPECT_EQ(DXF_VERSION, 1018);
  EXPECT_FALSE(kdxf::DXF_UTF8);
  EXPECT_EQ(DXF_FILLMODE, 1);
}

TEST_F(Lesen, LayersBecomeProgramLayersByName) {
  FOLIENLISTE_SETZEN(905, "WALLS");
  ASSERT_EQ(lesen(gruppen({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {62, "3"},
                           {0, "LAYER"}, {2, "0"}, {62, "7"}, {0, "LAYER"}, {2, "01 Achsen"}, {62, "-5"},
                           {6, "DASHED"}, {0, "LAYER"}, {2, "walls"}, {0, "LAYER"}, {2, "DEFPOINTS"},
                           {0, "ENDTAB"}, {0, "ENDSEC"}}) +
                  entitaeten({{0, "LINE"}, {8, "01 Achsen"}, {10, "0"}, {11, "1"}, {0, "LINE"}, {8, "walls"},
                              {10, "0"}, {11, "2"}, {0, "LINE"}, {8, "0"}, {10, "0"}, {11, "3"}})),
            kdxf::Ende::normal);
  ASSERT_EQ(DXF_LAYER_TABELLE.size(), 4u);
  EXPECT_EQ(DXF_LAYER_TABELLE[1].farbe, 5);
  // "0" is not registered as a name of its own, "01 Achsen" is (upper case),
  // walls finds WALLS, DEFPOINTS is not entered.
  std::string name;
  Q_FOLIENTEXT(DXF_LAYER_TABELLE[1].folie, name);
  EXPECT_EQ(name.substr(0, 9), "01 ACHSEN");
  EXPECT_EQ(DXF_LAYER_TABELLE[2].folie, 905);
  const auto l = art("LINE");
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[0].folie, DXF_LAYER_TABELLE[1].folie);
  EXPECT_EQ(l[1].folie, 905);
  EXPECT_EQ(l[2].folie, 905);  // layer 0 keeps the layer current before it
  EXPECT_EQ(l[0].farbe, DXFI_ACI(5));
  EXPECT_EQ(l[2].farbe, 1);  // the block colour outside every block
}

TEST_F(Lesen, CommonMappings) {
  farben();
  EXPECT_EQ(DXFI_ACI(256), 1);
  EXPECT_EQ(DXFI_ACI(-3), DXFI_ACI(3));
  EXPECT_EQ(DXFI_ACI(0), kdxf::LESEZUSTAND.blockfarbe);
  EXPECT_EQ(DXFI_ACI(1000), DXFI_ACI(7));  // above the table: its last entry
  ACI_TABELLE.anzahl = 0;
  EXPECT_EQ(DXFI_ACI(5), 1);  // no table: colour 1
  struct {
    const char* name;
    std::int64_t typ;
  } typen[] = {{"dashed", 2}, {"ByLayer", 1}, {"ACAD_ISO05W100", 5}, {"DOTTED", 3}, {"CENTER", 19},
               {"Continuous", 1}, {"PHANTOMX2", 23}};
  for (const auto& t : typen) EXPECT_EQ(DXFI_LTYP(t.name), t.typ) << t.name;
  kdxf::LESEZUSTAND.blocktyp = 7;
  EXPECT_EQ(DXFI_LTYP("ByBlock"), 7);
  kdxf::LESEZUSTAND.blockbreite = 4;
  EXPECT_EQ(DXFI_LINEWEIGHT(0), 4);
  double x = 1, y = 2, z = 3;
  DXFI_OCS(0, 0, -1, x, y, z);
  EXPECT_NEAR(x, -1, 1e-12);
  EXPECT_NEAR(y, 2, 1e-12);
  EXPECT_NEAR(z, -3, 1e-12);
  kdxf::LESEZUSTAND.einfuegung.punkt = {10, 0, 0};
  kdxf::LESEZUSTAND.einfuegung.drehung = 90;
  x = 1, y = 0, z = 0;
  DXFI_TRANSFORM(x, y, z);
  EXPECT_NEAR(x, 10, 1e-12);
  EXPECT_NEAR(y, 1, 1e-12);
}

TEST_F(Lesen, LinesPointsAndSolids) {
  ASSERT_EQ(lesen(entitaeten({{0, "LINE"}, {10, "1"}, {20, "2"}, {11, "3"}, {21, "4"}, {210, "0"}, {220, "0"},
                              {230, "-1"}, {0, "LINE"}, {10, "5"}, {20, "5"}, {11, "5"}, {21, "5"}, {0, "POINT"},
                              {62, "5"}, {10, "7"}, {20, "8"}, {0, "SPLINE"}, {10, "99"}})),
            kdxf::Ende::normal);
  const auto l = art("LINE");
  ASSERT_GE(l.size(), 2u);
  nahe(l[0].werte, {-1, 2, -3, 4});  // mirrored by the extrusion
  EXPECT_EQ(l[1].werte, (std::vector<double>{5, 5, 5, 5}));    // length 0: one point
  EXPECT_EQ(zeilen(20).size(), 2u);
  ASSERT_EQ(zeilen(10).size(), 1u);
  const auto p = art("POINT");
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].werte, (std::vector<double>{7, 8}));
  // Fill mode 1: one hatch over the four corners.
  E_FELD.clear();
  P_FELD.clear();
  ASSERT_EQ(lesen(entitaeten({{0, "SOLID"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}, {12, "0"}, {22, "1"},
                              {13, "1"}, {23, "1"}})),
            kdxf::Ende::normal);
  ASSERT_EQ(zeilen(60).size(), 1u);
  const auto h = art("HATCH");
  ASSERT_EQ(h.size(), 1u);
  std::set<std::pair<double, double>> ecken;  // boundary after style, pattern, digit 5
  for (std::size_t k = 3; k + 1 < h[0].werte.size(); k += 2) ecken.insert({h[0].werte[k], h[0].werte[k + 1]});
  EXPECT_EQ(ecken, (std::set<std::pair<double, double>>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
  EXPECT_TRUE(zeilen(20).empty());
  // With fill mode 0 four edges around the square, sharing their corners.
  E_FELD.clear();
  P_FELD.clear();
  ASSERT_EQ(lesen(gruppen({{0, "SECTION"}, {2, "HEADER"}, {9, "$FILLMODE"}, {70, "0"}, {0, "ENDSEC"}}) +
                  entitaeten({{0, "SOLID"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}, {12, "0"}, {22, "1"},
                              {13, "1"}, {23, "1"}})),
            kdxf::Ende::normal);
  const auto k = art("LINE");
  ASSERT_EQ(k.size(), 4u);
  EXPECT_EQ(k[1].werte, (std::vector<double>{1, 0, 1, 1}));
  EXPECT_EQ(k[3].werte, (std::vector<double>{0, 1, 0, 0}));
  EXPECT_EQ(punkte(), 4);
}

TEST_F(Lesen, SpaceChoiceDropsTheOtherSpace) {
  DXF_BEREICH = 0;
  ASSERT_EQ(lesen(entitaeten({{0, "LINE"}, {67, "1"}, {10, "0"}, {11, "1"}, {0, "LINE"}, {10, "0"}, {11, "2"},
                              {0, "LINE"}, {67, "0"}, {10, "0"}, {11, "3"}})),
            kdxf::Ende::normal);
  EXPECT_EQ(zeilen(20).size(), 1u);  // the second has no group 67: paper space still
}

TEST_F(Lesen, LayersAnsweredNoAreSkipped) {
  const std::string tabellen = gruppen({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"},
                                        {2, "A"}, {0, "LAYER"}, {2, "B"}, {0, "ENDTAB"}, {0, "ENDSEC"}});
  kdxf::lesen_beginnen();
  farben();
  DXF_ZEILEN.laden(tabellen);
  DXF_ZEILEN_GELESEN = DXF_ZEILEN.anzahl();
  ASSERT_EQ(kdxf::abschnitte_lesen(false), kdxf::Ende::normal);
  ASSERT_EQ(DXF_LAYER_TABELLE.size(), 2u);
  DXF_LAYER_TABELLE[1].lesen = 0;  // "NEIN" for B
  DXF_ZEILEN.laden(entitaeten({{0, "LINE"}, {8, "A"}, {11, "1"}, {0, "LINE"}, {8, "B"}, {11, "2"}, {0, "LINE"},
                               {8, "C"}, {11, "3"}}));
  DXF_ZEILEN_GELESEN = DXF_ZEILEN.anzahl();
  DXF_ZEILENZAEHLER = 0;
  ASSERT_EQ(kdxf::abschnitte_lesen(false), kdxf::Ende::normal);
  EXPECT_EQ(zeilen(20).size(), 2u);  // A and the layer not in the table
}

TEST_F(Lesen, CirclesArcsAndEllipses) {
  DXF_FAKTOR = 2.0;
  ASSERT_EQ(lesen(entitaeten({{0, "CIRCLE"}, {10, "2"}, {20, "3"}, {40, "1.5"}})), kdxf::Ende::normal);
  ASSERT_EQ(art("CIRCLE").size(), 1u);
  EXPECT_EQ(art("CIRCLE")[0].werte, (std::vector<double>{4, 6, 7, 6}));  // centre and a point: radius 3
  DXF_FAKTOR = 1.0;
  struct Bogen {
    std::string a1, a2, nx;
    std::vector<double> p;  // centre, start and end of the arc drawn
  } boegen[] = {
      {"0", "90", "1", {0, 0, 1, 0, 0, 1}},
      {"350", "10", "1", {0, 0, std::cos(350 * kPi / 180), std::sin(350 * kPi / 180), std::cos(10 * kPi / 180),
                          std::sin(10 * kPi / 180)}},
      // Mirrored by the extrusion: the ends exchanged, still counter-clockwise.
      {"0", "90", "-1", {0, 0, 0, 1, -1, 0}},
  };
  for (const auto& b : boegen) {
    E_FELD.clear();
    P_FELD.clear();
    ASSERT_EQ(lesen(entitaeten({{0, "ARC_DIMENSION"}, {10, "0"}, {20, "0"}, {40, "1"}, {50, b.a1}, {51, b.a2},
                                {230, b.nx}})),
              kdxf::Ende::normal);
    const auto a = art("ARC");
    ASSERT_EQ(a.size(), 1u) << b.a1;
    nahe(a[0].werte, b.p);
  }
  // Ellipse: major axis (0, 2), ratio 0.5; a full one and an arc whose
  // parameters become polar angles.
  E_FELD.clear();
  P_FELD.clear();
  ASSERT_EQ(lesen(entitaeten({{0, "ELLIPSE"}, {10, "1"}, {20, "1"}, {11, "0"}, {21, "2"}, {40, "0.5"}, {41, "0"},
                              {42, "6.283185307179586"}, {0, "ELLIPSE"}, {10, "0"}, {20, "0"}, {11, "2"}, {21, "0"},
                              {40, "0.5"}, {41, "-1.5707963267948966"}, {42, "0.5"}})),
            kdxf::Ende::normal);
  ASSERT_EQ(zeilen(90).size(), 2u);
  const auto v = art("ELLIPSE");
  ASSERT_EQ(v.size(), 1u);
  EXPECT_NEAR(v[0].werte[2], 2, 1e-12);
  EXPECT_NEAR(v[0].werte[3], 1, 1e-12);
  const auto w = art("ELLIPSE_BOGEN");
  ASSERT_EQ(w.size(), 1u);
  EXPECT_NEAR(w[0].werte[5], 1.5 * kPi, 1e-9);  // -pi/2 -> 3pi/2, the same as a polar angle
  EXPECT_NEAR(w[0].werte[6], std::atan2(std::sin(0.5), 2 * std::cos(0.5)), 1e-9);
}

TEST_F(Lesen, PolylinesByTheBulgeRule) {
  // LWPOLYLINE: bulge 1 (half circle below), closed square, 2500 vertices.
  ASSERT_EQ(lesen(entitaeten({{0, "LWPOLYLINE"}, {70, "0"}, {10, "0"}, {20, "0"}, {42, "1"}, {10, "2"}, {20, "0"},
                              {0, "LWPOLYLINE"}, {70, "1"}, {10, "0"}, {20, "5"}, {10, "1"}, {20, "5"}, {10, "1"},
                              {20, "6"}})),
            kdxf::Ende::normal);
  auto a = art("ARC");
  ASSERT_EQ(a.size(), 1u);
  // Counter-clockwise from (0, 0) to (2, 0) about (1, 0): through (1, -1).
  nahe(a[0].werte, {1, 0, 0, 0, 2, 0});
  EXPECT_EQ(art("LINE").size(), 3u);
  E_FELD.clear();
  P_FELD.clear();
  std::vector<std::pair<int, std::string>> viele = {{0, "LWPOLYLINE"}};
  for (int k = 0; k < 2500; ++k) {
    viele.push_back({10, std::to_string(k)});
    viele.push_back({20, std::to_string(k % 2)});
  }
  ASSERT_EQ(lesen(entitaeten(viele)), kdxf::Ende::normal);
  EXPECT_EQ(zeilen(20).size(), 2499u);  // no vertex limit
  // POLYLINE: closed by flag 129 (message 477), vertex flag 16 (478), a
  // bulge -1 half circle above, the closing segment straight.
  E_FELD.clear();
  P_FELD.clear();
  ASSERT_EQ(lesen(entitaeten({{0, "POLYLINE"}, {66, "1"}, {70, "129"}, {0, "VERTEX"}, {10, "0"}, {20, "0"},
                              {42, "-1"}, {0, "VERTEX"}, {70, "16"}, {10, "2"}, {20, "0"}, {0, "SEQEND"},
                              {8, "0"}, {0, "LINE"}, {10, "9"}, {11, "9"}})),
            kdxf::Ende::normal);
  a = art("ARC");
  ASSERT_EQ(a.size(), 1u);
  nahe(a[0].werte, {1, 0, 2, 0, 0, 0});  // from (2, 0) to (0, 0): above
  EXPECT_EQ(art("LINE").size(), 2u);  // the closing edge and the LINE after SEQEND
  EXPECT_TRUE(gezeigt("POLYLINE: momentan nur flag 0+1+8 implementiert"));
  EXPECT_TRUE(gezeigt("VERTEX: momentan nur flag 0+32 implementiert"));
}

TEST_F(Lesen, AFullFieldEndsTheReaderWithOne) {
  // The creators fail when the edge class is missing: the dispatch reports it.
  const auto alt = kdb::EINSPEICHERN.KAEIN;
  kdb::EINSPEICHERN.KAEIN = nullptr;
  EXPECT_EQ(lesen(entitaeten({{0, "LWPOLYLINE"}, {10, "0"}, {10, "1"}, {0, "LINE"}})), kdxf::Ende::fehler);
  EXPECT_TRUE(gezeigt("error in lwpolyline"));
  kdb::EINSPEICHERN.KAEIN = alt;
}

}  // namespace
