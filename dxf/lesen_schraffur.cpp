// The HATCH reader: every boundary path of a HATCH becomes one hatch element,
// filled solid or with one of the program's line hatches chosen by the angle
// of the file's first pattern line. Polyline paths (with bulges) and edge
// paths (lines, circular and elliptic arcs, splines by their control points)
// are turned into point lists; every arc becomes 37 points.
//
// The boundary store holds 4000 points for all paths of one HATCH together;
// a path that does not fit any more is left out and logged.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/geom2d.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/setters.h"
#include "core/system/errorfile.h"
#include "dialogue/meldezeile.h"
#include "dxf/lesen.h"
#include "graphics/ellipsen.h"

namespace {

using kdxf::Gruppe;

constexpr std::int64_t kSpeicher = 4000;  // boundary points of one HATCH
constexpr std::int64_t kPfade = 50;
constexpr std::int64_t kKanten = 2000;
constexpr std::int64_t kMuster = 50;      // pattern lines whose angle is kept
constexpr gint kBogenpunkte = 37;
constexpr double kGrad = 0.01745329251994;

// The boundary and pattern data are read group by group in the format's
// fixed order: one group per expected item, its value taken only when the
// code is the expected one. A group 0 inside the data ends it (a damaged
// entity): it is left for the main loop, and every later read is void.
struct Folge {
  Gruppe& g;
  bool fehler = false;  // the group reader failed or Esc
  bool ende = false;    // a group 0 came inside the data

  bool lies() {
    if (fehler || ende) return false;
    if (DXFI_READ(g) != 0) {
      fehler = true;
      return false;
    }
    if (g.code == 0) {
      ende = true;
      DXF_ZEILENZAEHLER -= 2;
      return false;
    }
    return true;
  }
  bool lies(std::int64_t code) { return lies() && g.code == code; }
  void real(std::int64_t code, double& v) {
    if (lies(code)) v = g.reell;
  }
  void ganz(std::int64_t code, std::int64_t& v) {
    if (lies(code)) v = g.ganz;
  }
  void ueber(std::int64_t n) {
    for (std::int64_t k = 0; k < n && lies(); ++k) {
    }
  }
  // Leaves the group just read for the next reader.
  void zurueck() { DXF_ZEILENZAEHLER -= 2; }
  bool gut() const { return !fehler && !ende; }
};

struct Punkte {
  std::vector<double> x, y;
  // Point k (0-based within the path), made when it is not there yet.
  void setzen(std::size_t k, double px, double py) {
    if (x.size() <= k) {
      x.resize(k + 1, 0.0);
      y.resize(k + 1, 0.0);
    }
    x[k] = px;
    y[k] = py;
  }
  double* px(std::size_t k) {
    if (x.size() < k + std::size_t(kBogenpunkte)) {
      x.resize(k + std::size_t(kBogenpunkte), 0.0);
      y.resize(k + std::size_t(kBogenpunkte), 0.0);
    }
    return &x[k];
  }
};

// The points of a circular arc from point k on: 37 points, the ends exact.
void bogen(Punkte& p, std::size_t k, gint art, double xm, double ym, double r, double w1, double w2) {
  gint n = 0;
  double* x = p.px(k);
  GKELP2(art, xm, ym, r, w1, w2, kBogenpunkte, n, x, &p.y[k]);
}

// The arc of a bulge from point k to point k + 1 (already stored): the 37
// points run from point k to point k + 36.
void bulge_bogen(Punkte& p, std::size_t k, double b) {
  const double x1 = p.x[k], y1 = p.y[k], x2 = p.x[k + 1], y2 = p.y[k + 1];
  const double phi = std::fabs(b) > 0.9999999999 ? M_PI : 4.0 * std::atan(std::fabs(b));
  double w1 = 0, w2 = 0, r = 0, xm = 0, ym = 0;
  KB_RECHNE_PARA_PPW(b < 0 ? 1 : 0, x1, y1, x2, y2, phi, w1, w2, r, xm, ym);
  bogen(p, k, b < 0 ? 3 : 2, xm, ym, r, w1, w2);
  p.setzen(k, x1, y1);
  p.setzen(k + std::size_t(kBogenpunkte) - 1, x2, y2);
}

// The kind of an arc edge: clockwise when its flag is 0 or less. An edge
// of a whole turn (a round boundary, 0 to 360 degrees) is the full curve:
// brought into one turn its ends would meet and leave no arc.
gint art(std::int64_t ccw, double w1, double w2) {
  if (std::fabs(w2 - w1) >= 2.0 * M_PI - 1e-9) return 1;
  return ccw <= 0 ? 3 : 2;
}

// The start and end angle of an arc edge (degrees) and its sense: radians,
// both negated for a clockwise arc.
void bogenwinkel(Folge& f, std::int64_t& ccw, double& w1, double& w2) {
  f.real(50, w1);
  f.real(51, w2);
  f.ganz(73, ccw);
  w1 *= kGrad;
  w2 *= kGrad;
  if (ccw <= 0) {
    w1 = -w1;
    w2 = -w2;
  }
}

// An edge path; `r0` is the running point number of its first point.
// Returns the path's points.
Punkte kantenpfad(Folge& f, std::int64_t r0, std::int64_t& kanten, std::int64_t& typ) {
  Punkte p;
  if (f.lies(93)) kanten = std::clamp<std::int64_t>(f.g.ganz, 0, kKanten);
  std::size_t r = 0;
  double verhaeltnis = 1.0;
  std::int64_t ccw = 0;
  for (std::int64_t e = 0; e < kanten && f.gut(); ++e) {
    if (f.lies(72)) typ = f.g.ganz;
    switch (typ) {
      case 1: {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        f.real(10, x1);
        f.real(20, y1);
        f.real(11, x2);
        f.real(21, y2);
        p.setzen(r, x1, y1);
        p.setzen(++r, x2, y2);
        break;
      }
      case 2: {
        double xm = 0, ym = 0, rad = 0, w1 = 0, w2 = 0;
        f.real(10, xm);
        f.real(20, ym);
        f.real(40, rad);
        bogenwinkel(f, ccw, w1, w2);
        bogen(p, r, art(ccw, w1, w2), xm, ym, std::fabs(rad), w1, w2);
        r += std::size_t(kBogenpunkte) - 1;
        break;
      }
      case 3: {
        double xm = 0, ym = 0, ax = 0, ay = 0, w1 = 0, w2 = 0;
        f.real(10, xm);
        f.real(20, ym);
        f.real(11, ax);
        f.real(21, ay);
        f.real(40, verhaeltnis);
        bogenwinkel(f, ccw, w1, w2);
        double a = 0, phi = 0;
        V2ABSTAND(0.0, 0.0, ax, ay, a);
        V2WINKEL(xm, ym, xm + ax, ym + ay, phi);
        const double par[3] = {w1, w2, phi};
        gint n = 0;
        double* x = p.px(r);
        GKELPT(art(ccw, w1, w2), xm, ym, a, a * verhaeltnis, par, kBogenpunkte, n, x, &p.y[r]);
        r += std::size_t(kBogenpunkte) - 1;
        break;
      }
      case 4: {
        f.ueber(3);  // degree, rational, periodic
        std::int64_t knoten = 0, n = 0;
        f.ganz(95, knoten);
        f.ganz(96, n);
        f.ueber(knoten);
        bool vorgelesen = false;  // the next control point's 10 is in the buffers
        for (std::int64_t k = 0; k < n && f.gut(); ++k) {
          double x = 0, y = 0;
          if (vorgelesen ? f.g.code == 10 : f.lies(10)) x = f.g.reell;
          f.real(20, y);
          p.setzen(r + std::size_t(k), x, y);
          vorgelesen = f.lies() && f.g.code == 10;
          // Behind the last control point a group that is no weight
          // belongs to what follows.
          if (k + 1 == n && f.gut() && f.g.code != 42) f.zurueck();
        }
        if (n > 0) r += std::size_t(n) - 1;
        break;
      }
      default:
        break;  // an edge type of no known kind reads nothing more
    }
  }
  p.x.resize(std::min(p.x.size(), r + 1));
  p.y.resize(p.x.size());
  // A path of one straight edge at the start of the store is closed.
  if (r0 + std::int64_t(r) <= 2 && !p.x.empty()) p.setzen(r + 1, p.x[0], p.y[0]);
  return p;
}

// A polyline path. The flags keep their values from the previous
// polyline path of the same HATCH when their groups are missing.
Punkte polylinienpfad(Folge& f, std::int64_t& bulges, std::int64_t& geschlossen) {
  Punkte p;
  f.ganz(72, bulges);
  f.ganz(73, geschlossen);
  std::int64_t n = 0;
  f.ganz(93, n);
  std::size_t r = 0;
  double b = 0.0;
  for (std::int64_t v = 0; v < n && f.gut(); ++v) {
    double x = 0, y = 0;
    f.real(10, x);
    f.real(20, y);
    p.setzen(r, x, y);
    if (bulges != 0) {
      if (std::fabs(b) > 1e-10 && r > 0) {
        bulge_bogen(p, r - 1, b);
        r += std::size_t(kBogenpunkte) - 2;
        b = 0.0;
      }
      // A vertex without its bulge (it is optional, 0) leaves the next
      // vertex's group for the vertex.
      if (f.lies(42))
        b = f.g.reell;
      else if (f.gut() && f.g.code == 10)
        f.zurueck();
    }
    ++r;
  }
  if (r == 0) return p;
  --r;
  if (geschlossen == 1) {
    p.setzen(++r, p.x[0], p.y[0]);
    if (bulges != 0 && std::fabs(b) > 1e-10) bulge_bogen(p, r - 1, b);
  }
  return p;
}

std::int64_t muster(double a) {
  const double w = std::fabs(a);
  if (w <= 10 || (w >= 170 && w <= 190)) return 1;
  if ((w >= 80 && w <= 100) || (w >= 260 && w <= 280)) return 7;
  if (a > 10 && a < 80) return 13;
  if (a > -80 && a < -10) return 22;
  if (a > 100 && a < 170) return 22;
  return 13;
}

}  // namespace

int DXFI_HATCH(Gruppe& g) {
  kdxf::Attribute a;
  std::int64_t voll = 1;
  // The store of this HATCH: the paths' points one behind the other.
  std::vector<Punkte> pfade;
  std::int64_t belegt = 0;  // points stored
  std::vector<double> winkel;
  // Values that stand from one path to the next.
  std::int64_t kanten = 0, typ = 0, bulges = 0, geschlossen = 1;
  auto melden = [](const std::string& text) {
    const std::string t = kbase::pad(text, 80);
    OUT24I(0, t);
    GKSTERR("dxfi_hatch: ", t);
  };
  for (;;) {
    if (DXFI_READ(g) != 0 || kdxf::abbruch()) return 1;
    if (g.code == 0) break;
    if (a.gruppe(g)) continue;
    Folge f{g};
    switch (g.code) {
      case 70: voll = g.ganz; break;
      case 91: {
        const std::int64_t anzahl = std::clamp<std::int64_t>(g.ganz, 0, kPfade);
        if (g.ganz > kPfade)
          melden(kdxf::benannt("HATCH") + ": " + std::to_string(g.ganz) + kbase::from_utf8(" Ränder, nur ") +
                 std::to_string(kPfade) + " eingelesen");
        for (std::int64_t k = 0; k < anzahl && f.gut(); ++k) {
          std::int64_t flags = 0;
          if (f.lies()) flags = f.g.ganz;
          if (!f.gut()) break;
          Punkte p = (flags & 2) != 0 ? polylinienpfad(f, bulges, geschlossen)
                                      : kantenpfad(f, belegt + 1, kanten, typ);
          // The references to the source objects (wherever the file's
          // version puts them).
          if (f.lies(97))
            f.ueber(f.g.ganz);
          else if (f.gut())
            f.zurueck();
          if (f.fehler) return 1;
          if (f.ende) {  // the path is not complete
            melden(kdxf::benannt("HATCH") + kbase::from_utf8(": Rand unvollständig, ausgelassen"));
            break;
          }
          const std::int64_t n = std::int64_t(p.x.size());
          if (belegt + n > kSpeicher) {
            melden("HATCH: Umrandung mit " + std::to_string(n) + " Punkten passt nicht in 4000 Punkte, ausgelassen");
            continue;
          }
          belegt += n;
          pfade.push_back(std::move(p));
        }
        if (f.fehler) return 1;
        break;
      }
      case 78: {
        const std::int64_t linien = std::max<std::int64_t>(g.ganz, 0);
        for (std::int64_t l = 0; l < linien && f.gut(); ++l) {
          if (f.lies(53) && std::int64_t(winkel.size()) < kMuster) winkel.push_back(f.g.reell);
          f.ueber(4);
          if (f.lies(79)) f.ueber(f.g.ganz);
        }
        if (f.fehler) return 1;
        break;
      }
      case 98:
        f.ueber(std::max<std::int64_t>(g.ganz, 0));
        if (f.fehler) return 1;
        break;
      default: break;
    }
  }
  if (!kdxf::anlegen() || pfade.empty()) return 0;
  const std::int64_t stil = voll == 1 ? 1 : 3;
  const std::int64_t nr = voll == 1 ? 1 : muster(winkel.empty() ? 0.0 : winkel.front());
  SV_KAATT(a.typ, a.farbe, a.breite);
  SV_SFATT(stil, nr, a.farbe);
  for (auto& p : pfade)
    for (std::size_t k = 0; k < p.x.size(); ++k) kdxf::umrechnen(a.extrusion, p.x[k], p.y[k]);
  if (kdxf::ausserhalb("HATCH")) return 0;
  for (auto& p : pfade) {
    std::vector<std::int64_t> pk(p.x.size(), 0);
    std::int64_t iel = 0;
    if (SCHRAFFUR(iel, std::int64_t(p.x.size()), pk.data(), p.x.data(), p.y.data()) != 0) return 0;
  }
  return 0;
}
