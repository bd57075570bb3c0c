#include "fe/berechnung/kinematik.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <numeric>
#include <utility>
#include <string>
#include <vector>

#include "core/drawdb/fields.h"
#include "core/drawdb/pointfield.h"
#include "core/system/errorfile.h"
#include "dialogue/meldezeile.h"
#include "fe/berechnung/berechnung.h"
#include "fe/modell/knoten.h"
#include "fe/modell/netzelement.h"
#include "fe/berechnung/sulm_vorbereitung.h"
#include "platform/dienste.h"

namespace kfe {

namespace {

using I8 = std::int64_t;

// A free movement found: the node (solver numbering) that moves most in
// it, the solver's direction of that movement (3 for a plate's w; 1 or 2
// for a wall) and the node's place.
struct FreieBewegung {
  I8 knoten = 0;
  int richtung = 0;
  double x = 0.0, y = 0.0;
};

constexpr I8 kTypNetz = 310, kTypLager = 320, kTypBalken = 340;
constexpr double kGrad = 57.29577951308232;  // degrees per radian
// A movement that the supports hold with less than this (of their
// largest hold, as a square) is free: supports on one line within 1e-7 of
// the model's size (the turned line's rounding in the plan is 1e-16).
constexpr double kFrei = 1e-14;

// The parts of the mesh: elements and beams join their nodes.
struct Teile {
  std::vector<I8> wurzel;
  explicit Teile(I8 m) : wurzel(static_cast<std::size_t>(m + 1)) { std::iota(wurzel.begin(), wurzel.end(), 0); }
  I8 finden(I8 k) {
    while (wurzel[static_cast<std::size_t>(k)] != k) {
      wurzel[static_cast<std::size_t>(k)] = wurzel[static_cast<std::size_t>(wurzel[static_cast<std::size_t>(k)])];
      k = wurzel[static_cast<std::size_t>(k)];
    }
    return k;
  }
  void verbinden(I8 a, I8 b) {
    if (a > 0 && b > 0) wurzel[static_cast<std::size_t>(finden(a))] = finden(b);
  }
};

// Eigenvalues and vectors of the symmetric n x n matrix a (cyclic Jacobi
// rotations); v the vectors as columns.
void eigen(std::vector<double> a, I8 n, std::vector<double>& lambda, std::vector<double>& v) {
  const auto at = [n](I8 i, I8 j) { return static_cast<std::size_t>(i * n + j); };
  v.assign(static_cast<std::size_t>(n * n), 0.0);
  for (I8 i = 0; i < n; ++i) v[at(i, i)] = 1.0;
  for (int sweep = 0; sweep < 100; ++sweep) {
    double off = 0.0, diag = 0.0;
    for (I8 i = 0; i < n; ++i) {
      diag += a[at(i, i)] * a[at(i, i)];
      for (I8 j = i + 1; j < n; ++j) off += a[at(i, j)] * a[at(i, j)];
    }
    if (off <= 1e-32 * diag || off == 0.0) break;
    for (I8 p = 0; p < n; ++p)
      for (I8 q = p + 1; q < n; ++q) {
        const double apq = a[at(p, q)];
        if (apq == 0.0) continue;
        const double theta = (a[at(q, q)] - a[at(p, p)]) / (2.0 * apq);
        const double t = (theta >= 0 ? 1.0 : -1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
        const double c = 1.0 / std::sqrt(t * t + 1.0), s = t * c;
        for (I8 k = 0; k < n; ++k) {
          const double akp = a[at(k, p)], akq = a[at(k, q)];
          a[at(k, p)] = c * akp - s * akq;
          a[at(k, q)] = s * akp + c * akq;
        }
        for (I8 k = 0; k < n; ++k) {
          const double apk = a[at(p, k)], aqk = a[at(q, k)];
          a[at(p, k)] = c * apk - s * aqk;
          a[at(q, k)] = s * apk + c * aqk;
        }
        for (I8 k = 0; k < n; ++k) {
          const double vkp = v[at(k, p)], vkq = v[at(k, q)];
          v[at(k, p)] = c * vkp - s * vkq;
          v[at(k, q)] = s * vkp + c * vkq;
        }
      }
  }
  lambda.resize(static_cast<std::size_t>(n));
  for (I8 i = 0; i < n; ++i) lambda[static_cast<std::size_t>(i)] = a[at(i, i)];
}

using Zeile = std::array<double, 3>;
// What holds one part's three movements: the sum of the squares of its
// rows, 3 x 3 row by row.
using Block = std::array<double, 9>;

void dazu(Block& b, const Zeile& r) {
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j) b[3 * i + j] += r[i] * r[j];
}

// The least and the largest eigenvalue of a block.
std::pair<double, double> eigenwerte(const Block& b) {
  std::vector<double> lambda, v;
  eigen(std::vector<double>(b.begin(), b.end()), 3, lambda, v);
  const auto [klein, gross] = std::minmax_element(lambda.begin(), lambda.end());
  return {*klein, std::max(std::fabs(*klein), std::fabs(*gross))};
}

// The rigid movements of the parts, three for each, and what holds them:
// the sum of the squares of the holding rows (G = R^T R), each row a
// condition on at most two parts. A part that its own supports, springs or
// bedding hold, and then a part that these and its hinges to held parts
// hold, is held whatever the rest does: only the parts left are searched
// together, so that the check costs in proportion to the parts (a floor
// of precast planks, each on its own supports and hinged to its
// neighbours, is as many checks of three movements).
class Starrkoerper {
 public:
  Starrkoerper(std::vector<I8> teil, I8 teile, std::vector<double> x, std::vector<double> y, bool platte)
      : teil_(std::move(teil)), x_(std::move(x)), y_(std::move(y)), platte_(platte),
        eigen_(static_cast<std::size_t>(teile), Block{}), x0_(eigen_.size(), 0.0), y0_(x0_.size(), 0.0),
        l_(x0_.size(), 0.0) {
    // Each part's centre and size, so that the three movements are of one
    // scale: a plate's w = a + b (x - x0) / L + c (y - y0) / L, a wall's
    // u = a - c (y - y0) / L, v = b + c (x - x0) / L.
    std::vector<double> xmin(x0_.size(), 1e300), xmax(x0_.size(), -1e300), ymin(xmin), ymax(xmax);
    for (std::size_t k = 1; k < teil_.size(); ++k) {
      const auto t = static_cast<std::size_t>(teil_[k]);
      xmin[t] = std::min(xmin[t], x_[k]), xmax[t] = std::max(xmax[t], x_[k]);
      ymin[t] = std::min(ymin[t], y_[k]), ymax[t] = std::max(ymax[t], y_[k]);
    }
    for (std::size_t t = 0; t < x0_.size(); ++t) {
      x0_[t] = 0.5 * (xmin[t] + xmax[t]), y0_[t] = 0.5 * (ymin[t] + ymax[t]);
      l_[t] = std::max({xmax[t] - xmin[t], ymax[t] - ymin[t], 1e-3});
    }
  }

  // The movement of node k in direction d (plate: 1 w, 2 turn about the
  // axis (c, s); wall: 1 the direction (c, s)) as a row over its part's
  // three values.
  Zeile zeile(I8 k, int d, double c, double s) const {
    const auto t = teil(k);
    const double dx = (x_[static_cast<std::size_t>(k)] - x0_[t]) / l_[t];
    const double dy = (y_[static_cast<std::size_t>(k)] - y0_[t]) / l_[t];
    if (platte_) {
      if (d == 1) return {1.0, dx, dy};
      // the turn about the axis (c, s): c dw/dy - s dw/dx, times L
      return {0.0, -s, c};
    }
    return {c, s, c * -dy + s * dx};
  }

  // Node k held in the row's movement.
  void halten(I8 k, const Zeile& r) { dazu(eigen_[teil(k)], r); }
  // The movements of nodes k1 and k2 tied (a hinge): r1 of k1 equals r2 of k2.
  void koppeln(I8 k1, const Zeile& r1, I8 k2, const Zeile& r2) {
    if (teil(k1) == teil(k2))
      dazu(eigen_[teil(k1)], {r1[0] - r2[0], r1[1] - r2[1], r1[2] - r2[2]});
    else
      kopplungen_.push_back({teil(k1), r1, teil(k2), r2});
  }
  // Every movement of node k's part held (bedding).
  void teil_halten(I8 k) {
    for (std::size_t i = 0; i < 3; ++i) {
      Zeile r{0.0, 0.0, 0.0};
      r[i] = 1.0;
      halten(k, r);
    }
  }

  // The least held movement: true with the node that moves most in it,
  // when it is free.
  bool frei(FreieBewegung& f) const;

 private:
  std::size_t teil(I8 k) const { return static_cast<std::size_t>(teil_[static_cast<std::size_t>(k)]); }

  // A hinge's row: r1 of part t1 equals r2 of part t2.
  struct Kopplung {
    std::size_t t1;
    Zeile r1;
    std::size_t t2;
    Zeile r2;
  };
  std::vector<I8> teil_;  // [node] its part 0..
  std::vector<double> x_, y_;
  bool platte_;
  std::vector<Block> eigen_;  // [part] its own holding rows
  std::vector<Kopplung> kopplungen_;  // the hinges between two parts
  std::vector<double> x0_, y0_, l_;
};

bool Starrkoerper::frei(FreieBewegung& f) const {
  const std::size_t teile = eigen_.size();
  // Each part's hinges. A movement is free when it is held less than kFrei
  // of the most held one; the most held: that of the part most held by
  // all its rows (the whole of R^T R holds at least that much, and at most
  // a few times as much: a part is tied to a few neighbours).
  std::vector<std::vector<std::size_t>> an(teile);
  std::vector<Block> ganz(eigen_);
  for (std::size_t i = 0; i < kopplungen_.size(); ++i) {
    const Kopplung& c = kopplungen_[i];
    an[c.t1].push_back(i), an[c.t2].push_back(i);
    dazu(ganz[c.t1], c.r1), dazu(ganz[c.t2], c.r2);
  }
  double groesste = 0.0;
  for (const Block& b : ganz) groesste = std::max(groesste, eigenwerte(b).second);
  const double schwelle = kFrei * groesste;
  const auto haelt = [&](double kleinster) { return groesste > 0.0 && kleinster > schwelle; };
  const auto gehalten = [&](const Block& b) { return haelt(eigenwerte(b).first); };
  // The parts their own rows hold; then, from each held part, its hinges
  // hold the part on their other side as a support holds it.
  std::vector<Block> halt(eigen_);
  std::vector<bool> fest(teile, false);
  std::vector<std::size_t> neu;
  for (std::size_t t = 0; t < teile; ++t)
    if (gehalten(halt[t])) fest[t] = true, neu.push_back(t);
  while (!neu.empty()) {
    const std::size_t a = neu.back();
    neu.pop_back();
    for (const std::size_t i : an[a]) {
      const Kopplung& c = kopplungen_[i];
      const std::size_t b = c.t1 == a ? c.t2 : c.t1;
      if (fest[b]) continue;
      dazu(halt[b], c.t1 == a ? c.r2 : c.r1);
      if (gehalten(halt[b])) fest[b] = true, neu.push_back(b);
    }
  }
  // The parts left, searched together: their rows and the hinges between
  // them (those to held parts are in their rows now).
  std::vector<I8> stelle(teile, -1);
  I8 n = 0;
  for (std::size_t t = 0; t < teile; ++t)
    if (!fest[t]) stelle[t] = 3 * n++;
  if (n == 0) return false;
  n *= 3;
  const auto at = [n](I8 i, I8 j) { return static_cast<std::size_t>(i * n + j); };
  std::vector<double> g(at(n, 0), 0.0);
  for (std::size_t t = 0; t < teile; ++t)
    if (!fest[t])
      for (I8 i = 0; i < 3; ++i)
        for (I8 j = 0; j < 3; ++j) g[at(stelle[t] + i, stelle[t] + j)] += halt[t][static_cast<std::size_t>(3 * i + j)];
  for (const Kopplung& c : kopplungen_) {
    if (fest[c.t1] || fest[c.t2]) continue;
    double v[6];
    I8 s[6];
    for (std::size_t i = 0; i < 3; ++i) {
      v[i] = c.r1[i], s[i] = stelle[c.t1] + static_cast<I8>(i);
      v[3 + i] = -c.r2[i], s[3 + i] = stelle[c.t2] + static_cast<I8>(i);
    }
    for (int a = 0; a < 6; ++a)
      for (int b = 0; b < 6; ++b) g[at(s[a], s[b])] += v[a] * v[b];
  }
  std::vector<double> lambda, v;
  eigen(std::move(g), n, lambda, v);
  I8 klein = 0;
  for (I8 i = 1; i < n; ++i)
    if (lambda[static_cast<std::size_t>(i)] < lambda[static_cast<std::size_t>(klein)]) klein = i;
  if (haelt(lambda[static_cast<std::size_t>(klein)])) return false;
  // The node that moves most in the free movement, and its direction (the
  // held parts do not move).
  double weiteste = -1.0;
  for (std::size_t k = 1; k < teil_.size(); ++k) {
    const I8 st = stelle[teil(static_cast<I8>(k))];
    double m[3] = {0.0, 0.0, 0.0};
    if (st >= 0)
      for (I8 i = 0; i < 3; ++i) m[i] = v[at(st + i, klein)];
    int richtung = 3;
    double weg = 0.0;
    if (platte_) {
      const auto r = zeile(static_cast<I8>(k), 1, 1.0, 0.0);
      weg = std::fabs(r[0] * m[0] + r[1] * m[1] + r[2] * m[2]);
    } else {
      const auto rx = zeile(static_cast<I8>(k), 1, 1.0, 0.0), ry = zeile(static_cast<I8>(k), 1, 0.0, 1.0);
      const double ux = rx[0] * m[0] + rx[1] * m[1] + rx[2] * m[2], uy = ry[0] * m[0] + ry[1] * m[1] + ry[2] * m[2];
      weg = std::hypot(ux, uy);
      richtung = std::fabs(ux) >= std::fabs(uy) ? 1 : 2;
    }
    // the first of equal ones (by 1e-9), so that the node named does not
    // depend on the rounding of the vector
    if (weg > weiteste * (1.0 + 1e-9)) {
      weiteste = weg;
      f.knoten = static_cast<I8>(k);
      f.richtung = richtung;
      f.x = x_[k], f.y = y_[k];
    }
  }
  return true;
}

// The check of the numbered model: knoten[point] the node numbers 1..m,
// fest the support codes [1..3m] (-1 held), doppel the double nodes, the
// springs and bedded elements read from the plan. true and `frei` when a
// free movement exists.
bool freie_bewegung(const std::vector<I8>& knoten, I8 m, const std::vector<I8>& fest,
                    const std::vector<DoppelKnoten>& doppel, bool platte, double fangweite, FreieBewegung& frei) {
  if (m < 1) return false;
  const auto at = [](I8 i) { return static_cast<std::size_t>(i); };
  // Each node at its lowest point.
  std::vector<double> x(at(m + 1), 0.0), y(at(m + 1), 0.0);
  std::vector<bool> gesetzt(at(m + 1), false);
  const I8 np = std::min<I8>(static_cast<I8>(knoten.size()) - 1, P_FELD.anzahl);
  for (I8 p = 1; p <= np; ++p)
    if (const I8 k = knoten[at(p)]; k > 0 && k <= m && !gesetzt[at(k)]) {
      x[at(k)] = P_FELD.X(p), y[at(k)] = P_FELD.Y(p);
      gesetzt[at(k)] = true;
    }
  const auto knoten_von = [&](I8 p) -> I8 { return p > 0 && p <= np ? knoten[at(p)] : 0; };
  Teile teile(m);
  std::vector<I8> bettung;  // a node of each bedded element
  I8 element = 0;
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    const I8 typ = E_FELD.I(r, 1);
    if (typ == kTypNetz) {
      I8 kn[4] = {0, 0, 0, 0};
      const I8 ecken = eckknoten(r, knoten, kn);
      for (I8 i = 1; i < ecken; ++i) teile.verbinden(kn[0], kn[i]);
      // a centre node of the element (the layered plate's) at the centre
      // of its corners
      const auto mitte = at(kKnotentabelle + ++element);
      if (const I8 k = mitte < knoten.size() ? knoten[mitte] : 0; k > 0 && k <= m && ecken > 0) {
        teile.verbinden(kn[0], k);
        x[at(k)] = y[at(k)] = 0.0;
        for (I8 i = 0; i < ecken; ++i) x[at(k)] += x[at(kn[i])] / ecken, y[at(k)] += y[at(kn[i])] / ecken;
      }
      if (platte && ecken > 0 && FEDLES(r) == 0 && FED_AKTUELL.daten[D_BETTUNG] > 0.0) bettung.push_back(kn[0]);
    } else if (typ == kTypBalken) {
      teile.verbinden(knoten_von(E_FELD.I(r, 7)), knoten_von(E_FELD.I(r, 8)));
    }
  }
  std::vector<I8> teil(at(m + 1), 0), nummer(at(m + 1), -1);
  I8 anzahl = 0;
  for (I8 k = 1; k <= m; ++k) {
    const I8 w = teile.finden(k);
    if (nummer[at(w)] < 0) nummer[at(w)] = anzahl++;
    teil[at(k)] = nummer[at(w)];
  }
  Starrkoerper s(teil, anzahl, x, y, platte);
  // The held directions of the supports.
  const int richtungen = platte ? 3 : 2;
  for (I8 k = 1; k <= m; ++k)
    for (int d = 1; d <= richtungen; ++d) {
      if (fest[at(k + (d - 1) * m)] != -1) continue;
      if (platte)
        s.halten(k, s.zeile(k, d == 1 ? 1 : 2, d == 3 ? 0.0 : 1.0, d == 3 ? 1.0 : 0.0));
      else
        s.halten(k, s.zeile(k, 1, d == 1 ? 1.0 : 0.0, d == 2 ? 1.0 : 0.0));
    }
  // Springs hold their directions as supports do: a single one in the
  // directions of its angle, a plate's line spring about its line and
  // across it, a wall's in x and y.
  std::vector<double> px, py;
  std::vector<I8> gefunden;
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.I(r, 1) != kTypLager) continue;
    double werte[4] = {0, 0, 0, 0};
    for (int d = 1; d <= 3; ++d) werte[d] = std::bit_cast<double>(E_FELD.I(r, 8 + d));
    if (werte[1] < -1.0 || !(werte[1] > 0.0 || werte[2] > 0.0 || werte[3] > 0.0)) continue;
    const I8 p1 = E_FELD.I(r, 7), p2 = E_FELD.I(r, 8);
    std::vector<I8> knoten_der_feder;
    double winkel = 0.0;
    if (p2 == 0) {
      knoten_der_feder.push_back(knoten_von(p1));
      winkel = E_FELD.R(r, 1) / kGrad;
    } else {
      if (px.empty()) {
        px.assign(at(np + 1), 0.0), py.assign(at(np + 1), 0.0);
        for (I8 p = 1; p <= np; ++p) px[at(p)] = P_FELD.X(p), py[at(p)] = P_FELD.Y(p);
        gefunden.assign(at(m + 1), 0);
      }
      if (p1 < 1 || p1 > np || p2 < 1 || p2 > np) continue;
      I8 n = 0;
      if (MEHRFACHPUNKT(px.data(), py.data(), px[at(p1)], px[at(p2)], py[at(p1)], py[at(p2)], knoten.data(),
                        gefunden.data(), n, fangweite) != 0)
        continue;
      for (I8 i = 1; i <= n; ++i) knoten_der_feder.push_back(knoten_von(gefunden[at(i)]));
      if (platte) winkel = std::atan2(py[at(p2)] - py[at(p1)], px[at(p2)] - px[at(p1)]);
    }
    const double c = std::cos(winkel), sn = std::sin(winkel);
    for (const I8 k : knoten_der_feder) {
      if (k < 1 || k > m) continue;
      for (int d = 1; d <= richtungen; ++d) {
        if (!(werte[d] > 0.0)) continue;
        if (platte)
          s.halten(k, d == 1 ? s.zeile(k, 1, 1.0, 0.0) : d == 2 ? s.zeile(k, 2, c, sn) : s.zeile(k, 2, -sn, c));
        else
          s.halten(k, d == 1 ? s.zeile(k, 1, c, sn) : s.zeile(k, 1, -sn, c));
      }
    }
  }
  for (const I8 k : bettung) s.teil_halten(k);
  // Hinges tie the parts they join: a plate's w (coupling 2) or its turns
  // (coupling 3).
  if (platte)
    for (const DoppelKnoten& d : doppel) {
      const I8 k1 = knoten_von(d.alt), k2 = knoten_von(d.neu);
      if (k1 < 1 || k2 < 1 || k1 > m || k2 > m || k1 == k2) continue;
      if (d.kopplung == 2) s.koppeln(k1, s.zeile(k1, 1, 1.0, 0.0), k2, s.zeile(k2, 1, 1.0, 0.0));
      if (d.kopplung == 3) {
        s.koppeln(k1, s.zeile(k1, 2, 1.0, 0.0), k2, s.zeile(k2, 2, 1.0, 0.0));
        s.koppeln(k1, s.zeile(k1, 2, 0.0, 1.0), k2, s.zeile(k2, 2, 0.0, 1.0));
      }
    }
  return s.frei(frei);
}

}  // namespace

namespace {
std::string& gefunden_text() {
  static std::string t;
  return t;
}
}  // namespace

void kinematik_pruefen(const std::vector<I8>& knoten, I8 m, const std::vector<I8>& fest,
                       const std::vector<DoppelKnoten>& doppel, bool platte, double fangweite) {
  FreieBewegung f;
  gefunden_text() = freie_bewegung(knoten, m, fest, doppel, platte, fangweite, f)
                        ? stoppgrund_text(kKinematisch, f.knoten, f.richtung, true, f.x, f.y)
                        : std::string();
}

std::string kinematik_text() { return gefunden_text(); }

bool kinematik_melden(bool box) {
  const std::string& t = gefunden_text();
  if (t.empty()) return false;
  OUT24I(0, t);
  GKSERR(t);
  if (box) W_FEHLER_BOX(t.data(), static_cast<int>(t.size()));
  return true;
}

}  // namespace kfe
