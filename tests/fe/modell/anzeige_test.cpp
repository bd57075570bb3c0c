// The display of plate, wall and beam attributes with their legends and the
// steel weight, FE-Info of a picked element or of the model, and the fault
// pointers at mesh elements without a layered row.
#include "fe/modell/anzeige.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/fields.h"
#include "core/system/fe_modell.h"
#include "fe/modell/balken.h"
#include "fe/modell/dialogvorlagen.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/schichtplatte.h"
#include "platform/dialogbox.h"
#include "platform/skript.h"
#include "tests/dialogue/dialogtest.h"
#include "tests/fe/lagertest.h"

namespace {

using I8 = std::int64_t;

// What the dialog runner saw: the dialog and one of its fields.
int g_anzeige_dialog = 0;
std::string g_anzeige_feld;
int g_anzeige_antwort = 0;

class FeAnzeige : public fetest::FeModellTest {
 protected:
  void SetUp() override {
    FeModellTest::SetUp();
    kfe::balken_anmelden();
    kfe::anzeige_anmelden();
    kfe::ANZEIGE_WAHL = {};
    kfe::dialogvorlagen_eintragen();
    g_anzeige_dialog = 0;
    g_anzeige_feld.clear();
    g_anzeige_antwort = 0;
    kdlg::LAEUFER = [](kdlg::Dialog& d) {
      g_anzeige_dialog = d.id();
      const int feld = d.id() == 503 ? 1009 : d.id() == 504 ? 1025 : d.id() == 501 ? 1039 : 0;
      if (feld != 0) g_anzeige_feld = d.text(feld);
      if (feld == 1009) d.text_setzen(1009, "55");  // must not reach the element
      return g_anzeige_antwort;
    };
  }
  void TearDown() override {
    kdlg::LAEUFER = nullptr;
    kshell::skript_aus_text("");
    kfe::ANZEIGE_WAHL = {};
    FeModellTest::TearDown();
  }
  static I8 balken(double x1, double y1, double x2, double y2) {
    auto& d = FEB_DATENSATZ;
    d = {};
    d[kfe::B_BW] = 0.30, d[kfe::B_H] = 0.50;
    d[kfe::B_E] = 30000000.0, d[kfe::B_G] = 12500000.0;
    FEB_QUERSCHNITT();
    auto& b = FEB_AKTUELL;
    b.p1 = b.p2 = 0;
    b.x1 = x1, b.y1 = y1, b.x2 = x2, b.y2 = y2;
    I8 n = 0;
    EXPECT_EQ(FEBEIN(n), 0);
    return n;
  }
  // Values 15..18 of the design read back into mesh element r.
  static void bewehrung(I8 r, double asx_o, double asx_u, double asy_o, double asy_u) {
    ASSERT_EQ(FEDLES(r), 0);
    auto& d = FED_AKTUELL.daten;
    d[15] = asx_o, d[16] = asx_u, d[17] = asy_o, d[18] = asy_u;
    ASSERT_EQ(FEDEIN(r), 0);
  }
  // A single support at (x, y) with the three direction values.
  static I8 lager(double x, double y, double v1, double v2, double v3) {
    auto& a = FEL_AKTUELL;
    a = {};
    a.art = 1;
    a.x1 = x, a.y1 = y;
    a.setzen(1, v1), a.setzen(2, v2), a.setzen(3, v3);
    I8 n = 0;
    EXPECT_EQ(FELEIN(n), 0);
    return n;
  }
  // A vertical single load of 10 kN at (x, y).
  static I8 einzellast(double x, double y) {
    auto& a = FEP_AKTUELL;
    a = {};
    a.art = 1;
    a.richtung = 1;
    a.wert1 = a.wert2 = 10.0;
    a.anzahl = 1;
    a.x[1] = x, a.y[1] = y;
    I8 n = 0;
    EXPECT_EQ(FEPEIN(n), 0);
    return n;
  }
  static void alle_netzelemente_loeschen() {
    for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
      if (E_FELD.typ(r) == 310) {
        ASSERT_EQ(FEDLOE(r), 0);
      }
    }
  }
  static std::string pick(I8 r, double x, double y) {
    return std::to_string(r) + " 1 " + std::to_string(x) + " " + std::to_string(y);
  }
  static std::string letzte_meldung() {
    const auto g = dtest::gezeigt();
    return g.empty() ? std::string() : g.back();
  }
};

// Every attribute of the plate menu: the mesh display gets code + 100, the
// beams show nothing, the legend is told, and the elements are drawn anew
// with the value (thickness 20 cm along both directions).
TEST_F(FeAnzeige, PlattenattributeMitLegende) {
  struct Fall {
    const char* zeile;
    I8 modus;
    const char* legende;  // empty: none
  } faelle[] = {{"4 1", 101, "Dicke (cm)"},
                {"4 2", 102, "Bettung (MN/m³)"},
                {"4 3", 103, "E-Modul (MN/m²/1000)"},
                {"4 4", 104, ""},
                {"4 7", 111, "Schubbewehrung (cm²/m)"},
                {"4 8", 107, "Bodenpressung im GZT (KN/m²)"},
                {"4 10", 112, "Abstand der oberen Bewehrungsschwerpunktlage (cm)"},
                {"4 11", 113, "Abstand der unteren Bewehrungsschwerpunktlage (cm)"},
                {"4 12", 114, "Betongüte"},
                {"4 13", 115, "Betonstahlgüte"},
                {"4 14", 116, "Wichte (kN/m³)"}};
  for (const Fall& f : faelle) {
    FE_GLOBALS.balken_darstellung = 1;
    dtest::geschrieben.clear();
    EXPECT_EQ(fe(12, f.zeile), 0) << f.zeile;
    EXPECT_EQ(FE_GLOBALS.netz_darstellung, f.modus) << f.zeile;
    EXPECT_EQ(FE_GLOBALS.balken_darstellung, 0) << f.zeile;
    if (*f.legende) {
      EXPECT_EQ(letzte_meldung(), kbase::L1(f.legende)) << f.zeile;
    }
  }
  // Thickness: "20.0" twice in each of the four elements.
  EXPECT_EQ(fe(12, "4 1"), 0);
  const auto t = dxf_texte();
  EXPECT_EQ(std::count(t.begin(), t.end(), "20.0"), 8);
  EXPECT_EQ(kfe::ANZEIGE_WAHL.darstellung, 4);
  EXPECT_EQ(kfe::ANZEIGE_WAHL.attribut, 1);
}

// The wall menu has its own codes; its third entry "-----" runs the
// numbering display; the element edges switched off and on again.
TEST_F(FeAnzeige, ScheibeUndElementkanten) {
  FE_MODELL.FE_MODELLART = 1;
  struct Fall {
    const char* zeile;
    I8 modus;
  } faelle[] = {{"4 1", 101}, {"4 2", 103}, {"4 3", 104}, {"4 5", 110}, {"4 7", 114}, {"4 8", 115}, {"4 9", 116}};
  for (const Fall& f : faelle) {
    EXPECT_EQ(fe(12, f.zeile), 0) << f.zeile;
    EXPECT_EQ(FE_GLOBALS.netz_darstellung, f.modus) << f.zeile;
  }
  EXPECT_EQ(fe(12, "4 5"), 0);
  EXPECT_EQ(letzte_meldung(), kbase::L1("Hauptdruckspannung (MN/m²)"));
  EXPECT_EQ(fe(12, "3 1"), 0);
  EXPECT_EQ(FE_GLOBALS.netz_darstellung, 2);
  EXPECT_EQ(FE_GLOBALS.balken_darstellung, 2);
  // "Elementkante": the edges go; no closed outline is drawn any more.
  EXPECT_EQ(fe(12, "4 6 1"), 0);
  EXPECT_EQ(FE_GLOBALS.netz_darstellung, 108);
  EXPECT_EQ(FE_GLOBALS.darstellungsschalter, 0);
  EXPECT_TRUE(entitaeten("POLYLINE", 5).empty());
  EXPECT_EQ(fe(12, "4 6 2"), 0);
  EXPECT_EQ(FE_GLOBALS.darstellungsschalter, 1);
  EXPECT_EQ(entitaeten("POLYLINE", 5).size(), 4u);
  // A plate model remembered on entry 5: the wall menu has four entries.
  kfe::ANZEIGE_WAHL.darstellung = 5;
  EXPECT_EQ(fe(12, "2"), 0);
  EXPECT_EQ(FE_GLOBALS.netz_darstellung, 1);
}

// "Balken": the beam display gets entry + 200 with its legend; "---" asks
// again; only the beams are drawn anew, the mesh display is 0.
TEST_F(FeAnzeige, BalkenattributeNurBalkenNeu) {
  balken(0, 0, 2, 0);
  struct Fall {
    const char* zeile;
    I8 modus;
    const char* legende;
  } faelle[] = {{"5 1", 201, "Trägheitsmoment Iy (m4)"},
                {"5 2 3", 203, "Trägheitsmoment It (m4)"},
                {"5 4", 204, "E-modul (MN/m²/1000)"},
                {"5 5", 205, "G-modul (MN/m²/1000)"},
                {"5 6", 206, "Querschnittsfläche (m²)"},
                {"5 12", 212, "Wichte (kN/m³)"}};
  for (const Fall& f : faelle) {
    EXPECT_EQ(fe(12, f.zeile), 0) << f.zeile;
    EXPECT_EQ(FE_GLOBALS.balken_darstellung, f.modus) << f.zeile;
    EXPECT_EQ(FE_GLOBALS.netz_darstellung, 0) << f.zeile;
    EXPECT_EQ(letzte_meldung(), kbase::L1(f.legende)) << f.zeile;
    // The mesh elements were not drawn again.
    EXPECT_TRUE(entitaeten("POLYLINE", 5).empty()) << f.zeile;
  }
  // The flange width: the beam's outline at the flanges, no legend.
  dtest::geschrieben.clear();
  EXPECT_EQ(fe(12, "5 7"), 0);
  EXPECT_EQ(FE_GLOBALS.balken_darstellung, 207);
  for (const auto& t : dtest::gezeigt())
    for (const Fall& f : faelle) EXPECT_NE(t, kbase::L1(f.legende));
  // "---" then cancel: status 0, both displays 0.
  dtest::zeile("5 2");
  dtest::antworten = {dtest::abbruch()};
  I8 k = 12;
  EXPECT_EQ(SUBPLAT(k), 0);
  EXPECT_EQ(FE_GLOBALS.balken_darstellung, 0);
}

// Cancel of the first menu leaves both displays at 0 without a redraw; a
// frame model sets them to 0 and refuses; "nichts" and "Marken".
TEST_F(FeAnzeige, AbbruchRahmenNichtsMarken) {
  dtest::zeile("");
  dtest::antworten = {dtest::abbruch()};
  ztest::dxf.clear();
  I8 k = 12;
  EXPECT_EQ(SUBPLAT(k), 0);
  EXPECT_EQ(FE_GLOBALS.netz_darstellung, 0);
  EXPECT_EQ(FE_GLOBALS.balken_darstellung, 0);
  EXPECT_TRUE(ztest::dxf.empty());
  FE_GLOBALS.netz_darstellung = FE_GLOBALS.balken_darstellung = 2;
  FE_MODELL.FE_MODELLART = 2;
  EXPECT_EQ(fe(12, "2"), 1);
  EXPECT_EQ(FE_GLOBALS.netz_darstellung, 0);
  EXPECT_EQ(FE_GLOBALS.balken_darstellung, 0);
  FE_MODELL.FE_MODELLART = 0;
  for (I8 e : {1, 2}) {
    EXPECT_EQ(fe(12, std::to_string(e)), 0);
    EXPECT_EQ(FE_GLOBALS.netz_darstellung, e - 1);
    EXPECT_EQ(FE_GLOBALS.balken_darstellung, e - 1);
    EXPECT_EQ(entitaeten("POLYLINE", 5).size(), 4u);
  }
}

// The steel weight: signed area times 0.785 times the full values of the
// layer (not the amounts above the minimum), values of 9998 and more left
// out; a clockwise element counts negative.
TEST_F(FeAnzeige, Stahlgewicht) {
  bewehrung(netz[0], 5.0, 2.0, 3.0, 9999.0);
  bewehrung(netz[1], -4.0, 0.0, 9998.0, 2.0);
  const I8 uhrzeiger = element({{2, 0}, {2, 1}, {3, 0}});  // area -0.5
  bewehrung(uhrzeiger, 2.0, 0.0, 0.0, 0.0);
  double kg = 0;
  ASSERT_EQ(kfe::stahlgewicht(true, kg), 0);
  EXPECT_NEAR(kg, 0.785 * (5 + 3 + 4) - 0.5 * 0.785 * 2, 1e-12);
  ASSERT_EQ(kfe::stahlgewicht(false, kg), 0);
  EXPECT_NEAR(kg, 0.785 * (2 + 2), 1e-12);
  FE_GLOBALS.FE_MIN_ASX = 1.5;
  FE_GLOBALS.FE_MIN_ASY = 0.25;
  EXPECT_EQ(fe(12, "4 6"), 0);
  EXPECT_EQ(FE_GLOBALS.netz_darstellung, 106);
  const std::string zeile =
      kbase::L1("min.asx = 1.50  min.asy = 0.25, Differenzbewehrung (cm²/m), 3.1 kg Stahlgewicht (optimal)");
  EXPECT_EQ(kfe::stahlgewicht_zeile(kg), zeile);
  // The message line shows as much of it as it holds.
  EXPECT_EQ(zeile.rfind(letzte_meldung(), 0), 0u) << letzte_meldung();
  // No mesh elements: weight 0.
  alle_netzelemente_loeschen();
  EXPECT_EQ(fe(12, "4 5"), 0);
  EXPECT_EQ(letzte_meldung().rfind(kbase::L1("min.asx = 1.50  min.asy = 0.25, Differenzbewehrung (cm²/m), 0.0 kg"), 0),
            0u)
      << letzte_meldung();
}

// FE-Info by pick: a mesh element in dialog 503 (plate) or 504 (wall),
// nothing stored; a beam in 501; a support as its line of raw values; a
// line picked first is refused; a load ends silently.
TEST_F(FeAnzeige, InfoGepickt) {
  EXPECT_EQ(fe(15, "1 " + pick(netz[0], 0.5, 0.5)), 0);
  EXPECT_EQ(g_anzeige_dialog, 503);
  EXPECT_EQ(g_anzeige_feld, "20.0");
  ASSERT_EQ(FEDLES(netz[0]), 0);
  EXPECT_NEAR(FED_AKTUELL.daten[kfe::D_HX], 0.20, 1e-12);
  g_anzeige_antwort = 1;
  EXPECT_EQ(fe(15, "1 " + pick(netz[0], 0.5, 0.5)), 1);
  g_anzeige_antwort = 0;
  FE_MODELL.FE_MODELLART = 1;
  EXPECT_EQ(fe(15, "1 " + pick(netz[1], 0.5, 1.5)), 0);
  EXPECT_EQ(g_anzeige_dialog, 504);
  FE_MODELL.FE_MODELLART = 0;

  const I8 b = balken(0, 3, 2, 3);
  EXPECT_EQ(fe(15, "1 " + pick(b, 1, 3)), 0);
  EXPECT_EQ(g_anzeige_dialog, 501);
  EXPECT_EQ(g_anzeige_feld, "50.0");

  const I8 l = lager(0, 0, -1.0, 0.0, 2500.0);
  E_FELD.R(l, 1) = 30.0;
  E_FELD.R(l, 2) = 1.25;
  const I8 linie = kante(5, 5, 6, 5);
  g_anzeige_dialog = 0;
  EXPECT_EQ(fe(15, "1 " + pick(linie, 5.5, 5) + " " + pick(l, 0, 0)), 0);
  EXPECT_TRUE(gezeigt("Nur FEM-Element Picken!"));
  EXPECT_EQ(letzte_meldung(),
            kbase::L1("Fv= -1.0kN/m, Fpx= 0.0kNm/m, Fpy= 2500.0kNm/m, alpha= 30.00°, B= 1.25m"));
  FE_MODELL.FE_MODELLART = 1;
  EXPECT_EQ(fe(15, "1 " + pick(l, 0, 0)), 0);
  EXPECT_EQ(letzte_meldung(), "Fx = -1.0kN/m, Fy = 0.0kN/m");
  FE_MODELL.FE_MODELLART = 0;
  EXPECT_EQ(g_anzeige_dialog, 0);

  const I8 last_zeile = einzellast(0.5, 0.5);
  dtest::geschrieben.clear();
  EXPECT_EQ(fe(15, "1 " + pick(last_zeile, 0.5, 0.5)), 0);
  for (const auto& t : dtest::gezeigt()) EXPECT_EQ(t.rfind("Fv=", 0), std::string::npos) << t;
  EXPECT_EQ(g_anzeige_dialog, 0);
  EXPECT_EQ(kfe::ANZEIGE_WAHL.info, 1);
}

// "allgemein" shows dialog 508 and is remembered; cancelled menu: 0.
TEST_F(FeAnzeige, InfoAllgemein) {
  EXPECT_EQ(fe(15, "2"), 0);
  EXPECT_EQ(g_anzeige_dialog, 508);
  EXPECT_EQ(kfe::ANZEIGE_WAHL.info, 2);
  dtest::zeile("");
  dtest::antworten = {dtest::abbruch()};
  I8 k = 15;
  EXPECT_EQ(SUBPLAT(k), 0);
}

// The pointers: one at the centroid of every mesh element without a
// layered row, triangles by three corners; nothing on a plan without
// mesh elements.
TEST_F(FeAnzeige, DebugZeigerAnDenSchwerpunkten) {
  ASSERT_EQ(kfe::schichtzeile_anlegen(netz[2], kfe::SchichtSatz{}), 0);
  element({{3, 0}, {4, 0}, {3, 3}});
  EXPECT_EQ(fe(37, ""), 0);
  const auto kanten = zeilen(kdb::TYP_KANTE);
  ASSERT_EQ(kanten.size(), 4u * 7u);
  std::vector<std::pair<double, double>> spitzen;
  for (std::size_t k = 0; k < kanten.size(); k += 7) {
    const I8 p = E_FELD.I(kanten[k], 7);
    spitzen.emplace_back(P_FELD.X(p), P_FELD.Y(p));
  }
  const std::vector<std::pair<double, double>> soll = {{0.5, 0.5}, {0.5, 1.5}, {1.5, 1.5}, {10.0 / 3.0, 1.0}};
  for (std::size_t i = 0; i < soll.size(); ++i) {
    EXPECT_NEAR(spitzen[i].first, soll[i].first, 1e-12) << i;
    EXPECT_NEAR(spitzen[i].second, soll[i].second, 1e-12) << i;
  }
  alle_netzelemente_loeschen();
  EXPECT_EQ(fe(37, ""), 0);
  EXPECT_EQ(zeilen(kdb::TYP_KANTE).size(), 4u * 7u);
}

}  // namespace
