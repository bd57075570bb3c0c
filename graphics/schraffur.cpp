#include "graphics/schraffur.h"

#include <algorithm>
#include <iterator>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/base/curves.h"
#include "core/base/fixtext.h"
#include "core/base/winpath.h"
#include "core/system/errorfile.h"
#include "graphics/ellipsen.h"
#include "graphics/geraet.h"
#include "graphics/linientypen.h"
#include "graphics/primitive.h"
#include "graphics/replay.h"

GKS_SCHRAFFURMUSTER_t GKS_SCHRAFFURMUSTER;

namespace kgks {

namespace {

GKS_SCHRAFFURMUSTER_t& SM = GKS_SCHRAFFURMUSTER;
constexpr double kGrad = 0.01745329251994;
constexpr double kZweiPi = 6.283185307179587;
// Hatch lines closer than this (NDC, a hundredth of a pixel on a screen of a
// thousand pixels) are not generated, which also bounds the number of scan
// lines: such a pattern (a zero factor, an absurd scale) fills solid.
constexpr double kKleinsterAbstand = 1e-5;

int muster_eintrag(gint nummer) {
  for (int i = 1; i <= SM.anzahl && i <= kSchraffurmuster; ++i)
    if (SM.nummer[i] == nummer) return i;
  return 0;
}

// Scan lines over a closed boundary: lines of direction A, spacing d, on the
// grid through (ox, oy); batches of at most m points (stroke ends), resumable.
class Abtaster {
 public:
  bool start(gint n, const double* x, const double* y, double A, double d, double ox, double oy) {
    bx_.assign(x, x + std::max<gint>(n, 0));
    by_.assign(y, y + std::max<gint>(n, 0));
    if (bx_.size() < 2 || !(std::isfinite(d) && std::fabs(d) >= kKleinsterAbstand)) return false;
    c_ = std::cos(A), s_ = std::sin(A);
    double sx = d * s_, sy = d * c_;
    if (std::fabs(sx) < 1e-10) sx = 0;
    if (std::fabs(sy) < 1e-10) sy = 0;
    const double ax = std::fabs(sx), ay = std::fabs(sy);
    double xmin = bx_[0], xmax = bx_[0], ymin = by_[0];
    for (std::size_t i = 1; i < bx_.size(); ++i) {
      xmin = std::min(xmin, bx_[i]);
      xmax = std::max(xmax, bx_[i]);
      ymin = std::min(ymin, by_[i]);
    }
    xmin = ax > 0 ? ox + (std::floor((xmin - ox) / ax) - 1) * ax : ox;
    xmax = ax > 0 ? ox + (std::floor((xmax - ox) / ax) + 1) * ax : ox;
    ymin = ay > 0 ? oy + (std::floor((ymin - oy) / ay) - 1) * ay : oy;
    if (sx * sy <= 0) {
      px_ = xmin, py_ = ymin, vx_ = ax, vy_ = ay;
    } else {
      px_ = xmax, py_ = ymin, vx_ = -ax, vy_ = ay;
    }
    zeile_ = 0;
    getroffen_ = false;
    fertig_ = false;
    return true;
  }
  // One batch; result 2 (more to come) or 3 (done). `zeilen` gets the
  // strokes per scan line.
  int stapel(gint m, std::vector<double>& ox, std::vector<double>& oy, Scanzeilen& zeilen,
             std::vector<gint>& zeile_je_strich) {
    ox.clear(), oy.clear(), zeile_je_strich.clear();
    zeilen = Scanzeilen{};
    const std::size_t kap = std::size_t(std::max<gint>(m, 0)) & ~std::size_t(1);
    int ergebnis = 3;
    while (!fertig_) {
      gint roh = 0;
      scanzeile(roh);
      if (roh == 0 && getroffen_) {
        fertig_ = true;
        break;
      }
      if (roh >= 2) getroffen_ = true;
      if (!getroffen_) {
        if (++zeile_ > 1001) fertig_ = true;
        continue;
      }
      if (ox.size() + lx_.size() > kap) {
        if (!ox.empty()) {
          ergebnis = 2;
          break;
        }
        // One scan line with more strokes than the whole batch holds: its
        // first strokes are kept.
        lx_.resize(kap), ly_.resize(kap);
      }
      const gint zeile_nr = std::min<gint>(zeilen.zeilen + 1, kScanzeilenProStapel);
      zeilen.zeilen = zeile_nr;
      zeilen.striche[zeile_nr] += gint(lx_.size() / 2);
      for (std::size_t k = 0; k < lx_.size(); ++k) {
        ox.push_back(lx_[k]);
        oy.push_back(ly_[k]);
        if (k % 2 == 0) zeile_je_strich.push_back(zeile_nr);
      }
      ++zeile_;
      if (ox.size() >= kap) {
        ergebnis = fertig_ ? 3 : 2;
        break;
      }
    }
    ausrichten(ox, oy, zeilen, zeile_je_strich);
    return ergebnis;
  }

 private:
  void scanzeile(gint& roh) {
    lx_.clear(), ly_.clear();
    const double mx = px_ + double(zeile_) * vx_, my = py_ + double(zeile_) * vy_;
    const double sx = mx - 10 * c_, sy = my - 10 * s_, Vx = 20 * c_, Vy = 20 * s_;
    std::vector<std::pair<double, double>> p;
    for (std::size_t i = 0; i + 1 < bx_.size(); ++i) {
      const double Ex = bx_[i + 1] - bx_[i], Ey = by_[i + 1] - by_[i];
      const double kreuz = Vx * Ey - Vy * Ex;
      if (std::fabs(kreuz) < 1e-10) continue;
      const double qx = bx_[i] - sx, qy = by_[i] - sy;
      const double t = (qx * Ey - qy * Ex) / kreuz;
      const double u = (qx * Vy - qy * Vx) / kreuz;
      if (t < 0 || t > 1 || u < 0 || u > 1) continue;
      p.emplace_back(sx + t * Vx, sy + t * Vy);
    }
    roh = gint(p.size());
    const bool nach_y = std::fabs(c_) < 1e-5;
    std::sort(p.begin(), p.end(), [&](const auto& a, const auto& b) {
      return nach_y ? a.second > b.second : a.first > b.first;
    });
    for (const auto& q : p) {
      if (!lx_.empty() && std::fabs(q.first - lx_.back()) <= 1e-5 &&
          std::fabs(q.second - ly_.back()) <= 1e-5) {
        lx_.pop_back(), ly_.pop_back();
        continue;
      }
      lx_.push_back(q.first);
      ly_.push_back(q.second);
    }
    if (lx_.size() % 2 == 1) lx_.pop_back(), ly_.pop_back();
  }
  // Drops strokes whose ends coincide and runs the others back and forth.
  static void ausrichten(std::vector<double>& x, std::vector<double>& y, Scanzeilen& zeilen,
                         std::vector<gint>& zeile_je_strich) {
    std::size_t k = 0;
    std::vector<gint> zj;
    for (std::size_t i = 0; i + 1 < x.size(); i += 2) {
      if (std::fabs(x[i] - x[i + 1]) <= 1e-10 && std::fabs(y[i] - y[i + 1]) <= 1e-10) {
        zeilen.striche[zeile_je_strich[i / 2]] -= 1;
        continue;
      }
      double ax = x[i], ay = y[i], ex = x[i + 1], ey = y[i + 1];
      if (k > 0) {
        const double lx = x[k - 1], ly = y[k - 1];
        if (!(std::hypot(ax - lx, ay - ly) < std::hypot(ex - lx, ey - ly))) {
          std::swap(ax, ex);
          std::swap(ay, ey);
        }
      }
      x[k] = ax, y[k] = ay, x[k + 1] = ex, y[k + 1] = ey;
      zj.push_back(zeile_je_strich[i / 2]);
      k += 2;
    }
    x.resize(k), y.resize(k);
    zeile_je_strich = zj;
  }

  std::vector<double> bx_, by_, lx_, ly_;
  double c_ = 1, s_ = 0, px_ = 0, py_ = 0, vx_ = 0, vy_ = 0;
  gint zeile_ = 0;
  bool getroffen_ = false, fertig_ = true;
};

Abtaster gkhali_abtaster;
Scanzeilen gkhali_zeilen;
std::vector<double> gkhali_x, gkhali_y;
std::vector<gint> gkhali_zj;

// Buffers of the generator: the clipped part (NDC and DC), strokes, dashes.
double teil_x[kSchraffurpunkte + 2], teil_y[kSchraffurpunkte + 2];
double dc_x[kSchraffurpunkte + 2], dc_y[kSchraffurpunkte + 2];
double str_x[kSchraffurpunkte + 1], str_y[kSchraffurpunkte + 1];
double st_x[kSchraffurpunkte + 1], st_y[kSchraffurpunkte + 1];

struct Standardmuster {
  double winkel;
  gint typen[2];
  int linien;
};

gint aktuell() { return GKS_ARBEITSPLATZ.aktuell; }

// The polygon clip for boundaries of more than 1999 points, which the
// kernel's clip (two buffers of 2000 points) would cut short, closing the
// area early: the same passes (xmin, xmax, ymin, ymax) in buffers that grow.
// The result is closed and cut to the capacity with the clip's message.
void gross_clippen(const double* r, gint n, const double* x, const double* y, gint kap, gint& m,
                   double* xo, double* yo) {
  m = 0;
  while (n > 1 && x[n - 1] == x[0] && y[n - 1] == y[0]) --n;
  if (n < 3) return;
  std::vector<double> qx(x, x + n), qy(y, y + n), zx, zy;
  for (int grenze = 0; grenze < 4; ++grenze) {
    const double b = r[grenze];
    const bool achse_x = grenze < 2, minimum = grenze == 0 || grenze == 2;
    auto innen = [&](double px, double py) {
      const double v = achse_x ? px : py;
      return minimum ? v >= b : v <= b;
    };
    zx.clear(), zy.clear();
    for (std::size_t i = 0; i < qx.size(); ++i) {
      const std::size_t j = (i + 1) % qx.size();
      if (innen(qx[i], qy[i])) zx.push_back(qx[i]), zy.push_back(qy[i]);
      const double p = achse_x ? qx[i] : qy[i], q = achse_x ? qx[j] : qy[j];
      if (std::min(p, q) < b && b < std::max(p, q)) {
        const double t = q == p ? 0.0 : (b - p) / (q - p);
        zx.push_back(qx[i] + t * (qx[j] - qx[i]));
        zy.push_back(qy[i] + t * (qy[j] - qy[i]));
      }
    }
    if (zx.empty()) return;
    std::swap(qx, zx), std::swap(qy, zy);
  }
  if (qx.back() != qx[0] || qy.back() != qy[0]) qx.push_back(qx[0]), qy.push_back(qy[0]);
  gint zahl = gint(qx.size());
  if (zahl > kap) {
    GKSIERR("GKFACL: TOO MUCH POINTS", zahl);
    zahl = kap;
  }
  std::copy(qx.begin(), qx.begin() + zahl, xo);
  std::copy(qy.begin(), qy.begin() + zahl, yo);
  m = zahl;
}

double geraetebreite(double breite) {
  double bd = 0;
  GKLNDC(0, breite * 0.001, bd, aktuell());
  return bd;
}

void voll(gint m, gint farbe) {
  for (gint k = 0; k < m; ++k) GKNDDC(teil_x[k], teil_y[k], dc_x[k], dc_y[k], aktuell());
  gint idx = 0;
  GKDFLA(m, dc_x, dc_y, 1, idx, farbe);
}

// Style 3: the hatch lines of a pattern of the table.
void stil3(gint m, gint muster, bool zweiter, gint farbe, double breite) {
  gint zustand = 0, c = 0;
  gint zyklus = 0;
  const int e = muster_eintrag(muster);
  for (;;) {
    GKHALI(zweiter ? 1 : 0, muster, m, teil_x, teil_y, kSchraffurpunkte, c, str_x, str_y, zustand);
    if (zustand == 1) {
      voll(m, farbe);
      return;
    }
    const bool durchgehend = SM.linien[e] == 1 && SM.typen[e][1] == 1;
    if (durchgehend) {
      for (gint k = 0; k + 1 < c; k += 2) GKLTPL(2, str_x + k, str_y + k, farbe, 1, breite);
    } else {
      const Scanzeilen& z = letzte_scanzeilen();
      const gint linien = std::clamp<gint>(SM.linien[e], 1, kMusterLinientypen);
      gint strich = 0, d = 0;
      auto zeichnen = [&]() {
        for (gint k = 0; k + 1 < d; k += 2) GKLTPL(2, st_x + k, st_y + k, farbe, 1, breite);
        d = 0;
      };
      for (gint r = 1; r <= z.zeilen; ++r, ++zyklus) {
        const gint typ = SM.typen[e][zyklus % linien + 1];
        for (gint j = 0; j < z.striche[r] && 2 * strich + 1 < c; ++j, ++strich) {
          gint zs = 0;
          do {
            gint k = 0;
            if (d + 2 > kSchraffurpunkte) zeichnen();
            GKLTSG(typ, 2, str_x + 2 * strich, str_y + 2 * strich, kSchraffurpunkte - d, k,
                   st_x + d, st_y + d, zs);
            d += k;
            if (zs == 2) zeichnen();
          } while (zs == 2);
        }
      }
      zeichnen();
    }
    if (zustand != 2) return;
  }
}

// Style 8 dashes of one stroke from (ax, ay) to (ex, ey).
void familienstriche(double ax, double ay, double ex, double ey, double rx, double ry,
                     const double* el, int k, double T, gint farbe, double bd) {
  const double L = std::hypot(ex - ax, ey - ay);
  if (L < 1e-30) return;
  const double hx = (ex - ax) / L, hy = (ey - ay) / L;
  auto strich = [&](double a, double b) {
    double x1, y1, x2, y2;
    GKNDDC(ax + a * hx, ay + a * hy, x1, y1, aktuell());
    GKNDDC(ax + b * hx, ay + b * hy, x2, y2, aktuell());
    GKDSTR(x1, y1, x2, y2, farbe, bd);
  };
  if (k < 2) {
    strich(0, L);
    return;
  }
  // Position of the start in the pattern that begins at the foot of the
  // perpendicular from the reference point.
  const double fuss = (rx - ax) * hx + (ry - ay) * hy;  // foot, along the stroke
  double pos = std::fmod(-fuss, T);
  if (pos < 0) pos += T;
  int j = 0;
  double kum = 0;
  while (j < k - 1 && kum + el[j] <= pos) kum += el[j++];
  double s = 0;
  double rest = el[j] - (pos - kum);
  while (s < L) {
    const double bis = std::min(L, s + rest);
    if (j % 2 == 0) strich(s, bis);
    s = bis;
    j = (j + 1) % k;
    rest = el[j];
  }
}

void stil8(gint m, gint farbe, double breite, double bx0, double by0) {
  const GKS_FUELLMUSTER_t& fm = GKS_FUELLMUSTER;
  const double skala = GKS_ATTRIBUTE.schraffurskala;
  const double bd = geraetebreite(breite);
  const gint familien = std::clamp<gint>(fm.familien, 0, kLinienfamilien);
  for (gint f = 0; f < familien; ++f) {
    const double u = skala * 0.0005;
    auto sp = [&](int s) { return fm.tabelle[s - 1][f]; };
    const double x0 = sp(2) * u, y0 = sp(3) * u, e = sp(4) * u, h = sp(5) * u;
    double el[6];
    int zaehl = 0;
    for (int s = 6; s <= 11; ++s) {
      el[s - 6] = std::fabs(sp(s)) * u;
      if (sp(s) > -1e-5) ++zaehl;
    }
    int k = std::clamp(2 * zaehl, 1, 6);
    const double theta = sp(1) * kGrad;
    double T = 0, luecken = 0;
    for (int j = 0; j < k; ++j) {
      if (j % 2 == 0 && el[j] < 1e-10) {
        el[j] = 0.0001 * skala;
        if (j + 1 < k) el[j + 1] = std::max(0.0, el[j + 1] - 0.0001 * skala);
      }
    }
    for (int j = 0; j < k; ++j) {
      T += el[j];
      if (j % 2 == 1) luecken += el[j];
    }
    // A pattern without gaps, or with a period far below a pixel, is a
    // continuous line.
    if (k >= 2 && (luecken <= 1e-12 || T < 1e-6)) k = 1;
    const double rx = bx0 + x0, ry = by0 + y0;
    // The line grid is laid through the reference point, not counted from
    // the box corner rounded outward: so every line lies at a whole number
    // of distances h from it, the reference point's own line included, and
    // the first line is not lost in a strip along the box edge.
    Abtaster ab;
    if (!ab.start(m, teil_x, teil_y, theta, h, rx, ry)) continue;
    // Strokes are turned to run along the family angle, which is first
    // reduced to [0, 2 pi) as the stroke directions are: compared unreduced,
    // an angle of 360 degrees or more (or below 0) would turn every stroke
    // that already runs along it, and since the scan lines run back and
    // forth the dash phase would be mirrored on every second line.
    double th = std::fmod(theta, kZweiPi);
    if (th < 0) th += kZweiPi;
    std::vector<double> ox, oy;
    std::vector<gint> zj;
    Scanzeilen z;
    int zustand = 2;
    while (zustand == 2) {
      zustand = ab.stapel(kSchraffurpunkte, ox, oy, z, zj);
      GKMKAU(2, 2.0, 2.0, rx, ry, farbe + 2, breite);
      for (std::size_t i = 0; i + 1 < ox.size(); i += 2) {
        double ax = ox[i], ay = oy[i], ex = ox[i + 1], ey = oy[i + 1];
        double w = std::atan2(ey - ay, ex - ax);
        if (w < 0) w += kZweiPi;
        double diff = std::fabs(w - th);
        diff = std::min(diff, kZweiPi - diff);
        if (diff > 1e-5) {
          std::swap(ax, ex);
          std::swap(ay, ey);
        }
        const double n = double(i / 2);
        familienstriche(ax, ay, ex, ey, rx + n * e * std::cos(theta), ry + n * e * std::sin(theta),
                        el, k, T, f + 1, bd);
      }
    }
  }
  GKLTPL(m, teil_x, teil_y, farbe + 2, 1, breite);
}

void stil9(gint m, gint farbe, double breite, double bx0, double by0) {
  const GKS_FUELLMUSTER_t& fm = GKS_FUELLMUSTER;
  const double skala = GKS_ATTRIBUTE.schraffurskala;
  const gint familien = std::clamp<gint>(fm.familien, 0, kLinienfamilien);
  for (gint f = 0; f < familien; ++f) {
    const double u = skala * 0.0003;
    auto sp = [&](int s) { return fm.tabelle[s - 1][f]; };
    const double theta = sp(1) * kGrad, c = std::cos(theta), s = std::sin(theta);
    const double e = sp(4) * u, h = sp(5) * u, l1 = std::fabs(sp(6)) * u,
                 schritt = (std::fabs(sp(6)) + std::fabs(sp(7))) * u;
    const double x0 = bx0 + sp(2) * u, y0 = by0 + sp(3) * u;
    for (int satz = 0; satz < 2; ++satz) {
      const double v = satz == 0 ? 1.0 : -1.0;
      for (int r = 0; r < 6; ++r) {
        // Row r: displaced by r e along the line and r h across it.
        const double rx = x0 + v * r * (e * c - h * s), ry = y0 + v * r * (e * s + h * c);
        for (int q = 0; q < 6; ++q) {
          const double ax = rx + v * q * schritt * c, ay = ry + v * q * schritt * s;
          const double lx[2] = {ax, ax + v * l1 * c}, ly[2] = {ay, ay + v * l1 * s};
          GKLTPL(2, lx, ly, farbe, 1, breite);
        }
      }
    }
  }
  GKLTPL(m, teil_x, teil_y, farbe, 1, breite);
}

std::vector<std::uint8_t> musterbytes() {
  const GKS_FUELLMUSTER_t& fm = GKS_FUELLMUSTER;
  std::vector<std::uint8_t> b;
  if (fm.art != 1 || fm.p[1] <= 0) return b;
  const gint worte =
      std::clamp<gint>(fm.p[0] * fm.p[1] * fm.p[2] * fm.p[3] / 64 + 1, 0, gint(kMusterworte));
  b.reserve(std::size_t(worte) * 8);
  for (gint w = 0; w < worte; ++w)
    for (int k = 0; k < 8; ++k) b.push_back(std::uint8_t(std::uint64_t(fm.worte[w]) >> (8 * k)));
  return b;
}

bool bitmap_laden(double massstab) {
  GKS_FUELLMUSTER_t& fm = GKS_FUELLMUSTER;
  gint status = fm.art;
  const std::vector<std::uint8_t> b = musterbytes();
  GKDBLD(status, std::string_view(fm.name, kMusternameLaenge), massstab,
         GKS_ATTRIBUTE.schraffurwinkel, fm.p[0], fm.p[1], fm.p[2], fm.p[3],
         b.empty() ? nullptr : b.data(), b.size());
  return status == 999;
}

}  // namespace

const Scanzeilen& letzte_scanzeilen() { return gkhali_zeilen; }

void schraffuren_standard() {
  SM.anzahl = 34;
  for (int i = 1; i <= kSchraffurmuster; ++i) SM.nummer[i] = 0;
  const Standardmuster reihen[11] = {{0, {1, 0}, 1},   {0, {1, 4}, 2},   {90, {1, 0}, 1},
                                     {90, {1, 4}, 2},  {45, {1, 0}, 1},  {45, {1, 4}, 2},
                                     {45, {1, 2}, 2},  {135, {1, 0}, 1}, {135, {1, 4}, 2},
                                     {135, {1, 2}, 2}, {45, {3, 0}, 1}};
  const double abst[3] = {0.14, 0.21, 0.28};
  for (int r = 0; r < 11; ++r)
    for (int q = 0; q < 3; ++q) {
      const int i = 3 * r + q + 1;
      SM.nummer[i] = i;
      SM.winkel[i] = reihen[r].winkel;
      SM.abstand[i] = abst[q];
      SM.arbeit[i] = 0;
      SM.linien[i] = reihen[r].linien;
      for (int t = 1; t <= kMusterLinientypen; ++t) SM.typen[i][t] = 0;
      const int n = std::min<int>(int(reihen[r].linien), int(std::size(reihen[r].typen)));
      for (int t = 1; t <= n && t <= kMusterLinientypen; ++t) SM.typen[i][t] = reihen[r].typen[t - 1];
    }
  SM.nummer[34] = 34;
  SM.winkel[34] = 0;
  SM.abstand[34] = 0.01;
  SM.arbeit[34] = 0;
  SM.linien[34] = 1;
  SM.typen[34][1] = 1;
  for (int t = 2; t <= kMusterLinientypen; ++t) SM.typen[34][t] = 0;
}

}  // namespace kgks

using namespace kgks;

void GKHALS(std::string_view datei, const gint&, gint& anzahl) {
  // As the user's editor may have written it; what was not read as written
  // goes into the error file.
  kbase::Textleser f(kbase::native_path(kbase::trim_right(datei)), kListenzeile);
  if (!f.offen()) {
    kdialog::textdatei_notieren("gkhals", f, kbase::trim_right(datei));
    // The file cannot be read: the built-in table, noted in the error file.
    GKSTERR("gkhals: cannot open, built-in hatches:", datei);
    schraffuren_standard();
    anzahl = SM.anzahl;
    return;
  }
  bool fehler = false;
  gint k = 0;
  std::string z;
  if (!f.next(z)) {
    fehler = true;
  } else {
    for (int i = 1; i <= kSchraffurmuster; ++i) {
      ListenLeser lies(f);
      gint nummer = 0, linien = 0;
      double winkel = 0, abstand = 0;
      int s = lies.ganzzahl(nummer);
      if (s == 0) s = lies.wert(winkel);
      if (s == 0) s = lies.wert(abstand);
      if (s == 0) s = lies.ganzzahl(linien);
      // Up to four types are kept, further ones read and dropped; a count
      // below 1 means one continuous line.
      if (s == 0 && linien > 1000000) s = 1;
      gint typen[kMusterLinientypen] = {1, 0, 0, 0};
      for (gint j = 0; s == 0 && j < linien; ++j) {
        gint t = 0;
        s = lies.ganzzahl(t);
        if (j < kMusterLinientypen) typen[j] = t;
      }
      lies.ende();
      if (s == 2) break;
      if (s != 0) {
        fehler = true;
        break;
      }
      SM.nummer[i] = nummer;
      SM.winkel[i] = winkel;
      SM.abstand[i] = abstand;
      SM.linien[i] = std::clamp<gint>(linien, 1, kMusterLinientypen);
      for (int t = 1; t <= kMusterLinientypen; ++t) SM.typen[i][t] = typen[t - 1];
      k = i;
    }
  }
  kdialog::textdatei_notieren("gkhals", f, kbase::trim_right(datei));
  if (fehler) {
    GKSTERR("gkhals: read error, built-in hatches:", datei);
    schraffuren_standard();
  } else {
    SM.anzahl = k;
    for (gint i = k + 1; i <= kSchraffurmuster; ++i) SM.nummer[i] = 0;
  }
  anzahl = SM.anzahl;
}

void GKHASC(const double& faktor) {
  for (int i = 1; i <= SM.anzahl && i <= kSchraffurmuster; ++i) SM.arbeit[i] = SM.abstand[i] * faktor;
}

void GKHADF(const gint& nummer, double& winkel, double& abstand, gint& linien, gint* typen) {
  int e = muster_eintrag(nummer);
  if (e == 0) e = SM.anzahl >= 1 ? 1 : 0;
  if (e == 0) {
    winkel = abstand = 0;
    linien = 0;
    return;
  }
  winkel = SM.winkel[e];
  abstand = SM.abstand[e];
  linien = SM.linien[e];
  for (gint t = 1; t <= linien && t <= kMusterLinientypen; ++t) typen[t - 1] = SM.typen[e][t];
}

void GKHALI(const gint& zweiter, const gint& muster, const gint& n, const double* x,
            const double* y, const gint& m, gint& anzahl, double* xo, double* yo,
            gint& zustand) {
  anzahl = 0;
  if (zustand == 0) {
    gkhali_zeilen = Scanzeilen{};
    const int e = muster_eintrag(muster);
    if (e == 0) {
      zustand = 1;
      return;
    }
    double A = SM.winkel[e];
    if (zweiter != 0) A += 90;
    const double d = GKS_ATTRIBUTE.schraffurskala * SM.arbeit[e];
    if (!gkhali_abtaster.start(n, x, y, A * kGrad, d, 0, 0)) {
      zustand = 1;
      return;
    }
  } else if (zustand != 2) {
    return;
  }
  zustand = gkhali_abtaster.stapel(m, gkhali_x, gkhali_y, gkhali_zeilen, gkhali_zj);
  anzahl = gint(gkhali_x.size());
  std::copy(gkhali_x.begin(), gkhali_x.end(), xo);
  std::copy(gkhali_y.begin(), gkhali_y.end(), yo);
}

void GKHATC(const gint& n, double* x, double* y, const gint& farbe, const gint& stil,
            const gint& index, const double& breite) {
  if (n < 3 || stil < 1 || stil > 9) return;
  x[n] = x[0];
  y[n] = y[0];
  double bx0 = x[0], by0 = y[0], bx1 = x[0], by1 = y[0];
  for (gint i = 1; i < n; ++i) {
    bx0 = std::min(bx0, x[i]), by0 = std::min(by0, y[i]);
    bx1 = std::max(bx1, x[i]), by1 = std::max(by1, y[i]);
  }
  double rx[4] = {}, ry[4] = {};
  if (stil == 7) V2_GET_MINMAX_WINK(n, x, y, GKS_ATTRIBUTE.schraffurwinkel, rx, ry);
  gint m = 0, teile = 0, start[1] = {1};
  if (n + 1 <= kClippunkte - 1)
    GKFACL(aktueller_clip(), n + 1, x, y, kSchraffurpunkte, 1, m, teile, start, teil_x, teil_y);
  else
    gross_clippen(aktueller_clip(), n + 1, x, y, kSchraffurpunkte, m, teil_x, teil_y);
  if (m < 3) return;
  const gint w = aktuell();
  const bool ndc = stil == 1 || stil == 3 || stil == 8 || stil == 9;
  if (!ndc)
    for (gint k = 0; k < m; ++k) GKNDDC(teil_x[k], teil_y[k], dc_x[k], dc_y[k], w);
  for (int lauf = 0; lauf < 2; ++lauf) {
    const bool zweiter = lauf == 1;
    gint idx = std::abs(index);
    switch (stil) {
      case 1:
        GKLTPL(m, teil_x, teil_y, farbe, 1, breite);
        break;
      case 2:
        idx = index;
        GKDFLA(m, dc_x, dc_y, 1, idx, farbe);
        break;
      case 3:
        stil3(m, std::abs(index), zweiter, farbe, breite);
        break;
      case 4:
        idx = std::min<gint>(idx, 20);
        GKDFLA(m, dc_x, dc_y, 2, idx, farbe);
        break;
      case 5:
        GKDFLA(m, dc_x, dc_y, 3, idx, farbe);
        break;
      case 6: {
        double bd = 0;
        GKLNDC(0, GKS_ATTRIBUTE.schraffurabstand, bd, w);
        GKDFLA(m, dc_x, dc_y, bitmap_laden(bd) ? 4 : 1, idx, farbe);
        break;
      }
      case 7: {
        if (bitmap_laden(GKS_ATTRIBUTE.schraffurabstand)) {
          double x0, y0, x1, y1, x3, y3;
          GKNDDC(rx[0], ry[0], x0, y0, w);
          GKNDDC(rx[1], ry[1], x1, y1, w);
          GKNDDC(rx[3], ry[3], x3, y3, w);
          GKDBIP(m, dc_x, dc_y, x0, y0, std::hypot(x1 - x0, y1 - y0), std::hypot(x3 - x0, y3 - y0));
        } else {
          GKDFLA(m, dc_x, dc_y, 1, idx, farbe);
        }
        break;
      }
      case 8:
        stil8(m, farbe, breite, bx0, by0);
        break;
      case 9:
        stil9(m, farbe, breite, bx0, by0);
        break;
    }
    if (index >= 0) break;
  }
}
