// The drawing of the strut-and-tie elements: bars with their widths and the
// cut at the nodes, the load and bearing symbols, and the labels of the last
// design run.
#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

#include "core/drawdb/attrword.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/pointfield.h"
#include "design/werkzeuge/fachwerk.h"
#include "drawing/gemeinsam.h"
#include "drawing/kanten.h"
#include "graphics/primitive.h"
#include "graphics/segmente.h"

namespace {

using I8 = std::int64_t;
// The drawing and geometry routines take the element's values from this shared record and write
// the points back to it, so it must hold the element of the row being drawn.
auto& A = FW_ARBEITSSATZ;

constexpr double kPi = 3.14159265358979323846;
constexpr I8 kFarbeGut = 961, kFarbeSchlecht = 967;

struct P {
  double x = 0, y = 0;
};
P operator+(P a, P b) { return {a.x + b.x, a.y + b.y}; }
P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
P operator*(double s, P a) { return {s * a.x, s * a.y}; }
double kreuz(P a, P b) { return a.x * b.y - a.y * b.x; }
double laenge(P a) { return std::hypot(a.x, a.y); }
P einheit(P a) {
  const double l = laenge(a);
  // A vector without length gives (1, 0), so nothing is divided by 0.
  return l > 0 ? (1.0 / l) * a : P{1, 0};
}
P links(P d) { return {-d.y, d.x}; }
P drehen(P p, P um, double w) {
  const double c = std::cos(w), s = std::sin(w);
  const P d = p - um;
  return {um.x + c * d.x - s * d.y, um.y + s * d.x + c * d.y};
}
// Intersection parameter t of a + t·da with the line b + s·db; false when
// parallel.
bool schnitt(P a, P da, P b, P db, double& t) {
  // Crossing a + t·da = b + s·db with db removes s. As t counts in lengths of da, a whole bar as
  // da makes it a fraction of the bar.
  const double n = kreuz(da, db);
  if (std::abs(n) < 1e-12 * std::max(1.0, laenge(da) * laenge(db))) return false;
  t = kreuz(b - a, db) / n;
  return true;
}

// The character height set at the moment; the symbols' sizes are multiples of it, so the row's
// attributes have to be set before.
double hoehe() {
  gint f = 0;
  double h = 0;
  GQCHH(f, h);
  return h;
}

// A reference edge: only a live edge (type 20) with readable points.
bool kante_lesen(I8 row, P& e1, P& e2) {
  if (!E_FELD_t::in_field(row) || E_FELD.typ(row) != kdb::TYP_KANTE) return false;
  I8 p[2]{};
  double x[2]{}, y[2]{};
  if (KALES(row, p, x, y) != 0) return false;
  e1 = {x[0], y[0]};
  e2 = {x[1], y[1]};
  return laenge(e2 - e1) > 0;
}

// Foot of n on the line e1-e2 and the signed distance (left positive).
void lot(P n, P e1, P e2, P& fuss, double& a) {
  // Edge (0,0)-(4,0) and n = (1,2): u = (1,0), t = 1, the foot is (1,0) and a = 2.
  const P u = einheit(e2 - e1);
  const double t = (n.x - e1.x) * u.x + (n.y - e1.y) * u.y;
  fuss = e1 + t * u;
  a = kreuz(u, n - e1);
}

struct Lastbild {
  P punkte[11];
  P hinten;  // middle of the plate's back side
  double psi = 0, phi = 0;
};

// The load symbol of a node, an edge, an angle (degrees) and a plate width (cm).
int last_bild(P knoten, I8 kante, double winkel, double breite, double h, Lastbild& b) {
  P e1, e2;
  if (!kante_lesen(kante, e1, e2)) return 1;
  P fuss;
  double a = 0;
  lot(knoten, e1, e2, fuss, a);
  const P u = einheit(e2 - e1);
  const double beta = std::atan2(u.y, u.x);
  b.psi = (a >= 0 ? -beta : beta) + 0.0;  // no negative zero in the protocol
  // At winkel 0 the line runs through the node square to the edge. For an edge along x and the
  // node (1,2) it points to (0,-1) and meets the edge at t = 2; a node on the other side gives a
  // negative t.
  const double r = beta + 1.5 * kPi + winkel * kzeichnen::kGradBogen;
  double t = 0;
  if (!schnitt(knoten, {std::cos(r), std::sin(r)}, e1, u, t)) return 1;
  const P s = knoten + t * P{std::cos(r), std::sin(r)};
  const P v = a >= 0 ? links(u) : -1.0 * links(u);
  // From the full width in cm to half the width in drawing units: 30 gives 0.15.
  const double hb = breite / 200.0;
  const P m = s + 0.5 * h * v;
  P spitze = m, schwanz = spitze + 10 * h * v;
  const P q = spitze + 2.5 * h * v;
  // Turning the tip by 30° either way about a point 2.5 h up the shaft puts the barbs about 0.33 h
  // behind the tip and 1.25 h to its sides.
  P k1 = drehen(spitze, q, kPi / 6), k2 = drehen(spitze, q, -kPi / 6);
  // Only the arrow turns, the plate stays along the edge. The tip is still m here, the centre of
  // the turn, and so keeps its place.
  if (std::abs(winkel) > 1e-5) {
    const double w = winkel * kzeichnen::kGradBogen;
    spitze = drehen(spitze, m, w);
    k1 = drehen(k1, m, w);
    k2 = drehen(k2, m, w);
    schwanz = drehen(schwanz, m, w);
  }
  const P d = spitze - schwanz;
  b.phi = std::atan2(d.y, d.x);
  b.hinten = m;
  // One polyline: round the plate, closed by the tip (which equals m), then the arrowhead and the
  // shaft. Tip and tail are fetched elsewhere by their indices 6 and 10.
  const P z[11] = {m, m + hb * u, s + hb * u, s, s - hb * u, m - hb * u, spitze, k1, k2, spitze, schwanz};
  std::copy(z, z + 11, b.punkte);
  return 0;
}

struct Lagerbild {
  P punkte[12];
  P fuss;
  double seite = -1, winkel = 0;
};

int lager_bild(P knoten, I8 kante, double breite, double h, Lagerbild& b) {
  P e1, e2;
  if (!kante_lesen(kante, e1, e2)) return 1;
  double a = 0;
  lot(knoten, e1, e2, b.fuss, a);
  b.seite = a >= 0 ? -1 : 1;
  const P u = einheit(e2 - e1);
  // With the node on the right of the edge the symbol is turned by half a turn, so that its
  // negative local y points away from the node in both cases.
  const double w = std::atan2(u.y, u.x) + (b.seite > 0 ? kPi : 0.0);
  const double p = breite / 200.0, f = -0.5 * h, g = f - 2 * h;
  // The first ten points are one polyline, plate and triangle, with the triangle's base at 4 and
  // 5; the last two are a separate line one h below the base.
  const P lokal[12] = {{0, 0}, {p, 0}, {p, f},  {0, f},  {p, g},      {-p, g},
                       {0, f}, {-p, f}, {-p, 0}, {0, 0}, {p, g - h}, {-p, g - h}};
  for (int i = 0; i < 12; ++i) b.punkte[i] = drehen(b.fuss + lokal[i], b.fuss, w);
  // Points 7 and 2 are the two lower corners of the plate; atan2 brings the angle back into -π to
  // π, where w itself can lie beyond.
  const P d = b.punkte[2] - b.punkte[7];
  b.winkel = std::atan2(d.y, d.x);
  return 0;
}

// Takes at most 12 points. With row 0 the line goes to the screen alone and not to the DXF output.
void linie(int n, const P* p, I8 row) {
  double x[12], y[12];
  for (int i = 0; i < n; ++i) x[i] = p[i].x, y[i] = p[i].y;
  GPL(n, x, y);
  if (row > 0 && kzeichnen::dxf_aktiv() && kzeichnen::DXF_SCHREIBER.polyline) {
    const auto a = kzeichnen::linienattribute(row);
    kzeichnen::DXF_SCHREIBER.polyline(n, x, y, a.lt, a.farbe, E_FELD.I(row, 6), a.breite);
  }
}

// Opens the segment and leaves it open: the caller draws into it and has to close it with GCLSG. A
// negative field 6 makes it invisible and not pickable.
void segment(I8 row, double prioritaet) {
  SETATT(row);
  GCRSG(row);
  const I8 an = E_FELD.I(row, 6) >= 0 ? 1 : 0;
  GSVIS(row, an);
  GSDTEC(row, an);
  GSSGP(row, prioritaet);
}

std::string zahl(double v, I8 d) { return kzeichnen::zahltext(v, d); }

void text(I8 row, P ort, P hoch, gint h, gint v, const std::string& t) {
  GSCHUP(hoch.x, hoch.y);
  GSTXAL(h, v);
  GTX(ort.x, ort.y, t);
  // The DXF label wants the angle of the baseline in degrees, 90 less than that of the up vector:
  // up (0,1) gives 0.
  kzeichnen::dxf_beschriftung(row, t, ort.x, ort.y, std::atan2(hoch.y, hoch.x) / kzeichnen::kGradBogen - 90.0);
}

// From 0.995 on a ratio rounds to 1.00 at two decimals, so a label reading 1.00 is not shown in
// the bad colour.
I8 farbe(double r) { return r >= 0.995 ? kFarbeGut : kFarbeSchlecht; }

// A neighbour of a bar end: its line from the node and its width (cm).
struct Nachbar {
  P richtung;
  double breite = 0;
};

}  // namespace

// Finds how far the bar's two sides are cut back at a node by the neighbours next to it. li and re
// are fractions of the vector from the node to the far end: 0.1 on a bar of 2 m is 0.2 m. Both
// stay 0 for a bar without length or a node without neighbours.
int FW_KNOTEN_VERSCHNEIDEN(const I8& row, const I8& knoten, const double& xk, const double& yk, const double& xa,
                           const double& ya, const double& halbe_breite, double& li, double& re) {
  li = re = 0;
  const P k{xk, yk}, o{xa, ya};
  const P d = o - k;
  const double L = laenge(d);
  if (L <= 0) return 0;
  const double h = hoehe();
  const double bar = std::atan2(d.y, d.x);
  bool gefunden = false;
  Nachbar klein, gross;
  double wk = 0, wg = 0;
  auto nehmen = [&](P ziel, double breite) {
    const P r = ziel - k;
    // A neighbour whose line has no length (a bearing on an edge through
    // its node) has no direction to cut against.
    if (laenge(r) < 1e-9) return;
    // Angles count counterclockwise from the bar in [0, 2π), so the smallest belongs to the
    // neighbour on its left and the largest to the one on its right: -45° becomes 315°.
    double w = std::atan2(r.y, r.x) - bar;
    while (w < 0) w += 2 * kPi;
    while (w >= 2 * kPi) w -= 2 * kPi;
    // The first neighbour fills both places; if it remains the only one, both sides are cut
    // against it.
    if (!gefunden || w < wk) wk = w, klein = {r, breite};
    if (!gefunden || w > wg) wg = w, gross = {r, breite};
    gefunden = true;
  };
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    // The bar itself would lie at angle 0 and win as the nearest neighbour.
    if (r == row) continue;
    const I8 t = E_FELD.typ(r);
    if (t == kdb::TYP_FW_STAB) {
      // A neighbour may meet the node with either end: its direction comes from the other end, its
      // width from this one, counted as at least 5 cm.
      const bool anfang = E_FELD.I(r, 7) == knoten, ende = E_FELD.I(r, 8) == knoten;
      if (!anfang && !ende) continue;
      double x = 0, y = 0;
      if (PKTLES(E_FELD.I(r, anfang ? 8 : 7), x, y) != 0) continue;
      nehmen({x, y}, std::max(E_FELD.R(r, anfang ? 1 : 2), 5.0));
    } else if (t == kdb::TYP_FW_LAGER && E_FELD.I(r, 7) == knoten) {
      // The width is a double kept bit for bit in an integer field, hence the bit_cast; the same
      // holds for the load's width and angle below.
      Lagerbild b;
      if (lager_bild(k, E_FELD.I(r, 8), std::bit_cast<double>(E_FELD.I(r, 9)), h, b) == 0)
        nehmen(b.fuss, std::bit_cast<double>(E_FELD.I(r, 9)));
    } else if (t == kdb::TYP_FW_LAST && E_FELD.I(r, 7) == knoten) {
      Lastbild b;
      if (last_bild(k, E_FELD.I(r, 8), std::bit_cast<double>(E_FELD.I(r, 10)), std::bit_cast<double>(E_FELD.I(r, 9)),
                    h, b) == 0)
        nehmen(b.hinten, std::bit_cast<double>(E_FELD.I(r, 9)));
    }
  }
  if (!gefunden) return 0;
  const P u = (1.0 / L) * d;
  const P nl = links(u);
  // Left side against the smallest-angle neighbour offset to its right,
  // right side against the largest-angle one offset to its left.
  double tl = 0, tr = 0;
  const P ukl = einheit(klein.richtung), ugr = einheit(gross.richtung);
  // 0.005 turns a full width in cm into half of it, as 1/200 does elsewhere. For parallel lines
  // schnitt leaves tl at 0 and reports false.
  const bool hl = schnitt(k + halbe_breite * nl, d, k - klein.breite * 0.005 * links(ukl), klein.richtung, tl);
  const bool hr = schnitt(k - halbe_breite * nl, d, k + gross.breite * 0.005 * links(ugr), gross.richtung, tr);
  if (hl && hr) {
    li = tl, re = tr;
  } else {
    // If one side runs parallel to its neighbour, both take the cut of the other side, though
    // never a negative one; if both do, as with a bar continuing straight on, the end stays at the
    // node.
    const double m = std::max(hl ? tl : 0.0, hr ? tr : 0.0);
    li = re = m;
  }
  return 0;
}

int FW_STAB_ZEI(I8& row) {
  if (row <= 0) return 1;
  SETATT(row);
  I8 massstab = 0;
  GETATTRIB(row, 9, massstab);
  GSCHXP(0.7);
  const double s = A.b1 / 200, m = A.bm / 200, e = A.b2 / 200;
  const P p1{A.x[0], A.y[0]}, p2{A.x[1], A.y[1]};
  double ls = 0, rs = 0, le = 0, re = 0;
  if (FW_VORBELEGUNG.verschneiden == 1) {
    FW_KNOTEN_VERSCHNEIDEN(row, A.p1, p1.x, p1.y, p2.x, p2.y, s, ls, rs);
    // Seen from p2 the bar runs the other way, so its left there is the right seen from p1: below,
    // re belongs to the left outline and le to the right one.
    FW_KNOTEN_VERSCHNEIDEN(row, A.p2, p2.x, p2.y, p1.x, p1.y, e, le, re);
  }
  const P d = p2 - p1;
  const P nl = links(einheit(d));
  const P mitte = p1 + 0.5 * d;
  const P as_l = p1 + ls * d, as_r = p1 + rs * d, ae_l = p2 - re * d, ae_r = p2 - le * d;
  P L[5] = {as_l, as_l + s * nl, mitte + m * nl, ae_l + e * nl, ae_l};
  P R[5] = {as_r, as_r - s * nl, mitte - m * nl, ae_r - e * nl, ae_r};
  if (FW_VORBELEGUNG.verschneiden == 1) {
    double t = 0;
    // The cap joins the two cut corners, and both halves of the outline end where it crosses the
    // axis: cuts of 0.1 and 0.3 with equal half widths meet at 0.2. Failing here is still harmless
    // to the segment, which is opened later.
    if (!schnitt(p1, d, L[1], R[1] - L[1], t)) return 1;
    L[0] = R[0] = p1 + t * d;
    if (!schnitt(p1, d, L[3], R[3] - L[3], t)) return 1;
    L[4] = R[4] = p1 + t * d;
  }
  for (int i = 0; i < 5; ++i) A.lx5[i] = L[i].x, A.ly5[i] = L[i].y, A.rx5[i] = R[i].x, A.ry5[i] = R[i].y;
  segment(row, 0.3);
  linie(5, L, row);
  linie(5, R, row);
  SET_GKS_LINIE(1, 2, 2, massstab);
  const P achse[2] = {p1, p2};
  linie(2, achse, 0);
  const auto& T = FW_TABELLEN;
  const kfw::Stab* st = nullptr;
  // The table counts from 1 and a bar is found by its two end points in this order; a bar without
  // an entry is drawn without labels.
  for (I8 i = 1; i <= T.nstab && !st; ++i)
    if (T.stab[i].p1 == E_FELD.I(row, 7) && T.stab[i].p2 == E_FELD.I(row, 8)) st = &T.stab[i];
  if (st) {
    SETATT(row);
    GSCHXP(0.7);
    const I8 eigen = GKS_ATTRIBUTE.textfarbe;
    // The field a has two meanings: steel area for a bar in tension, otherwise (zero force
    // included) the ratio for compression.
    if (st->n > 0) {
      text(row, mitte, nl, kAlMitte, kAlUnten, kzeichnen::txt(2697, "Z=") + zahl(st->n, 3));
      text(row, mitte, nl, kAlMitte, kAlOben, kzeichnen::txt(2696, "As=") + zahl(st->a, 1));
    } else {
      text(row, mitte, nl, kAlMitte, kAlUnten, kzeichnen::txt(2699, "D=") + zahl(st->n, 3));
      if (FW_VORBELEGUNG.querzug == 1) {
        text(row, mitte, nl, kAlMitte, kAlOben, kzeichnen::txt(2717, "Asq=") + zahl(st->asq, 1));
      } else {
        if (st->a < 0.995) GSTXCI(kFarbeSchlecht);
        text(row, mitte, nl, kAlMitte, kAlOben, kzeichnen::txt(2698, "Si=") + zahl(st->a, 2));
        GSTXCI(eigen);
      }
    }
    // The end labels sit at 10% and 90% of the axis, aligned left and right so that both grow
    // towards the middle.
    const P a1 = p1 + 0.1 * d, a2 = p1 + 0.9 * d;
    GSTXCI(farbe(st->r1));
    text(row, a1, nl, kAlLinks, kAlUnten, kzeichnen::txt(2698, "Si=") + zahl(st->r1, 2));
    text(row, a1, nl, kAlLinks, kAlOben, kzeichnen::txt(3686, "zulSig=") + zahl(st->srd1, 2));
    GSTXCI(farbe(st->r2));
    text(row, a2, nl, kAlRechts, kAlUnten, kzeichnen::txt(2698, "Si=") + zahl(st->r2, 2));
    text(row, a2, nl, kAlRechts, kAlOben, kzeichnen::txt(3686, "zulSig=") + zahl(st->srd2, 2));
    GSTXCI(eigen);
  }
  GCLSG();
  return 0;
}

int FW_LAST_GEOMETRIE() {
  Lastbild b;
  // On failure the record keeps its former symbol, since nothing is written before the points are
  // complete.
  if (last_bild({A.lx, A.ly}, A.lkante, A.lwinkel, A.lbreite, hoehe(), b) != 0) return 1;
  for (int i = 0; i < 11; ++i) A.sx[i] = b.punkte[i].x, A.sy[i] = b.punkte[i].y;
  A.psi = b.psi;
  A.phi = b.phi;
  A.spitze_x = b.punkte[6].x, A.spitze_y = b.punkte[6].y;
  A.schwanz_x = b.punkte[10].x, A.schwanz_y = b.punkte[10].y;
  return 0;
}

int FW_LAGER_GEOMETRIE() {
  Lagerbild b;
  if (lager_bild({A.ax, A.ay}, A.akante, A.abreite, hoehe(), b) != 0) return 1;
  for (int i = 0; i < 12; ++i) A.gx[i] = b.punkte[i].x, A.gy[i] = b.punkte[i].y;
  A.aseite = b.seite;
  A.awinkel = b.winkel;
  return 0;
}

int FW_LAST_ZEI(I8& row) {
  if (row <= 0) return 1;
  SETATT(row);
  GSCHXP(0.7);
  // The geometry comes before the segment is opened, so a failure leaves no open segment behind.
  if (FW_LAST_GEOMETRIE() != 0) return 1;
  segment(row, 0.31);
  // segment() has set the row's attributes anew, so the narrower characters are asked for again.
  GSCHXP(0.7);
  P p[11];
  for (int i = 0; i < 11; ++i) p[i] = {A.sx[i], A.sy[i]};
  linie(11, p, row);
  // The up vector is the left normal of the arrow, so the label starts at the tail and runs
  // towards the tip.
  const P hoch = links({std::cos(A.phi), std::sin(A.phi)});
  text(row, p[10], hoch, kAlNormal, kAlUnten,
       kzeichnen::txt(2744, "F=") + zahl(A.lgroesse, 3) + "/" + zahl(A.lfaktor, 2));
  const auto& T = FW_TABELLEN;
  for (I8 i = 1; i <= T.nlast; ++i)
    if (T.last[i].zeile == row) {
      text(row, p[10], hoch, kAlNormal, kAlOben, kzeichnen::txt(2745, "Si=") + zahl(T.last[i].r, 2));
      break;
    }
  GCLSG();
  return 0;
}

int FW_LAGER_ZEI(I8& row) {
  if (row <= 0) return 1;
  SETATT(row);
  GSCHXP(0.7);
  const double h = hoehe();
  if (FW_LAGER_GEOMETRIE() != 0) return 1;
  segment(row, 0.32);
  GSCHXP(0.7);
  P p[12];
  for (int i = 0; i < 12; ++i) p[i] = {A.gx[i], A.gy[i]};
  linie(10, p, row);
  // The extra line below the triangle marks type 1 alone; type 2 shows a second reaction in its
  // label instead.
  if (A.atyp == 1) linie(2, p + 10, row);
  // Text along the triangle's base, below it.
  const P u = einheit(p[4] - p[5]);
  const P hoch = links(u);
  const P basis = p[5];
  const auto& T = FW_TABELLEN;
  for (I8 i = 1; i <= T.nlager; ++i)
    if (T.lager[i].zeile == row) {
      const auto& l = T.lager[i];
      std::string f = kzeichnen::txt(2757, "F=") + zahl(l.r1, 3);
      if (A.atyp == 2) f += "/" + zahl(l.r2, 3);
      // Measured from the triangle's base away from the edge; 2 h clears the extra line, which
      // lies at 1 h.
      text(row, basis - 2 * h * hoch, hoch, kAlNormal, kAlHalb, f);
      text(row, basis - 3.3 * h * hoch, hoch, kAlNormal, kAlHalb, kzeichnen::txt(2758, "Si=") + zahl(l.r, 2));
      break;
    }
  GCLSG();
  return 0;
}
