#include "drawing/gebietssuche.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "core/base/curves.h"
#include "core/base/geom2d.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/services.h"
#include "drawing/ellipsen.h"
#include "drawing/gemeinsam.h"
#include "drawing/kanten.h"
#include "drawing/kreise.h"
#include "drawing/kurve.h"
#include "drawing/zeilenkaesten.h"
#include "graphics/ellipsen.h"
#include "graphics/kurven.h"

using namespace kzeichnen;

namespace {

constexpr double kZweiPi = 6.283185307179586;

std::int64_t nint(double v) { return static_cast<std::int64_t>(std::llround(v)); }

enum class Art { kante, kreis, bogen, ellipse, kurve };

// One element that takes part, with what the search needs of it.
struct Teil {
  std::int64_t row = 0;
  Art art = Art::kante;
  std::int64_t s = 0, e = 0;          // start and end point numbers (0: none)
  double sx = 0, sy = 0, ex = 0, ey = 0;
  // Circles and arcs: centre, radius, start and end angle.
  double xm = 0, ym = 0, r = 0, anfang = 0, ende = 0;
  // Curves: kind, closed flag, the spline points (made when first needed).
  std::int64_t kurvenart = 0, geschlossen = 0;
  std::vector<double> kx, ky;
  bool punkte_da = false;
};

struct Meldungen {
  std::int64_t kein, offen, zuviel, zuwenig, seite;
  std::string_view t_kein, t_offen, t_zuviel, t_zuwenig, t_seite;
};
constexpr Meldungen kInnen{291, 289, 292, 293, 290, "Kein Element gefunden", "Fläche ist nicht geschlossen",
                           "zu viele Schraffurpunkte", "Es sind mind. 3 Punkte erforderlich!",
                           "Maus außerhalb der Fläche"};
constexpr Meldungen kAussen{281, 279, 282, 283, 280, "Kein Element gefunden", "Fläche ist nicht geschlossen",
                            "zu viele Punkte", "Es sind mind. 3 Punkte erforderlich!", "Maus innerhalb der Fläche"};

// The spline points of a curve, kept for the rest of the call.
int spline_punkte(Teil& t) {
  if (t.punkte_da) return 0;
  if (KVLES(t.row) != 0) return 1;
  const auto& k = KURVEN_ZUSTAND;
  const gint n = k.n;
  std::vector<double> x(&k.x[1], &k.x[1] + n + 1), y(&k.y[1], &k.y[1] + n + 1);
  x.push_back(0);
  y.push_back(0);
  const std::size_t platz = std::size_t(std::max<std::int64_t>(4000, k.simulation + 2 * n + 10));
  t.kx.assign(platz, 0.0);
  t.ky.assign(platz, 0.0);
  gint m = 0;
  GKSPPT(n, x.data(), y.data(), k.geschlossen, k.simulation, m, t.kx.data(), t.ky.data());
  t.kx.resize(std::size_t(m));
  t.ky.resize(std::size_t(m));
  t.punkte_da = true;
  return 0;
}

// Point list of m points of a circle (art 1) or arc (2 from a to b
// counterclockwise, 3 from a clockwise to b).
void kreispunkte(gint art, double xm, double ym, double r, double a, double b, std::int64_t m, std::vector<double>& x,
                 std::vector<double>& y) {
  const gint n = std::max<gint>(2, m);
  x.assign(std::size_t(n), 0.0);
  y.assign(std::size_t(n), 0.0);
  gint anzahl = 0;
  GKELP2(art, xm, ym, r, a, b, n, anzahl, x.data(), y.data());
}

// The ellipse ELLES read last.
struct Ellipse {
  std::int64_t art = 0, punkt = 0;
  double xm = 0, ym = 0, anfang = 0, ende = 0, neigung = 0, rx = 0, ry = 0;
};
Ellipse ellipse_werte() {
  Ellipse e;
  ELLIPSE_WERTE(e.art, e.punkt, e.xm, e.ym, e.anfang, e.ende, e.neigung, e.rx, e.ry);
  return e;
}

void ellipsenpunkte(const Ellipse& e, std::int64_t m, std::vector<double>& x, std::vector<double>& y) {
  const gint n = std::max<gint>(2, m);
  x.assign(std::size_t(n), 0.0);
  y.assign(std::size_t(n), 0.0);
  const double par[3] = {e.anfang, e.ende, e.neigung};
  gint anzahl = 0;
  GKELPT(e.art < 2 ? 1 : 2, e.xm, e.ym, e.rx, e.ry, par, n, anzahl, x.data(), y.data());
}

double oeffnung(double a, double b) {
  double w = b - a;
  while (w < 0) w += kZweiPi;
  while (w > kZweiPi) w -= kZweiPi;
  return w;
}

// The working lists of a search. One set is kept between calls so that a
// plan's worth of parts and index is not allocated afresh (and its pages
// faulted in) for every hatch; a search started while another runs gets
// its own set.
struct Puffer {
  std::vector<Teil> teile;
  // The parts that can follow, by their end point numbers (point, part),
  // sorted by point and within a point in row order.
  std::vector<std::pair<std::int64_t, std::size_t>> enden;
  std::vector<std::int64_t> zeilen;  // the rows of a look
  bool belegt = false;
};

Puffer& gemeinsamer_puffer() {
  static Puffer p;
  return p;
}

// Whether the box [x0, x1] x [y0, y1] lies farther from (px, py) than |d|
// (a little margin, so a part it keeps out could never have won).
bool weiter_als(double x0, double y0, double x1, double y1, double px, double py, double d) {
  const double dx = std::max({x0 - px, px - x1, 0.0}), dy = std::max({y0 - py, py - y1, 0.0});
  return std::sqrt(dx * dx + dy * dy) > std::fabs(d) * (1 + 1e-9) + 1e-12;
}

class Suche {
 public:
  Suche(bool innen, double x, double y, std::int64_t kap, std::int64_t* P, double* X, double* Y, std::int64_t k)
      : innen_(innen),
        m_(innen ? kInnen : kAussen),
        px_(x),
        py_(y),
        kap_(kap),
        P_(P),
        X_(X),
        Y_(Y),
        k_(k),
        b_(nehmen()),
        teile_(b_->teile),
        enden_(b_->enden),
        zeilen_(b_->zeilen) {
    teile_.clear();
  }
  ~Suche() {
    teile_.clear();
    if (b_ != &eigen_) b_->belegt = false;
  }
  Suche(const Suche&) = delete;
  Suche& operator=(const Suche&) = delete;

  // The search looks first at the parts near the point: within a square
  // of half side h around it. Its result is the whole field's when the
  // nearest part lies nearer than h (every part outside is farther) and
  // every vertex of the boundary lies inside the square (every part that
  // meets one of them was looked at). Otherwise the square grows, until a
  // look passes over no part: that look was the plain one, and alone
  // reports what it found wrong. The first square is twice the reach of
  // the search before.
  int laufen(std::int64_t& n) {
    static double weite = 1;
    double h = weite;
    for (;;) {
      meldung_.reset();
      bool alles = false;
      const int st = versuch(n, h, alles);
      // A row that cannot be read takes part in every look.
      if (st == 2) return 1;
      const double reich = st == 0 ? reichweite(n) : 0.0;
      if (alles || (st == 0 && reich < h * (1 - 1e-9))) {
        if (st != 0 && meldung_) fehler(meldung_->first, meldung_->second);
        if (st == 0) weite = std::max(2 * reich, 1e-6);
        return st;
      }
      h *= 4;
    }
  }

 private:
  static constexpr std::size_t kKein = std::numeric_limits<std::size_t>::max();
  bool innen_;
  const Meldungen& m_;
  double px_, py_;
  std::int64_t kap_;
  std::int64_t* P_;
  double *X_, *Y_;
  std::int64_t k_;
  Puffer eigen_;
  Puffer* b_;
  std::vector<Teil>& teile_;
  std::vector<std::pair<std::int64_t, std::size_t>>& enden_;
  std::vector<std::int64_t>& zeilen_;
  // What the last look found wrong (said only when the look was the plain one).
  std::optional<std::pair<std::int64_t, std::string_view>> meldung_;
  double dbest_ = 0;  // distance of the nearest part of the last look

  void melden(std::int64_t nr, std::string_view text) { meldung_.emplace(nr, text); }

  // How far the look had to reach: the nearest part and every vertex of
  // the boundary (the look was the whole field's when this is less than h).
  double reichweite(std::int64_t n) const {
    double w = std::fabs(dbest_);
    for (std::int64_t i = 0; i < n; ++i) w = std::max({w, std::fabs(X_[i] - px_), std::fabs(Y_[i] - py_)});
    return w;
  }

  // One look within the square (0 found, 1 not found, 2 a row unreadable);
  // alles: no part was passed over.
  int versuch(std::int64_t& n, double h, bool& alles) {
    n = 0;
    teile_.clear();
    const std::int64_t leer = innen_ ? kap_ : kap_ + 1;
    for (std::int64_t i = 0; i < leer; ++i) P_[i] = 0, X_[i] = 0, Y_[i] = 0;
    if (sammeln(h, alles) != 0) return 2;
    std::size_t best = 0;
    double d = 0;
    if (naechstes(best, d) != 0) return 2;
    dbest_ = d;
    if (best == kKein) {
      melden(m_.kein, m_.t_kein);
      return 1;
    }
    const double s = d >= 0 ? 1.0 : -1.0;
    bool ganz = false;
    if (anfang(best, n, ganz) != 0) return 1;
    bool geschlossen = false;
    if (!ganz) {
      std::size_t aktuell = best;
      while (!geschlossen) {
        std::size_t sieger = kKein;
        bool vorwaerts = true;
        folgen(aktuell, n, s, sieger, vorwaerts);
        if (sieger == kKein) {
          if (P_[n - 1] == P_[0]) {
            geschlossen = true;
            break;
          }
          melden(m_.offen, m_.t_offen);
          return 1;
        }
        if (anhaengen(sieger, vorwaerts, n) != 0) return 1;
        aktuell = sieger;
        if (P_[n - 1] == P_[0]) geschlossen = true;
      }
      --n;
    }
    if (n < 3) {
      melden(m_.zuwenig, m_.t_zuwenig);
      return 1;
    }
    double f = 0;
    std::vector<double> x(X_, X_ + n + 1), y(Y_, Y_ + n + 1);
    x[std::size_t(n)] = x[0];
    y[std::size_t(n)] = y[0];
    V2FPOLY(n + 1, x.data(), y.data(), f);
    if (f < 0) {
      for (std::int64_t i = 0, j = n - 1; i < j; ++i, --j) {
        std::swap(P_[i], P_[j]);
        std::swap(X_[i], X_[j]);
        std::swap(Y_[i], Y_[j]);
      }
    }
    std::vector<double> vx(X_, X_ + n), vy(Y_, Y_ + n);
    vx.push_back(0);
    vy.push_back(0);
    std::int64_t drin = 0;
    if (V2PINF(n, vx.data(), vy.data(), 1, &px_, &py_, &drin) != 0) return 1;
    if ((drin != 0) == innen_) return 0;
    melden(m_.seite, m_.t_seite);
    return 1;
  }

  Puffer* nehmen() {
    Puffer& g = gemeinsamer_puffer();
    if (g.belegt) return &eigen_;
    g.belegt = true;
    return &g;
  }

  // The parts of the rows of the current scale whose box meets the square
  // of half side h, in row order, and the index of their ends. A box comes
  // cheaply for edges (their end points) and for circles and arcs from
  // centre and radius or from their points (it may be larger than the
  // element, never smaller); other rows, and rows whose points are out of
  // range, take part in every look (and fail there as before). The rows
  // come from the kept index of row boxes (drawing/zeilenkaesten.h).
  int sammeln(double h, bool& alles) {
    zeilen_am_ort(px_ - h, py_ - h, px_ + h, py_ + h, kdb::current_scale(), zeilen_, alles);
    for (const std::int64_t r : zeilen_) {
      const std::int64_t typ = E_FELD.typ(r);
      Teil t;
      t.row = r;
      if (typ == kdb::TYP_KANTE) {
        std::int64_t p[2]{};
        double x[2]{}, y[2]{};
        if (KALES(r, p, x, y) != 0) return 1;
        t.art = Art::kante;
        t.s = p[0], t.e = p[1], t.sx = x[0], t.sy = y[0], t.ex = x[1], t.ey = y[1];
      } else if (typ == kdb::TYP_KREIS) {
        std::int64_t art = 0, p[3]{};
        double r0 = 0, x[4]{}, y[4]{};
        if (KRRECH(r, art, r0, x, y, p, t.anfang, t.ende) != 0) return 1;
        t.art = art <= 3 ? Art::kreis : Art::bogen;
        t.xm = x[0], t.ym = y[0], t.r = std::fabs(r0);
        t.s = p[1], t.e = p[2];
        t.sx = t.xm + t.r * std::cos(t.anfang), t.sy = t.ym + t.r * std::sin(t.anfang);
        t.ex = t.xm + t.r * std::cos(t.ende), t.ey = t.ym + t.r * std::sin(t.ende);
      } else if (typ == kdb::TYP_ELLIPSE) {
        t.art = Art::ellipse;
      } else {
        if (KVLES(r) != 0) return 1;
        const auto& kz = KURVEN_ZUSTAND;
        t.art = Art::kurve;
        t.kurvenart = kz.art;
        t.geschlossen = kz.geschlossen;
        t.s = kz.pkt[1], t.e = kz.pkt[std::size_t(kz.n)];
        t.sx = kz.x[1], t.sy = kz.y[1], t.ex = kz.x[std::size_t(kz.n)], t.ey = kz.y[std::size_t(kz.n)];
      }
      teile_.push_back(std::move(t));
    }
    // The index of the parts that can follow: edges, arcs, spline curves.
    const std::int64_t np = P_FELD.anzahl + 2;
    auto folgt = [](const Teil& t) {
      return t.art == Art::kante || t.art == Art::bogen || (t.art == Art::kurve && t.kurvenart == 3);
    };
    auto ok = [&](std::int64_t p) { return p >= 1 && p < np; };
    enden_.clear();
    for (std::size_t i = 0; i < teile_.size(); ++i) {
      const auto& t = teile_[i];
      if (!folgt(t)) continue;
      if (ok(t.s)) enden_.emplace_back(t.s, i);
      if (ok(t.e) && t.e != t.s) enden_.emplace_back(t.e, i);
    }
    std::stable_sort(enden_.begin(), enden_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return 0;
  }

  // The signed distance of the point to a chain of chords (the smallest
  // magnitude among the chords whose foot lies inside).
  double sehnen(const std::vector<double>& x, const std::vector<double>& y, double best) const {
    double d = best;
    for (std::size_t i = 0; i + 1 < x.size(); ++i) {
      double fx = 0, fy = 0, a = 0, t = 0;
      V2LOTF(x[i], y[i], x[i + 1], y[i + 1], px_, py_, fx, fy, a, t);
      if (t > 0 && t < 1 && std::fabs(a) < std::fabs(d)) d = a;
    }
    return d;
  }

  int naechstes(std::size_t& best, double& dbest) {
    best = kKein;
    dbest = 1e20;
    std::vector<double> x, y;
    for (std::size_t i = 0; i < teile_.size(); ++i) {
      auto& t = teile_[i];
      double d = 1e99;
      bool kandidat = true;
      switch (t.art) {
        case Art::kante: {
          double fx = 0, fy = 0, a = 0, u = 0;
          V2LOTF(t.sx, t.sy, t.ex, t.ey, px_, py_, fx, fy, a, u);
          if (u > 0 && u < 1) d = a;
          break;
        }
        case Art::kreis:
          kandidat = innen_;
          // A circle whose box lies farther than the nearest part so far
          // cannot come nearer (its chords lie in the box): no chords made.
          if (kandidat && !weiter_als(t.xm - t.r, t.ym - t.r, t.xm + t.r, t.ym + t.r, px_, py_, dbest)) {
            kreispunkte(1, t.xm, t.ym, t.r, 0, 0, k_, x, y);
            d = sehnen(x, y, 1e99);
          }
          break;
        case Art::bogen:
          if (weiter_als(t.xm - t.r, t.ym - t.r, t.xm + t.r, t.ym + t.r, px_, py_, dbest)) break;
          kreispunkte(2, t.xm, t.ym, t.r, t.anfang, t.ende, k_, x, y);
          d = sehnen(x, y, 1e99);
          break;
        case Art::ellipse:
          kandidat = innen_;
          if (kandidat) {
            if (ELLES(t.row) != 0) return 1;
            ellipsenpunkte(ellipse_werte(), k_ + 19, x, y);
            d = sehnen(x, y, 1e99);
          }
          break;
        case Art::kurve:
          kandidat = t.kurvenart == 3 && (innen_ || t.geschlossen == 0);
          if (kandidat) {
            if (KVLES(t.row) != 0) return 1;
            auto& k = KURVEN_ZUSTAND;
            std::vector<double> kx(&k.x[1], &k.x[1] + k.n + 1), ky(&k.y[1], &k.y[1] + k.n + 1);
            kx.push_back(0);
            ky.push_back(0);
            GKSPDI(k.n, kx.data(), ky.data(), k.geschlossen, k.simulation, px_, py_, d);
          }
          break;
      }
      if (kandidat && std::fabs(d) < std::fabs(dbest)) {
        dbest = d;
        best = i;
      }
    }
    return 0;
  }

  // Vertex n + 1 (the capacity checked first).
  bool setzen(std::int64_t& n, std::int64_t p, double x, double y) {
    if (n + 1 > kap_) {
      n = kap_ + 1;
      melden(m_.zuviel, m_.t_zuviel);
      return false;
    }
    P_[n] = p;
    X_[n] = x;
    Y_[n] = y;
    ++n;
    return true;
  }

  int anfang(std::size_t i, std::int64_t& n, bool& ganz) {
    auto& t = teile_[i];
    std::vector<double> x, y;
    ganz = false;
    switch (t.art) {
      case Art::kante:
        if (!setzen(n, t.s, t.sx, t.sy) || !setzen(n, t.e, t.ex, t.ey)) return 1;
        return 0;
      case Art::kreis:
        kreispunkte(1, t.xm, t.ym, t.r, 0, 0, k_, x, y);
        ganz = true;
        break;
      case Art::bogen:
        kreispunkte(2, t.xm, t.ym, t.r, t.anfang, t.ende, nint(k_ * oeffnung(t.anfang, t.ende) / kZweiPi), x, y);
        break;
      case Art::ellipse: {
        if (ELLES(t.row) != 0) return 1;
        const Ellipse e = ellipse_werte();
        const std::int64_t m = e.art < 2 ? k_ + 19 : nint((k_ + 19) * oeffnung(e.anfang, e.ende) / kZweiPi);
        ellipsenpunkte(e, m, x, y);
        ganz = true;
        break;
      }
      case Art::kurve:
        if (spline_punkte(t) != 0) return 1;
        x = t.kx, y = t.ky;
        ganz = t.geschlossen == 1;
        break;
    }
    for (std::size_t j = 0; j < x.size(); ++j)
      if (!setzen(n, 0, x[j], y[j])) return 1;
    if (!ganz && n >= 1) {
      P_[0] = t.s;
      P_[n - 1] = t.e;
    }
    return 0;
  }

  void folgen(std::size_t aktuell, std::int64_t n, double s, std::size_t& sieger, bool& vorwaerts) {
    const std::int64_t L = P_[n - 1], M = n >= 2 ? P_[n - 2] : 0;
    if (L < 1) return;
    double best = s > 0 ? -1e20 : 1e20;
    const double xn = X_[n - 1], yn = Y_[n - 1], xv = n >= 2 ? X_[n - 2] : xn, yv = n >= 2 ? Y_[n - 2] : yn;
    const auto von = std::lower_bound(enden_.begin(), enden_.end(), L,
                                      [](const auto& e, std::int64_t p) { return e.first < p; });
    for (auto it = von; it != enden_.end() && it->first == L; ++it) {
      const std::size_t i = it->second;
      if (i == aktuell) continue;
      auto& t = teile_[i];
      const bool s_in = t.s == L || t.s == M, e_in = t.e == L || t.e == M;
      if (s_in && e_in) continue;
      bool vor = false;
      if (t.s == L)
        vor = true;
      else if (t.e != L)
        continue;
      // Direction from the near end towards the far end: its first step.
      double nx = 0, ny = 0, fx = 0, fy = 0;
      richtung(t, vor, nx, ny, fx, fy);
      double a = 0;
      V2WGEGE(xn, yn, xv, yv, nx, ny, fx, fy, a);
      if ((s > 0 && a > best) || (s < 0 && a < best)) {
        best = a;
        sieger = i;
        vorwaerts = vor;
      }
    }
  }

  // The near end and a point towards the far end: an edge's far end, an
  // arc's far end, a curve's far end (as the boundary angle takes them).
  static void richtung(const Teil& t, bool vor, double& nx, double& ny, double& fx, double& fy) {
    nx = vor ? t.sx : t.ex, ny = vor ? t.sy : t.ey;
    fx = vor ? t.ex : t.sx, fy = vor ? t.ey : t.sy;
  }

  int anhaengen(std::size_t i, bool vor, std::int64_t& n) {
    auto& t = teile_[i];
    const std::int64_t fern = vor ? t.e : t.s;
    if (t.art == Art::kante) return setzen(n, fern, vor ? t.ex : t.sx, vor ? t.ey : t.sy) ? 0 : 1;
    std::vector<double> x, y;
    if (t.art == Art::bogen) {
      const std::int64_t m = nint(k_ * oeffnung(t.anfang, t.ende) / kZweiPi);
      if (vor)
        kreispunkte(2, t.xm, t.ym, t.r, t.anfang, t.ende, m, x, y);
      else
        kreispunkte(3, t.xm, t.ym, t.r, t.ende, t.anfang, m, x, y);
    } else {
      if (spline_punkte(t) != 0) return 1;
      x = t.kx, y = t.ky;
      if (!vor) {
        std::reverse(x.begin(), x.end());
        std::reverse(y.begin(), y.end());
      }
    }
    for (std::size_t j = 1; j < x.size(); ++j)
      if (!setzen(n, j + 1 == x.size() ? fern : 0, x[j], y[j])) return 1;
    return 0;
  }
};

}  // namespace

int INNERES_GEBIET(const double& x, const double& y, std::int64_t& n, std::int64_t* P, double* X, double* Y,
                   const std::int64_t& k) {
  Suche s(true, x, y, n, P, X, Y, k);
  return s.laufen(n);
}

int AEUSSERES_GEBIET(const double& x, const double& y, std::int64_t& n, std::int64_t* P, double* X, double* Y,
                     const std::int64_t& k) {
  Suche s(false, x, y, n, P, X, Y, k);
  return s.laufen(n);
}
