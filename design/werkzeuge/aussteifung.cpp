#include "design/werkzeuge/aussteifung.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/base/fixtext.h"
#include "core/base/fortran_format.h"
#include "core/base/geom2d.h"
#include "core/base/textutil.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/services.h"
#include "core/drawdb/setters.h"
#include "design/werkzeuge/duennwandig.h"
#include "design/werkzeuge/duennwandig_befehl.h"
#include "design/werkzeuge/werkzeuglauf.h"
#include "dialogue/auswahl.h"
#include "dialogue/meldezeile.h"
#include "dialogue/punkte.h"
#include "dialogue/zahlen.h"
#include "drawing/einheiten.h"
#include "drawing/kanten.h"
#include "plans/check.h"

kaus::Zustand AUSSTEIFUNG_ZUSTAND;

namespace {

using I8 = std::int64_t;
using kaus::kMaxElemente;
using kaus::kMaxLasten;
using kaus::kMaxLastfaelle;

constexpr double kGradZuRad = 0.01745329251994;
constexpr double kRadZuGrad = 57.29577951308232;
constexpr I8 kTyp_Text = 70;

// The calculation kind for the run: 1 walls only, 2 profiles.
I8 berechnungsart = 2;

std::string txt(I8 nr, std::string_view eingebaut) {
  return std::string(kbase::trim_right(kdialog::text_nr(nr, kbase::L1(eingebaut))));
}

}  // namespace

bool kaus::lastfall_aktiv(const Zustand& z, int lf) {
  const auto k = std::size_t(lf);
  return std::fabs(z.px[k]) > 1e-10 || std::fabs(z.py[k]) > 1e-10 || std::fabs(z.m[k]) > 1e-10;
}

void ST_AUSSTEIFUNG_INIT() {
  AUSSTEIFUNG_ZUSTAND = {};
  AUSSTEIFUNG_ZUSTAND.e.fill(1.0);
}

int ST_AUSSTEIFUNG_RECHNEN() {
  auto& z = AUSSTEIFUNG_ZUSTAND;
  const I8 n = std::clamp<I8>(z.n, 0, kMaxElemente);
  double sx = 0, sy = 0, sxy = 0, a1 = 0, a2 = 0, a3 = 0, a4 = 0;
  for (I8 j = 1; j <= n; ++j) {
    const auto i = std::size_t(j);
    z.eix[i] = z.e[i] * z.ix[i];
    z.eiy[i] = z.e[i] * z.iy[i];
    const double eixy = z.e[i] * z.ixy[i];
    sx += z.eix[i];
    sy += z.eiy[i];
    sxy += eixy;
    a1 += z.x[i] * z.eix[i];
    a2 += z.y[i] * eixy;
    a3 += z.x[i] * eixy;
    a4 += z.y[i] * z.eiy[i];
  }
  z.sum_eix = sx;
  z.sum_eiy = sy;
  const double r = sx * sy - sxy * sxy;
  // Without bending stiffness in two directions there is no centre and no
  // distribution: everything stays 0 and the caller says so.
  const bool ausgesteift = std::fabs(r) > 1e-5;
  z.xs = ausgesteift ? (sy * (a1 - a2) - sxy * (a3 - a4)) / r : 0.0;
  z.ys = ausgesteift ? (sxy * (a1 - a2) - sx * (a3 - a4)) / r : 0.0;
  double omega = 0;
  for (I8 j = 1; j <= n; ++j) {
    const auto i = std::size_t(j);
    z.ex[i] = z.x[i] - z.xs;
    z.ey[i] = z.y[i] - z.ys;
    const double e = z.e[i];
    z.vx1[i] = ausgesteift ? e * (sx * z.iy[i] - sxy * z.ixy[i]) / r : 0.0;
    z.vx2[i] = ausgesteift ? e * (sxy * z.iy[i] - sy * z.ixy[i]) / r : 0.0;
    z.vy1[i] = ausgesteift ? e * (sy * z.ix[i] - sxy * z.ixy[i]) / r : 0.0;
    z.vy2[i] = ausgesteift ? e * (sxy * z.ix[i] - sx * z.ixy[i]) / r : 0.0;
    omega += z.eix[i] * z.ex[i] * z.ex[i] + z.eiy[i] * z.ey[i] * z.ey[i] + e * z.cm[i] -
             2.0 * e * z.ixy[i] * z.ex[i] * z.ey[i];
  }
  z.sum_eiomega = omega;
  const bool drill = std::fabs(omega) > 1e-10;
  for (I8 j = 1; j <= n; ++j) {
    const auto i = std::size_t(j);
    const double eixy = z.e[i] * z.ixy[i];
    z.dx[i] = drill ? (z.eix[i] * z.ex[i] - eixy * z.ey[i]) / omega : 0.0;
    z.dy[i] = drill ? -(z.eiy[i] * z.ey[i] - eixy * z.ex[i]) / omega : 0.0;
  }
  return ausgesteift ? 0 : 1;
}

int ST_AUSSTEIFUNG_LASTEN() {
  auto& z = AUSSTEIFUNG_ZUSTAND;
  const I8 n = std::clamp<I8>(z.n, 0, kMaxElemente);
  const I8 nl = std::clamp<I8>(z.nl, 0, kMaxLasten);
  for (I8 k = 1; k <= nl; ++k) {
    const auto& l = z.last[std::size_t(k)];
    const auto lf = std::size_t(std::clamp<I8>(l.lastfall, 1, kMaxLastfaelle));
    if (l.art == 1) {
      z.px[lf] += l.wert;
      z.m[lf] += l.wert * (z.ys - l.lage);
    } else if (l.art == 2) {
      z.py[lf] += l.wert;
      z.m[lf] += l.wert * (l.lage - z.xs);
    } else if (l.art == 3) {
      z.m[lf] += l.wert;
    }
  }
  // A torsional moment on a system without torsional stiffness has nowhere
  // to go: the forces would be wrong, so none are given.
  const bool drill = std::fabs(z.sum_eiomega) > 1e-10;
  for (int lf = 1; lf <= kMaxLastfaelle; ++lf)
    if (!drill && std::fabs(z.m[std::size_t(lf)]) > 1e-5) return 1;
  for (int lf = 1; lf <= kMaxLastfaelle; ++lf) {
    if (!kaus::lastfall_aktiv(z, lf)) continue;
    const auto c = std::size_t(lf);
    const double px = z.px[c], py = z.py[c], m = z.m[c];
    for (I8 j = 1; j <= n; ++j) {
      const auto i = std::size_t(j);
      double fx = 0, fy = 0;
      bool wirkt = false;
      if (std::fabs(py) > 1e-5) {
        fy = z.vy1[i] * py;
        fx = -z.vx2[i] * py;
        wirkt = true;
      }
      if (std::fabs(px) > 1e-5) {
        fx += z.vx1[i] * px;
        fy -= z.vy2[i] * px;
        wirkt = true;
      }
      if (std::fabs(m) > 1e-5) {
        fy += z.dx[i] * m;
        fx += z.dy[i] * m;
        wirkt = true;
      }
      z.pxe[i][c] = fx;
      z.pye[i][c] = fy;
      if (!wirkt) continue;
      if (std::fabs(z.wink[i]) > 1e-5) {
        const double a = z.wink[i] * kGradZuRad;
        z.pqe[i][c] = fx * std::cos(a) + fy * std::sin(a);
        z.ple[i][c] = -fx * std::sin(a) + fy * std::cos(a);
      } else {
        z.pqe[i][c] = fx;
        z.ple[i][c] = fy;
      }
    }
  }
  return 0;
}

namespace {

using kdw::freitext;
using kdw::textvorgabe;

// The table lines, written downwards from the picked point; the line
// height is that of the last line's box.
struct Tafel {
  double x0 = 0, x = 0, y = 0, f = 1, h = 0, breite = 0;

  // Writes one line at (x, y); true when it was created. The step down is
  // the caller's.
  bool zeile(const std::string& t) {
    if (freitext(x, y, 0.0, t) != 0) return false;
    double bx[5]{}, by[5]{};
    if (Q_TXBOX(t, x, y, bx, by) == 0) {
      h = std::fabs(by[2] - by[1]);
      breite = std::fabs(bx[1] - bx[0]);
    } else {
      Q_TXHGT(h);
      TEXTBREITE(t, breite);
    }
    return true;
  }
  // A row: the step follows only a created line.
  void reihe(const std::string& t) {
    if (zeile(t)) y -= f * h;
  }
  void schritt(double faktor) { y -= faktor * f * h; }
};

std::string mit_wert(const std::string& t, double v) {
  std::string s = kbase::pad(t, 80);
  I8 ende = 0;
  RTEXT_ANH(s, v, 3, ende);
  return std::string(kbase::trim_right(s));
}

// The element tables. 0 go on; 1 the command ends (cancelled or a heading
// not created).
int elementtafeln(Tafel& t) {
  const auto& z = AUSSTEIFUNG_ZUSTAND;
  textvorgabe(1, 0, 0, 1);
  double f = 1.0;
  if (BSREALD(txt(1236, "Faktor für Textabstand (1.0=Textboxhöhe)"), f, 0.0, 100.0, 2) != 0) return 1;
  double ix = 0, iy = 0;
  I8 pk = 0;
  INILOC(ix, iy);
  if (BSPKT(txt(1237, "linker oberer Textpunkt"), t.x0, t.y, pk, ix, iy, 1) != 0) return 1;
  t.x = t.x0;
  t.f = f;
  Q_TXHGT(t.h);
  if (!t.zeile(txt(3185, "Qnr.   x(m)    y(m)    Ix(m4)    Iy(m4)   Ixy(m4)  Wink   It(m4)  C_M(m6)  E(MN/m\xb2)")))
    return 1;
  t.schritt(1.5);
  for (I8 j = 1; j <= z.n; ++j) {
    const auto i = std::size_t(j);
    t.reihe(kbase::fwrite("(I3,2F8.3,3F10.5,F6.1,2F8.4,F9.1)",
                          {j, z.x[i], z.y[i], z.ix[i], z.iy[i], z.ixy[i], z.wink[i], z.it[i], z.cm[i], z.e[i]}));
  }
  t.schritt(1);
  if (!t.zeile(txt(3186, "Qnr.  ex(m)   ey(m)    vx1(-)    vx2(-)    vy1(-)    vy2(-)   dx(1/m)   dy(1/m)")))
    return 1;
  t.schritt(1.5);
  for (I8 j = 1; j <= z.n; ++j) {
    const auto i = std::size_t(j);
    t.reihe(kbase::fwrite("(I3,2F8.3,4F10.5,2F10.5)",
                          {j, z.ex[i], z.ey[i], z.vx1[i], z.vx2[i], z.vy1[i], z.vy2[i], z.dx[i], z.dy[i]}));
  }
  t.schritt(0.5);
  if (!t.zeile(mit_wert(mit_wert(txt(3187, "Schubmp_x(m):"), z.xs) + txt(3188, "  Schubmp_y(m):"), z.ys))) return 1;
  t.schritt(1);
  t.schritt(0.5);
  const std::string summen =
      mit_wert(mit_wert(mit_wert(txt(3189, "Summe EIx:"), z.sum_eix) + txt(3190, "  Summe EIy:"), z.sum_eiy) +
                   txt(3191, "  Summe EIomega:"),
               z.sum_eiomega);
  if (!t.zeile(summen)) return 1;
  t.schritt(2);
  return 0;
}

// Blocks of element forces side by side, one per active load case, from
// line y0; returns the lowest line reached.
double kraftbloecke(Tafel& t, double y0, I8 kopf1, std::string_view text1, I8 kopf2, std::string_view text2,
                    I8 kopf3, std::string_view text3, const std::array<kaus::LfFeld, kMaxElemente + 1>& a,
                    const std::array<kaus::LfFeld, kMaxElemente + 1>& b) {
  const auto& z = AUSSTEIFUNG_ZUSTAND;
  t.x = t.x0;
  double ymin = y0;
  bool erste = true;
  for (int lf = 1; lf <= kMaxLastfaelle; ++lf) {
    if (!kaus::lastfall_aktiv(z, lf)) continue;
    const auto c = std::size_t(lf);
    t.y = y0;
    const std::string nr = " " + std::to_string(lf);
    if (!t.zeile((erste ? txt(kopf1, text1) : txt(kopf2, text2)) + nr + txt(kopf3, text3) + nr)) continue;
    t.schritt(1.5);
    for (I8 j = 1; j <= z.n; ++j) {
      const auto i = std::size_t(j);
      t.reihe(erste ? kbase::fwrite("(I3,2F9.2)", {j, a[i][c], b[i][c]})
                    : kbase::fwrite("(2F9.2)", {a[i][c], b[i][c]}));
    }
    ymin = std::min(ymin, t.y);
    t.x += t.breite;
    erste = false;
  }
  return ymin;
}

// The load tables. 0 go on; 1 the command ends.
int lasttafeln(Tafel& t) {
  const auto& z = AUSSTEIFUNG_ZUSTAND;
  textvorgabe(1, 0, 0, 1);
  t.x = t.x0;
  if (!t.zeile(txt(3192, "LFnr   Px(kN)    Py(kN)    M(kNm)"))) return 1;
  t.schritt(1.5);
  for (int lf = 1; lf <= kMaxLastfaelle; ++lf) {
    const auto c = std::size_t(lf);
    if (kaus::lastfall_aktiv(z, lf)) t.reihe(kbase::fwrite("(I3,3F10.2)", {I8(lf), z.px[c], z.py[c], z.m[c]}));
  }
  const double ymin = kraftbloecke(t, t.y - t.f * t.h, 3193, "Qnr Px(kN)", 3195, " Px(kN)", 3194, " Py(kN)", z.pxe, z.pye);
  t.y = kraftbloecke(t, ymin - t.f * t.h, 3196, "Qnr Pl(kN)", 3198, " Pl(kN)", 3197, " Pq(kN)", z.ple, z.pqe);
  t.x = t.x0;
  return 0;
}

bool im_massstab(I8 r) {
  I8 s = 0;
  INTGET(E_FELD.I(r, 2), 6, s);
  return s == kdb::current_scale();
}

bool ist_kante(I8 r) { return E_FELD.typ(r) == kdb::TYP_KANTE && im_massstab(r); }

// Adds edge r to the section model. 0 added, 1 a limit was passed (message
// shown), 2 the edge cannot be read.
int kante_dazu(I8 r, bool erste, double (&zuletzt)[4]) {
  auto& M = DW_MODELL;
  I8 p[2]{}, iw[3]{};
  double x[2]{}, y[2]{}, rw[2]{};
  if (KALESW(r, p, x, y, iw, rw) != 0) return 2;
  if (M.ne + 1 > kdw::kMaxElemente) {
    OUT24(txt(3200, "zu viele Kanten pro Querschnitt"));
    return 1;
  }
  I8 punkte[2]{};
  for (int k = 0; k < 2; ++k) {
    bool neu = false;
    punkte[k] = kdw::modellpunkt(p[k], x[k], y[k], neu);
    if (punkte[k] == 0) {
      OUT24(txt(3201, "zu viele Punkte"));
      return 1;
    }
  }
  auto& el = M.el[std::size_t(++M.ne)];
  el = {};
  el.von = punkte[0];
  el.bis = punkte[1];
  el.t = rw[0];
  el.e = rw[1];
  if (erste) AUSSTEIFUNG_ZUSTAND.e[std::size_t(AUSSTEIFUNG_ZUSTAND.n)] = rw[1];
  zuletzt[0] = x[0];
  zuletzt[1] = y[0];
  zuletzt[2] = x[1];
  zuletzt[3] = y[1];
  kdb::abwaehlen(r);
  kdb::markieren(r);
  AELEM(1);
  return 0;
}

bool im_modell(I8 p) {
  const auto& M = DW_MODELL;
  for (I8 q = 1; q <= M.np; ++q)
    if (M.pt[std::size_t(q)].zeichnungspunkt == p) return true;
  return false;
}

// The sections from the wall edges. 0 done, 1 failed (message shown), 2
// the command ends with 0 (a number could not be written).
int aus_zeichnung() {
  auto& z = AUSSTEIFUNG_ZUSTAND;
  auto& M = DW_MODELL;
  for (I8 r = 1; r <= E_FELD.anzahl; ++r)
    if (ist_kante(r) && E_FELD.I(r, 6) > 0 && E_FELD.I(r, 9) == 9) kdb::selektieren(r);
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (!ist_kante(r) || E_FELD.I(r, 6) <= 0 || !kdb::selektiert(r)) continue;
    if (z.n + 1 > kMaxElemente) {
      OUT24(txt(3199, "zu viele Querschnitte"));
      return 1;
    }
    ++z.n;
    DW_MODELL_RESET();
    double zuletzt[4]{};
    const int st = kante_dazu(r, true, zuletzt);
    if (st == 1) return 1;
    if (st == 2) {
      z.e[std::size_t(z.n)] = 1.0;
      --z.n;
      continue;
    }
    for (I8 s = r + 1; s <= E_FELD.anzahl; ++s) {
      if (!ist_kante(s) || !kdb::selektiert(s)) continue;
      I8 p[2]{};
      double x[2]{}, y[2]{};
      if (KALES(s, p, x, y) != 0 || !(im_modell(p[0]) || im_modell(p[1]))) continue;
      if (berechnungsart == 1) {
        double xs = 0, ys = 0, t1 = 0, t2 = 0;
        if (V2SGEGE(zuletzt[0], zuletzt[1], zuletzt[2], zuletzt[3], x[0], y[0], x[1], y[1], xs, ys, t1, t2) != 1)
          continue;
      }
      const int dazu = kante_dazu(s, false, zuletzt);
      if (dazu == 1) return 1;
      if (dazu == 0) s = r;  // search again from the section's first edge
    }
    if (DW_SCHUBMITTELPUNKT(0) != 0) return 1;
    const auto i = std::size_t(z.n);
    z.x[i] = M.xm;
    z.y[i] = M.ym;
    z.ix[i] = M.ixx;
    z.iy[i] = M.iyy;
    z.ixy[i] = M.ixy;
    z.wink[i] = M.alpha;
    z.it[i] = M.it_gesamt;
    z.cm[i] = M.cm;
    double winkel = 0;
    if (M.np <= 2) {
      V2WINKEL(zuletzt[0], zuletzt[1], zuletzt[2], zuletzt[3], winkel);
      winkel *= kRadZuGrad;
      double ux = 0, uy = 0;
      I8 gedreht = 0;
      CUPVEK(zuletzt[0], zuletzt[1], zuletzt[2], zuletzt[3], 0.0, 1.0, ux, uy, gedreht);
      if (gedreht != 0) winkel += 180.0;
    }
    textvorgabe(2, 3, 5, 2);
    if (freitext(z.x[i], z.y[i], winkel, std::to_string(z.n)) != 0) return 2;
  }
  if (z.n == 0) {
    OUT24(txt(1239, "Keine selekt. Kanten vorhanden"));
    return 1;
  }
  return 0;
}

// The elements and loads typed. 0 done, 2 cancelled.
int eingeben() {
  auto& z = AUSSTEIFUNG_ZUSTAND;
  I8 n = 0;
  if (BSINTD(txt(3164, "Anzahl Aussteifungselemente"), n, 3, kMaxElemente) != 0) return 2;
  for (I8 j = 1; j <= n; ++j) {
    const auto i = std::size_t(j);
    OUT24I(0, txt(3165, "Element Nummer") + " " + std::to_string(j));
    z.e[i] = j == 1 ? 1.0 : z.e[i - 1];
    if (BSREALD(txt(3166, "Schubmittelpunkt x (m)"), z.x[i], -1e8, 1e8, 3) != 0 ||
        BSREALD(txt(3167, "Schubmittelpunkt y (m)"), z.y[i], -1e8, 1e8, 3) != 0 ||
        BSREALD(txt(3168, "Trägheitsmoment Ix (m4)"), z.ix[i], 0.0, 100000.0, 6) != 0 ||
        BSREALD(txt(3169, "Trägheitsmoment Iy (m4)"), z.iy[i], 0.0, 100000.0, 6) != 0 ||
        BSREALD(txt(3170, "Trägheitsmoment Ixy (m4)"), z.ixy[i], -1e10, 1e10, 6) != 0 ||
        BSREALD(kbase::L1("Trägheitsmoment It (m4)"), z.it[i], 0.0, 1e10, 6) != 0 ||
        BSREALD(kbase::L1("Wölbwiderstand Cm (m6)"), z.cm[i], 0.0, 1e10, 6) != 0 ||
        BSREALD(txt(3171, "E-Modul (MN/m²)"), z.e[i], 0.001, 100000.0, 1) != 0)
      return 2;
    z.n = j;
  }
  std::string alt;
  alt += kbase::pad(txt(3173, "Hx"), 80);
  alt += kbase::pad(txt(3174, "Hy"), 80);
  alt += kbase::pad(txt(3175, "Moment"), 80);
  alt += kbase::pad(txt(3176, "Ende"), 80);
  I8 wahl = 1;
  for (I8 k = 1; k <= kMaxLasten; ++k) {
    if (BSWAHLD(txt(3172, "Lasteingabe"), alt.data(), 80, 4, wahl) != 0) return 2;
    if (wahl == 4) break;
    auto& l = z.last[std::size_t(k)];
    l = {};
    l.art = wahl;
    l.lastfall = 1;
    if (BSINTD(txt(3177, "Lastfallnr."), l.lastfall, 1, kMaxLastfaelle) != 0) return 2;
    bool ok = true;
    if (wahl == 1)
      ok = BSREALD(txt(3178, "Lastgröße Hx (kN)"), l.wert, -1e8, 1e8, 3) == 0 &&
           BSREALD(txt(3179, "Lastlage y-Koordinate (m)"), l.lage, -1e8, 1e8, 3) == 0;
    else if (wahl == 2)
      ok = BSREALD(txt(3180, "Lastgröße Hy (kN)"), l.wert, -1e8, 1e8, 3) == 0 &&
           BSREALD(txt(3181, "Lastlage x-Koordinate (m)"), l.lage, -1e8, 1e8, 3) == 0;
    else
      ok = BSREALD(txt(3182, "Moment (kNm)"), l.wert, -1e8, 1e8, 3) == 0;
    if (!ok) return 2;
    z.nl = k;
  }
  return 0;
}

// The node forces and moments of the plane frame drawn in the plan. 0
// done, 1 more loads than the table holds (message shown).
int lasten_aus_zeichnung() {
  auto& z = AUSSTEIFUNG_ZUSTAND;
  z.nl = 0;
  auto dazu = [&z](I8 art, I8 lf, double wert, double lage) {
    if (z.nl + 1 > kMaxLasten) {
      OUT24(kbase::L1("zu viele Lasten, max = " + std::to_string(kMaxLasten)));
      return false;
    }
    z.last[std::size_t(++z.nl)] = {art, lf, wert, lage};
    return true;
  };
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.typ(r) != kdb::TYP_RAHMEN_LAST || !im_massstab(r)) continue;
    kdw::RahmenLast p;
    if (!kdw::STATIK_BEFEHLE.rahmenlast || kdw::STATIK_BEFEHLE.rahmenlast(r, p) != 0) continue;
    const I8 lf = std::clamp<I8>(p.lastfall, 1, kMaxLastfaelle);
    if (p.art == 101) {
      const double hx = p.wert * std::cos(p.winkel * kGradZuRad);
      const double hy = p.wert * std::sin(p.winkel * kGradZuRad);
      if (std::fabs(hx) > 1e-5 && !dazu(1, lf, hx, p.y)) return 1;
      if (std::fabs(hy) > 1e-5 && !dazu(2, lf, hy, p.x)) return 1;
    } else if (p.art == 102) {
      if (!dazu(3, lf, p.wert, 0.0)) return 1;
    }
  }
  return 0;
}

}  // namespace

int ST_AUSSTEIFUNG() {
  ST_AUSSTEIFUNG_INIT();
  {
    std::string alt;
    alt += kbase::pad(kbase::L1("nur_Wände"), 80);
    alt += kbase::pad(kbase::L1("Profile"), 80);
    I8 wahl = berechnungsart;
    if (BSWAHLD(kbase::L1("Berechnungsart"), alt.data(), 80, 2, wahl) != 0) return 0;
    berechnungsart = wahl;
  }
  I8 quelle = 1;
  {
    std::string alt;
    alt += kbase::pad(txt(3162, "aus_Zeichnung"), 80);
    alt += kbase::pad(txt(3163, "Werte_eingeben"), 80);
    if (BSWAHLD(txt(3161, "Schubmittelpunkt"), alt.data(), 80, 2, quelle) != 0) return 0;
  }
  I8 g = 0;
  if (GRPBEG(g) != 0) {
    GRPEND();
    return 1;
  }
  I8 textwort = 0;
  QV_ATT(kTyp_Text, textwort);
  auto ende = [textwort](int st) {
    SV_ATT(kTyp_Text, textwort);
    GRPEND();
    return st;
  };
  if (CHECK(1) != 0) return ende(1);
  const bool zeichnung = quelle == 1;
  const int st = zeichnung ? aus_zeichnung() : eingeben();
  if (st == 1) return ende(1);
  if (st == 2) return ende(0);
  auto& z = AUSSTEIFUNG_ZUSTAND;
  if (ST_AUSSTEIFUNG_RECHNEN() != 0) {
    OUT24(kbase::L1("System nicht ausgesteift"));
    return ende(1);
  }
  Tafel t;
  if (elementtafeln(t) != 0) return ende(0);
  if (zeichnung) {
    textvorgabe(2, 0, 0, 2);
    if (freitext(z.xs, z.ys, 0.0, "SM") != 0) return ende(0);
    if (lasten_aus_zeichnung() != 0) return ende(1);
  }
  if (z.nl > 0) {
    if (ST_AUSSTEIFUNG_LASTEN() != 0) {
      OUT24(kbase::L1("System nicht ausgesteift"));
      return ende(1);
    }
    lasttafeln(t);
  }
  return ende(0);
}
