// Plate presets, the change of plates, supports, loads and beams by pick or
// selection, the layered-plate values and the number factors.
#include "fe/modell/plattenbefehle.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <utility>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planhooks.h"
#include "core/drawdb/setters.h"
#include "core/system/fe_modell.h"
#include "fe/modell/balken.h"
#include "fe/modell/dialogvorlagen.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/schichtplatte.h"
#include "platform/dialogbox.h"
#include "platform/dienste.h"
#include "platform/skript.h"
#include "tests/fe/lagertest.h"

namespace {

std::vector<std::string> boxen_platte;

class FePlatte : public fetest::FeModellTest {
 protected:
  void SetUp() override {
    FeModellTest::SetUp();
    kfe::balken_anmelden();
    kfe::plattenbefehle_anmelden();
    kfe::PLATTEN_WAHL = {};
    kdlg::LAEUFER = nullptr;
    kfe::dialogvorlagen_eintragen();
    textbox = kdb::psvc.gqtxx;
    boxen_platte.clear();
    kshell::meldung_haken = [](int, const std::string& t) { boxen_platte.push_back(t); };
  }
  void TearDown() override {
    kdb::psvc.gqtxx = textbox;
    kshell::meldung_haken = nullptr;
    kshell::skript_aus_text("");
    kfe::PLATTEN_WAHL = {};
    FeModellTest::TearDown();
  }
  // A load of kind `art` through the points, amplitudes w1, w2.
  static std::int64_t last(std::int64_t art, std::int64_t richtung, double w1, double w2,
                           std::vector<std::pair<double, double>> punkte) {
    auto& a = FEP_AKTUELL;
    a = {};
    a.art = art;
    a.richtung = richtung;
    a.wert1 = w1;
    a.wert2 = w2;
    a.anzahl = static_cast<std::int64_t>(punkte.size());
    for (std::size_t i = 0; i < punkte.size(); ++i) {
      a.x[i + 1] = punkte[i].first;
      a.y[i + 1] = punkte[i].second;
    }
    std::int64_t n = 0;
    EXPECT_EQ(FEPEIN(n), 0);
    return n;
  }
  // A single support at (x, y) with the three direction values.
  static std::int64_t lager(double x, double y, double v1, double v2, double v3) {
    auto& a = FEL_AKTUELL;
    a = {};
    a.art = 1;
    a.x1 = x, a.y1 = y;
    a.setzen(1, v1), a.setzen(2, v2), a.setzen(3, v3);
    std::int64_t n = 0;
    EXPECT_EQ(FELEIN(n), 0);
    return n;
  }
  decltype(kdb::psvc.gqtxx) textbox = nullptr;
  // FE command k on what is typed so far.
  static int befehl(std::int64_t k) { return SUBPLAT(k); }
  static double wert(std::int64_t r, int c) { return std::bit_cast<double>(E_FELD.I(r, c)); }
  static std::string pick(std::int64_t r, double x, double y) {
    return std::to_string(r) + " 1 " + std::to_string(x) + " " + std::to_string(y);
  }
};

// The presets of one entry each; the first confirmed entry makes an
// undefined model a plate, a cancelled prompt leaves value and model kind.
TEST_F(FePlatte, VorbelegenSetztEinWort) {
  struct Fall {
    const char* zeile;
    double FE_GLOBALS_t::* feld;
    double wert;
  } faelle[] = {{"3 0.75", &FE_GLOBALS_t::FE_SEITENLAENGE, 0.75},
                {"4 2.5", &FE_GLOBALS_t::FE_MIN_ASX, 2.5},
                {"5 3.1", &FE_GLOBALS_t::FE_MIN_ASY, 3.1},
                {"6 12", &FE_GLOBALS_t::FE_MIN_BODENPRESSUNG, 12.0}};
  for (const Fall& f : faelle) {
    FE_MODELL.FE_MODELLART = -1;
    EXPECT_EQ(fe(8, f.zeile), 0) << f.zeile;
    EXPECT_EQ(FE_GLOBALS.*(f.feld), f.wert) << f.zeile;
    EXPECT_EQ(FE_MODELL.FE_MODELLART, 0);
  }
  FE_MODELL.FE_MODELLART = -1;
  EXPECT_EQ(fe(8, "7 2"), 0);
  EXPECT_EQ(FE_GLOBALS.FE_LASTSCHRAFFUR, 1);
  FE_MODELL.FE_MODELLART = -1;
  dtest::zeile("3");
  dtest::antworten = {dtest::abbruch()};
  EXPECT_EQ(befehl(8), 0);
  EXPECT_EQ(FE_GLOBALS.FE_SEITENLAENGE, 0.75);
  EXPECT_EQ(FE_MODELL.FE_MODELLART, -1);
  EXPECT_EQ(kfe::PLATTEN_WAHL.vorbelegen, 3);
  // A membrane model: refused, nothing changed.
  FE_MODELL.FE_MODELLART = 1;
  EXPECT_EQ(fe(8, "3 0.2"), 1);
  EXPECT_EQ(FE_GLOBALS.FE_SEITENLAENGE, 0.75);
  EXPECT_EQ(boxen_platte, std::vector<std::string>{kbase::L1("Diese Funktion gilt nur für Platten")});
}

// "Platte" and "Balken" take the dialogs' values into the presets; a beam
// preset concrete of 0 is replaced by the default one first.
TEST_F(FePlatte, VorbelegenUeberDialoge) {
  kshell::skript_aus_text("antwort 503 text 1009 30\nantwort 503 text 1011 28\nantwort 503 ok\n");
  EXPECT_EQ(fe(8, "1"), 0);
  EXPECT_NEAR(FE_GLOBALS.vorgabe[kfe::V_HX], 0.30, 1e-12);
  EXPECT_NEAR(FE_GLOBALS.vorgabe[kfe::V_HY], 0.28, 1e-12);
  FE_GLOBALS.balken_beton = 0;
  kshell::skript_aus_text("antwort 501 text 1039 60\nantwort 501 haken 1053 1\nantwort 501 ok\n");
  EXPECT_EQ(fe(8, "2"), 0);
  EXPECT_NEAR(FE_GLOBALS.balken_h0, 0.60, 1e-12);
  EXPECT_EQ(FE_GLOBALS.balken_ueberzug, 1.0);
  EXPECT_EQ(FE_GLOBALS.balken_beton, 4);
  // Cancelled dialog: status 1, the presets stay.
  kshell::skript_aus_text("antwort 503 text 1009 50\nantwort 503 abbrechen\n");
  EXPECT_EQ(fe(8, "1"), 1);
  EXPECT_NEAR(FE_GLOBALS.vorgabe[kfe::V_HX], 0.30, 1e-12);
}

// "selektierte" loads times 1.5: the three selected ones, not the fourth;
// the count in the information line; the elements stay selected.
TEST_F(FePlatte, SelektierteLastenMalFaktor) {
  std::vector<std::int64_t> l = {last(1, 1, 10, 10, {{0.5, 0.5}}), last(2, 2, 4, 6, {{0, 0}, {1, 0}}),
                                 last(3, 1, -2, -2, {{0, 0}, {1, 0}, {1, 1}}), last(1, 1, 7, 7, {{1.5, 1.5}})};
  for (std::size_t i = 0; i < 3; ++i) kdb::selektieren(l[i]);
  EXPECT_EQ(fe(16, "3 2 4 1.5"), 0);
  EXPECT_TRUE(gezeigt(kbase::L1("Anzahl geänderter selektierter Elemente = 3")));
  const double erwartet[4][2] = {{15, 15}, {6, 9}, {-3, -3}, {7, 7}};
  for (std::size_t i = 0; i < 4; ++i) {
    ASSERT_EQ(FEPLES(l[i]), 0);
    EXPECT_EQ(FEP_AKTUELL.wert1, erwartet[i][0]) << i;
    EXPECT_EQ(FEP_AKTUELL.wert2, erwartet[i][1]) << i;
    EXPECT_EQ(kdb::selektiert(l[i]), i < 3);
  }
  EXPECT_EQ(kfe::PLATTEN_WAHL.lastfaktor, 1.5);
  // A new direction reaches single and line loads; the area load keeps its
  // own but is counted.
  EXPECT_EQ(fe(16, "3 2 3 3"), 0);
  EXPECT_TRUE(gezeigt(kbase::L1("Anzahl geänderter selektierter Elemente = 3")));
  const std::int64_t richtung[3] = {3, 3, 1};
  for (std::size_t i = 0; i < 3; ++i) {
    ASSERT_EQ(FEPLES(l[i]), 0);
    EXPECT_EQ(FEP_AKTUELL.richtung, richtung[i]) << i;
  }
  // Nothing of the kind selected: the message, status 0.
  EXPECT_EQ(fe(16, "4 2"), 0);
  EXPECT_TRUE(gezeigt("Es wurde nichts selektiert"));
}

// A picked vertical load gets one amplitude for both ends; a moment load
// is asked its second amplitude; the load case of a picked load.
TEST_F(FePlatte, AmplitudeUndLastfallGepickt) {
  const std::int64_t v = last(5, 1, 1, 2, {{0, 0}, {2, 0}});
  const std::int64_t m = last(2, 2, 1, 2, {{0, 1}, {2, 1}});
  EXPECT_EQ(fe(16, "3 1 " + pick(v, 1, 0) + " 2 7.5"), 0);  // no second prompt
  ASSERT_EQ(FEPLES(v), 0);
  EXPECT_EQ(FEP_AKTUELL.wert1, 7.5);
  EXPECT_EQ(FEP_AKTUELL.wert2, 7.5);
  EXPECT_EQ(fe(16, "3 1 " + pick(m, 1, 1) + " 2 7.5 -2.5"), 0);
  ASSERT_EQ(FEPLES(m), 0);
  EXPECT_EQ(FEP_AKTUELL.wert1, 7.5);
  EXPECT_EQ(FEP_AKTUELL.wert2, -2.5);
  // A mesh element picked for a load: "Falscher Elementtyp", asked again.
  EXPECT_EQ(fe(16, "3 1 " + pick(netz[0], 0.5, 0.5) + " " + pick(m, 1, 1) + " 1 4"), 0);
  EXPECT_TRUE(gezeigt("Falscher Elementtyp"));
  ASSERT_EQ(FEPLES(m), 0);
  EXPECT_EQ(FEP_AKTUELL.lastfall, 4);
  EXPECT_EQ(E_FELD.I(m, 10), 4);
}

// " Textort": the value text's box comes to lie about the point given; the
// selected loads all get the offset of the first.
TEST_F(FePlatte, TextortFolgtDemPunkt) {
  // A text box of 0.1 m a character and 0.2 m high from the text's place.
  kdb::psvc.gqtxx = [](std::string_view t, double x, double y, double* cx, double* cy) -> int {
    const double b = 0.1 * static_cast<double>(t.size());
    const double px[4] = {x, x + b, x + b, x}, py[4] = {y, y, y + 0.2, y + 0.2};
    for (int k = 0; k < 4; ++k) cx[k] = px[k], cy[k] = py[k];
    return 0;
  };
  const std::int64_t a = last(1, 1, 10, 10, {{0.5, 0.5}});
  const std::int64_t b = last(1, 1, 5, 5, {{1.5, 1.5}});
  auto mitte = [](std::int64_t n) {
    EXPECT_EQ(FEPLES(n), 0);
    EXPECT_EQ(FEPAUS(n), 0);
    double xb[5]{}, yb[5]{};
    EXPECT_EQ(Q_TXBOX(FEP_AKTUELL.text, FEP_AKTUELL.text_x, FEP_AKTUELL.text_y, xb, yb), 0);
    return std::make_pair((xb[0] + xb[2]) / 2, (yb[0] + yb[2]) / 2);
  };
  EXPECT_EQ(fe(16, "3 1 " + pick(a, 0.5, 0.5) + " 5 3 4"), 0);
  const auto m = mitte(a);
  EXPECT_NEAR(m.first, 3.0, 1e-9);
  EXPECT_NEAR(m.second, 4.0, 1e-9);
  const double dx = FEP_AKTUELL.text_dx, dy = FEP_AKTUELL.text_dy;
  EXPECT_EQ(FEP_AKTUELL.textflag, 0);
  kdb::selektieren(a);
  kdb::selektieren(b);
  EXPECT_EQ(fe(16, "3 2 5 3 4"), 0);
  ASSERT_EQ(FEPLES(b), 0);
  EXPECT_NEAR(FEP_AKTUELL.text_dx, dx, 1e-9);
  EXPECT_NEAR(FEP_AKTUELL.text_dy, dy, 1e-9);
  // Cancelled at the point: nothing changes, status 0.
  dtest::zeile("3 1 " + pick(b, 1.5, 1.5) + " 5");
  dtest::antworten = {dtest::abbruch()};
  EXPECT_EQ(befehl(16), 0);
  ASSERT_EQ(FEPLES(b), 0);
  EXPECT_NEAR(FEP_AKTUELL.text_dx, dx, 1e-9);
}

// Supports: a spring of 0.05 is offered as "frei"; all free is refused and
// nothing is stored; the selected supports get the values of the first, a
// selected hinge is no support and stays as it is.
TEST_F(FePlatte, LagerAendern) {
  const std::int64_t a = lager(0, 0, 0.05, -1, 0);
  const std::int64_t b = lager(2, 0, -1, 0, 0);
  const std::int64_t g = lager(1, 1, -2, 0, 0);  // a moment hinge line's code
  // Enter on each menu takes what it offers: frei, fest, frei.
  dtest::zeile("2 1 " + pick(a, 0, 0));
  dtest::antworten = {dtest::text(""), dtest::text(""), dtest::text("")};
  EXPECT_EQ(befehl(16), 0);
  EXPECT_EQ(wert(a, 9), 0.0);
  EXPECT_EQ(wert(a, 10), -1.0);
  EXPECT_EQ(fe(16, "2 1 " + pick(b, 2, 0) + " 1 1 1"), 1);
  EXPECT_TRUE(gezeigt("Irgend etwas muss fest sein!"));
  EXPECT_EQ(wert(b, 9), -1.0);
  for (auto r : {a, b, g}) kdb::selektieren(r);
  EXPECT_EQ(fe(16, "2 2 3 5000 2 1 30"), 0);
  EXPECT_TRUE(gezeigt(kbase::L1("Anzahl geänderter selektierter Elemente = 2")));
  for (auto r : {a, b}) {
    EXPECT_EQ(wert(r, 9), 5000.0);
    EXPECT_EQ(wert(r, 10), -1.0);
    EXPECT_EQ(wert(r, 11), 0.0);
    EXPECT_EQ(E_FELD.R(r, 1), 30.0);
  }
  EXPECT_EQ(wert(g, 9), -2.0);
}

// Plates and beams: the selected mesh elements get the dialog's record
// (shape and corners stay); a picked beam gets the dialog's section.
TEST_F(FePlatte, PlattenUndBalken) {
  kdb::selektieren(netz[1]);
  kdb::selektieren(netz[3]);
  kshell::skript_aus_text("antwort 503 text 1009 32\nantwort 503 ok\n");
  EXPECT_EQ(fe(16, "1 2"), 0);
  EXPECT_TRUE(gezeigt(kbase::L1("Anzahl geänderter selektierter Elemente = 2")));
  for (std::size_t i = 0; i < 4; ++i) {
    ASSERT_EQ(FEDLES(netz[i]), 0);
    EXPECT_NEAR(FED_AKTUELL.daten[kfe::D_HX], i % 2 ? 0.32 : 0.2, 1e-12) << i;
    EXPECT_EQ(FED_FORM(netz[i]), 2);
  }
  FEB_AKTUELL = {};
  FEB_AKTUELL.x2 = 1.0;
  FEB_DATENSATZ = {};
  FEB_VORGABEN_SETZEN();
  std::int64_t b = 0;
  ASSERT_EQ(FEBEIN(b), 0);
  kshell::skript_aus_text("antwort 501 text 1039 70\nantwort 501 ok\n");
  EXPECT_EQ(fe(16, "4 1 " + pick(b, 0.5, 0)), 0);
  ASSERT_EQ(FEBLES(b), 0);
  EXPECT_NEAR(FEB_DATENSATZ[kfe::B_H], 0.70, 1e-12);
  // Cancelled beam dialog: status 1, nothing stored.
  kshell::skript_aus_text("antwort 501 text 1039 90\nantwort 501 abbrechen\n");
  EXPECT_EQ(fe(16, "4 1 " + pick(b, 0.5, 0)), 1);
  ASSERT_EQ(FEBLES(b), 0);
  EXPECT_NEAR(FEB_DATENSATZ[kfe::B_H], 0.70, 1e-12);
}

// The layered-plate values reach only selected mesh elements with a
// layered row; the element row's real columns (shape code, FE number) are
// never written; without any such element "Nichts geändert".
TEST_F(FePlatte, SchichtplattenwerteNurMitSchichtzeile) {
  for (auto r : netz) kdb::selektieren(r);
  EXPECT_EQ(fe(38, "3 0.1"), 0);
  EXPECT_TRUE(gezeigt(kbase::L1("Nichts geändert")));
  for (auto r : netz) {
    EXPECT_EQ(E_FELD.R(r, 1), 2.0);
    EXPECT_EQ(E_FELD.I(r, 4), 0);
  }
  kfe::SchichtSatz alt;
  alt.asx_oben = 4.0;
  ASSERT_EQ(kfe::schichtzeile_anlegen(netz[2], alt), 0);
  FE_GLOBALS.FE_STEMPEL = {};
  EXPECT_EQ(fe(38, "1 1 -0.1 0.1 2.5 3.5 -0.07 5.5 6.5 0.07"), 0);
  EXPECT_TRUE(gezeigt(kbase::L1("Selektierte Elemente geändert")));
  kfe::SchichtSatz s;
  ASSERT_EQ(kfe::schichtsatz_lesen(netz[2], s), 0);
  EXPECT_EQ(s.material, 1);
  EXPECT_EQ(s.hoehe_unten, -0.1);
  EXPECT_EQ(s.hoehe_oben, 0.1);
  EXPECT_EQ(s.asx_unten, 2.5);
  EXPECT_EQ(s.asy_unten, 3.5);
  EXPECT_EQ(s.z_unten, -0.07);
  EXPECT_EQ(s.asx_oben, 5.5);
  EXPECT_EQ(s.asy_oben, 6.5);
  EXPECT_EQ(s.z_oben, 0.07);
  EXPECT_EQ(E_FELD.R(netz[2], 1), 2.0);
  EXPECT_NE(FE_GLOBALS.FE_STEMPEL[2], 0);
  // One entry changes its value only; a cancel changes nothing.
  EXPECT_EQ(fe(38, "9 9.5"), 0);
  dtest::zeile("8");
  dtest::antworten = {dtest::abbruch()};
  EXPECT_EQ(befehl(38), 0);
  ASSERT_EQ(kfe::schichtsatz_lesen(netz[2], s), 0);
  EXPECT_EQ(s.asy_oben, 9.5);
  EXPECT_EQ(s.asx_oben, 5.5);
  EXPECT_EQ(s.z_oben, 0.07);
  FEDLES(netz[2]);
  EXPECT_EQ(FED_AKTUELL.form, 2);
}

// The factor of one kind, within 0.1 and 10; the prompt names the old one.
TEST_F(FePlatte, Zahlenfaktor) {
  dtest::zeile("2 0.05");
  dtest::antworten = {dtest::text("11"), dtest::text("2.5")};
  EXPECT_EQ(befehl(14), 0);
  EXPECT_TRUE(gezeigt(kbase::L1("Eingabe außerhalb der zul. Grenzen")));
  EXPECT_TRUE(gezeigt(kbase::L1("Multiplikationsfaktor für Zahlen, alter Faktor: 1.00")));
  EXPECT_EQ(FE_GLOBALS.zf_lasten, 2.5);
  EXPECT_EQ(FE_GLOBALS.zf_netz, 1.0);
}

}  // namespace
