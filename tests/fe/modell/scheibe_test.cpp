// The membrane commands on the 2 x 2 mesh: presets (30), the change of
// elements, supports and loads by pick or selection (31) with the move of a
// load's text, and the system lines between picked edges (32).
#include "fe/modell/scheibe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <compare>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planhooks.h"
#include "core/drawdb/setters.h"
#include "fe/modell/dialogvorlagen.h"
#include "fe/modell/systemlinie.h"
#include "graphics/primitive.h"
#include "platform/dialogbox.h"
#include "platform/dienste.h"
#include "platform/skript.h"
#include "tests/fe/lagertest.h"

namespace {

using I8 = std::int64_t;

std::vector<std::string> scheibe_boxen;

class FeScheibe : public fetest::FeModellTest {
 protected:
  void SetUp() override {
    FeModellTest::SetUp();
    kfe::scheibe_anmelden();
    kdlg::LAEUFER = nullptr;
    kfe::dialogvorlagen_eintragen();
    scheibe_boxen.clear();
    kshell::meldung_haken = [](int, const std::string& t) { scheibe_boxen.push_back(t); };
    // A text's box: 2 m wide, 1 m high, centred on its position.
    kdb::psvc.gqtxx = [](std::string_view, double x, double y, double* cx, double* cy) -> int {
      const double ex[4] = {-1, 1, 1, -1}, ey[4] = {-0.5, -0.5, 0.5, 0.5};
      for (int k = 0; k < 4; ++k) cx[k] = x + ex[k], cy[k] = y + ey[k];
      return 0;
    };
    FE_MODELL.FE_MODELLART = 1;
  }
  void TearDown() override {
    kdb::psvc.gqtxx = nullptr;
    kshell::meldung_haken = nullptr;
    kshell::skript_aus_text("");
    kfe::dialogvorlagen_eintragen();
    FeModellTest::TearDown();
  }
  static std::string pick(I8 zeile) { return std::to_string(zeile) + " 1 0 0"; }
  static bool gezeigt_l1(const std::string& t) { return gezeigt(kbase::L1(t)); }
  // A membrane support from (x1, y1) (to (x2, y2) for a line) with the two
  // displacement values.
  static I8 lager(double h, double v, double x1, double y1, double x2 = 0, double y2 = 0, bool linie = false) {
    auto& a = FEL_AKTUELL;
    a = {};
    a.art = linie ? 2 : 1;
    a.x1 = x1, a.y1 = y1, a.x2 = x2, a.y2 = y2;
    a.setzen(1, h);
    a.setzen(2, v);
    a.setzen(3, 0.0);
    I8 n = 0;
    EXPECT_EQ(FELEIN(n), 0);
    return n;
  }
  static double lagerwert(I8 r, int i) { return std::bit_cast<double>(E_FELD.I(r, 8 + i)); }
  static double hx(I8 r) {
    EXPECT_EQ(FEDLES(r), 0);
    return FED_AKTUELL.daten[kfe::D_HX];
  }
};

// ---------------------------------------------------------------------------
// FE command 30

struct ScheibeVorbelegung {
  const char* name;
  I8 modell;
  const char* zeile;
  int status;
  I8 modell_danach;
  double seite, asx, asy;
  I8 schraffur;
  const char* meldung;  // shown (box or message line), "" none
  const char* warten = nullptr;  // answer of the prompt asked again ("]" cancel)
};

class FeScheibeVorbelegen : public FeScheibe, public ::testing::WithParamInterface<ScheibeVorbelegung> {};

}  // namespace

// Each entry sets its presets; a confirmed entry makes an undefined model a
// membrane; a cancelled prompt changes neither; a plate or frame model is
// refused with the box.
TEST_P(FeScheibeVorbelegen, Eintraege) {
  const ScheibeVorbelegung& f = GetParam();
  FE_MODELL.FE_MODELLART = f.modell;
  if (f.warten) dtest::antworten.push_back(*f.warten == ']' ? dtest::abbruch() : dtest::text(f.warten));
  EXPECT_EQ(fe(30, f.zeile), f.status);
  const auto& g = FE_GLOBALS;
  EXPECT_EQ(FE_MODELL.FE_MODELLART, f.modell_danach);
  EXPECT_DOUBLE_EQ(g.FE_SEITENLAENGE, f.seite);
  EXPECT_DOUBLE_EQ(g.FE_MIN_ASX, f.asx);
  EXPECT_DOUBLE_EQ(g.FE_MIN_ASY, f.asy);
  EXPECT_EQ(g.FE_LASTSCHRAFFUR, f.schraffur);
  const std::string m = kbase::L1(f.meldung);
  EXPECT_EQ(!m.empty() && (gezeigt(m) || std::find(scheibe_boxen.begin(), scheibe_boxen.end(), m) != scheibe_boxen.end()), !m.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, FeScheibeVorbelegen,
    ::testing::Values(
        ScheibeVorbelegung{"Seitenlaenge", -1, "2 0.75", 0, 1, 0.75, 0, 0, 0, ""},
        ScheibeVorbelegung{"SeitenlaengeAbgebrochen", -1, "2 ]", 0, -1, 0.5, 0, 0, 0, ""},
        // A value refused by the limits is asked again; cancelled then, the
        // stored value stays (the prompt itself leaves the refused one).
        ScheibeVorbelegung{"SeitenlaengeAusserhalb", 1, "2 11", 0, 1, 0.4, 0, 0, 0,
                           "Eingabe außerhalb der zul. Grenzen", "0.4"},
        ScheibeVorbelegung{"SeitenlaengeAusserhalbAbgebrochen", -1, "2 11", 0, -1, 0.5, 0, 0, 0,
                           "Eingabe außerhalb der zul. Grenzen", "]"},
        ScheibeVorbelegung{"AsyAusserhalbAbgebrochen", -1, "3 1.5 101", 0, -1, 0.5, 1.5, 0, 0,
                           "Eingabe außerhalb der zul. Grenzen", "]"},
        ScheibeVorbelegung{"Mindestbewehrung", -1, "3 1.5 2.25", 0, 1, 0.5, 1.5, 2.25, 0, ""},
        ScheibeVorbelegung{"Schraffur", 1, "4 2", 0, 1, 0.5, 0, 0, 1, ""},
        ScheibeVorbelegung{"MenueAbgebrochen", -1, "]", 0, -1, 0.5, 0, 0, 0, ""},
        ScheibeVorbelegung{"Platte", 0, "2 0.75", 1, 0, 0.5, 0, 0, 0, "Diese Funktion gilt nur für Scheiben"},
        ScheibeVorbelegung{"Rahmen", 2, "2 0.75", 1, 2, 0.5, 0, 0, 0, "Diese Funktion gilt nur für Scheiben"}),
    [](const auto& i) { return std::string(i.param.name); });

// "Scheibenelement": dialog 504 on the presets, OK takes the values over for
// new elements; "Abbrechen" fails and keeps presets and model kind.
TEST_F(FeScheibe, VorbelegenScheibenelementUeberDialog) {
  FE_MODELL.FE_MODELLART = -1;
  kshell::skript_aus_text("antwort 504 text 1025 30\nantwort 504 text 1026 31000\nantwort 504 ok\n");
  EXPECT_EQ(fe(30, "1"), 0);
  EXPECT_EQ(FE_MODELL.FE_MODELLART, 1);
  EXPECT_DOUBLE_EQ(FE_GLOBALS.vorgabe[kfe::V_HX], 0.30);
  EXPECT_DOUBLE_EQ(FE_GLOBALS.vorgabe[kfe::V_EMODUL], 31000000.0);
  EXPECT_EQ(kfe::SCHEIBE_WAHL.vorbelegung, 1);

  FE_MODELL.FE_MODELLART = -1;
  kshell::skript_aus_text("antwort 504 text 1025 45\nantwort 504 abbrechen\n");
  EXPECT_EQ(fe(30, "1"), 1);
  EXPECT_EQ(FE_MODELL.FE_MODELLART, -1);
  EXPECT_DOUBLE_EQ(FE_GLOBALS.vorgabe[kfe::V_HX], 0.30);
}

// ---------------------------------------------------------------------------
// FE command 31: mesh elements

// Only in a membrane model.
TEST_F(FeScheibe, AendernNurImScheibenmodell) {
  for (I8 m : {-1, 0, 2}) {
    SCOPED_TRACE(m);
    scheibe_boxen.clear();
    FE_MODELL.FE_MODELLART = m;
    EXPECT_EQ(fe(31, "1 1 " + pick(netz[0])), 1);
    EXPECT_EQ(scheibe_boxen, std::vector<std::string>{kbase::L1("Diese Funktion gilt nur für Scheiben")});
  }
}

// A picked element of another type is refused and the prompt repeats; the
// picked element alone gets the dialog's values and is drawn again.
TEST_F(FeScheibe, AendernElementGepickt) {
  const I8 k = kante(5, 5, 6, 5);
  kshell::skript_aus_text("antwort 504 text 1025 35\nantwort 504 ok\n");
  EXPECT_EQ(fe(31, "1 1 " + pick(k) + " " + pick(netz[1])), 0);
  EXPECT_TRUE(gezeigt("Falscher Elementtyp"));
  for (std::size_t i = 0; i < netz.size(); ++i) EXPECT_DOUBLE_EQ(hx(netz[i]), i == 1 ? 0.35 : 0.2) << i;
  EXPECT_EQ(entitaeten("POLYLINE", 5).size(), 1u);  // the changed element drawn again
}

// The first selected element's values in the dialog; every selected element
// gets the dialog's record, counted, and stays selected.
TEST_F(FeScheibe, AendernElementeSelektiert) {
  FED_AKTUELL.daten[kfe::D_HX] = 0.27;
  I8 n = netz[2];
  ASSERT_EQ(FEDEIN(n), 0);
  kdb::selektieren(netz[2]);
  kdb::selektieren(netz[3]);
  kshell::skript_aus_text("antwort 504 text 1027 0.15\nantwort 504 ok\n");
  EXPECT_EQ(fe(31, "1 2"), 0);
  EXPECT_TRUE(gezeigt_l1("Anzahl geänderter selektierter Elemente = 2"));
  for (std::size_t i = 0; i < netz.size(); ++i) {
    EXPECT_DOUBLE_EQ(hx(netz[i]), i >= 2 ? 0.27 : 0.2) << i;
    EXPECT_DOUBLE_EQ(FED_AKTUELL.daten[kfe::D_QUERDEHNUNG], i >= 2 ? 0.15 : 0.2) << i;
    EXPECT_EQ(kdb::selektiert(netz[i]), i >= 2);
    EXPECT_FALSE(kdb::markiert(netz[i]));
  }
}

// With nothing of the kind selected: the message, no prompt, status 0.
TEST_F(FeScheibe, AendernNichtsSelektiert) {
  kdb::selektieren(netz[0]);  // an element, but supports or loads are asked
  for (const char* zeile : {"2 2", "3 2"}) {
    SCOPED_TRACE(zeile);
    dtest::geschrieben.clear();
    EXPECT_EQ(fe(31, zeile), 0);
    EXPECT_TRUE(gezeigt("Es wurde nichts selektiert"));
  }
}

// ---------------------------------------------------------------------------
// FE command 31: supports

namespace {

struct ScheibeLagerFall {
  const char* name;
  const char* antworten;  // after "2 1 <pick>"
  int status;
  double h, v;  // stored afterwards
  const char* meldung;
};

class FeScheibeLager : public FeScheibe, public ::testing::WithParamInterface<ScheibeLagerFall> {};

}  // namespace

// A single support with a horizontal spring of 0.05 and fixed vertically:
// the new displacements stored, the rotation 0; free in both (a spring of
// stiffness 0 included) is refused and nothing changes.
TEST_P(FeScheibeLager, Gepickt) {
  const ScheibeLagerFall& f = GetParam();
  const I8 r = lager(0.05, -1.0, 1, 1);
  E_FELD.I(r, 11) = std::bit_cast<I8>(7.0);
  EXPECT_EQ(fe(31, "2 1 " + pick(r) + " " + f.antworten), f.status);
  EXPECT_EQ(lagerwert(r, 1), f.h);
  EXPECT_EQ(lagerwert(r, 2), f.v);
  const bool geaendert = f.h != 0.05 || f.v != -1.0;
  EXPECT_EQ(lagerwert(r, 3), geaendert ? 0.0 : 7.0);
  EXPECT_EQ(*f.meldung != '\0', gezeigt(f.meldung));
}

INSTANTIATE_TEST_SUITE_P(Faelle, FeScheibeLager,
                         ::testing::Values(ScheibeLagerFall{"FestUndFeder", "2 3 500", 0, -1.0, 500.0, ""},
                                           ScheibeLagerFall{"FederUndFrei", "3 250 1", 0, 250.0, 0.0, ""},
                                           ScheibeLagerFall{"BeideFrei", "1 1", 1, 0.05, -1.0, "Irgend etwas muss fest sein!"},
                                           ScheibeLagerFall{"FederNullUndFrei", "3 0 1", 1, 0.05, -1.0,
                                                     "Irgend etwas muss fest sein!"},
                                           ScheibeLagerFall{"Abgebrochen", "2 ]", 0, 0.05, -1.0, ""}),
                         [](const auto& i) { return std::string(i.param.name); });

// The menus offer the support's values (a click beside the menu takes the
// entry offered): a spring of 0.05 as "frei", 500 as "elastisch" with 500
// as the stiffness.
TEST_F(FeScheibe, AendernLagerBietetWerteAn) {
  const I8 r = lager(0.05, 500.0, 1, 1, 2, 1, true);
  dtest::vorgaben.clear();
  dtest::antworten.push_back(dtest::position(-1e6, -1e6));
  dtest::antworten.push_back(dtest::position(-1e6, -1e6));
  dtest::antworten.push_back(dtest::text("\n"));
  EXPECT_EQ(fe(31, "2 1 " + pick(r)), 0);
  ASSERT_EQ(dtest::vorgaben.size(), 1u);
  EXPECT_EQ(kbase::trim_right(dtest::vorgaben[0]), "500.0");
  EXPECT_EQ(lagerwert(r, 1), 0.0);
  EXPECT_EQ(lagerwert(r, 2), 500.0);
}

// Every selected support gets the values asked.
TEST_F(FeScheibe, AendernLagerSelektiert) {
  const I8 a = lager(-1.0, -1.0, 0, 0), b = lager(0.0, -1.0, 2, 0), c = lager(-1.0, 0.0, 2, 2);
  kdb::selektieren(a);
  kdb::selektieren(c);
  EXPECT_EQ(fe(31, "2 2 2 3 750"), 0);
  EXPECT_TRUE(gezeigt_l1("Anzahl geänderter selektierter Elemente = 2"));
  for (I8 r : {a, c}) {
    EXPECT_EQ(lagerwert(r, 1), -1.0);
    EXPECT_EQ(lagerwert(r, 2), 750.0);
  }
  EXPECT_EQ(lagerwert(b, 1), 0.0);
  EXPECT_EQ(lagerwert(b, 2), -1.0);
}

// ---------------------------------------------------------------------------
// FE command 31: loads

namespace {

struct ScheibeLastFall {
  const char* name;
  const char* antworten;  // after "3 2"
  // Per load (single, line, area): load case, direction, amplitudes.
  I8 lastfall[3];
  I8 richtung[3];
  double w1[3], w2[3];
};

class FeScheibeLasten : public FeScheibe, public ::testing::WithParamInterface<ScheibeLastFall> {
 protected:
  // A single load 10 in x, a line load 4 in y, an area load 5 in x (case 2),
  // all selected, and one unselected single load.
  void SetUp() override {
    FeScheibe::SetUp();
    ASSERT_EQ(fe(43, "1 1 1 10 2 2 ]"), 0);
    ASSERT_EQ(fe(43, "2 1 2 4 0 0 2 0 ]"), 0);
    ASSERT_EQ(fe(43, "3 2 1 5 0 0 1 0 1 1 ] ]"), 0);
    ASSERT_EQ(fe(43, "1 1 1 10 0 2 ]"), 0);
    lasten = zeilen(330);
    ASSERT_EQ(lasten.size(), 4u);
    for (std::size_t i = 0; i < 3; ++i) kdb::selektieren(lasten[i]);
  }
  std::vector<I8> lasten;
};

}  // namespace

// Only the chosen value changes, in every selected load; area loads keep
// their direction but are counted.
TEST_P(FeScheibeLasten, Selektiert) {
  const ScheibeLastFall& f = GetParam();
  EXPECT_EQ(fe(31, std::string("3 2 ") + f.antworten), 0);
  EXPECT_TRUE(gezeigt_l1("Anzahl geänderter selektierter Elemente = 3"));
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(FEPLES(lasten[i]), 0);
    const auto& a = FEP_AKTUELL;
    if (i == 3) {
      EXPECT_EQ(a.lastfall, 1);
      EXPECT_EQ(a.wert1, 10.0);
      continue;
    }
    EXPECT_EQ(a.lastfall, f.lastfall[i]);
    EXPECT_EQ(a.richtung, f.richtung[i]);
    EXPECT_DOUBLE_EQ(a.wert1, f.w1[i]);
    EXPECT_DOUBLE_EQ(a.wert2, f.w2[i]);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, FeScheibeLasten,
    ::testing::Values(ScheibeLastFall{"Lastfall", "1 7", {7, 7, 7}, {1, 2, 1}, {10, 4, 5}, {10, 4, 5}},
                      ScheibeLastFall{"Amplitude", "2 8 9", {1, 1, 2}, {1, 2, 1}, {8, 8, 8}, {9, 9, 9}},
                      ScheibeLastFall{"Richtung", "3 2", {1, 1, 2}, {2, 2, 1}, {10, 4, 5}, {10, 4, 5}},
                      ScheibeLastFall{"Lastfaktor", "4 1.5", {1, 1, 2}, {1, 2, 1}, {15, 6, 7.5}, {15, 6, 7.5}}),
    [](const auto& i) { return std::string(i.param.name); });

// The factor is remembered and offered next time.
TEST_F(FeScheibe, LastfaktorGemerkt) {
  ASSERT_EQ(fe(43, "1 1 1 10 2 2 ]"), 0);
  const I8 r = zeilen(330)[0];
  EXPECT_EQ(fe(31, "3 1 " + pick(r) + " 4 1.5"), 0);
  EXPECT_DOUBLE_EQ(kfe::SCHEIBE_WAHL.lastfaktor, 1.5);
  dtest::vorgaben.clear();
  dtest::antworten.push_back(dtest::text("\n"));
  EXPECT_EQ(fe(31, "3 1 " + pick(r) + " 4"), 0);
  ASSERT_EQ(dtest::vorgaben.size(), 1u);
  EXPECT_EQ(kbase::trim_right(dtest::vorgaben[0]), "1.50");
  ASSERT_EQ(FEPLES(r), 0);
  EXPECT_DOUBLE_EQ(FEP_AKTUELL.wert1, 22.5);
}

// "Textort": the text's box follows the locator around its centre; the
// point given moves the offset by its distance from the centre, the flag
// becomes 0. A cancel changes nothing.
TEST_F(FeScheibe, TextortGepickt) {
  ASSERT_EQ(fe(43, "1 1 1 10 2 2 ]"), 0);
  const I8 r = zeilen(330)[0];
  ASSERT_EQ(FEPLES(r), 0);
  FEP_AKTUELL.text_dx = 0.25;
  FEP_AKTUELL.textflag = 3;
  I8 n = r;
  ASSERT_EQ(FEPEIN(n), 0);
  ASSERT_EQ(FEPLES(r), 0);
  ASSERT_EQ(FEPAUS(r), 0);
  const double tx = FEP_AKTUELL.text_x, ty = FEP_AKTUELL.text_y;

  EXPECT_EQ(fe(31, "3 1 " + pick(r) + " 5 ]"), 0);
  ASSERT_EQ(FEPLES(r), 0);
  EXPECT_EQ(FEP_AKTUELL.text_dx, 0.25);
  EXPECT_EQ(FEP_AKTUELL.textflag, 3);

  const double px = tx + 1.5, py = ty - 0.75;
  char punkt[80];
  std::snprintf(punkt, sizeof punkt, "%.17g %.17g", px, py);
  EXPECT_EQ(fe(31, "3 1 " + pick(r) + " 5 " + punkt), 0);
  ASSERT_EQ(FEPLES(r), 0);
  EXPECT_NEAR(FEP_AKTUELL.text_dx, 1.75, 1e-9);
  EXPECT_NEAR(FEP_AKTUELL.text_dy, -0.75, 1e-9);
  EXPECT_EQ(FEP_AKTUELL.textflag, 0);
  ASSERT_EQ(FEPAUS(r), 0);
  EXPECT_NEAR(FEP_AKTUELL.text_x, px, 1e-9);
  EXPECT_NEAR(FEP_AKTUELL.text_y, py, 1e-9);
}

// ---------------------------------------------------------------------------
// FE command 32

namespace {

struct SlKante {
  double x1, y1, x2, y2;
  auto operator<=>(const SlKante&) const = default;
};

std::ostream& operator<<(std::ostream& o, const SlKante& k) {
  return o << "(" << k.x1 << "," << k.y1 << ")-(" << k.x2 << "," << k.y2 << ")";
}

class FeSystemlinie : public FeScheibe {
 protected:
  void SetUp() override {
    FeScheibe::SetUp();
    kfe::SYSTEMLINIE_ANTWORT = 1;
    FOLIEVOR(0, 5);
  }
  // The edges on layer 997 (rounded to 1e-9, sorted), in colour 961.
  static std::vector<SlKante> systemlinien() {
    std::vector<SlKante> k;
    for (I8 r : zeilen(20)) {
      if (E_FELD.I(r, 6) != 997) continue;
      const I8 p1 = E_FELD.I(r, 7), p2 = E_FELD.I(r, 8);
      const auto rd = [](double v) { return std::round(v * 1e9) / 1e9 + 0.0; };
      k.push_back({rd(P_FELD.X(p1)), rd(P_FELD.Y(p1)), rd(P_FELD.X(p2)), rd(P_FELD.Y(p2))});
      // The three-digit colour of the attribute word (digits 10, 9, 8).
      const I8 w = E_FELD.I(r, 2);
      EXPECT_EQ(100 * kdb::ziffer(w, 10) + 10 * kdb::ziffer(w, 9) + kdb::ziffer(w, 8), 961);
    }
    std::sort(k.begin(), k.end());
    return k;
  }
  // The walls of a 4 x 3 m rectangle, 0.3 m thick: outer and inner edge of
  // the bottom, right, top and left wall.
  std::vector<std::pair<I8, I8>> rahmen() {
    return {{kante(0, 0, 4, 0), kante(0.3, 0.3, 3.7, 0.3)},
            {kante(4, 0, 4, 3), kante(3.7, 0.3, 3.7, 2.7)},
            {kante(4, 3, 0, 3), kante(3.7, 2.7, 0.3, 2.7)},
            {kante(0, 3, 0, 0), kante(0.3, 2.7, 0.3, 0.3)}};
  }
  static I8 folie() {
    I8 f = 0;
    QV_FOLIE(f);
    return f;
  }
};

struct SlParallel {
  const char* name;
  const char* anteil;
  double x2a, y2a, x2b, y2b;  // the second edge
  SlKante soll;
};

class FeSystemlinieParallel : public FeSystemlinie, public ::testing::WithParamInterface<SlParallel> {};

}  // namespace

// Two parallel edges 0.30 m apart: one pair, then cancel, draws the system
// line itself at 1/2 or 1/3 of the distance from the first edge, with its
// length; the direction of the second edge does not matter.
TEST_P(FeSystemlinieParallel, EinPaar) {
  const SlParallel& f = GetParam();
  const I8 k1 = kante(0, 0, 4, 0), k2 = kante(f.x2a, f.y2a, f.x2b, f.y2b);
  EXPECT_EQ(fe(32, std::string(f.anteil) + " " + pick(k1) + " " + pick(k2) + " ]"), 0);
  EXPECT_EQ(systemlinien(), std::vector<SlKante>{f.soll});
  EXPECT_EQ(folie(), 5);
}

INSTANTIATE_TEST_SUITE_P(Faelle, FeSystemlinieParallel,
                         ::testing::Values(SlParallel{"Haelfte", "1", 1, 0.3, 3, 0.3, {0, 0.15, 4, 0.15}},
                                           SlParallel{"Drittel", "2", 1, 0.3, 3, 0.3, {0, 0.1, 4, 0.1}},
                                           SlParallel{"Umgekehrt", "1", 5, -0.3, -1, -0.3, {0, -0.15, 4, -0.15}}),
                         [](const auto& i) { return std::string(i.param.name); });

namespace {

struct SlKette {
  const char* name;
  int paare;
  const char* ende;  // typed after the last pair
  std::vector<SlKante> soll;
};

class FeSystemlinieKette : public FeSystemlinie, public ::testing::WithParamInterface<SlKette> {};

}  // namespace

// The system lines of consecutive pairs meet at their intersections; after
// three pairs or more the chain can be closed at the intersection of the
// last and the first system line.
TEST_P(FeSystemlinieKette, Rahmen) {
  const SlKette& f = GetParam();
  const auto w = rahmen();
  std::string z = "1";
  for (int i = 0; i < f.paare; ++i) z += " " + pick(w[std::size_t(i)].first) + " " + pick(w[std::size_t(i)].second);
  EXPECT_EQ(fe(32, z + " " + f.ende), 0);
  auto soll = f.soll;
  std::sort(soll.begin(), soll.end());
  EXPECT_EQ(systemlinien(), soll);
  EXPECT_EQ(folie(), 5);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, FeSystemlinieKette,
    ::testing::Values(
        SlKette{"Zwei", 2, "]", {{0, 0.15, 3.85, 0.15}, {3.85, 0.15, 3.85, 3}}},
        SlKette{"VierOffen", 4, "] 1",
              {{0, 0.15, 3.85, 0.15}, {3.85, 0.15, 3.85, 2.85}, {3.85, 2.85, 0.15, 2.85}, {0.15, 2.85, 0.15, 0}}},
        SlKette{"VierGeschlossen", 4, "] 2",
              {{3.85, 0.15, 3.85, 2.85}, {3.85, 2.85, 0.15, 2.85}, {0.15, 0.15, 3.85, 0.15}, {0.15, 2.85, 0.15, 0.15}}},
        SlKette{"FrageAbgebrochen", 4, "] ]", {{0, 0.15, 3.85, 0.15}, {3.85, 0.15, 3.85, 2.85}, {3.85, 2.85, 0.15, 2.85}}}),
    [](const auto& i) { return std::string(i.param.name); });

// A pick that is no edge is refused and asked again; perpendicular edges
// and parallel consecutive system lines end the command with 1, the edges
// drawn before stay and the layer is restored.
TEST_F(FeSystemlinie, Fehler) {
  const auto w = rahmen();
  EXPECT_EQ(fe(32, "1 " + pick(netz[0]) + " " + pick(w[0].first) + " " + pick(w[1].first)), 1);
  EXPECT_TRUE(gezeigt("Element ist nicht vom Typ Kante(KA)"));
  EXPECT_TRUE(systemlinien().empty());
  EXPECT_EQ(folie(), 5);

  // Bottom, right, then a pair whose system line (x = 4.25) runs parallel
  // to the right wall's: the first corner's edge stays.
  const I8 k = kante(4.5, 0, 4.5, 3);
  EXPECT_EQ(fe(32, "1 " + pick(w[0].first) + " " + pick(w[0].second) + " " + pick(w[1].first) + " " +
                       pick(w[1].second) + " " + pick(w[1].first) + " " + pick(k)),
            1);
  EXPECT_EQ(systemlinien(), (std::vector<SlKante>{{0, 0.15, 3.85, 0.15}}));
  EXPECT_EQ(folie(), 5);
}

// The fraction entry is remembered and preselected.
TEST_F(FeSystemlinie, AnteilGemerkt) {
  EXPECT_EQ(fe(32, "2 ]"), 0);
  EXPECT_EQ(kfe::SYSTEMLINIE_ANTWORT, 2);
  EXPECT_TRUE(systemlinien().empty());
}
