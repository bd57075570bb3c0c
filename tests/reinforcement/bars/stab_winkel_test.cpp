// A bar with its extract and position mark turned and mirrored by the
// point edit: what the rotation or mirroring of the lines leaves to the
// elements' own columns. The bar's picture is taken before and after and
// compared with the image of the transformation: its state (shape polyline,
// extract polyline, leg-text and position-text places, the mark's anchor and
// circle), and everything drawn of the shape, its extract and its mark
// (lines, arcs, circles, polylines, texts), the X-length table and a bent
// mesh's cross wires among them; damaged rows are left as they are.
#include <algorithm>
#include <array>
#include <functional>
#include <bit>
#include <cstdio>
#include <ostream>
#include <sstream>
#include <cmath>
#include <string>
#include <utility>
#include <memory>
#include <vector>

#include "core/base/geom2d.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/planhooks.h"
#include "core/system/dialog_haken.h"
#include "dialogue/punkte.h"
#include "drawing/punktaendern.h"
#include "graphics/gks.h"
#include "graphics/primitive.h"
#include "graphics/segmente.h"
#include "plans/planspeichern.h"
#include "plans/varianteneinfuegen.h"
#include "reinforcement/meshes/mattenkatalog.h"
#include "tests/platform/testhilfe.h"
#include "tests/reinforcement/bars/stabtest.h"

using dtest::position;

namespace {

using namespace kbew;
using Punkt = std::pair<double, double>;

constexpr double kGrad = 0.01745329251994;

double reell(std::int64_t row, int col) { return std::bit_cast<double>(E_FELD.I(row, col)); }
void reell_setzen(std::int64_t row, int col, double w) { E_FELD.I(row, col) = std::bit_cast<std::int64_t>(w); }

// The bar as drawn: shape and extract polylines, the extract's leg-text
// places (A/B and G/H of every leg) and position-text point and angle, the
// mark's anchor and circle centre, the shape's length.
struct Bild {
  std::vector<Punkt> form, auszug, texte;
  double textwinkel = 0, laenge = 0;
  Punkt anker, kreis;
};

// What is drawn of the bar, element by element, as the DXF output takes it.
struct Zeichnung {
  std::vector<ztest::Entitaet> form, auszug, marke;
  double massstab = 1;  // of the texts' heights (device units per plan metre)
};

// A transformation of the plan: its places, the direction of a text (in
// degrees, compared modulo 180: a text the drawing keeps upright reads the
// other way along the same line) and whether an upright box lands on the
// image of a box (half turns, mirrors at horizontal and vertical axes).
struct Abbild {
  std::function<Punkt(Punkt)> ort;
  std::function<double(double)> richtung;
  bool kasten = true;
  // The texts as the element draws them afterwards (a variant renumbers
  // its positions); empty: the same.
  std::function<std::string(const std::string&)> text;
};

// A drawn element in a form that compares with its image: the kind, and
// its points with those whose order the transformation may change sorted
// (a line's ends, an arc's ends, a polyline's points); a circle its centre
// and radius, an upright square that cannot land on its image its centre.
std::pair<std::string, std::vector<double>> gestalt(const ztest::Entitaet& e, const Abbild& b) {
  std::vector<Punkt> p;
  for (std::size_t i = 0; i + 1 < e.werte.size(); i += 2) p.push_back(b.ort({e.werte[i], e.werte[i + 1]}));
  // A closed polyline may start at another corner of its image.
  if (e.art == "POLYLINE" && p.size() > 2 && std::hypot(p.front().first - p.back().first, p.front().second - p.back().second) < 1e-9)
    p.pop_back();
  auto sortiert = [](std::vector<Punkt> v) {
    std::sort(v.begin(), v.end(), [](const Punkt& a, const Punkt& c) {
      const double ax = std::round(a.first * 1e6), cx = std::round(c.first * 1e6);
      return ax != cx ? ax < cx : a.second < c.second;
    });
    return v;
  };
  std::vector<double> w;
  auto dazu = [&](const std::vector<Punkt>& v) {
    for (const auto& q : v) w.push_back(q.first), w.push_back(q.second);
  };
  if (e.art == "CIRCLE") {
    dazu({p[0]});
    w.push_back(std::hypot(e.werte[2] - e.werte[0], e.werte[3] - e.werte[1]));
  } else if (e.art == "ARC") {
    dazu({p[0]});
    dazu(sortiert({p[1], p[2]}));
  } else if (e.art == "POLYLINE" && p.size() == 4 && !b.kasten) {
    Punkt m{0, 0};
    for (std::size_t i = 0; i < 4; ++i) m.first += p[i].first / 4, m.second += p[i].second / 4;
    dazu({m});
  } else {
    dazu(sortiert(p));
  }
  return {e.art, w};
}

// Every element drawn after is the image of one drawn before; every text
// stands at the image of its place along the image of its direction. The
// texts of the shape (its X-length table) stand upright, their box on the
// image of their box (its centre on the image of its centre where no
// upright box can be the image).
void ist_bild(std::vector<ztest::Entitaet> vor, std::vector<ztest::Entitaet> nach, const Abbild& b, bool tabelle,
              const std::string& was, bool marke = false, double s_vor = 1, double s_nach = 1) {
  // A bent mesh's mark stands upright, its square with its leader and its
  // label; where no upright square is the image, its square's centre and
  // its circles are (its anchor is checked with its place).
  const auto quadrat = [](const ztest::Entitaet& e) { return e.art == "POLYLINE" && e.werte.size() == 10; };
  if (marke && !b.kasten && std::any_of(vor.begin(), vor.end(), quadrat))
    for (auto* l : {&vor, &nach})
      l->erase(std::remove_if(l->begin(), l->end(),
                              [](const ztest::Entitaet& e) { return e.art == "LINE" || e.art == "TEXT"; }),
               l->end());
  const Abbild gleich{[](Punkt q) { return q; }, [](double w) { return w; }, b.kasten, {}};
  std::vector<std::pair<std::string, std::vector<double>>> soll, ist;
  std::vector<const ztest::Entitaet*> texte_vor, texte_nach;
  for (const auto& e : vor)
    if (e.art == "TEXT")
      texte_vor.push_back(&e);
    else
      soll.push_back(gestalt(e, b));
  for (const auto& e : nach)
    if (e.art == "TEXT")
      texte_nach.push_back(&e);
    else
      ist.push_back(gestalt(e, gleich));
  ASSERT_EQ(ist.size(), soll.size()) << was;
  std::vector<bool> genommen(ist.size(), false);
  for (const auto& s : soll) {
    bool gefunden = false;
    for (std::size_t i = 0; i < ist.size() && !gefunden; ++i) {
      if (genommen[i] || ist[i].first != s.first || ist[i].second.size() != s.second.size()) continue;
      bool gleich_ = true;
      for (std::size_t k = 0; k < s.second.size(); ++k) gleich_ = gleich_ && std::fabs(ist[i].second[k] - s.second[k]) < 1e-9;
      if (gleich_) genommen[i] = gefunden = true;
    }
    EXPECT_TRUE(gefunden) << was << ": no " << s.first << " at the image " << testing::PrintToString(s.second)
                          << " among " << testing::PrintToString(ist);
  }
  ASSERT_EQ(texte_nach.size(), texte_vor.size()) << was;
  if (tabelle) {
    // The box of the texts: their places, the last line's height below.
    auto kasten = [](const std::vector<const ztest::Entitaet*>& t, double s) {
      std::array<double, 4> k{1e300, 1e300, -1e300, -1e300};
      for (const auto* e : t) {
        k[0] = std::min(k[0], e->werte[0]), k[2] = std::max(k[2], e->werte[0]);
        k[1] = std::min(k[1], e->werte[1] - e->werte[3] / s), k[3] = std::max(k[3], e->werte[1]);
      }
      return k;
    };
    if (texte_vor.empty()) return;
    const auto k = kasten(texte_vor, s_vor), n = kasten(texte_nach, s_nach);
    if (b.kasten) {
      std::array<double, 4> bild{1e300, 1e300, -1e300, -1e300};
      for (const Punkt& ecke : {Punkt{k[0], k[1]}, Punkt{k[2], k[1]}, Punkt{k[0], k[3]}, Punkt{k[2], k[3]}}) {
        const Punkt q = b.ort(ecke);
        bild[0] = std::min(bild[0], q.first), bild[2] = std::max(bild[2], q.first);
        bild[1] = std::min(bild[1], q.second), bild[3] = std::max(bild[3], q.second);
      }
      for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(n[i], bild[i], 1e-9) << was << " X-length table box " << i;
    } else {
      const Punkt m = b.ort({(k[0] + k[2]) / 2, (k[1] + k[3]) / 2});
      EXPECT_NEAR((n[0] + n[2]) / 2, m.first, 1e-9) << was << " X-length table centre";
      EXPECT_NEAR((n[1] + n[3]) / 2, m.second, 1e-9) << was << " X-length table centre";
    }
    for (const auto* e : texte_nach) EXPECT_NEAR(e->werte[2], 0.0, 1e-9) << was << " upright " << e->text;
    return;
  }
  std::vector<bool> frei(texte_nach.size(), true);
  for (const auto* v : texte_vor) {
    const Punkt q = b.ort({v->werte[0], v->werte[1]});
    bool gefunden = false;
    for (std::size_t i = 0; i < texte_nach.size() && !gefunden; ++i) {
      const auto* t = texte_nach[i];
      if (!frei[i] || t->text != (b.text ? b.text(v->text) : v->text) ||
          std::hypot(t->werte[0] - q.first, t->werte[1] - q.second) > 1e-9)
        continue;
      // A text the drawing keeps upright (a mark's number) stays upright.
      const bool aufrecht = std::fabs(std::remainder(v->werte[2], 360.0)) < 1e-9 &&
                            std::fabs(std::remainder(t->werte[2], 360.0)) < 1e-9;
      const double d = std::remainder(t->werte[2] - b.richtung(v->werte[2]), 180.0);
      if (!aufrecht) {
        EXPECT_NEAR(d, 0.0, 1e-6) << was << " the direction of " << v->text;
      }
      frei[i] = false, gefunden = true;
    }
    std::string da;
    for (const auto* t : texte_nach) da += " " + t->text;
    EXPECT_TRUE(gefunden) << was << ": no text " << v->text << " at the image (" << q.first << "," << q.second
                          << ") among" << da;
  }
}

class StabWinkel : public stest::Zeichnen {
 protected:
  std::unique_ptr<stest::Fensterhaken> ortung;
  decltype(kdb::psvc) psvc;
  std::int64_t bf = 0, az = 0, pz = 0;
  void SetUp() override {
    Zeichnen::SetUp();
    // The window of points is asked through the dialogue's locator.
    ortung = std::make_unique<stest::Fensterhaken>();
    // The elements' character height, set from their attributes as the
    // program sets it (the extract's leg texts change it while drawn).
    psvc = kdb::psvc;
    kdb::psvc.gschh = [](double v) { GSCHH(v); };
  }
  void TearDown() override {
    kdb::psvc = psvc;
    ortung.reset();
    kzeichnen::PUNKT_AENDERN_VORGABEN = {};
    Zeichnen::TearDown();
  }
  // The U (0,0.5)-(0,0)-(3,0)-(3,0.5) with the given legs; its extract
  // 2 m below with its position text beside it, a text moved off leg 1 and
  // leg 2, turned by rho; the mark on leg 1.
  void bar(std::int64_t typ, std::int64_t a_art, double a_wert, std::int64_t e_art, double e_wert,
           std::int64_t modus = 0, double rho = 0) {
    const auto l = u_linien();
    bf = form({l[0], l[1], l[2]}, a_art, a_wert, e_art, e_wert);
    positionieren(bf, 4, 12.0);
    E_FELD.I(bf, 1) = typ;
    ASSERT_GT(laenge(bf), 0.0);
    az = auszug(bf);
    ASSERT_EQ(AZLES(az), 0);
    auto& a = AZ_ZUSTAND;
    a.textwinkel = 15.0;
    a.tdx = 0.4, a.tdy = -0.6;
    a.modus = modus;
    a.drehung = rho;
    a.r1 = 0.0, a.r2 = -2.0;
    if (modus == 1) {
      ASSERT_EQ(BFLES(bf), 0);
      ASSERT_EQ(BF_GEOMETRIE(bf), 0);
      const auto r = std::size_t(BF_ZUSTAND.bezug);
      a.r1 = BF_ZUSTAND.px[r], a.r2 = BF_ZUSTAND.py[r] - 2.0;
    }
    ASSERT_EQ(AZEIN(az), 0);
    const std::int64_t r2 = E_FELD.I(az, 4), r3 = E_FELD.I(r2, 4);
    reell_setzen(r2, 5, 0.05), reell_setzen(r3, 5, 0.0);
    reell_setzen(r2, 6, 0.1), reell_setzen(r3, 6, -0.2);
    auto& p = PZ_ZUSTAND;
    p.bf = bf;
    p.schenkel = 1;
    p.t = 0.4;
    p.option = 2;
    p.odx = -0.7, p.ody = 0.3;
    ASSERT_EQ(PZEIN(pz), 0);
  }
  Bild bild() const {
    Bild b;
    EXPECT_EQ(BFLES(bf), 0);
    EXPECT_EQ(BF_GEOMETRIE(bf), 0);
    const auto& f = BF_ZUSTAND;
    for (std::int64_t k = 1; k <= f.n; ++k) b.form.push_back({f.px[std::size_t(k)], f.py[std::size_t(k)]});
    b.laenge = E_FELD.R(bf, 1);
    auto& a = AZ_ZUSTAND;
    EXPECT_EQ(AZLES(az), 0);
    a.h = 0.2, a.massstab = 1;
    EXPECT_EQ(AZ_GEOMETRIE(az, 0), 0);
    for (std::int64_t k = 1; k <= a.n; ++k) {
      const auto i = std::size_t(k);
      b.auszug.push_back({a.px[i], a.py[i]});
      if (k == a.n) continue;
      b.texte.push_back({a.a[i], a.b[i]});
      b.texte.push_back({a.g[i], a.hh[i]});
    }
    b.texte.push_back({a.tx, a.ty});
    b.textwinkel = a.textwinkel;
    EXPECT_EQ(PZLES(pz), 0);
    EXPECT_EQ(PZ_GEOMETRIE(), 0);
    b.anker = {PZ_ZUSTAND.px, PZ_ZUSTAND.py};
    b.kreis = {PZ_ZUSTAND.cx, PZ_ZUSTAND.cy};
    return b;
  }
  // Every point of the plan inside (-2,-5)..(6,3), the window of the edit.
  static std::string fenster() { return "-2 -5 6 3"; }
  // X-lengths on leg 1 that vary from 0.5 to 1.0 over 3 m at 0.3 m, their
  // table at (4,2), a place of the plan or from the shape's first point.
  void xlaengen(std::int64_t lage) {
    BF_ZUSTAND.xtab_lage = lage;
    ASSERT_EQ(BFLES(bf), 0);
    auto& z = BF_ZUSTAND;
    z.x[1] = 1, z.x[2] = 4.0, z.x[3] = 2.0, z.x[4] = 3.0, z.x[5] = 0.3, z.x[6] = 1, z.x[10] = 0.5, z.x[14] = 1.0;
    ASSERT_EQ(BFEIN(bf), 0);
  }
  // A positioned bent mesh of the first stock mesh, which has cross wires.
  void matte() {
    ASSERT_EQ(kmatten::mattendatei_lesen(std::string(KALMO_TEST_DATA) + "/../installation/user/matten.mt",
                                         MATTEN_KATALOG),
              0);
    E_FELD.I(bf, 8) = std::bit_cast<std::int64_t>(40.0);
  }
  // An empty plan, the segments of its rows gone with them.
  static void leeren() {
    for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r)
      if (kgks::segment_vorhanden(r)) GDSG(r);
    E_FELD.clear();
    P_FELD.clear();
    T_FELD.clear();
  }
  Zeichnung zeichnung() const {
    Zeichnung z;
    zeichnen(bf);
    z.form = ztest::dxf;
    zeichnen(az);
    z.auszug = ztest::dxf;
    zeichnen(pz);
    z.marke = ztest::dxf;
    z.massstab = GKS_TRANSFORMATION.sx[GKS_TRANSFORMATION.aktuell];
    return z;
  }
  static void bild_pruefen(const Zeichnung& vor, const Zeichnung& nach, const Abbild& b, const std::string& was) {
    ::ist_bild(vor.form, nach.form, b, true, was + " shape", false, vor.massstab, nach.massstab);
    ::ist_bild(vor.auszug, nach.auszug, b, false, was + " extract");
    ::ist_bild(vor.marke, nach.marke, b, false, was + " mark", true);
  }
};

void nahe(const Punkt& ist, const Punkt& soll, const std::string& was) {
  EXPECT_NEAR(ist.first, soll.first, 1e-9) << was;
  EXPECT_NEAR(ist.second, soll.second, 1e-9) << was;
}
void nahe(const std::vector<Punkt>& ist, const std::vector<Punkt>& soll, const std::string& was) {
  ASSERT_EQ(ist.size(), soll.size()) << was;
  for (std::size_t i = 0; i < ist.size(); ++i) nahe(ist[i], soll[i], was + " " + std::to_string(i + 1));
}

struct Drehfall {
  double alpha, cx, cy;
  std::int64_t modus;
  double rho;
  std::int64_t lage;  // of the X-length table
  friend std::ostream& operator<<(std::ostream& o, const Drehfall& f) {
    return o << f.alpha << " deg about (" << f.cx << "," << f.cy << ") mode " << f.modus << " rho " << f.rho
             << " table " << f.lage;
  }
};
class Gedreht : public StabWinkel, public ::testing::WithParamInterface<Drehfall> {};

// Turned by the point edit ("rotieren", window), the extract, its texts and
// the mark are the turned picture of the bar before: its displacement, an
// absolute place about the centre, the position text's offset and angle and
// the moved leg texts turn with it; the X-length table turns with the bar,
// upright.
TEST_P(Gedreht, TheBarTurnsAsOne) {
  const auto f = GetParam();
  std::int64_t m = 0, p = 0;
  double cx = f.cx, cy = f.cy;
  ASSERT_EQ(MARKE(m, p, cx, cy), 0);  // the centre is caught on a point
  bar(kdb::TYP_BIEGEFORM, SA_FESTE_LAENGE, 0.5, SA_FESTE_LAENGE, 0.8, f.modus, f.rho);
  xlaengen(f.lage);
  const Bild vor = bild();
  const Zeichnung zvor = zeichnung();
  char zeile[120];
  std::snprintf(zeile, sizeof zeile, "3 1 %g %g %g %s", f.alpha, f.cx, f.cy, fenster().c_str());
  ASSERT_EQ(befehl(2, 2, zeile), 0);
  auto bild_von = [&](std::vector<Punkt> v) {
    for (auto& q : v) V2ROTP(f.cx, f.cy, q.first, q.second, f.alpha * kGrad, q.first, q.second);
    return v;
  };
  const Bild nach = bild();
  const std::string fall = zeile;
  nahe(nach.form, bild_von(vor.form), fall + " shape");
  nahe(nach.auszug, bild_von(vor.auszug), fall + " extract");
  nahe(nach.texte, bild_von(vor.texte), fall + " texts");
  nahe(nach.anker, bild_von({vor.anker})[0], fall + " anchor");
  nahe(nach.kreis, bild_von({vor.kreis})[0], fall + " circle");
  EXPECT_NEAR(nach.textwinkel, vor.textwinkel + f.alpha, 1e-9) << fall;
  EXPECT_NEAR(nach.laenge, vor.laenge, 1e-12) << fall;
  // The extract's own turn stays; the bar it shows has turned.
  EXPECT_EQ(E_FELD.R(E_FELD.I(E_FELD.I(az, 4), 4), 1), f.rho) << fall;
  bild_pruefen(zvor, zeichnung(),
               {[&](Punkt q) { return bild_von({q})[0]; }, [&](double w) { return w + f.alpha; },
                std::fabs(std::remainder(f.alpha, 180.0)) < 1e-9, {}},
               fall);
}

INSTANTIATE_TEST_SUITE_P(Faelle, Gedreht,
                         ::testing::Values(Drehfall{90, 0, 0, 0, 0, 1}, Drehfall{90, 2, 5, 1, 0, 0},
                                           Drehfall{-30, 1, -2, 0, 25, 1}, Drehfall{180, 0, 0, 1, -90, 1},
                                           Drehfall{180, 1, 1, 0, 0, 0}, Drehfall{45, -1, 1, 1, 30, 0}));

// The example by hand: turned by 90 degrees about the origin, the
// extract's displacement (0,-2) becomes (2,0), its text offset (0.4,-0.6)
// becomes (0.6,0.4) at 105 degrees; the mark's offset (-0.7,0.3) becomes
// (-0.3,-0.7). WINKEL_DREHEN turns about the origin.
TEST_F(StabWinkel, ByHandAboutTheOrigin) {
  bar(kdb::TYP_BIEGEFORM, SA_FESTE_LAENGE, 0.5, SA_FESTE_LAENGE, 0.5);
  for (std::int64_t r : {bf, az, pz}) WINKEL_DREHEN(r, 90.0);
  EXPECT_NEAR(E_FELD.R(az, 1), 2.0, 1e-9);
  EXPECT_NEAR(E_FELD.R(az, 2), 0.0, 1e-9);
  EXPECT_NEAR(reell(az, 9), 0.6, 1e-9);
  EXPECT_NEAR(reell(az, 10), 0.4, 1e-9);
  EXPECT_NEAR(reell(az, 8), 105.0, 1e-12);
  EXPECT_NEAR(E_FELD.R(pz, 1), -0.3, 1e-9);
  EXPECT_NEAR(E_FELD.R(pz, 2), -0.7, 1e-9);
  // Leg text of leg 2: (0.1,-0.2) to (0.2,0.1).
  const std::int64_t r2 = E_FELD.I(az, 4), r3 = E_FELD.I(r2, 4);
  EXPECT_NEAR(reell(r2, 6), 0.2, 1e-9);
  EXPECT_NEAR(reell(r3, 6), 0.1, 1e-9);
  // A mirror leaves the extract and the mark's own rows to the shape.
  const double r1 = E_FELD.R(az, 1);
  WINKEL_NACHFUEHREN(az, 0.0, 0.0, 0.0, 1.0);
  WINKEL_NACHFUEHREN(pz, 0.0, 0.0, 0.0, 1.0);
  EXPECT_EQ(E_FELD.R(az, 1), r1);
  EXPECT_NEAR(E_FELD.R(pz, 1), -0.3, 1e-9);
}

struct Spiegelfall {
  std::int64_t typ;
  std::int64_t a_art;
  double a_wert;
  std::int64_t e_art;
  double e_wert;
  double x1, y1, x2, y2;  // the mirror axis
  std::int64_t modus;     // of the extract
  double rho;             // its own turn
  std::int64_t lage;      // of the X-length table
  friend std::ostream& operator<<(std::ostream& o, const Spiegelfall& f) {
    return o << f.typ << " legs " << f.a_art << "/" << f.e_art << " axis (" << f.x1 << "," << f.y1 << ")-(" << f.x2
             << "," << f.y2 << ") extract mode " << f.modus << " rho " << f.rho << " table " << f.lage;
  }
};
class Gespiegelt : public StabWinkel, public ::testing::WithParamInterface<Spiegelfall> {};

// Mirrored by the point edit ("spiegeln", window): the shape is the mirror
// image of the bar before, run from its other end (its legs stay at their
// ends, lengths and hooks with them); the mark stands at the mirror image of
// its place; the extract, placed relatively or absolutely and turned on its
// own, its texts, a bent mesh's cross wires and the X-length table are the
// mirror image of their picture, the texts reading forwards (the table and
// the leg texts upright).
TEST_P(Gespiegelt, TheBarIsItsMirrorImage) {
  const auto f = GetParam();
  bar(f.typ, f.a_art, f.a_wert, f.e_art, f.e_wert, f.modus, f.rho);
  if (f.typ == kdb::TYP_BIEGEMATTE) matte();
  xlaengen(f.lage);
  const Bild vor = bild();
  const Zeichnung zvor = zeichnung();
  const std::int64_t n = std::int64_t(vor.form.size());
  const std::int64_t achse = kante(f.x1, f.y1, f.x2, f.y2);
  dtest::antworten = {position(f.x1, f.y1, achse), position(-2, -5), position(6, 3)};
  ASSERT_EQ(befehl(2, 2, "4 1"), 0);
  auto bild_von = [&](std::vector<Punkt> v) {
    for (auto& q : v) V2SPIP(f.x1, f.y1, f.x2, f.y2, q.first, q.second, q.first, q.second);
    return v;
  };
  const Bild nach = bild();
  std::ostringstream fall_;
  fall_ << f;
  const std::string fall = fall_.str();
  auto soll = bild_von(vor.form);
  std::reverse(soll.begin(), soll.end());
  nahe(nach.form, soll, fall + " shape");
  EXPECT_NEAR(nach.laenge, vor.laenge, 1e-9) << fall << " the same bars in the schedule";
  const std::int64_t r2 = E_FELD.I(bf, 4);
  EXPECT_EQ(E_FELD.I(r2, 5), f.e_art) << fall;
  EXPECT_EQ(E_FELD.I(r2, 6), f.a_art) << fall;
  ASSERT_EQ(BFLES(bf), 0);
  EXPECT_EQ(BF_ZUSTAND.x[6], double(n - 1)) << fall << " the variable leg counted from the other end";
  nahe(nach.anker, bild_von({vor.anker})[0], fall + " anchor");
  nahe(nach.kreis, bild_von({vor.kreis})[0], fall + " circle");
  // The extract: the image of the bar it showed, legs counted from the
  // other end, its position text at the image of its place along the
  // mirrored direction, its own turn the other way round.
  soll = bild_von(vor.auszug);
  std::reverse(soll.begin(), soll.end());
  nahe(nach.auszug, soll, fall + " extract");
  nahe(nach.texte.back(), bild_von({vor.texte.back()})[0], fall + " position text");
  const double phi = std::atan2(f.y2 - f.y1, f.x2 - f.x1) / kGrad;
  EXPECT_NEAR(std::remainder(nach.textwinkel - (2 * phi - vor.textwinkel), 360.0), 0.0, 1e-9) << fall;
  EXPECT_EQ(E_FELD.R(E_FELD.I(E_FELD.I(az, 4), 4), 1), -f.rho) << fall;
  std::vector<Punkt> schenkel(vor.texte.begin(), vor.texte.end() - 1), schenkel_nach(nach.texte.begin(), nach.texte.end() - 1);
  soll = bild_von(schenkel);
  std::reverse(soll.begin(), soll.end());
  for (std::size_t i = 0; i + 1 < soll.size(); i += 2) std::swap(soll[i], soll[i + 1]);  // A before G on each leg
  nahe(schenkel_nach, soll, fall + " leg texts");
  bild_pruefen(zvor, zeichnung(),
               {[&](Punkt q) { return bild_von({q})[0]; }, [&](double w) { return 2 * phi - w; },
                std::fabs(std::remainder(phi, 90.0)) < 1e-9, {}},
               fall);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Gespiegelt,
    ::testing::Values(
        Spiegelfall{kdb::TYP_BIEGEFORM, SA_FESTE_LAENGE, 0.5, SA_FESTE_LAENGE, 0.5, 1.5, -1, 1.5, 1, 0, 0, 1},
        Spiegelfall{kdb::TYP_BIEGEFORM, SA_FESTE_LAENGE, 0.5, SA_FESTE_LAENGE, 1.2, 1.5, -1, 1.5, 1, 1, 20, 0},
        Spiegelfall{kdb::TYP_BIEGEFORM, SA_FESTE_LAENGE, 0.5, SA_FESTE_LAENGE, 0.5, 0, -5, 3, -5, 0, 0, 1},
        Spiegelfall{kdb::TYP_BIEGEFORM, SA_BUEGELHAKEN_90, 0.3, SA_FESTE_LAENGE, 0.8, -1, 2, 5, 2, 0, 25, 1},
        Spiegelfall{kdb::TYP_BIEGEFORM, SA_HAKEN_30, -0.4, SA_STUMPFSTOSS, 0, 0, 3, 3, -1, 1, -90, 1},
        Spiegelfall{kdb::TYP_BIEGEFORM, SA_KEINER, 0, SA_FESTE_LAENGE, 0.8, 5, 1, 2, 4, 1, 20, 0},
        Spiegelfall{kdb::TYP_BIEGEMATTE, SA_FESTE_LAENGE, 0.5, SA_GERADE, 0.7, 5, -1, 5, 1, 0, 0, 1},
        Spiegelfall{kdb::TYP_BIEGEMATTE, SA_FESTE_LAENGE, 1.0, SA_FESTE_LAENGE, 0.5, -1, 2, 5, 2, 1, 20, 0},
        Spiegelfall{kdb::TYP_BIEGEMATTE, SA_FESTE_LAENGE, 1.0, SA_FESTE_LAENGE, 0.5, 0, 3, 3, -1, 0, 0, 1}));

// A shape whose last line was drawn after it (its row after the shape's,
// the extract's and the mark's) is mirrored as one whose lines came first:
// the rules run class by class, the lines before the shapes, so the shape
// reads its lines mirrored when it places its X-length table from its new
// first point.
TEST_F(StabWinkel, AShapeOnALineDrawnAfterItIsMirroredAsOne) {
  bar(kdb::TYP_BIEGEFORM, SA_FESTE_LAENGE, 0.5, SA_FESTE_LAENGE, 0.8);
  const std::int64_t spaet = linie(3, 0, 3, 0.5);
  ASSERT_GT(spaet, pz);
  E_FELD.I(E_FELD.I(bf, 4), 9) = spaet;
  xlaengen(0);
  const Zeichnung vor = zeichnung();
  const std::int64_t achse = kante(5, -1, 5, 1);
  dtest::antworten = {position(5, -1, achse), position(-2, -5), position(6, 3)};
  ASSERT_EQ(befehl(2, 2, "4 1"), 0);
  bild_pruefen(vor, zeichnung(),
               {[](Punkt q) { return Punkt{10.0 - q.first, q.second}; }, [](double w) { return 180.0 - w; }, true, {}},
               "line after the shape");
}

// A variant inserted at (20,10), turned by 0, 90 or 180 degrees, brings its
// bar as one: an extract and an X-length table kept at a place of the plan
// move and turn with the points, a table placed from the shape turns with
// it.
TEST_F(StabWinkel, AVariantInsertedTurnedBringsItsBarAsOne) {
  const std::string datei = (testhilfe::tmpdir("stabvariante") / "VAR.P64").string();
  for (const double winkel : {0.0, 90.0, 180.0})
    for (const std::int64_t lage : {1, 0}) {
      leeren();
      bf = az = pz = 0;
      bar(kdb::TYP_BIEGEFORM, SA_FESTE_LAENGE, 0.5, SA_FESTE_LAENGE, 0.8, 1, 20);
      xlaengen(lage);
      const Bild vor = bild();
      const Zeichnung zvor = zeichnung();
      ASSERT_EQ(PL_SICH(0, datei, "BUEGEL"), 0);
      leeren();
      kante(100, 0, 100, 1);  // the plan's own
      const std::int64_t e0 = E_FELD.anzahl;
      PROJEKTPFADE.variantendatei = datei;
      dtest::zeile("1 1 BUEGEL " + std::to_string(winkel) + " 20 10");
      ASSERT_EQ(VALES(), 0);
      bf += e0, az += e0, pz += e0;
      const double w = winkel * kGrad;
      auto bild_von = [&](std::vector<Punkt> v) {
        for (auto& q : v) V2ROTP(20.0, 10.0, q.first + 20.0, q.second + 10.0, w, q.first, q.second);
        return v;
      };
      const Bild nach = bild();
      const std::string fall = std::to_string(winkel) + " deg, table " + std::to_string(lage);
      nahe(nach.form, bild_von(vor.form), fall + " shape");
      nahe(nach.auszug, bild_von(vor.auszug), fall + " extract");
      nahe(nach.texte, bild_von(vor.texte), fall + " texts");
      nahe(nach.kreis, bild_von({vor.kreis})[0], fall + " circle");
      EXPECT_NEAR(nach.textwinkel, vor.textwinkel + winkel, 1e-9) << fall;
      // The inserted bar's position is renumbered after the plan's.
      bild_pruefen(zvor, zeichnung(),
                   {[&](Punkt q) { return bild_von({q})[0]; }, [&](double a) { return a + winkel; }, winkel != 90.0,
                    [](const std::string& t) { return t == "4" ? std::string("5") : t; }},
                   fall);
    }
}

// Rows whose chains are broken are passed over; a shape whose lines no
// longer meet keeps its mark's leg.
TEST_F(StabWinkel, DamagedRowsStayAsTheyAre) {
  bar(kdb::TYP_BIEGEFORM, SA_FESTE_LAENGE, 0.5, SA_FESTE_LAENGE, 0.8);
  const std::int64_t r2 = E_FELD.I(bf, 4);
  E_FELD.I(bf, 4) = 0;
  WINKEL_NACHFUEHREN(bf, 0.0, 0.0, 0.0, 1.0);
  E_FELD.I(bf, 4) = r2;
  EXPECT_EQ(E_FELD.I(r2, 5), SA_FESTE_LAENGE);
  EXPECT_EQ(E_FELD.R(r2, 2), 0.8);
  // The extract without its continuation rows: the displacement turns.
  const std::int64_t a2 = E_FELD.I(az, 4);
  E_FELD.I(az, 4) = 0;
  WINKEL_DREHEN(az, 90.0);
  EXPECT_NEAR(E_FELD.R(az, 1), 2.0, 1e-9);
  E_FELD.I(az, 4) = a2;
  // Lines 1 and 2 made parallel: the legs change places, the mark stays.
  const std::int64_t l1 = E_FELD.I(r2, 7);
  const std::int64_t p1 = E_FELD.I(l1, 7);
  P_FELD.X(p1) = 1.0, P_FELD.Y(p1) = 0.0;
  WINKEL_NACHFUEHREN(bf, 0.0, 0.0, 0.0, 1.0);
  EXPECT_EQ(E_FELD.R(r2, 1), 0.8);
  EXPECT_EQ(E_FELD.I(pz, 8), 1);
  EXPECT_EQ(reell(pz, 7), 0.4);
}

}  // namespace
