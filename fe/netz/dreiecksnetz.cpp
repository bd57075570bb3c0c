/*
 * Meshes the area inside a closed front of nodes by cutting elements off the front until fewer
 * than three nodes are left, then smooths the mesh. The front runs counter-clockwise with the free
 * area on its left, and the caller's front and node count are used up on the way. GMASCH3 drives
 * the run: it picks a corner, cuts one to three triangles there, and calls GMASCH4's steps for
 * quadrilaterals when these are wanted. Front nodes get a mesh node when an element first uses
 * them. GNACHBAR comes after that, moves the interior nodes and can let GMACH4 join pairs of
 * triangles.
 */
#include "fe/netz/dreiecksnetz.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <optional>
#include <string>

#include "core/base/fixtext.h"
#include "core/system/errorfile.h"
#include "dialogue/meldezeile.h"
#include "fe/modell/knoten.h"
#include "fe/netz/frontgitter.h"
#include "fe/netz/netzpunkt.h"

namespace kfe {
// Read when a Vernetzer is built, so a change during a run has no effect on it. Both ways of
// searching are kept to the same answers, down to the lowest index on ties.
FrontSuche FRONT_SUCHE = FrontSuche::Gitter;

// Nodes and elements count from 1, so each table has one slot more than its capacity and slot 0
// stays unused.
NetzTabellen::NetzTabellen(std::int64_t knoten_kapazitaet, std::int64_t element_kapazitaet) {
  const auto n = static_cast<std::size_t>(knoten_kapazitaet + 1);
  x.assign(n, 0.0);
  y.assign(n, 0.0);
  rand.assign(n, 0);
  ecken.assign(static_cast<std::size_t>(element_kapazitaet + 1), {});
}

// Every other corner of an element counts as a neighbour, so the opposite corner of a
// quadrilateral does too. Corners of 0 are skipped, and each neighbour is listed once however many
// elements share it.
void nachbarn_sammeln(const NetzTabellen& netz, KnotenNachbarn& nb) {
  nb.knoten.assign(static_cast<std::size_t>(netz.knoten + 1), {});
  nb.elemente.assign(nb.knoten.size(), {});
  for (std::int64_t e = 1; e <= netz.elemente; ++e) {
    const auto& ec = netz.ecken[static_cast<std::size_t>(e)];
    for (int c = 1; c <= 4; ++c) {
      const std::int64_t a = ec[static_cast<std::size_t>(c)];
      if (a <= 0) continue;
      auto& liste = nb.knoten[static_cast<std::size_t>(a)];
      for (int d = 1; d <= 4; ++d) {
        const std::int64_t b = ec[static_cast<std::size_t>(d)];
        if (d == c || b <= 0) continue;
        if (std::find(liste.begin(), liste.end(), b) == liste.end()) liste.push_back(b);
      }
      nb.elemente[static_cast<std::size_t>(a)].push_back(e);
    }
  }
}
}  // namespace kfe

namespace dreiecksnetz_intern {
namespace {

using I8 = std::int64_t;
using kfe::NetzFront;
using kfe::NetzTabellen;

std::size_t u(I8 i) { return static_cast<std::size_t>(i); }

using Pkt = kfe::NetzPunkt;
// Positive when b points to the left of a: (1, 0) and (0, 1) give 1. The tests for convex corners
// and for sides of a line rest on this sign.
double kreuz(Pkt a, Pkt b) { return a.x * b.y - a.y * b.x; }
double betrag2(Pkt a) { return a.x * a.x + a.y * a.y; }
double betrag(Pkt a) { return std::sqrt(betrag2(a)); }

constexpr double kGrad = 57.29577951;

// Whether front node j lies inside the piece liste[1..n] widened by t (its
// bounding box x1..x2, y1..y2 widened already).
bool im_stueck(const NetzFront& f, I8 j, const I8* liste, I8 n, double t, double x1, double x2, double y1,
               double y2) {
  // The piece's own corners are excluded by index, otherwise they would block every cut. Another
  // front node at the same place still counts.
  for (I8 i = 1; i <= n; ++i)
    if (liste[i] == j) return false;
  const double jx = f.x[u(j)], jy = f.y[u(j)];
  if (jx < x1 || jx > x2 || jy < y1 || jy > y2) return false;
  for (I8 i = 1; i <= n; ++i) {
    const double ax = f.x[u(liste[i])], ay = f.y[u(liste[i])];
    // The entry after the last must repeat the first, so that the closing edge is tested as well.
    const double bx = f.x[u(liste[i + 1])], by = f.y[u(liste[i + 1])];
    // This compares a cross product, which is distance times edge length. With t = 0.01 and an
    // edge 2 long, nodes up to 0.005 outside still count as inside.
    if ((bx - ax) * (jy - ay) - (jx - ax) * (by - ay) < -t) return false;
  }
  return true;
}

void stueck_box(const NetzFront& f, const I8* liste, I8 n, double t, double& x1, double& x2, double& y1,
                double& y2) {
  x1 = x2 = f.x[u(liste[1])];
  y1 = y2 = f.y[u(liste[1])];
  for (I8 i = 2; i <= n; ++i) {
    x1 = std::min(x1, f.x[u(liste[i])]);
    x2 = std::max(x2, f.x[u(liste[i])]);
    y1 = std::min(y1, f.y[u(liste[i])]);
    y2 = std::max(y2, f.y[u(liste[i])]);
  }
  x1 -= t;
  x2 += t;
  y1 -= t;
  y2 += t;
}

// Front node `nach` takes all the values of front node `von`.
void kopieren(NetzFront& f, I8 von, I8 nach) {
  f.x[u(nach)] = f.x[u(von)];
  f.y[u(nach)] = f.y[u(von)];
  f.marke[u(nach)] = f.marke[u(von)];
  f.knoten[u(nach)] = f.knoten[u(von)];
  f.rand[u(nach)] = f.rand[u(von)];
}

// Front node i an interior node at p with that mesh node and mark.
void innen_setzen(NetzFront& f, I8 i, Pkt p, I8 knoten, I8 marke) {
  f.x[u(i)] = p.x;
  f.y[u(i)] = p.y;
  f.knoten[u(i)] = knoten;
  f.rand[u(i)] = 0;
  f.marke[u(i)] = marke;
}

void fehlermeldung(const std::string& text) {
  OUT24(text);
  GKSERR(text);
}

// The four corner searches.
enum class Suche { Min, Max, Rechter, Gerade };

// One mesh run on a front: the corner cuts, the quadrilateral steps and the
// scans for front nodes, through the grid or over the whole front.
class Vernetzer {
 public:
  // Keeps references only: the front, its count, the parameters and the tables must outlive this
  // object. The grid takes h as its size, or 1 when h is not positive.
  Vernetzer(NetzFront& f, I8& k, const kfe::NetzParameter& p, NetzTabellen& n) : f_(f), k_(k), p_(p), n_(n) {
    if (kfe::FRONT_SUCHE == kfe::FrontSuche::Gitter) gitter_.emplace(f, k, p.h > 0 ? p.h : 1.0);
  }
  int gmasch3();
  int gmasch4(I8 modus);

 private:
  NetzFront& f_;
  I8& k_;
  const kfe::NetzParameter& p_;
  NetzTabellen& n_;
  // Empty when the whole front is scanned. It must follow the front, so within a run nodes are
  // moved, added or removed only through setzen, einfuegen and entfernen.
  std::optional<kfe::FrontGitter> gitter_;
  I8 stau_ = 0;  // corner searches since the last step that made progress

  // The front is a ring: the node before 1 is k_, the node after k_ is 1.
  I8 vor(I8 i) const { return i == 1 ? k_ : i - 1; }
  I8 nach(I8 i) const { return i == k_ ? 1 : i + 1; }
  Pkt pkt(I8 i) const { return {f_.x[u(i)], f_.y[u(i)]}; }
  I8& marke(I8 i) { return f_.marke[u(i)]; }
  void marken_loeschen() {
    for (I8 i = 1; i <= k_; ++i) f_.marke[u(i)] = 0;
  }

  int suche(Suche art, I8& index, double& winkel);
  I8 im_polygon(const I8* liste, I8 n, double t) const;
  template <class Test>
  bool irgendein(Pkt c, double r2, Test&& test) const;
  I8 naechster(Pkt t, double r2, I8 a, I8 b, I8 c) const;

  bool neues_element(I8& e);
  bool neuer_knoten(Pkt p, I8& nr);
  bool ecke(I8 j, I8 e, I8 c) { return FRONTKNOTEN_ECKE(n_, f_, j, f_.x[u(j)], f_.y[u(j)], e, c) == 0; }
  I8& eck(I8 e, I8 c) { return n_.ecken[u(e)][u(c)]; }
  void setzen(I8 i, Pkt p, I8 knoten, I8 marke);
  void entfernen(I8 i);
  bool einfuegen(I8 i, Pkt p, I8 knoten, I8 marke);

  int dreieck(I8 i);
  int zwei_dreiecke(I8 i, Pkt x);
  int winkelhalbierende(I8 i);
  int gmasch33(I8 i);
  int winkel4(I8 a, I8 b, I8 c, double& w) const;
};

int fehler3() {
  fehlermeldung("ERROR GMASCH3");
  return 1;
}

int fehler4() {
  fehlermeldung("ERROR GMASCH4");
  return 1;
}

// Looks at the unmarked front nodes for a corner of the wanted kind. An index of 0 means none was
// found; the return value 1 is kept for a front node that coincides with a neighbour.
int Vernetzer::suche(Suche art, I8& index, double& winkel) {
  bool alle = true;
  for (I8 i = 1; i <= k_ && alle; ++i) alle = f_.marke[u(i)] != 0;
  // Once every node is marked the marks have served their purpose, and all corners become
  // candidates again.
  if (alle) marken_loeschen();
  index = 0;
  // The starting values lie outside the range of corner angles: 5.0 is above pi, so the first
  // convex corner always replaces it.
  winkel = art == Suche::Min ? 5.0 : 0.0;
  double bester = 1e30;
  bool vorige_gerade = false;
  for (I8 i = 1; i <= k_; ++i) {
    if (marke(i) != 0) {
      vorige_gerade = false;
      continue;
    }
    const Pkt n = pkt(i), p = pkt(vor(i)), q = pkt(nach(i));
    const Pkt a = p - n, b = q - n;
    if ((std::fabs(a.x) < 1e-5 && std::fabs(a.y) < 1e-5) || (std::fabs(b.x) < 1e-5 && std::fabs(b.y) < 1e-5)) {
      const char* name = art == Suche::Min      ? " gxypmin, Fehler in Punkt "
                         : art == Suche::Max    ? " gxypmax, Fehler in Punkt "
                         : art == Suche::Rechter ? " gxyp90, Fehler in Punkt "
                                                 : " gxyp180, Fehler in Punkt ";
      OUT24(std::string(name) + std::to_string(i));
      GKSIERR(name, i);
      return 1;
    }
    // Rounding can push the cosine just past 1 or -1, where acos would return NaN.
    const double c = std::clamp((a.x * b.x + a.y * b.y) / (betrag(a) * betrag(b)), -1.0, 1.0);
    const double al = std::acos(c);
    // Positive at a convex corner: P = (0, 0), N = (1, 0), Q = (1, 1) give 1. acos alone cannot
    // tell a corner of 90 degrees from one of 270.
    const double t = (q.x - p.x) * a.y - (q.y - p.y) * a.x;
    // 2.967 is about 170 degrees; flatter corners are left out because a triangle there would have
    // almost no area.
    const bool konvex = t > 0.0 && al <= 2.967;
    switch (art) {
      case Suche::Min:
        if (konvex && al < winkel) {
          index = i;
          winkel = al;
        }
        break;
      case Suche::Max:
        if (konvex && al > winkel) {
          index = i;
          winkel = al;
        }
        break;
      case Suche::Rechter:
        // Accepts about 70 to 110 degrees and keeps the corner nearest to a right angle.
        if (t > 0.0 && al > 1.22 && al < 1.92 && std::fabs(al - 1.570796) < bester) {
          bester = std::fabs(al - 1.570796);
          index = i;
          winkel = al;
        }
        break;
      case Suche::Gerade: {
        const bool gerade = t >= -1e-4 && al > 2.967;
        // Two straight nodes in a row are needed, and the first of them is returned, so the edge
        // from index to index + 1 has a straight node at both ends. The edge from the last node to
        // node 1 is not considered.
        if (gerade && vorige_gerade && i >= 2) {
          index = i - 1;
          winkel = al;
          return 0;
        }
        vorige_gerade = gerade;
        break;
      }
    }
  }
  return 0;
}

I8 Vernetzer::im_polygon(const I8* liste, I8 n, double t) const {
  if (!gitter_) return FRONT_IM_POLYGON(f_, k_, liste, n, t);
  double x1, x2, y1, y2;
  stueck_box(f_, liste, n, t, x1, x2, y1, y2);
  I8 erster = 0;
  gitter_->im_rechteck(x1, x2, y1, y2, [&](I8 j) {
    // The grid may visit nodes in another order, so the lowest index is kept to match the full
    // scan.
    if ((erster == 0 || j < erster) && im_stueck(f_, j, liste, n, t, x1, x2, y1, y2)) erster = j;
  });
  return erster;
}

// Whether a front node j with squared distance below r2 from c passes the
// test(j).
template <class Test>
bool Vernetzer::irgendein(Pkt c, double r2, Test&& test) const {
  auto trifft = [&](I8 j) { return betrag2(pkt(j) - c) < r2 && test(j); };
  if (!gitter_) {
    for (I8 j = 1; j <= k_; ++j)
      if (trifft(j)) return true;
    return false;
  }
  // The box is made slightly larger than the circle, so rounding in the root cannot lose a node
  // that the exact test on squared distances would accept.
  const double r = std::sqrt(r2) * (1 + 1e-9) + 1e-12;
  bool ja = false;
  // The visit goes on after a hit; the flag merely saves further tests.
  gitter_->im_rechteck(c.x - r, c.x + r, c.y - r, c.y + r, [&](I8 j) { ja = ja || trifft(j); });
  return ja;
}

// The front node other than a, b, c nearest to t within squared distance
// r2 (the first on ties); 0 when none.
I8 Vernetzer::naechster(Pkt t, double r2, I8 a, I8 b, I8 c) const {
  I8 beste = 0;
  double d2 = 0;
  auto pruefen = [&](I8 j) {
    if (j == a || j == b || j == c) return;
    const double d = betrag2(pkt(j) - t);
    if (d >= r2) return;
    // On equal distances the lower index wins, which makes the result independent of the grid's
    // visiting order.
    if (beste == 0 || d < d2 || (d == d2 && j < beste)) {
      beste = j;
      d2 = d;
    }
  };
  if (!gitter_) {
    for (I8 j = 1; j <= k_; ++j) pruefen(j);
    return beste;
  }
  const double r = std::sqrt(r2) * (1 + 1e-9) + 1e-12;
  gitter_->im_rechteck(t.x - r, t.x + r, t.y - r, t.y + r, pruefen);
  return beste;
}

bool Vernetzer::neues_element(I8& e) {
  if (n_.elemente >= n_.element_kapazitaet()) return false;
  e = ++n_.elemente;
  // Clearing matters for triangles: their fourth corner is never set, and 0 there is what tells
  // them from quadrilaterals.
  n_.ecken[u(e)] = {};
  return true;
}

bool Vernetzer::neuer_knoten(Pkt p, I8& nr) {
  if (n_.knoten >= n_.knoten_kapazitaet()) return false;
  nr = ++n_.knoten;
  n_.x[u(nr)] = p.x;
  n_.y[u(nr)] = p.y;
  // A new node is an interior one, so GNACHBAR may move it later; only nodes with 1 here stay
  // fixed.
  n_.rand[u(nr)] = 0;
  return true;
}

// Front node i becomes an interior node at p with that mesh node.
void Vernetzer::setzen(I8 i, Pkt p, I8 knoten, I8 m) {
  innen_setzen(f_, i, p, knoten, m);
  if (gitter_) gitter_->bewegt(f_, i);
}

void Vernetzer::entfernen(I8 i) {
  // The front closes the gap first, then the grid is told; indices above i have dropped by one
  // afterwards.
  FRONTKNOTEN_ENTFERNEN(f_, k_, i);
  if (gitter_) gitter_->entfernt(i);
}

// A new interior front node at position i (the nodes from i on move up).
bool Vernetzer::einfuegen(I8 i, Pkt p, I8 knoten, I8 m) {
  if (k_ >= f_.kapazitaet()) return false;
  // Copying runs from the top down, as going upwards would overwrite nodes not yet moved.
  for (I8 j = k_; j >= i; --j) kopieren(f_, j, j + 1);
  ++k_;
  innen_setzen(f_, i, p, knoten, m);
  if (gitter_) gitter_->eingefuegt(f_, i);
  return true;
}

// The triangle P, N, Q; N leaves the front.
int Vernetzer::dreieck(I8 i) {
  I8 e = 0;
  if (!neues_element(e) || !ecke(vor(i), e, 1) || !ecke(i, e, 2) || !ecke(nach(i), e, 3)) return 1;
  // Removal comes last, because it shifts the indices that the three corners were read with.
  entfernen(i);
  stau_ = 0;
  return 0;
}

// The triangles P, N, X and X, N, Q; front node N moves to X.
int Vernetzer::zwei_dreiecke(I8 i, Pkt x) {
  const I8 p = vor(i), q = nach(i);
  marke(i) = 1;
  I8 e1 = 0, e2 = 0, nx = 0;
  if (!neues_element(e1) || !ecke(p, e1, 1) || !ecke(i, e1, 2) || !neuer_knoten(x, nx)) return 1;
  eck(e1, 3) = nx;
  if (!neues_element(e2)) return 1;
  eck(e2, 1) = nx;
  // N's mesh node must be read before setzen puts X in its front slot. The front keeps its length
  // and now runs P, X, Q.
  eck(e2, 2) = f_.knoten[u(i)];
  if (!ecke(q, e2, 3)) return 1;
  setzen(i, x, nx, 1);
  stau_ = 0;
  return 0;
}

// A corner wider than a right angle: a point on its bisector, or three
// triangles for a wide corner; 2 when the corner is given up for now.
int Vernetzer::winkelhalbierende(I8 i) {
  const double h = p_.h, f = p_.f;
  // The mark stays when the corner is given up, so the next search turns to another one.
  marke(i) = 1;
  const I8 ip = vor(i), iq = nach(i);
  const Pkt n = pkt(i), p = pkt(ip), q = pkt(iq);
  const double l1 = betrag(q - n), l2 = betrag(p - n);
  // Scaling the P side to the length of the Q side makes the sum lie on the bisector. The next
  // line sets its length to the mean of both edges, at most h: edges of 2 and 4 with h = 2.5 give
  // 2.5.
  Pkt d = 0.5 * (q - n) + (0.5 * (l1 / l2)) * (p - n);
  d = (std::min((l1 + l2) / 2, h) / betrag(d)) * d;
  Pkt t = n + d;
  if (irgendein(n, f * f * h * h, [&](I8 j) { return j != i && j != ip && j != iq; })) return 2;
  // When the new edges to P and Q would together exceed 2h, two triangles are too coarse and the
  // corner gets three.
  if (std::sqrt(betrag2(t - p) + betrag2(t - q)) > 2 * h) return gmasch33(i);
  const double r = 0.9 * (l1 + l2) / 2;
  if (const I8 s = naechster(t, r * r, i, ip, iq); s != 0) {
    const Pkt sn = pkt(s) - n;
    const double nenner = 2 * (sn.x * d.x + sn.y * d.y);
    // Pulls the point back to where it is equally far from N and the close front node S. S - N =
    // (1, 0) and d = (1, 1) give the factor 0.5 and the point N + (0.5, 0.5). The factor never
    // lengthens d, and a negative one is ignored.
    double faktor = nenner != 0 ? std::min(1.0, betrag2(sn) / nenner) : 1.0;
    if (faktor < 0) faktor = 1.0;
    t = n + faktor * d;
  }
  return zwei_dreiecke(i, t);
}

// Three triangles at a wide corner: two new nodes at distance h from N at a
// third and two thirds of the corner angle.
int Vernetzer::gmasch33(I8 i) {
  auto schlecht = [] {
    fehlermeldung("bad error in gmasch33");
    return 1;
  };
  const double h = p_.h;
  const I8 ip = vor(i), iq = nach(i);
  const Pkt n = pkt(i), p = pkt(ip), q = pkt(iq);
  const double l1 = betrag(q - n), l2 = betrag(p - n);
  if (l1 < 1e-5 || l2 < 1e-5) return schlecht();
  const double x[3] = {p.x, n.x, q.x}, y[3] = {p.y, n.y, q.y};
  double a = 0;
  if (WINKEL_ATAN2(x, y, a) != 0) return schlecht();
  const double rq = std::atan2(q.y - n.y, q.x - n.x);
  // The corner angle counts counter-clockwise from the edge N to Q: for a = 2.4 ta lies at 0.8,
  // next to Q, and tb at 1.6, next to P.
  const Pkt ta{n.x + h * std::cos(rq + a / 3), n.y + h * std::sin(rq + a / 3)};
  const Pkt tb{n.x + h * std::cos(rq + 2 * a / 3), n.y + h * std::sin(rq + 2 * a / 3)};
  I8 e1 = 0, e2 = 0, e3 = 0, na = 0, nb = 0;
  if (k_ >= f_.kapazitaet() || !neues_element(e1) || !ecke(ip, e1, 1) || !ecke(i, e1, 2) || !neuer_knoten(tb, nb))
    return schlecht();
  eck(e1, 3) = nb;
  const I8 nn = f_.knoten[u(i)];
  if (!neues_element(e2) || !neuer_knoten(ta, na)) return schlecht();
  eck(e2, 1) = nb;
  eck(e2, 2) = nn;
  eck(e2, 3) = na;
  if (!neues_element(e3)) return schlecht();
  eck(e3, 1) = na;
  eck(e3, 2) = nn;
  if (!ecke(iq, e3, 3)) return schlecht();
  // N's slot takes tb and ta follows it, so the front runs P, tb, ta, Q. This also holds when N is
  // the last node, since ta is then appended.
  setzen(i, tb, nb, 1);
  if (!einfuegen(i + 1, ta, na, 1)) return schlecht();
  return 0;
}

int Vernetzer::gmasch3() {
  if (std::fabs(p_.smax) <= 1e-5) return fehler3();
  // Up to c * h the edge P to Q is closed by a single triangle. smin = 1 and smax = 1.2 give c =
  // 1.25; c never falls below 1.
  const double c = std::max(1.0, 1.5 * p_.smin / p_.smax);
  const double h = p_.h;
  // With quadrilaterals wanted, a full run lays them first; the loop then only closes ready
  // four-cornered gaps before each triangle step.
  if (p_.vierecke != 0 && gmasch4(0) != 0) return fehler3();
  stau_ = 0;
  while (k_ >= 3) {
    if (p_.vierecke != 0 && k_ > 3) {
      if (gmasch4(1) != 0) return fehler3();
      // Closing the last four nodes leaves two, and the area is full.
      if (k_ < 3) return 0;
    }
    bool geloescht = false;
    for (;;) {
      I8 i = 0;
      double a = 0;
      if (suche(Suche::Min, i, a) != 0) return fehler3();
      // Without a convex corner the marks are cleared once and the search repeated; a second miss
      // in the same round is an error.
      if (i == 0) {
        if (geloescht) return fehler3();
        marken_loeschen();
        geloescht = true;
        continue;
      }
      // Counts searches since the last progress, so a front where every cut is refused ends with
      // an error instead of running forever.
      if (++stau_ > 50) {
        OUT24(kbase::L1("Hänge in Endlosschleife"));
        return fehler3();
      }
      // If even the sharpest corner is wider than a right angle, work continues at the widest
      // convex one.
      if (a > 1.572 && !geloescht) {
        I8 j = 0;
        double b = 0;
        if (suche(Suche::Max, j, b) != 0) return fehler3();
        if (std::fabs(b) < 1e-7) {
          marken_loeschen();
          geloescht = true;
          continue;
        }
        i = j;
        a = b;
      }
      const I8 ip = vor(i), iq = nach(i);
      const Pkt p = pkt(ip), q = pkt(iq);
      const double pq = betrag(q - p);
      // How many edges of length h fit between P and Q: 1.4h gives 1, 1.6h gives 2. Corners above
      // 2.0 radians take 2 in any case.
      I8 m = std::max<I8>(1, std::llround(pq / h));
      if (a > 2.0) m = 2;
      // After clearing the marks, on a front of three or after more than 30 searches, the simple
      // cut is forced to get the front moving again.
      if (geloescht || k_ < 4 || stau_ > 30) m = 1;
      int rc = 0;
      if (m == 1) {
        const I8 liste[5] = {0, ip, i, iq, ip};
        // A front node inside the triangle forbids the cut. The corner is marked and the outer
        // loop starts a new round.
        if (im_polygon(liste, 3, 0.01) != 0) {
          marke(i) = 1;
          break;
        }
        rc = pq <= c * h || k_ < 4 ? dreieck(i) : zwei_dreiecke(i, 0.5 * (p + q));
      } else if (a <= 1.57) {
        rc = zwei_dreiecke(i, 0.5 * (p + q));
      } else {
        rc = winkelhalbierende(i);
        // The corner was given up and marked, so the search continues in the same round.
        if (rc == 2) continue;
      }
      if (rc != 0) return fehler3();
      break;
    }
  }
  return 0;
}

// The corner angle at b between its neighbours c (next) and a (previous),
// in degrees.
int Vernetzer::winkel4(I8 a, I8 b, I8 c, double& w) const {
  const double x[3] = {f_.x[u(a)], f_.x[u(b)], f_.x[u(c)]}, y[3] = {f_.y[u(a)], f_.y[u(b)], f_.y[u(c)]};
  if (WINKEL_ATAN2(x, y, w) != 0) return 1;
  w *= kGrad;
  return 0;
}

// Works in three phases: close four nodes that nearly form a rectangle, complete a right corner to
// a parallelogram, set a square on a straight edge. Each success leads back to closing. Mode 1
// stops after the closing phase.
int Vernetzer::gmasch4(I8 modus) {
  const double h = p_.h, f = p_.f;
  I8 versuche = 0;
  // Corners refused since the front last changed: a search that comes back
  // to one has tried every candidate, and the next phase starts.
  std::vector<char> verweigert90, verweigert180;
  // Refusals are stored by front index, so they must be dropped and resized whenever an element
  // changes the front.
  auto vergessen = [&] {
    verweigert90.assign(u(k_ + 1), 0);
    verweigert180.assign(u(k_ + 1), 0);
  };
  vergessen();
  enum class Schritt { Schliessen, Parallelogramm, Quadrate } schritt = Schritt::Schliessen;
  for (;;) {
    if (schritt == Schritt::Schliessen) {
      bool neu = true;
      while (neu && k_ > 3) {
        neu = false;
        const I8 kstart = k_;
        for (I8 ib = 1; ib <= kstart; ++ib) {
          const I8 ia = vor(ib), ic = nach(ib), id = nach(ic);
          double wb = 0, wc = 0, wd = 0, wa = 0;
          if (winkel4(ia, ib, ic, wb) != 0 || winkel4(ib, ic, id, wc) != 0 || winkel4(ic, id, ia, wd) != 0 ||
              winkel4(id, ia, ib, wa) != 0)
            return fehler4();
          auto recht = [](double w) { return w > 70.0 && w < 110.0; };
          // All four angles must lie between 70 and 110 degrees and the open side from the fourth
          // node to the first must be shorter than f * h.
          if (!recht(wb) || !recht(wc) || !recht(wd) || !recht(wa) || betrag(pkt(id) - pkt(ia)) >= f * h) continue;
          const I8 liste[6] = {0, ia, ib, ic, id, ia};
          if (im_polygon(liste, 4, h / 10) != 0) {
            marke(ib) = 1;
            continue;
          }
          I8 e = 0;
          if (!neues_element(e) || !ecke(ib, e, 1) || !ecke(ic, e, 2) || !ecke(id, e, 3) || !ecke(ia, e, 4))
            return fehler4();
          // The two middle nodes leave the front. The higher index goes first so the lower one
          // stays valid; when ib is the last node, its successor is node 1.
          if (ib == k_) {
            entfernen(k_);
            entfernen(1);
          } else {
            entfernen(ib + 1);
            entfernen(ib);
          }
          stau_ = 0;
          vergessen();
          neu = true;
          break;
        }
      }
      if (modus == 1 || k_ < 4) return 0;
      schritt = Schritt::Parallelogramm;
    }
    if (schritt == Schritt::Parallelogramm) {
      I8 in = 0;
      double a = 0;
      if (suche(Suche::Rechter, in, a) != 0) return fehler4();
      ++versuche;
      // The phase ends without a right corner, at one already refused, or at the third search on a
      // front of four. The list of refusals is needed because suche clears the marks once all are
      // set.
      if (in == 0 || (versuche >= 3 && k_ == 4) || (k_ > 4 && verweigert90[u(in)] != 0)) {
        schritt = Schritt::Quadrate;
      } else if (k_ == 4) {
        schritt = Schritt::Schliessen;
        continue;
      } else {
        versuche = 0;
        const I8 ip = vor(in), iq = nach(in), ip2 = vor(ip), iq2 = nach(iq);
        // d completes the parallelogram: N = (0, 0), Q = (1, 0) and P = (0, 1) give (1, 1).
        const Pkt n = pkt(in), p = pkt(ip), q = pkt(iq), d = p + q - n;
        const Pkt c = 0.25 * (p + n + q + d);
        // The clear circle reaches beyond the corner by a share of h: with half a diagonal squared
        // of 0.5 and h = 1, r2 is 1.35.
        const double r2 = 0.9 * (betrag2(d - c) + h * h);
        const bool gesperrt = irgendein(c, r2, [&](I8 j) {
          if (j == in || j == ip || j == iq) return false;
          // The next but one neighbours may lie close, provided the front runs straight on or
          // turns away there; one on the inner side would get in the way of the new element.
          if (j == iq2 && kreuz(q - n, pkt(j) - n) < 1e-4) return false;
          if (j == ip2 && kreuz(n - p, pkt(j) - p) < 1e-4) return false;
          return true;
        });
        schritt = Schritt::Schliessen;
        if (gesperrt) {
          marke(in) = 1;
          verweigert90[u(in)] = 1;
          continue;
        }
        marke(in) = 0;
        I8 e = 0, nd = 0;
        if (!neues_element(e) || !ecke(in, e, 1) || !ecke(iq, e, 2) || !neuer_knoten(d, nd)) return fehler4();
        eck(e, 3) = nd;
        if (!ecke(ip, e, 4)) return fehler4();
        // N's slot takes the new corner d, so the front keeps its length and runs P, d, Q.
        setzen(in, d, nd, 0);
        stau_ = 0;
        vergessen();
        continue;
      }
    }
    // Squares on straight front edges.
    for (;;) {
      if (k_ < 4) return 0;
      // A remaining front of four first gets another try at being closed as one element.
      if (k_ == 4 && versuche < 2) break;
      I8 io = 0;
      double a = 0;
      if (suche(Suche::Gerade, io, a) != 0) return fehler4();
      if (io == 0 || verweigert180[u(io)] != 0) return 0;
      const I8 io1 = nach(io), iv = vor(io), io2 = nach(io1);
      // The normal is the edge turned left, into the free area, with the same length: the edge (2,
      // 0) gives (0, 2) and so a square.
      const Pkt o = pkt(io), o1 = pkt(io1), e = o1 - o, nrm{-e.y, e.x};
      const Pkt pa = o + nrm, pb = o1 + nrm, c = 0.25 * (o + o1 + pb + pa);
      const double r2 = 0.9 * (betrag2(pb - c) + h * h);
      if (irgendein(c, r2, [&](I8 j) { return j != iv && j != io && j != io1 && j != io2; })) {
        marke(io) = 1;
        verweigert180[u(io)] = 1;
        continue;
      }
      // Each square adds two front nodes, so the front stays at 10000 nodes or fewer.
      if (k_ > 9998) return fehler4();
      marke(io) = 0;
      marke(io1) = 0;
      I8 el = 0, nb = 0, na = 0;
      if (!neues_element(el) || !ecke(io, el, 1) || !ecke(io1, el, 2) || !neuer_knoten(pb, nb)) return fehler4();
      eck(el, 3) = nb;
      if (!neuer_knoten(pa, na)) return fehler4();
      eck(el, 4) = na;
      // The edge O to O1 is now covered, and the front goes round the square instead: O, pa, pb,
      // O1.
      if (!einfuegen(io + 1, pa, na, 0) || !einfuegen(io + 2, pb, nb, 0)) return fehler4();
      vergessen();
      break;
    }
    schritt = Schritt::Schliessen;
  }
}

// The largest quality ratio of the elements of one node (first three
// corners of each).
double groesste_guete(const NetzTabellen& n, const std::vector<I8>& elemente) {
  double g = 0;
  for (I8 e : elemente) {
    const auto& ec = n.ecken[u(e)];
    const double x[3] = {n.x[u(ec[1])], n.x[u(ec[2])], n.x[u(ec[3])]};
    const double y[3] = {n.y[u(ec[1])], n.y[u(ec[2])], n.y[u(ec[3])]};
    double ri = 0, ru = 0, v = 0, a = 0;
    DREIECKSGUETE(x, y, ri, ru, v, a);
    g = std::max(g, v);
  }
  return g;
}

int gmach4_fehler(bool programm) {
  if (programm) fehlermeldung("Programmierfehler in GMACH4");
  fehlermeldung("ERROR, GMACH4");
  return 1;
}

}  // namespace
}  // namespace dreiecksnetz_intern

using dreiecksnetz_intern::I8;

// Numbering starts afresh, so front nodes should come with mesh node 0: a positive number is taken
// as existing and no coordinates are stored for it.
int GMASCH3(kfe::NetzFront& front, std::int64_t& k, const kfe::NetzParameter& par, kfe::NetzTabellen& netz) {
  netz.knoten = 0;
  netz.elemente = 0;
  dreiecksnetz_intern::Vernetzer v(front, k, par, netz);
  return v.gmasch3();
}

// Adds to the nodes and elements already in the tables, unlike GMASCH3, which resets the counts.
int GMASCH4(kfe::NetzFront& front, std::int64_t& k, const kfe::NetzParameter& par, kfe::NetzTabellen& netz,
            std::int64_t modus) {
  dreiecksnetz_intern::Vernetzer v(front, k, par, netz);
  return v.gmasch4(modus);
}

int FRONTKNOTEN_ECKE(kfe::NetzTabellen& netz, kfe::NetzFront& front, std::int64_t j, double x, double y,
                     std::int64_t e, std::int64_t c) {
  const auto uj = static_cast<std::size_t>(j);
  // The first element to use a front node creates its mesh node; later ones reuse the number,
  // which keeps neighbouring elements connected.
  if (front.knoten[uj] <= 0) {
    if (netz.knoten >= netz.knoten_kapazitaet()) return 1;
    const I8 nr = ++netz.knoten;
    netz.x[static_cast<std::size_t>(nr)] = x;
    netz.y[static_cast<std::size_t>(nr)] = y;
    netz.rand[static_cast<std::size_t>(nr)] = front.rand[uj];
    front.knoten[uj] = nr;
  }
  netz.ecken[static_cast<std::size_t>(e)][static_cast<std::size_t>(c)] = front.knoten[uj];
  return 0;
}

// Returns the lowest front index inside the piece, or 0. liste counts from 1 and must repeat its
// first entry at n + 1.
std::int64_t FRONT_IM_POLYGON(const kfe::NetzFront& front, std::int64_t k, const std::int64_t* liste,
                              std::int64_t n, double t) {
  double x1, x2, y1, y2;
  dreiecksnetz_intern::stueck_box(front, liste, n, t, x1, x2, y1, y2);
  for (I8 j = 1; j <= k; ++j)
    if (dreiecksnetz_intern::im_stueck(front, j, liste, n, t, x1, x2, y1, y2)) return j;
  return 0;
}

// Knows nothing of a grid, so during a mesh run removals go through Vernetzer::entfernen.
void FRONTKNOTEN_ENTFERNEN(kfe::NetzFront& f, std::int64_t& k, std::int64_t i) {
  for (I8 j = i; j < k; ++j) dreiecksnetz_intern::kopieren(f, j + 1, j);
  --k;
}

void DREIECKSGUETE(const double* xa, const double* ya, double& innen, double& umkreis, double& verhaeltnis,
                   double& flaeche) {
  const double a = std::hypot(xa[1] - xa[0], ya[1] - ya[0]);
  const double b = std::hypot(xa[2] - xa[1], ya[2] - ya[1]);
  const double c = std::hypot(xa[0] - xa[2], ya[0] - ya[2]);
  const double s = (a + b + c) / 2;
  // Heron's formula; the maximum guards the root against a slightly negative product on flat
  // triangles.
  flaeche = std::sqrt(std::max(0.0, s * (s - a) * (s - b) * (s - c)));
  if (flaeche <= 0.0) {
    // A degenerate triangle: no inscribed circle, the worst ratio.
    innen = 0.0;
    umkreis = HUGE_VAL;
    verhaeltnis = HUGE_VAL;
    return;
  }
  innen = flaeche / s;
  umkreis = a * b * c / (4 * flaeche);
  // The ratio is 2 for an equilateral triangle and grows as the shape gets worse. Sides 3, 4, 5
  // give radii 1 and 2.5, so 2.5.
  verhaeltnis = umkreis / innen;
}

int GMACH4(kfe::NetzTabellen& netz, const kfe::KnotenNachbarn& nb) {
  using dreiecksnetz_intern::Pkt;
  auto pkt = [&](I8 i) { return Pkt{netz.x[static_cast<std::size_t>(i)], netz.y[static_cast<std::size_t>(i)]}; };
  for (I8 i = 1; i <= netz.knoten; ++i) {
    for (I8 b : nb.knoten[static_cast<std::size_t>(i)]) {
      I8 tr[3] = {0, 0, 0};
      int anzahl = 0;
      for (I8 e : nb.elemente[static_cast<std::size_t>(i)]) {
        const auto& ec = netz.ecken[static_cast<std::size_t>(e)];
        // Skips quadrilaterals and also triangles already joined away, since these keep a positive
        // fourth corner.
        if (ec[4] >= 1 || (ec[1] != b && ec[2] != b && ec[3] != b)) continue;
        // An edge can border two triangles at most; a third means the mesh is inconsistent.
        if (anzahl == 2) return dreiecksnetz_intern::gmach4_fehler(true);
        tr[anzahl++] = e;
      }
      if (anzahl != 2) continue;
      auto& d = netz.ecken[static_cast<std::size_t>(tr[0])];
      auto& e = netz.ecken[static_cast<std::size_t>(tr[1])];
      I8 dn = 0;
      for (int c = 1; c <= 3; ++c)
        if (e[static_cast<std::size_t>(c)] != i && e[static_cast<std::size_t>(c)] != b) dn = e[static_cast<std::size_t>(c)];
      const Pkt c1 = pkt(d[1]), c2 = pkt(d[2]), c3 = pkt(d[3]), pd = pkt(dn);
      std::array<I8, 4> q{};
      // Inserts the foreign corner dn between the two ends of the shared edge, which needs
      // counter-clockwise triangles. For (0, 0), (1, 0), (0, 1) and dn = (1, 1) neither test
      // holds, so dn goes between corners 2 and 3.
      if (dreiecksnetz_intern::kreuz(c3 - c1, pd - c1) >= 0) q = {d[1], d[2], d[3], dn};
      else if (dreiecksnetz_intern::kreuz(c2 - c1, pd - c1) < 0) q = {dn, d[2], d[3], d[1]};
      else q = {d[1], d[2], dn, d[3]};
      bool passt = true;
      for (std::size_t c = 0; c < 4; ++c) {
        const Pkt v = pkt(q[(c + 3) % 4]), m = pkt(q[c]), w = pkt(q[(c + 1) % 4]);
        const double x[3] = {v.x, m.x, w.x}, y[3] = {v.y, m.y, w.y};
        double wi = 0;
        if (WINKEL_ATAN2(x, y, wi) != 0) return dreiecksnetz_intern::gmach4_fehler(false);
        // All four angles must lie between 70 and 110 degrees, otherwise both triangles stay.
        passt = passt && wi > 1.22173 && wi < 1.91986;
      }
      if (!passt) continue;
      for (std::size_t c = 0; c < 4; ++c) d[c + 1] = q[c];
      // The second triangle is marked as removed by a first corner of 0. The neighbour lists still
      // name it, so the positive fourth corner makes later passes skip it.
      e[1] = 0;
      e[4] = dn;
    }
  }
  return 0;
}

int GNACHBAR(kfe::NetzTabellen& netz, std::int64_t glaettung, std::int64_t verschmelzen) {
  using dreiecksnetz_intern::Pkt;
  auto fehler = [] {
    dreiecksnetz_intern::fehlermeldung("ERROR subroutine GNACHBAR");
    return 1;
  };
  auto pkt = [&](I8 i) { return Pkt{netz.x[static_cast<std::size_t>(i)], netz.y[static_cast<std::size_t>(i)]}; };
  for (I8 e = 1; e <= netz.elemente; ++e) {
    auto& ec = netz.ecken[static_cast<std::size_t>(e)];
    if (ec[4] >= 1 || ec[1] <= 0) continue;
    // Turns clockwise triangles round, because GMACH4 relies on the orientation.
    if (dreiecksnetz_intern::kreuz(pkt(ec[2]) - pkt(ec[1]), pkt(ec[3]) - pkt(ec[1])) < 0) std::swap(ec[2], ec[3]);
  }
  kfe::KnotenNachbarn nb;
  try {
    kfe::nachbarn_sammeln(netz, nb);
  } catch (const std::bad_alloc&) {
    OUT24(kbase::L1("Nicht genügend Kernspeicher für Ausgabe (GNACHBAR)"));
    return fehler();
  }
  for (int lauf = 1; lauf <= 19; ++lauf) {
    // Moved nodes are used at once by those after them in the same sweep, so the result depends on
    // the node order.
    for (I8 v = 1; v <= netz.knoten; ++v) {
      const auto uv = static_cast<std::size_t>(v);
      const auto& liste = nb.knoten[uv];
      // Boundary nodes hold the outline, and a node without neighbours would divide by zero.
      if (netz.rand[uv] == 1 || liste.empty()) continue;
      double sx = 0, sy = 0;
      for (I8 w : liste) {
        sx += netz.x[static_cast<std::size_t>(w)];
        sy += netz.y[static_cast<std::size_t>(w)];
      }
      const double alt_x = netz.x[uv], alt_y = netz.y[uv];
      const double vorher = glaettung == 1 ? dreiecksnetz_intern::groesste_guete(netz, nb.elemente[uv]) : 0.0;
      netz.x[uv] = sx / static_cast<double>(liste.size());
      netz.y[uv] = sy / static_cast<double>(liste.size());
      // With glaettung 1 a move is undone if it makes the worst triangle around the node worse;
      // with other values each move stands.
      if (glaettung == 1 && dreiecksnetz_intern::groesste_guete(netz, nb.elemente[uv]) > vorher) {
        netz.x[uv] = alt_x;
        netz.y[uv] = alt_y;
      }
    }
  }
  // Joining comes last: it judges angles at the final positions, and the neighbour lists describe
  // the mesh before joining.
  if (verschmelzen != 0 && GMACH4(netz, nb) != 0) return fehler();
  return 0;
}
