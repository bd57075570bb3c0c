#include "construction/treppe.h"

#include <algorithm>
#include <cmath>

#include "construction/balken_hilfen.h"
#include "core/base/geom2d.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/setters.h"
#include "design/stb_zustand.h"
#include "design/stbq.h"
#include "detailing/bewehrung_export.h"
#include "dialogue/auswahl.h"
#include "dialogue/punkte.h"
#include "drawing/gemeinsam.h"
#include "plans/check.h"

TREPPE_VORBELEGUNG_t TREPPE_VORBELEGUNG;
TREPPE_SCHNITT_t TREPPE_SCHNITT;

namespace {

using kzeichnen::ganzzahl;
using kzeichnen::txt;
using kzeichnen::wahl;
using kzeichnen::zahl;

auto& V = TREPPE_VORBELEGUNG;
auto& S = TREPPE_SCHNITT;

// Two values equal for the position rule of the transverse bars.
bool gleich(double a, double b) { return std::abs(a - b) <= 0.01 + 1e-9; }

// An edge between two section points; their numbers are taken or filled.
int kante(int i, int j) {
  std::int64_t el = 0, p[2] = {S.p[i], S.p[j]};
  double x[2] = {S.x[i], S.x[j]}, y[2] = {S.y[i], S.y[j]};
  if (KANTE(el, p, x, y) != 0) return 1;
  S.p[i] = p[0];
  S.p[j] = p[1];
  return 0;
}

// An edge between free points; the end point's number comes back.
int kante(double x1, double y1, double x2, double y2) {
  std::int64_t el = 0, p[2] = {0, 0};
  double x[2] = {x1, x2}, y[2] = {y1, y2};
  return KANTE(el, p, x, y);
}

using kbalken::linie;

int mass(int i, int j, std::int64_t traeger) { return kbalken::mass(S.p[i], S.p[j], traeger); }

int marke(int i) {
  std::int64_t el = 0;
  return MARKE(el, S.p[i], S.x[i], S.y[i]);
}

// The title "TREPPENLAUF" centred at (x, y), with the text preset put back.
int titel(double x, double y) {
  std::int64_t gesichert[kdb::kSaveWords];
  SAVE_ATTRIBUTES_ARRAY(gesichert);
  std::int64_t wort = 0;
  int r = QV_ATT(kdb::TYP_TEXT, wort);
  if (r == 0) {
    // Height number 4, or the paper unit itself when the table has none.
    S_TXHGT(CIIVOR.TH[4] > 0 ? 4 : 0, wort, 0.005);
    S_TXCOL(4, wort);
    S_TXAL(2, 0, wort);
    r = SV_ATT(kdb::TYP_TEXT, wort);
  }
  if (r == 0) {
    S_TXFONT(-1, 0, 0, 0, 0);
    r = kbalken::text(x, y, txt(2376, "TREPPENLAUF"));
  }
  RESTORE_ATTRIBUTES_ARRAY(gesichert);
  return r;
}

// A bending shape on the lines with its schedule position (counted -m),
// extract and extract text.
int biegeform(std::initializer_list<std::int64_t> linien, std::int64_t k1, std::int64_t k2, double w1, double w2,
              double ax, double ay, double tx, double ty, double option) {
  std::int64_t n = 0, z[4] = {};
  for (auto v : linien) z[n++] = v;
  std::int64_t form = 0, az = 0, pos = 0;
  if (BFORM(form, n, z, k1, k2, w1, w2) != 0 || Q_SLPOS(pos) != 0) return 1;
  std::int64_t zeile = form;
  if (S_SLPOS(pos + 1, zeile, -V.m) != 0) return 1;
  if (AZUG(az, form, ax, ay) != 0) return 1;
  return AZUGTX(az, tx, ty, option);
}

// A laying line of transverse bars with its positioning mark.
int verlegelinie(std::int64_t l1, std::int64_t l2, std::int64_t l3, double a1, double e, double a2, double abstand,
                 std::int64_t art, double x, double y, std::int64_t& row) {
  const std::int64_t l[3] = {l1, l2, l3};
  row = 0;
  if (VLINIE(row, l, a1, e, a2, abstand) != 0) return 1;
  std::int64_t mark = 0;
  return VLPOS(mark, row, art, x, y);
}

int position(std::int64_t pos, std::int64_t row) {
  std::int64_t z = row;
  return S_SLPOS(pos, z, 1);
}

// The next free schedule position.
std::int64_t naechste() {
  std::int64_t p = 0;
  Q_SLPOS(p);
  return p + 1;
}

}  // namespace

void TREPPE_INIT() {
  TREPPE_VORBELEGUNG = {};
  TREPPE_SCHNITT = {};
}

int TREPPE() {
  if (CHECK(1) != 0) return 1;
  double nenner = 0;
  if (Q_ACTMAS(nenner) != 0) return 1;
  S.u = 0.005 * nenner;
  if (ganzzahl(2345, "Anzahl Stufen", V.n, 1, 50) != 0) return 1;
  struct Frage {
    std::int64_t nr;
    const char* text;
    double* wert;
    double unten, oben;
  };
  const Frage masse[] = {{2346, "Auftritt (m)", &V.a, 0.01, 1},
                         {2347, "Höhe Normalstufe (m)", &V.s, 0.01, 1},
                         {2348, "Höhe 1. Stufe (m)", &V.s1, 0.01, 1},
                         {2349, "Überstand letzte Stufe (m)", &V.o, 0, 1},
                         {2350, "Laufdicke (m)", &V.d, 0.1, 10},
                         {2351, "Podestlänge unten (m)", &V.Lu, 0.1, 10},
                         {2352, "Podestdicke unten (m)", &V.du, 0.1, 10},
                         {2353, "Podestlänge oben (m)", &V.Lo, 0.1, 10},
                         {2354, "Podestdicke oben (m)", &V.do_, 0.1, 10}};
  for (const auto& f : masse)
    if (zahl(f.nr, f.text, *f.wert, f.unten, f.oben, 3) != 0) return 1;
  if (Q_JN(txt(2355, "Mit Bewehrung ?"), V.bewehrung) != 0) return 0;
  S.unten_weglassen = false;
  if (V.bewehrung == 1) {
    if (V.beton == 0) V.beton = STB_ZUSTAND.beton;
    if (STBQ_BETON(txt(2356, "Beton"), V.beton) != 0 || STBQ_BETONSTAHL(V.stahl) != 0) return 0;
    if (STBQ_BDECK(txt(2358, "Betondeckung der Treppe (m)"), V.c) != 0) return 1;
    if (STBQ_DMS(txt(2359, "dm Längsbewehrung Treppenlauf"), V.dm_laengs) != 0) return 0;
    if (ganzzahl(2360, "Anzahl Stäbe Längsbewehrung", V.m, 2, 100) != 0) return 1;
    // The transverse bars: diameter, spacing, length (and the overhang at
    // the landing's end) of the flight, the lower and the upper landing.
    struct Quer {
      std::int64_t nr;
      const char *dm, *abstand, *laenge, *ueberstand;
      double *d, *s, *l, *e;
    };
    const Quer quer[] = {
        {2361, "dm Querbewehrung Treppenlauf", "Abstand(m) Querbewehrung Treppenlauf",
         "Stablänge(m) Querbewehrung Treppenlauf", nullptr, &V.dm_lauf, &V.abstand_lauf, &V.laenge_lauf, nullptr},
        {2364, "dm Querbewehrung Podest unten", "Abstand(m) Querbewehrung Podest unten",
         "Stablänge(m) Querbewehrung Podest unten", "Bewehrungsüberstand Podest unten (m)", &V.dm_unten,
         &V.abstand_unten, &V.laenge_unten, &V.e_u},
        {2367, "dm Querbewehrung Podest oben", "Abstand(m) Querbewehrung Podest oben",
         "Stablänge(m) Querbewehrung Podest oben", "Bewehrungsüberstand Podest oben (m)", &V.dm_oben,
         &V.abstand_oben, &V.laenge_oben, &V.e_o}};
    for (const auto& q : quer) {
      if (STBQ_DMS(txt(q.nr, q.dm), *q.d) != 0) return 0;
      if (zahl(q.nr + 1, q.abstand, *q.s, 0.02, 1, 3) != 0) return 1;
      if (zahl(q.nr + 2, q.laenge, *q.l, 0.01, 20, 2) != 0) return 1;
      if (q.e && zahl(q.nr == 2364 ? 2377 : 2370, q.ueberstand, *q.e, -10, 10, 3) != 0) return 1;
    }
    std::int64_t weglassen = 0;
    if (Q_JN(txt(2371, "Bewehrung Podest unten weglassen ?"), weglassen) != 0) return 0;
    S.unten_weglassen = weglassen == 1;
  }
  if (wahl(2372, "Treppenrichtung", {{2373, "nach_rechts"}, {2374, "nach_links"}}, V.richtung) != 0) return 1;
  S.r = V.richtung == 2 ? -1.0 : 1.0;
  double xi = 0, yi = 0;
  INILOC(xi, yi);
  if (BSLOC(txt(2375, "Eckpunkt oben Treppenpodest unten"), V.x0, V.y0, xi, yi, 1) != 0) return 0;
  if (TREPPE_GEOMETRIE() != 0) return 1;
  return V.bewehrung == 1 ? TREPPE_BEWEHRUNG() : 0;
}

int TREPPE_GEOMETRIE() {
  const double r = S.r, u = S.u, a = V.a, s = V.s, g = V.s1 - V.s, d = V.d;
  const auto n = static_cast<double>(V.n);
  S.alpha = std::atan(s / a);
  S.t = V.y0 + V.s1 + (n - 1) * s - V.o;
  S.p.fill(0);
  auto& x = S.x;
  auto& y = S.y;
  const double x1 = V.x0 + r * V.Lu, x2 = x1 + r * (n * a + (g - V.o) * a / s);
  x[0] = V.x0, y[0] = V.y0;
  x[1] = x1, y[1] = V.y0;
  x[2] = x2, y[2] = S.t;
  x[3] = x2 + r * V.Lo, y[3] = S.t;
  x[4] = V.x0, y[4] = V.y0 - V.du;
  x[7] = x2 + r * V.Lo, y[7] = S.t - V.do_;
  // The soffit: the line through the steps' inner corners moved by d away
  // from the steps; its ends on the landings' undersides.
  double ux = 0, uy = 0, vx = 0, vy = 0, t1 = 0, t2 = 0;
  V2LOTA2(x[1], y[1], x[2], y[2], -r * d, -r * d, ux, uy, vx, vy);
  if (V2SGEGE(ux, uy, vx, vy, x[4], y[4], x[4] + 1.0, y[4], x[5], y[5], t1, t2) != 0) return 1;
  if (V2SGEGE(ux, uy, vx, vy, x[7], y[7], x[7] + 1.0, y[7], x[6], y[6], t1, t2) != 0) return 1;
  x[8] = x1, y[8] = S.t;
  x[9] = 0.5 * (x[5] + x[6]), y[9] = 0.5 * (y[5] + y[6]);
  const double L = std::hypot(x[6] - x[5], y[6] - y[5]);
  x[10] = x[9] - r * d * (y[6] - y[5]) / L;
  y[10] = y[9] + r * d * (x[6] - x[5]) / L;
  if (marke(8) != 0 || marke(9) != 0 || marke(10) != 0) return 1;
  static constexpr int umriss[7][2] = {{0, 1}, {2, 3}, {4, 5}, {5, 6}, {6, 7}, {0, 4}, {3, 7}};
  for (const auto& k : umriss)
    if (kante(k[0], k[1]) != 0) return 1;
  // The steps: the foot's extra height along the slope, then riser and
  // tread n times, then the nosing's drop to the landing.
  double qx = x1, qy = V.y0;
  if (g > 0.001) {
    if (kante(qx, qy, qx + r * g * a / s, qy + g) != 0) return 1;
    qx += r * g * a / s;
    qy += g;
  }
  for (std::int64_t i = 0; i < V.n; ++i) {
    if (kante(qx, qy, qx, qy + s) != 0 || kante(qx, qy + s, qx + r * a, qy + s) != 0) return 1;
    qy += s;
    qx += r * a;
  }
  if (V.o > 0.001 && kante(qx, qy, qx, qy - V.o) != 0) return 1;
  // Dimension chains: vertical beyond the lower landing, horizontal above
  // the upper one, and the flight thickness across the soffit.
  std::int64_t senkrecht = 0, waagerecht = 0, quer = 0;
  if (linie(S.p[1], S.p[8], r * (8 * u + V.Lu), senkrecht) != 0) return 1;
  if (linie(S.p[8], S.p[2], 10 * r * u, waagerecht) != 0) return 1;
  if (linie(S.p[9], S.p[10], 0.0, quer) != 0) return 1;
  static constexpr int ketten[7][2] = {{5, 1}, {1, 6}, {6, 2}, {0, 1}, {1, 2}, {2, 3}, {9, 10}};
  for (int i = 0; i < 7; ++i)
    if (mass(ketten[i][0], ketten[i][1], i < 3 ? senkrecht : i < 6 ? waagerecht : quer) != 0) return 1;
  return titel(x[9], S.t + 15 * u);
}

int TREPPE_BEWEHRUNG() {
  const double r = S.r, u = S.u, c = V.c;
  const auto& x = S.x;
  const auto& y = S.y;
  const auto& p = S.p;
  const bool unten = !S.unten_weglassen;
  // The reinforcement lines: c inside the top surfaces and the undersides,
  // the overhangs at the landing ends, and the kinks at the flight's ends.
  std::int64_t T_lo = 0, T_fl = 0, T_up = 0, B_lo = 0, B_fl = 0, B_up = 0, E_lo = 0, E_up = 0, K_lo = 0, K_up = 0;
  if (linie(p[0], p[1], -r * c, T_lo) != 0 || linie(p[1], p[2], -r * c, T_fl) != 0 ||
      linie(p[2], p[3], -r * c, T_up) != 0 || linie(p[4], p[5], r * c, B_lo) != 0 ||
      linie(p[5], p[6], r * c, B_fl) != 0 || linie(p[6], p[7], r * c, B_up) != 0 ||
      linie(p[4], p[0], r * V.e_u, E_lo) != 0 || linie(p[3], p[7], r * V.e_o, E_up) != 0 ||
      linie(p[5], p[1], 0.0, K_lo) != 0 || linie(p[6], p[2], 0.0, K_up) != 0)
    return 1;
  const double f = std::hypot(x[2] - x[1], y[2] - y[1]);
  const double sa = std::abs(std::sin(S.alpha)), ca = std::abs(std::cos(S.alpha));
  const double k = u * std::abs(x[2] - x[1]) / std::abs(y[2] - y[1]);
  const double grad = S.alpha / kzeichnen::kGradBogen;
  const double l1 = std::min(1.0, f / 2), l5 = std::min(0.5, f / 2);
  // The longitudinal bars.
  S_SLVOR(V.dm_laengs);
  if (unten && biegeform({E_lo, B_lo, B_fl}, 1, 2, 0, 1.0, 0, -15 * u, 1.3 * r * u, -1.3 * u, 0) != 0) return 1;
  if (biegeform({B_lo, B_fl, T_up, E_up}, 1, 1, 0, 0, k, -15 * u, r * u * (1.3 * sa + 3 * ca),
                u * (3 * sa - 1.3 * ca), grad) != 0)
    return 1;
  if (unten && biegeform({E_lo, T_lo, B_fl}, 1, 2, 0, 0.5, 0, -13 * u, 1.3 * r * u, 1.3 * u, 0) != 0) return 1;
  if (unten && biegeform({B_lo, T_fl}, 2, 2, 0.5, l1, -k, -14 * u, r * (l1 * ca - 1.3 * u * sa),
                         l1 * sa + 1.3 * u * ca, grad) != 0)
    return 1;
  if (biegeform({T_fl, B_up, E_up}, 2, 1, l5, 0, -2 * k, -16 * u, r * (1.3 * u * sa - l5 * ca),
                -1.3 * u * ca - l5 * sa, grad) != 0)
    return 1;
  if (biegeform({T_fl, T_up}, 2, 2, 1.0, std::min(1.0, V.Lo + V.e_o), -k, -14 * u, 1.3 * r * u, 1.3 * u, 0) != 0)
    return 1;

  // The transverse bars of the flight.
  std::int64_t vl = 0;
  if (verlegelinie(K_lo, B_fl, K_up, 0.2, 0.01 * r, 0.2, V.abstand_lauf, 4, x[10] + 3 * r * u, y[10] - 3 * u, vl) !=
      0)
    return 1;
  S_SLVOR(V.dm_lauf);
  const std::int64_t pos_lauf = naechste();
  if (position(pos_lauf, vl) != 0) return 1;
  const double sin_a = std::abs(std::sin(S.alpha));
  if (unten) {
    if (verlegelinie(K_up, T_fl, K_lo, f - l1 + std::abs((V.du - 2 * c) / sin_a), 0.01 * r, 0.2, V.abstand_lauf, 4,
                     x[1], y[1] + 5 * u / ca, vl) != 0 ||
        position(pos_lauf, vl) != 0)
      return 1;
  }
  if (verlegelinie(K_up, T_fl, K_lo, 0.2, 0.01 * r, f - l5 - std::abs((V.do_ - 2 * c) / sin_a), V.abstand_lauf, 4,
                   x[2] - r * u * (5 / sa - 3 * ca), y[2] + 3 * u * sa, vl) != 0 ||
      position(pos_lauf, vl) != 0)
    return 1;

  // The landings: a landing's bars share the position of the bars they
  // are compared with when diameter and length agree within 0.01. The
  // upper landing is compared with the lower one, or with the flight when
  // the lower landing's bars are left out.
  std::int64_t pos_unten = 0;
  if (unten) {
    if (verlegelinie(E_lo, B_lo, K_lo, 0.05, 0.01 * r, 0.02, V.abstand_unten, 5, x[4] - r * (5 * u + V.e_u),
                     y[4] - 2 * u, vl) != 0)
      return 1;
    S_SLVOR(V.dm_unten);
    pos_unten = gleich(V.dm_unten, V.dm_lauf) && gleich(V.laenge_unten, V.laenge_lauf) ? pos_lauf : naechste();
    if (position(pos_unten, vl) != 0) return 1;
    if (verlegelinie(E_lo, T_lo, K_lo, 0.05, -0.01 * r, 0.02, V.abstand_unten, 5, x[0] - r * (5 * u + V.e_u),
                     y[0] + 2 * u, vl) != 0 ||
        position(pos_unten, vl) != 0)
      return 1;
  }
  const double dm_vgl = unten ? V.dm_unten : V.dm_lauf, l_vgl = unten ? V.laenge_unten : V.laenge_lauf;
  const std::int64_t pos_vgl = unten ? pos_unten : pos_lauf;
  if (verlegelinie(K_up, B_up, E_up, 0.02, 0.01 * r, 0.05, V.abstand_oben, 5, x[7] + r * (5 * u + V.e_o),
                   y[7] - 2 * u, vl) != 0)
    return 1;
  S_SLVOR(V.dm_oben);
  const std::int64_t pos_oben = gleich(V.dm_oben, dm_vgl) && gleich(V.laenge_oben, l_vgl) ? pos_vgl : naechste();
  if (position(pos_oben, vl) != 0) return 1;
  if (verlegelinie(K_up, T_up, E_up, 0.02, -0.01 * r, 0.05, V.abstand_oben, 5, x[3] + r * (5 * u + V.e_o),
                   y[3] + 2 * u, vl) != 0 ||
      position(pos_oben, vl) != 0)
    return 1;

  // The transverse bars drawn one below the other.
  const int ecke = r > 0 ? 0 : 3;
  double sy = y[ecke] - 24 * u;
  const double sx = x[ecke];
  if (TREPPE_STAB(sx, sy, V.laenge_lauf, pos_lauf, V.dm_lauf, 1.3 * u) != 0) return 1;
  if (unten) {
    sy -= 4 * u;
    if (TREPPE_STAB(sx, sy, V.laenge_unten, pos_unten, V.dm_unten, 1.3 * u) != 0) return 1;
  }
  if (pos_oben != pos_vgl) {
    sy -= 4 * u;
    if (TREPPE_STAB(sx, sy, V.laenge_oben, pos_oben, V.dm_oben, 1.3 * u) != 0) return 1;
  }
  return 0;
}

int TREPPE_STAB(const double& x, const double& y, const double& L, const std::int64_t& position, const double& dm,
                const double& w) {
  const double mx[4] = {x, x, x + L, x + L}, my[4] = {y + 0.5, y, y, y + 0.5};
  std::int64_t pkt[4]{};
  for (int i = 0; i < 4; ++i) {
    std::int64_t el = 0;
    double px = mx[i], py = my[i];
    if (MARKE(el, pkt[i], px, py) != 0) return 1;
  }
  std::int64_t l[3]{};
  for (int i = 0; i < 3; ++i)
    if (linie(pkt[i], pkt[i + 1], 0.0, l[i]) != 0) return 1;
  std::int64_t form = 0, az = 0;
  if (BFORM(form, 3, l, 1, 1, 0.0, 0.0) != 0) return 1;
  if (AZUG(az, form, 0.0, 0.0) != 0 || AZUGTX(az, w, w, 0.0) != 0) return 1;
  S_SLVOR(dm);
  std::int64_t z = form;
  return S_SLPOS(position, z, 1);
}
