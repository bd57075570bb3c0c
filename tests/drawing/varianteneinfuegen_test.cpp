// The insertion of a variant: object and group numbers, group 501, the
// parameter values asked or computed, the version test, a damaged variant
// and a full element field refused with the plan unchanged, a cancel that
// leaves the text and parameter fields as they were; the placing at the
// insertion point, turned about it, held at the variant's reference point,
// with its layers merged into the plan's list; the reference point of a plan.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/recfile_typed.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/elemfield.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/plansets.h"
#include "core/drawdb/pointfield.h"
#include "core/system/errorfile.h"
#include "core/system/system_blocks.h"
#include "drawing/gemeinsam.h"
#include "drawing/parameter.h"
#include "drawing/transformieren.h"
#include "plans/planspeichern.h"
#include "plans/varianteneinfuegen.h"
#include "plans/zwischenspeicher.h"
#include "core/drawdb/undo.h"
#include "graphics/segmente.h"
#include "plans/folien.h"
#include "platform/dienste.h"
#include "tests/drawing/zeichentest.h"
#include "tests/platform/testhilfe.h"

namespace {

class Einfuegen : public ztest::ZeichenTest {
 protected:
  std::string datei;
  void SetUp() override {
    ztest::ZeichenTest::SetUp();
    PARAMETERFELD = {};
    kdb::PARAMETER_WERTE = {};
    datei = (testhilfe::tmpdir("varianten") / "VAR.P64").string();
  }
  void TearDown() override {
    PARAMETERFELD = {};
    kdb::ref_point() = 0;
    FOLIENINIT();
    ztest::ZeichenTest::TearDown();
  }
  static std::int64_t kante(double x1, double y1, double x2, double y2, std::int64_t obj = 0, std::int64_t grp = 0) {
    std::int64_t r = 0, p[2]{};
    double x[2] = {x1, x2}, y[2] = {y1, y2};
    EXPECT_EQ(KANTE(r, p, x, y), 0);
    E_FELD.I(r, 12) = obj;
    E_FELD.I(r, 13) = grp;
    return r;
  }
  static void leeren() {
    E_FELD.clear();
    P_FELD.clear();
    T_FELD.clear();
    PARAMETERFELD = {};
    kdb::ref_point() = 0;
    kdb::punktfeld_geaendert();
  }
  // Plan TUER of the variant file: edges of objects 1, 2, 3, one of the
  // fixed group 5, one of group 1001, one of group 501, and a text line.
  void variante_tuer(const std::string& parameter = "") {
    leeren();
    kante(0, 0, 10, 0, 1);
    kante(10, 0, 10, 5, 2);
    kante(0, 0, 1, 0, 3);
    kante(0, 5, 1, 5, 0, 5);
    kante(0, 6, 1, 6, 0, 1001);
    kante(0, 7, 1, 7, 0, 501);
    std::int64_t t = 0;
    TEIN(t, "Tuer", 4);
    if (!parameter.empty()) {
      dtest::zeile(parameter);
      ASSERT_EQ(PARAM_DEFINIEREN(), 0);
    }
    ASSERT_EQ(PL_SICH(0, datei, "TUER"), 0);
    leeren();
    PROJEKTPFADE.variantendatei = datei;
  }
  static std::vector<std::int64_t> objekte_der_kanten() {
    std::vector<std::int64_t> o;
    for (auto r : zeilen(20)) o.push_back(E_FELD.I(r, 12) * 10000 + E_FELD.I(r, 13));
    return o;
  }
};

TEST_F(Einfuegen, SingleElementsTakeFreeObjectAndGroupNumbers) {
  variante_tuer();
  // The plan uses objects 1 to 5: the first free one is 6, the offset 7.
  for (std::int64_t o = 1; o <= 5; ++o) kante(100 + o, 0, 100 + o, 1, o);
  dtest::zeile("1 1 TUER 0 5 5");
  ASSERT_EQ(VALES(), 0);
  const auto o = objekte_der_kanten();
  ASSERT_EQ(o.size(), 10u);
  // Objects 1, 2, 3 became 8, 9, 10; group 5 kept; group 1001 moved past the
  // first free group (1001) plus one; group 501 never arrived.
  EXPECT_EQ(std::vector<std::int64_t>(o.begin() + 5, o.end()),
            (std::vector<std::int64_t>{80000, 90000, 100000, 5, 1001 + 1002}));
  EXPECT_EQ(T_FELD.anzahl, 1);
  EXPECT_EQ(std::string(kbase::trim_right(T_FELD.text(1))), "Tuer");
  // No reference point: the origin at the insertion point.
  std::int64_t p = 0;
  PKTSUCH(15, 5, 0, p);
  EXPECT_GT(p, 0);
  EXPECT_EQ(COBJECT.objekt, 0);
}

TEST_F(Einfuegen, AsOneObjectTheUngroupedElementsShareTheFirstFreeNumber) {
  variante_tuer();
  kante(100, 0, 100, 1, 1);
  dtest::zeile("2 1 TUER 0 0 0");
  ASSERT_EQ(VALES(), 0);
  const auto o = objekte_der_kanten();
  EXPECT_EQ(std::vector<std::int64_t>(o.begin() + 1, o.end()),
            (std::vector<std::int64_t>{20000, 20000, 20000, 5, 1001}));
}

TEST_F(Einfuegen, ParameterValuesAskedRefusedAndComputed) {
  // B on the edge (0,0)-(10,0), its half as a second parameter moving (1,0).
  variante_tuer();
  leeren();
  kante(0, 0, 10, 0);
  kante(10, 0, 10, 5);
  kante(0, 0, 1, 0);
  kante(0, 5, 0, 0);
  dtest::zeile("b 0 0 10 0 0 0 1 0 10 0 10 5 ]");
  ASSERT_EQ(PARAM_DEFINIEREN(), 0);
  dtest::zeile("b/2 0 0 0 5 0 0 0 5 0 5 ]");
  ASSERT_EQ(PARAM_DEFINIEREN(), 0);
  ASSERT_EQ(PL_SICH(0, datei, "TUER"), 0);
  leeren();
  // 0.00005 is no value: asked again; B/2 is computed from B = 20.
  dtest::zeile("1 1 TUER 0 0.00005 20 0 0");
  ASSERT_EQ(VALES(), 0);
  EXPECT_TRUE(gezeigt(kbase::from_utf8("Rechenausdruck wird später ausgewertet")));
  std::int64_t p = 0;
  PKTSUCH(20, 5, 0, p);
  EXPECT_GT(p, 0) << "B moved by 10";
  PKTSUCH(0, 10, 0, p);
  EXPECT_GT(p, 0) << "(0,5) at B/2 = 10 from the foot";
  EXPECT_EQ(zeilen(100).size(), 0u);
  EXPECT_EQ(PARAMETERFELD.anzahl, 0);
}

TEST_F(Einfuegen, RefusalsAndCancelsLeaveThePlanAsItWas) {
  variante_tuer("b 0 0 10 0 0 0 1 0 10 0 ]");
  kante(100, 0, 100, 1, 1);
  std::int64_t t = 0;
  TEIN(t, "Plan", 4);
  kbase::put_fixed(PARAMETERFELD.name_ptr(1), 50, "EIGEN");
  PARAMETERFELD.anzahl = 1;
  const auto e_vorher = E_FELD.anzahl;
  const auto t_vorher = std::string(T_FELD.text(2));
  auto unveraendert = [&](const char* fall) {
    EXPECT_EQ(E_FELD.anzahl, e_vorher) << fall;
    EXPECT_EQ(T_FELD.anzahl, 1) << fall;
    EXPECT_EQ(std::string(T_FELD.text(2)), t_vorher) << fall;
    EXPECT_EQ(PARAMETERFELD.anzahl, 1) << fall;
    EXPECT_EQ(std::string(kbase::trim_right(std::string_view(PARAMETERFELD.name_ptr(2), 50))), "") << fall;
  };
  // Cancel at the angle, at the value, at the point.
  for (const char* z : {"1 1 TUER ]", "1 1 TUER 0 ]", "1 1 TUER 0 15 ]"}) {
    dtest::zeile(z);
    EXPECT_EQ(VALES(), 0) << z;
    unveraendert(z);
  }
  // Versions 71 apart either way, and a damaged element dataset.
  const std::string pl = kdb::plan_key("PL_", "TUER");
  std::int64_t extra = 0;
  ASSERT_EQ(DB_EXTRA_LESEN(datei, pl, extra), 0);
  const struct {
    std::int64_t version;
    const char* meldung;
  } versionen[] = {{CSYSI4.version - 71, "Variante zu alt"}, {CSYSI4.version + 71, "Version zu alt"}};
  for (const auto& v : versionen) {
    ASSERT_EQ(DB_EXTRA_SETZEN(datei, pl, v.version), 0);
    dtest::zeile("1 1 TUER 0 15 5 5");
    EXPECT_EQ(VALES(), 1);
    EXPECT_TRUE(gezeigt(v.meldung)) << v.meldung;
    unveraendert(v.meldung);
  }
  ASSERT_EQ(DB_EXTRA_SETZEN(datei, pl, extra), 0);
  std::int64_t eins[13]{};
  ASSERT_EQ(DB_SCHREIBEN_I8(datei, kdb::plan_key("EI_", "TUER"), 1, 1, 13, 0, eins), 0);
  dtest::zeile("1 1 TUER 0 15 5 5");
  EXPECT_EQ(VALES(), 1);
  EXPECT_TRUE(gezeigt("Fehler in DB_Modul in vales"));
  unveraendert("damaged");
  // A variant that would fill the element field exactly.
  std::int64_t z = 0, s = 0, x = 0;
  ASSERT_EQ(DB_EINTRAG_INFO(datei, kdb::plan_key("ER_", "TUER"), s, z, s, x), 0);
  E_FELD.anzahl = kdb::kElemRows - z;
  dtest::zeile("1 1 TUER 0 15 5 5");
  EXPECT_EQ(VALES(), 1);
  EXPECT_TRUE(gezeigt("Variante hat zu viele Elemente"));
  EXPECT_EQ(E_FELD.anzahl, kdb::kElemRows - z);
}

// Plan HAUS of the variant file (HAUS0 without reference point): an edge
// (0,0)-(4,0), an edge (4,0)-(4,2) on layer 7, a free text at (1,1) turned
// by 10 degrees on layer 8, an edge (0,2)-(1,3) on the hidden layer -9; the
// variant lists layers 7 "Wand" and 8 "Alt". The reference point is (4,0).
// Saved into `datei`; its live points by their row as saved.
struct Punkt {
  std::int64_t nr;
  double x, y;
};
std::vector<Punkt> variante_haus(const std::string& datei, const std::string& name, bool mit_referenz,
                                 double& textwinkel) {
  E_FELD.clear();
  P_FELD.clear();
  T_FELD.clear();
  PARAMETERFELD = {};
  kdb::ref_point() = 0;
  FOLIENINIT();
  auto kante = [](double x1, double y1, double x2, double y2, std::int64_t folie) {
    std::int64_t r = 0, p[2]{};
    double x[2] = {x1, x2}, y[2] = {y1, y2};
    EXPECT_EQ(KANTE(r, p, x, y), 0);
    E_FELD.I(r, 6) = folie;
    return r;
  };
  kante(0, 0, 4, 0, 1);
  kante(4, 0, 4, 2, 7);
  std::int64_t n = 0, p = 0, linie = 0;
  double x = 1, y = 1, w = 10;
  EXPECT_EQ(TEXTE(n, p, x, y, w, linie, "Tuer"), 0);
  E_FELD.I(n, 6) = 8;
  kante(0, 2, 1, 3, -9);
  FOLIENLISTE_SETZEN(7, "Wand");
  FOLIENLISTE_SETZEN(8, "Alt");
  if (mit_referenz) {
    dtest::antworten = {dtest::position(4, 0)};
    EXPECT_EQ(REFPKT_SETZEN(), 0);
  }
  EXPECT_EQ(PL_SICH(0, datei, name), 0);
  std::vector<Punkt> pkt;
  for (std::int64_t k = 1; k <= P_FELD.anzahl; ++k)
    if (P_FELD.typ(k) == kdb::PT_PUNKT) pkt.push_back({k, P_FELD.X(k), P_FELD.Y(k)});
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r)
    if (E_FELD.typ(r) == kdb::TYP_TEXT) textwinkel = E_FELD.R(r, 1);
  return pkt;
}

// Placed at the insertion point, turned about it: every point of the
// variant, the reference point (or the origin) on the insertion point; a
// free text turns with it; layers the plan lacks come with the variant's
// texts, a layer it has keeps its text, hidden elements arrive visible.
TEST_F(Einfuegen, PlacedTurnedAboutTheInsertionPointAtTheReferencePoint) {
  const double kGrad = 0.01745329251994;
  struct Fall {
    double winkel;
    bool referenz;
    double xi, yi;
  } faelle[] = {{0, false, 20, 10},  {0, true, 20, 10},   {90, false, 20, 10},
                {90, true, -3, 7},   {210, false, -3, 7}, {210, true, 20, 10}};
  for (const auto& f : faelle) {
    const std::string name = f.referenz ? "HAUS" : "HAUS0";
    double textwinkel = 0;
    const auto pkt = variante_haus(datei, name, f.referenz, textwinkel);
    ASSERT_FALSE(pkt.empty());
    leeren();
    FOLIENINIT();
    FOLIENLISTE_SETZEN(8, "Plan");
    PROJEKTPFADE.variantendatei = datei;
    kante(100, 0, 100, 1);  // the plan's own
    const std::int64_t e0 = E_FELD.anzahl, p0 = P_FELD.anzahl;
    char zeile[120];
    std::snprintf(zeile, sizeof zeile, "1 1 %s %g %g %g", name.c_str(), f.winkel, f.xi, f.yi);
    dtest::zeile(zeile);
    ASSERT_EQ(VALES(), 0) << zeile;
    const double xr = f.referenz ? 4 : 0, yr = 0, c = std::cos(f.winkel * kGrad), s = std::sin(f.winkel * kGrad);
    for (const auto& q : pkt) {
      const std::int64_t p = p0 + q.nr;
      EXPECT_NEAR(P_FELD.X(p), f.xi + c * (q.x - xr) - s * (q.y - yr), 1e-9) << zeile << " point " << q.nr;
      EXPECT_NEAR(P_FELD.Y(p), f.yi + s * (q.x - xr) + c * (q.y - yr), 1e-9) << zeile << " point " << q.nr;
    }
    std::vector<std::int64_t> kanten, texte;
    for (std::int64_t r = e0 + 1; r <= E_FELD.anzahl; ++r) {
      if (E_FELD.typ(r) == kdb::TYP_KANTE) kanten.push_back(r);
      if (E_FELD.typ(r) == kdb::TYP_TEXT) texte.push_back(r);
    }
    ASSERT_EQ(kanten.size(), 3u) << zeile;
    ASSERT_EQ(texte.size(), 1u) << zeile;
    EXPECT_NEAR(E_FELD.R(texte[0], 1), textwinkel + f.winkel, 1e-9) << zeile;
    // Layers: 7 from the variant, 8 the plan's, 9 visible but not listed.
    EXPECT_EQ(E_FELD.I(kanten[1], 6), 7);
    EXPECT_EQ(E_FELD.I(texte[0], 6), 8);
    EXPECT_EQ(E_FELD.I(kanten[2], 6), 9);
    std::string text;
    Q_FOLIENTEXT(7, text);
    EXPECT_EQ(std::string(kbase::trim_right(text)), "Wand_7") << zeile;
    Q_FOLIENTEXT(8, text);
    EXPECT_EQ(std::string(kbase::trim_right(text)), "Plan_8") << zeile;
    std::int64_t index = 0;
    FOLIE_INDEX(9, index);
    EXPECT_LE(index, 0) << zeile;
    // The inserted plan has no reference point of its own.
    EXPECT_EQ(kdb::ref_point(), 0);
  }
}

// Turned, the classes' in-place rules follow once the points have turned
// (a rule reads its element's places, as after the point edit's turn), and
// what they could not carry over is shown under "Nicht übernommen:" in a
// box and in the error file when the new elements are drawn; the list is
// empty then, so that the next command shows nothing of it. Inserted
// unturned, no rule runs and nothing is shown.
struct Regelaufruf {
  double x, y;
};
std::vector<Regelaufruf> regelaufrufe;
std::vector<std::string> boxen;
constexpr std::int64_t kFremdtyp = 227;
TEST_F(Einfuegen, TurnedTheRulesFollowTheTurnedPointsAndWhatTheyDropIsShown) {
  kzeichnen::nachfuehrung_eintragen(kFremdtyp, [](std::int64_t r, const kzeichnen::Abbildung& a) {
    const std::int64_t p = E_FELD.I(r, 7);
    regelaufrufe.push_back({P_FELD.X(p), P_FELD.Y(p)});
    if (a.art == kzeichnen::Abbildung::drehen)
      kzeichnen::nicht_kopiert(kbase::L1("Fremd bei x=" + kzeichnen::zahltext(P_FELD.X(p), 3) + " y=" +
                                         kzeichnen::zahltext(P_FELD.Y(p), 3) + ": Richtung schräg"));
  });
  kshell::meldung_haken = [](int, const std::string& t) { boxen.push_back(t); };
  leeren();
  kante(0, 0, 4, 0);
  std::int64_t p = 0, r = 0;
  double px = 4, py = 2;
  ASSERT_EQ(PKTEIN(p, px, py), 0);
  ASSERT_EQ(ELEMPLATZ(r), 0);
  E_FELD.I(r, 1) = kFremdtyp;
  E_FELD.I(r, 6) = 1;
  E_FELD.I(r, 7) = p;
  ASSERT_EQ(PL_SICH(0, datei, "FREMD"), 0);
  PROJEKTPFADE.variantendatei = datei;
  struct Fall {
    const char* zeile;
    std::vector<std::string> boxen;
  } faelle[] = {
      // (4, 2) turned by 90 degrees about the insertion point (20, 10).
      {"1 1 FREMD 90 20 10", {kbase::L1("Nicht übernommen:\nFremd bei x=18.000 y=14.000: Richtung schräg")}},
      {"1 1 FREMD 0 20 10", {}},
  };
  for (const Fall& f : faelle) {
    leeren();
    GKSGIN();  // the segments of the rows emptied
    regelaufrufe.clear();
    boxen.clear();
    FEHLERDATEI_START();
    dtest::zeile(f.zeile);
    ASSERT_EQ(VALES(), 0) << f.zeile;
    EXPECT_EQ(boxen, f.boxen) << f.zeile;
    if (f.boxen.empty()) {
      EXPECT_TRUE(regelaufrufe.empty()) << f.zeile;
      continue;
    }
    ASSERT_EQ(regelaufrufe.size(), 1u) << f.zeile;
    EXPECT_NEAR(regelaufrufe[0].x, 18.0, 1e-9);
    EXPECT_NEAR(regelaufrufe[0].y, 14.0, 1e-9);
    std::ifstream ein(kdialog::fehlerdatei_pfad(), std::ios::binary);
    const std::string fehler((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
    EXPECT_NE(fehler.find(kbase::L1("Nicht übernommen:")), std::string::npos) << fehler;
    EXPECT_NE(fehler.find(kbase::L1("Fremd bei x=18.000 y=14.000: Richtung schräg")), std::string::npos) << fehler;
    // Said once: the list is empty for the next command.
    boxen.clear();
    EXPECT_FALSE(kzeichnen::nicht_uebernommene_melden());
    EXPECT_TRUE(boxen.empty());
  }
  kshell::meldung_haken = nullptr;
  kzeichnen::nachfuehrung_eintragen(kFremdtyp, nullptr);
}

// The reference point takes a reference on the caught point, so that the
// point outlives the elements on it; setting it again moves the reference,
// releasing it gives it back; the marker stands while it is set.
TEST_F(Einfuegen, ReferencePointHoldsItsPointAndIsMarked) {
  const std::int64_t a = kante(0, 0, 4, 0);
  const std::int64_t p1 = E_FELD.I(a, 7), p2 = E_FELD.I(a, 8);
  const std::int64_t n1 = P_FELD.I(p1, 4), n2 = P_FELD.I(p2, 4), m2 = P_FELD.I(p2, 5);
  constexpr gint kMarke = 400095;
  dtest::antworten = {dtest::abbruch()};
  EXPECT_EQ(REFPKT_SETZEN(), 1);
  EXPECT_EQ(kdb::ref_point(), 0);

  dtest::antworten = {dtest::position(4, 0)};
  ASSERT_EQ(REFPKT_SETZEN(), 0);
  EXPECT_EQ(kdb::ref_point(), p2);
  EXPECT_EQ(P_FELD.I(p2, 4), n2 + 1);
  EXPECT_EQ(P_FELD.I(p2, 5), m2 + 1);
  EXPECT_TRUE(kgks::segment_vorhanden(kMarke));
  dtest::antworten = {dtest::position(0, 0)};
  ASSERT_EQ(REFPKT_SETZEN(), 0);
  EXPECT_EQ(kdb::ref_point(), p1);
  EXPECT_EQ(P_FELD.I(p1, 4), n1 + 1);
  EXPECT_EQ(P_FELD.I(p2, 4), n2);
  EXPECT_EQ(P_FELD.I(p2, 5), m2);
  EXPECT_TRUE(kgks::segment_vorhanden(kMarke));
  REFPKT_LOESCHEN();
  EXPECT_EQ(kdb::ref_point(), 0);
  EXPECT_EQ(P_FELD.I(p1, 4), n1);
  EXPECT_FALSE(kgks::segment_vorhanden(kMarke));
  REFPKT_AUS();  // nothing set: no marker
  EXPECT_FALSE(kgks::segment_vorhanden(kMarke));

  // The edge deleted, the reference point stays; the other end goes.
  dtest::antworten = {dtest::position(4, 0)};
  ASSERT_EQ(REFPKT_SETZEN(), 0);
  std::int64_t r = a;
  ASSERT_EQ(kdb::KLASSEN[2].loe(r), 0);
  EXPECT_EQ(P_FELD.typ(p2), kdb::PT_PUNKT);
  EXPECT_NE(P_FELD.typ(p1), kdb::PT_PUNKT);
  REFPKT_LOESCHEN();
  EXPECT_NE(P_FELD.typ(p2), kdb::PT_PUNKT);
}

}  // namespace

namespace {

// The buffer plan's store deletes the elements it does not want from the
// plan in memory; a write that fails must not leave the plan cut down.
TEST_F(Einfuegen, AFailedBufferWriteLeavesThePlanWhole) {
  kante(0, 0, 10, 0);
  const std::int64_t r2 = kante(10, 0, 10, 5);
  kdb::selektieren(r2);
  const std::int64_t e = E_FELD.anzahl, p = P_FELD.anzahl;
  std::memset(CSYSCH.zwdatei, ' ', sizeof CSYSCH.zwdatei);
  const std::string nirgends = "/proc/kein_ordner/ZWDAT.P64";
  std::memcpy(CSYSCH.zwdatei, nirgends.data(), nirgends.size());
  std::memset(CSYSCH.zwplan, ' ', sizeof CSYSCH.zwplan);
  std::memcpy(CSYSCH.zwplan, "ZWPLAN", 6);
  PLZUSTAND();  // the copy the command loop takes before every command
  dtest::zeile("2 10 0");
  EXPECT_EQ(ZWISCHENSPEICHERN(), 1);
  EXPECT_EQ(E_FELD.anzahl, e);
  EXPECT_EQ(zeilen(20).size(), 2u);
  EXPECT_EQ(P_FELD.anzahl, p);
  EXPECT_TRUE(kdb::selektiert(r2));
  EXPECT_EQ(kdb::ref_point(), 0);
  std::memset(CSYSCH.zwdatei, ' ', sizeof CSYSCH.zwdatei);
}

}  // namespace
