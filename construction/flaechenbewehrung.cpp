/*
 * Lays a field of parallel bars between four boundary lines and draws one bar of it as an extract
 * with text. The four corners come either from a rectangle of given size and angle placed with one
 * pick or from four separate picks; from there both ways share the same path. Corner i and the
 * next one carry boundary line i, the lines bound the laying area, and three of them shape the
 * bar. The entered values stay in the global state as defaults for the next run. After the first
 * menu a cancelled prompt returns 0 and a failed drawing call 1, and whatever was drawn until then
 * is not taken back here.
 */
#include "construction/flaechenbewehrung.h"

#include <cmath>

#include "core/base/geom2d.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/objects.h"
#include "detailing/bewehrung_export.h"
#include "dialogue/punkte.h"
#include "drawing/gemeinsam.h"
#include "graphics/eingabewarten.h"
#include "plans/check.h"

FLAECHENBEWEHRUNG_ZUSTAND_t FLAECHENBEWEHRUNG_ZUSTAND;

namespace {

auto& Z = FLAECHENBEWEHRUNG_ZUSTAND;
using kzeichnen::kGradBogen;
using kzeichnen::txt;

// The rubber band goes off and an object begun is ended on every way out.
struct Aufraeumen {
  bool objekt = false;
  ~Aufraeumen() {
    if (objekt) OBJEND();
    LOC_DEF(0, nullptr, nullptr, nullptr);
  }
  // The flag is set only after OBJBEG has succeeded, so the destructor does not end an object that
  // was never begun.
  int beginnen() {
    std::int64_t n = 0;
    if (OBJBEG(n) != 0) return 1;
    objekt = true;
    return 0;
  }
  void beenden() {
    if (objekt) OBJEND();
    // Without this reset the destructor would end the same object a second time.
    objekt = false;
  }
};

// A point without rubber line; a free point gets a mark, which numbers it.
// 1 cancelled, 2 the mark could not be made.
int eckpunkt(std::int64_t nr, std::string_view text, double& x, double& y, std::int64_t& p) {
  double x0 = 0, y0 = 0;
  INILOC(x0, y0);
  p = 0;
  if (BSPKT(txt(nr, text), x, y, p, x0, y0, 1) != 0) return 1;
  // A positive number means an existing point was caught, and it is used as it is.
  if (p > 0) return 0;
  std::int64_t el = 0;
  return MARKE(el, p, x, y) != 0 ? 2 : 0;
}

}  // namespace

// Corners run from the top left down, across and up again, turned about the first corner and then
// moved to (qx, qy). With l = 4, b = 2, beta = 0 and q = (10, 5) they are (10, 5), (10, 3), (14,
// 3), (14, 5). beta is in degrees.
void flaechenbewehrung_rechteck(double l, double b, double beta, double qx, double qy, double* x, double* y) {
  const double lx[4] = {0, 0, l, l}, ly[4] = {0, -b, -b, 0};
  for (int i = 0; i < 4; ++i) {
    x[i] = lx[i];
    y[i] = ly[i];
    if (std::abs(beta) > 0.001) V2ROTP(0.0, 0.0, lx[i], ly[i], beta * kGradBogen, x[i], y[i]);
    x[i] += qx;
    y[i] += qy;
  }
}

int FLAECHENBEWEHRUNG() {
  if (CHECK(1) != 0) return 1;
  double nenner = 0;
  if (Q_ACTMAS(nenner) != 0) return 1;
  const double s = 0.005 * nenner;
  if (kzeichnen::wahl(2180, "Flächenbewehrung", {{2181, "festes_Rechteck"}, {2182, "mit_4_Punkten+Überstände"}},
                      Z.art) != 0)
    return 1;
  Aufraeumen a;
  double px[5] = {}, py[5] = {};
  std::int64_t pp[5] = {};
  if (Z.art == 1) {
    if (kzeichnen::ganzzahl(2183, "Anzahl Stäbe", Z.anzahl, 1, 10000) != 0) return 0;
    if (kzeichnen::zahl(2184, "Länge Rechteck = Stabrichtung", Z.laenge, 0.001, 1e10, 3) != 0) return 0;
    if (kzeichnen::zahl(2185, "Höhe Rechteck", Z.hoehe, 0.001, 1e10, 3) != 0) return 0;
    if (kzeichnen::zahl(2186, "Winkel(°)", Z.winkel, -360.0, 360.0, 1) != 0) return 0;
    double rx[5], ry[5];
    // Computed around the origin so that the same points serve as the rubber band and, shifted by
    // the pick, as the corners.
    flaechenbewehrung_rechteck(Z.laenge, Z.hoehe, Z.winkel, 0.0, 0.0, rx, ry);
    rx[4] = rx[0];
    ry[4] = ry[0];
    const gint gruppen = 1, punkte[1] = {5};
    LOC_DEF(gruppen, punkte, rx, ry);
    double qx = 0, qy = 0, x0 = 0, y0 = 0;
    std::int64_t qp = 0;
    INILOC(x0, y0);
    if (BSPKT(txt(2187, "Ort der VF"), qx, qy, qp, x0, y0, 1) != 0) return 0;
    for (int i = 0; i < 4; ++i) {
      px[i] = rx[i] + qx;
      py[i] = ry[i] + qy;
      std::int64_t el = 0;
      if (MARKE(el, pp[i], px[i], py[i]) != 0) return 1;
    }
    // The rectangle is itself the field, so its lines lie on its edges. This also clears the
    // defaults of the four-point way.
    Z.ue_anfang = Z.ue_ende = Z.a_anfang = Z.a_ende = 0.0;
  } else {
    if (kzeichnen::zahl(2188, "Bewehrungsüberstand (m) am Anfang der VF", Z.ue_anfang, -10.0, 10.0, 3) != 0 ||
        kzeichnen::zahl(2189, "Bewehrungsüberstand (m) am Ende der VF", Z.ue_ende, -10.0, 10.0, 3) != 0 ||
        kzeichnen::zahl(2190, "Anfangsabstand (m)", Z.a_anfang, -10.0, 10.0, 3) != 0 ||
        kzeichnen::zahl(2191, "Endabstand (m)", Z.a_ende, -10.0, 10.0, 3) != 0 ||
        kzeichnen::ganzzahl(2192, "Anzahl Stäbe", Z.anzahl, 1, 10000) != 0)
      return 0;
    const std::pair<std::int64_t, std::string_view> fragen[4] = {
        {2193, "Punkt_1"}, {2194, "Punkt_2"}, {2195, "Punkt_3"}, {2196, "Punkt_4"}};
    for (int i = 0; i < 4; ++i) {
      const int st = eckpunkt(fragen[i].first, fragen[i].second, px[i], py[i], pp[i]);
      if (st != 0) return st == 1 ? 0 : 1;
    }
  }
  // Repeating the first corner lets the fourth side be drawn by the same loop.
  px[4] = px[0];
  py[4] = py[0];
  pp[4] = pp[0];

  // The boundary lines, one object: the bars start on L1 and end on L3, the
  // first lies on L4, the last on L2.
  const double abstand[4] = {-Z.ue_anfang, Z.a_ende, -Z.ue_ende, Z.a_anfang};
  std::int64_t L[4] = {};
  if (a.beginnen() != 0) return 1;
  for (int i = 0; i < 4; ++i) {
    std::int64_t p[2] = {pp[i], pp[i + 1]};
    // Overhangs enter with a minus and edge distances with a plus because they move a line in
    // opposite senses: an overhang of 0.10 gives -0.10, an end distance of 0.03 stays 0.03.
    if (LINIE(L[i], p, 2, abstand[i], 0.0) != 0) return 1;
  }
  a.beenden();

  double kx = 0, ky = 0, x0 = 0, y0 = 0;
  std::int64_t kp = 0;
  INILOC(x0, y0);
  if (BSPKT(txt(2197, "Ort des Positionskreises der VF"), kx, ky, kp, x0, y0, 1) != 0) return 0;
  std::int64_t vf = 0;
  // The negative value passes a bar count in place of a spacing: 12 bars give -12.
  if (VFLAECHE(vf, L, 1, 0.0, 0.0, -static_cast<double>(Z.anzahl), kx, ky, -9999.0, -9999.0) != 0) return 1;
  double zx = 0, zy = 0;
  std::int64_t zp = 0;
  INILOC(x0, y0);
  if (BSPKT(txt(2198, "Ort des Auszugs"), zx, zy, zp, x0, y0, 1) != 0) return 0;

  if (a.beginnen() != 0) return 1;
  // The array counts from 0, so this is L3, L4, L1: the bar lies along the line of the first bar,
  // from the end side back to the start side.
  const std::int64_t linien[3] = {L[2], L[3], L[0]};
  std::int64_t bf = 0;
  if (BFORM(bf, 3, linien, 1, 1, 0.0, 0.0) != 0) return 1;
  std::int64_t n = 0, ka = 0, ke = 0;
  double sx[15] = {}, sy[15] = {}, legs[15] = {}, knicke[15] = {};
  // At least two points are needed, as the first leg is used below for the shift and the text.
  if (BF_KOORD(bf, n, sx, sy, legs, knicke, ka, ke) != 0 || n < 2) return 1;
  const double l1 = legs[0];
  // The extract: the shape moved across its first leg onto the parallel
  // through the picked point.
  double fx = 0, fy = 0, d = 0, t = 0, ox = 0, oy = 0, tx0 = 0, ty0 = 0;
  V2LOTF(sx[0], sy[0], sx[1], sy[1], zx, zy, fx, fy, d, t);
  V2LOTAB(sx[0], sy[0], sx[1], sy[1], d, 0.0, ox, oy, tx0, ty0);
  std::int64_t az = 0;
  if (AZUG(az, bf, ox - sx[0], oy - sy[0]) != 0) return 1;
  double phi = 0, tx = 0, ty = 0;
  V2WINKEL(px[0], py[0], px[3], py[3], phi);
  // The offset is set up along the bar and turned by phi: s = 0.25 and l1 = 4 give (-3.5, 0.325)
  // before turning. The shape begins at the end side, so -l1 leads back along the first leg.
  V2ROTP(0.0, 0.0, 2 * s - l1, 1.3 * s, phi, tx, ty);
  if (AZUGTX(az, tx, ty, 180.0 * phi / 3.141592653589793) != 0) return 1;
  return 0;
}
