// Shared set-up of the column tests: the bar-element tests' plan at 1:50
// with the bar schedule, the catalogue and the construction commands
// entered, the edges and lines as drawn, and a cross-section detailed with
// a chosen layout.
#pragma once
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "construction/anmelden.h"
#include "construction/stuetze.h"
#include "construction/stuetze_intern.h"
#include "core/base/fixtext.h"
#include "core/drawdb/setters.h"
#include "design/verankerung.h"
#include "detailing/bewehrung_export.h"
#include "detailing/sl_positionen.h"
#include "detailing/stahlliste.h"
#include "drawing/linien.h"
#include "reinforcement/stahlkatalog.h"
#include "tests/reinforcement/bars/stabtest.h"

namespace stuetzetest {

inline auto& S = STUETZE_ZUSTAND;

struct Strecke {
  double x1, y1, x2, y2;
  std::int64_t lt;
};

class Stuetze : public stest::StabTest {
 public:
  void SetUp() override {
    StabTest::SetUp();
    kstb::stahlliste_anmelden();
    ASSERT_EQ(kbew::stahl_cad_lesen(std::string(KALMO_TEST_DATA) + "/../installation/STAHL.CAD"), 0);
    kbau::anmelden();
    S = {};
    kbau::STUETZE_DIENSTE = {};
    nlt_alt = PLANVOREINSTELLUNG.nlt;
    PLANVOREINSTELLUNG.nlt = 10;  // the dashed line type exists
  }
  void TearDown() override {
    PLANVOREINSTELLUNG.nlt = nlt_alt;
    kbau::STUETZE_DIENSTE = {};
    S = {};
    StabTest::TearDown();
  }

  std::int64_t nlt_alt = 0;
  // A message or prompt shown (the text in UTF-8).
  static bool gezeigt8(const std::string& t) { return gezeigt(kbase::from_utf8(t)); }
  // The command with a typed line; what is left is cancelled.
  static int lauf(const std::string& zeile, int abbrueche = 1) {
    dtest::antworten.clear();
    for (int i = 0; i < abbrueche; ++i) dtest::antworten.push_back(dtest::abbruch());
    return befehl(28, 18, zeile);
  }
  static std::vector<Strecke> kanten() {
    std::vector<Strecke> k;
    for (auto r : zeilen(kdb::TYP_KANTE)) {
      const std::int64_t a = E_FELD.I(r, 7), b = E_FELD.I(r, 8);
      std::int64_t w = 0, lt = 0;
      Q_ATT(r, w);
      Q_LTYPE(lt, w);
      k.push_back({P_FELD.X(a), P_FELD.Y(a), P_FELD.X(b), P_FELD.Y(b), lt});
    }
    return k;
  }
  // The edge between the two points (either way round); its line type, 0
  // when there is none.
  static std::int64_t kante_bei(double x1, double y1, double x2, double y2) {
    for (const auto& k : kanten()) {
      auto nah = [](double a, double b) { return std::fabs(a - b) < 1e-6; };
      if ((nah(k.x1, x1) && nah(k.y1, y1) && nah(k.x2, x2) && nah(k.y2, y2)) ||
          (nah(k.x1, x2) && nah(k.y1, y2) && nah(k.x2, x1) && nah(k.y2, y1)))
        return k.lt;
    }
    return 0;
  }
  // Any edge along the horizontal y from x1 to x2.
  static bool waagerecht(double y, double x1, double x2) { return kante_bei(x1, y, x2, y) != 0; }
  // Positions of the elements of a type: position -> rows.
  static std::map<std::int64_t, std::vector<std::int64_t>> positionen(std::int64_t typ) {
    std::map<std::int64_t, std::vector<std::int64_t>> m;
    for (auto r : zeilen(typ)) m[E_FELD.I(r, 7)].push_back(r);
    return m;
  }
};

// The geometry of an inner column 0.30 x 0.30, H 2.6, slab 0.18 above, not
// continuing, slab 0.18 below.
inline const std::string kInnen = "1 0.3 0.3 2.6 1 0.18 1 2 0.18 ";

// The lines of the plan: their two points as drawn.
inline std::vector<Strecke> linien() {
  std::vector<Strecke> v;
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.typ(r) != kdb::TYP_LINIE) continue;
    std::int64_t p[3]{}, art = 0;
    double x[8]{}, y[8]{};
    if (LILES(r, p, x, y, art) != 0) continue;
    LIRECH(r, x, y);
    v.push_back({x[4], y[4], x[5], y[5], r});
  }
  return v;
}
inline bool waagerechte_linie(double y) {
  for (const auto& l : linien())
    if (std::fabs(l.y1 - y) < 1e-9 && std::fabs(l.y2 - y) < 1e-9) return true;
  return false;
}

// A drawn cross-section detailed with a chosen layout (no elevation, no
// question asked); the run's values.
struct Querschnitt {
  double b, h;
  std::int64_t moment;  // 3 total layout
  std::int64_t anzahl;  // bars per y face, or total bars
  double dm, buegel;
  std::int64_t z_anzahl = 0;
  double z_dm = 0;
};

class Bewehrung : public Stuetze {
 protected:
  static int detaillieren(const Querschnitt& q) {
    if (zeichnen(q) != 0) return -1;
    return STUETZE_BEWEHREN();
  }
  // The state of the layout and the drawn section.
  static int zeichnen(const Querschnitt& q) {
    S = {};
    S.STUE_BREITE = q.b, S.STUE_DICKE = q.h, S.STUE_DECKUNG = 0.03, S.STUE_TEXTHOEHE = 0.175;
    S.STUE_DARSTELLUNG = 2, S.STUE_MOMENT = q.moment, S.STUE_BETON = 30, S.STUE_STAHL = 1;
    QV_ATT(20, S.STUE_ATT_VOLL);
    S.STUE_ATT_STRICH = S.STUE_ATT_VOLL;
    if (q.moment == 3) {
      S.STUE_G_WAHL = 1, S.STUE_G_ANZ[1] = q.anzahl, S.STUE_G_DM[1] = q.dm, S.STUE_G_BUEDM[1] = q.buegel;
    } else {
      S.STUE_Y_WAHL = 1, S.STUE_Y_ANZ[1] = q.anzahl, S.STUE_Y_DM[1] = q.dm, S.STUE_Y_BUEDM[1] = q.buegel;
      S.STUE_Z_WAHL = 1, S.STUE_Z_ANZ[1] = q.z_anzahl, S.STUE_Z_DM[1] = q.z_dm;
      S.STUE_OHNE_Z = q.z_anzahl == 0 ? 1 : 0;
    }
    dtest::antworten.clear();
    return STUETZE_ZEICHNEN();
  }
};

}  // namespace stuetzetest
