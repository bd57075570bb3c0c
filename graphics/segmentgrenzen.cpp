#include "graphics/segmentgrenzen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "graphics/primitive.h"
#include "graphics/segmente.h"

namespace {

GKS_ELEMENTSPEICHER_t& EL = GKS_ELEMENTSPEICHER;

bool gueltig(std::int32_t s) { return s >= 1 && s <= kElementsaetze; }
std::int32_t folge(std::int32_t s) { return gueltig(s) ? EL.next[s] : kEnde; }

// `anzahl` points, four a record, from the records after `satz`.
void punkte(std::int32_t satz, std::int64_t anzahl, double box[4]) {
  std::int32_t e = satz;
  for (std::int64_t k = 0; k < anzahl; k += 4) {
    e = folge(e);
    if (!gueltig(e)) return;
    for (int j = 0; j < 4 && k + j < anzahl; ++j)
      kgks::box_erweitern(box, EL.r(e, 2 * j + 1), EL.r(e, 2 * j + 2));
  }
}

// The arc about (cx, cy) from the start point counter-clockwise to the
// direction of the end point (the way the kernel draws it).
void bogen(double cx, double cy, double sx, double sy, double ex, double ey, double box[4]) {
  const double r = std::hypot(sx - cx, sy - cy);
  const double a0 = std::atan2(sy - cy, sx - cx);
  double a1 = std::atan2(ey - cy, ex - cx);
  if (a1 <= a0) a1 += 2 * std::numbers::pi;
  kgks::box_erweitern(box, sx, sy);
  kgks::box_erweitern(box, cx + r * std::cos(a1), cy + r * std::sin(a1));
  // The axis points the sweep passes.
  for (int q = -4; q <= 8; ++q) {
    const double a = q * std::numbers::pi / 2;
    if (a > a0 && a < a1) kgks::box_erweitern(box, cx + r * std::cos(a), cy + r * std::sin(a));
  }
}

void kreis(double cx, double cy, double r, double box[4]) {
  kgks::box_erweitern(box, cx - r, cy - r);
  kgks::box_erweitern(box, cx + r, cy + r);
}

// One element of the display list (its head record e).
void element(std::int32_t e, double box[4]) {
  switch (EL.opcode[e]) {
    case kOpMarker:
      // Its symbol is a few pixels of the screen around the point.
      kgks::box_erweitern(box, EL.r(e, 1), EL.r(e, 2));
      break;
    case kOpPolylinie: {
      const std::int64_t n = std::clamp<std::int64_t>(EL.i(e, 5), 0, kGplMax);
      if (n < 1) break;
      kgks::box_erweitern(box, EL.r(e, 1), EL.r(e, 2));
      if (n >= 2) kgks::box_erweitern(box, EL.r(e, 3), EL.r(e, 4));
      punkte(e, n - 2, box);
      break;
    }
    case kOpKreis:
      kreis(EL.r(e, 1), EL.r(e, 2), std::hypot(EL.r(e, 3) - EL.r(e, 1), EL.r(e, 4) - EL.r(e, 2)), box);
      break;
    case kOpBogen: {
      const std::int32_t c = folge(e);
      if (gueltig(c)) bogen(EL.r(c, 1), EL.r(c, 2), EL.r(c, 3), EL.r(c, 4), EL.r(c, 5), EL.r(c, 6), box);
      break;
    }
    case kOpEllipse:
    case kOpEllipsenbogen:
      // The circle of the larger semi-axis holds every turn of it.
      kreis(EL.r(e, 1), EL.r(e, 2), std::max(std::fabs(EL.r(e, 3)), std::fabs(EL.r(e, 4))), box);
      break;
    case kOpKurve:
      // The control points hold the curve.
      punkte(e, std::clamp<std::int64_t>(EL.i(e, 1), 0, kGplMax), box);
      break;
    case kOpFlaeche:
      punkte(folge(e), std::clamp<std::int64_t>(EL.i(e, 1), 0, kPunktpuffer - 1), box);
      break;
    case kOpText: {
      // The second record holds the text's extent box.
      const std::int32_t b = folge(e);
      if (!gueltig(b)) break;
      for (int j = 0; j < 4; ++j) kgks::box_erweitern(box, EL.r(b, 2 * j + 1), EL.r(b, 2 * j + 2));
      break;
    }
    case kOpBild:
      kgks::box_erweitern(box, EL.r(e, 1), EL.r(e, 2));
      kgks::box_erweitern(box, EL.r(e, 1) + EL.r(e, 3), EL.r(e, 2) + EL.r(e, 4));
      break;
    default:
      break;
  }
}

}  // namespace

namespace kgks {

void box_leeren(double box[4]) {
  box[0] = box[2] = 1e300;
  box[1] = box[3] = -1e300;
}

void box_erweitern(double box[4], double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  box[0] = std::min(box[0], x);
  box[1] = std::max(box[1], x);
  box[2] = std::min(box[2], y);
  box[3] = std::max(box[3], y);
}

bool segment_sichtbar(gint name) {
  const std::int32_t r = segmentsatz(name);
  return r != 0 && (GKS_SEGMENTTABELLE.flags[r] & kSichtbar) != 0;
}

bool segment_grenzen(gint name, double box[4]) {
  const std::int32_t r = segmentsatz(name);
  if (r == 0) return false;
  double b[4];
  box_leeren(b);
  std::int32_t e = GKS_SEGMENTTABELLE.erstes[r];
  for (std::int32_t k = 0; k < GKS_SEGMENTTABELLE.anzahl[r] && gueltig(e); ++k, e = EL.next[e])
    if (EL.opcode[e] > 0) element(e, b);
  if (box_leer(b)) return false;
  std::copy(b, b + 4, box);
  return true;
}

}  // namespace kgks
