// The DIMENSION reader: a linear, aligned or ordinate dimension becomes a
// program dimension on its two measuring points (marks made where no point
// is), with a line element for the dimension line; every other dimension,
// and every one when the preset asks for it, is drawn from its block as
// plain elements.
#include <cmath>
#include <cstdint>
#include <string>

#include "core/base/fixtext.h"
#include "core/base/geom2d.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/pointfield.h"
#include "core/drawdb/setters.h"
#include "core/system/errorfile.h"
#include "dialogue/meldezeile.h"
#include "dxf/lesen.h"

namespace {

using kdxf::Gruppe;
using kdxf::Punkt3;

constexpr double kGrad = 0.01745329251994;
// Blocks drawn inside one another at most (block references count the
// same depth): a block whose dimensions name the block itself would never
// end, or with two of them multiply without bound.
constexpr std::int64_t kTiefe = 64;

// The point at (x, y): a live point of any scale there, or a new mark.
// 0 done, 1 the mark could not be made.
int punkt(double x, double y, std::int64_t& n) {
  n = 0;
  PKTSUCH(x, y, 0, n);
  if (n > 0) return 0;
  std::int64_t iel = 0;
  return MARKE(iel, n, x, y);
}

// Draws the dimension's block as plain elements from the file's lines
// and goes on behind the DIMENSION. 0 done (also when there is no such
// block), 1 the block could not be read.
int block_zeichnen(const std::string& name) {
  auto& z = kdxf::LESEZUSTAND;
  const std::int64_t zaehler = DXF_ZEILENZAEHLER;
  const std::int64_t start = DXFI_BLOCKNAME(name);
  int status = 0;
  if (start > 0) {
    if (z.blocktiefe >= kTiefe) {
      const std::string t = "Block " + std::string(kbase::trim_right(name)) + kbase::from_utf8(": mehr als ") +
                            std::to_string(kTiefe) + kbase::from_utf8(" Bemaßungsblöcke ineinander");
      OUT24I(0, t);
      GKSTERR("dxfi_dimension: ", t);
      status = 1;
    } else {
      ++z.blocktiefe;
      DXF_ZEILENZAEHLER = start;
      Gruppe eigene;
      status = DXFI_BLOCK(eigene);
      --z.blocktiefe;
    }
  }
  DXF_ZEILENZAEHLER = zaehler;
  z.bemassungsblock = false;
  return status;
}

}  // namespace

int DXFI_DIMENSION(Gruppe& g) {
  auto& z = kdxf::LESEZUSTAND;
  z.bemassungsblock = false;
  kdxf::Attribute a;
  std::string block;
  std::int64_t art = 0;
  Punkt3 d, p1, p2;
  double drehung = 0.0, horizontal = 0.0, schraeg = 90.0;
  for (;;) {
    if (DXFI_READ(g) != 0 || kdxf::abbruch()) return 1;
    if (g.code == 0) break;
    if (a.gruppe(g)) continue;
    switch (g.code) {
      case 2: block = g.text.substr(0, 80); break;
      case 10: d.x = g.reell; break;
      case 20: d.y = g.reell; break;
      case 30: d.z = g.reell; break;
      case 13: p1.x = g.reell; break;
      case 23: p1.y = g.reell; break;
      case 33: p1.z = g.reell; break;
      case 14: p2.x = g.reell; break;
      case 24: p2.y = g.reell; break;
      case 34: p2.z = g.reell; break;
      case 50: drehung = g.reell; break;
      case 51: horizontal = g.reell; break;
      case 52: schraeg = g.reell; break;
      case 70: art = g.ganz; break;
      default: break;
    }
  }
  if (!kdxf::anlegen()) return 0;
  SV_BMATT(a.typ, a.farbe, a.breite, a.breite, a.farbe, a.breite);
  if (DXF_BEMASSUNGSMODUS == 2) {
    z.bemassungsblock = true;
    return block_zeichnen(block);
  }
  // The flags 32 (block of this dimension only), 64 (ordinate of the X
  // type) and 128 (text placed by the user) around the base type.
  std::int64_t basis = art;
  if ((basis & 32) != 0) basis -= 32;
  const bool x_art = (basis & 64) != 0;
  if (x_art) basis -= 64;
  if ((basis & 128) != 0) basis -= 128;
  if (basis != 0 && basis != 1 && basis != 6) return block_zeichnen(block);

  DXFI_TRANSFORM(d.x, d.y, d.z);
  DXFI_TRANSFORM(p1.x, p1.y, p1.z);
  DXFI_TRANSFORM(p2.x, p2.y, p2.z);
  if (kdxf::ausserhalb("DIMENSION")) return 0;
  std::int64_t pk[2] = {0, 0};
  if (punkt(p1.x, p1.y, pk[0]) != 0 || punkt(p2.x, p2.y, pk[1]) != 0) return 1;
  std::int64_t iel = 0;
  if (basis == 6) {
    const std::int64_t kind = x_art ? 7 : 4;
    const double w1 = x_art ? p2.y - p1.y : p2.x - p1.x;
    const double w2 = x_art ? p1.x - d.x : p1.y - d.y;
    if (VERMAS_PKT(iel, pk, kind, w1, w2) != 0) return block_zeichnen(block);
    return 0;
  }
  const std::int64_t kind = std::fabs(schraeg) - 90.0 < 0.1 ? 2 : 3;
  std::int64_t linie = 0;
  double xf = 0, yf = 0, abstand = 0, t = 0;
  int status = 0;
  if (basis == 0) {
    // A line through P2 in the direction of the dimension line, moved
    // parallel onto D.
    const double theta = drehung - horizontal;
    const double qx = d.x + 10.0 * std::cos(theta * kGrad), qy = d.y + 10.0 * std::sin(theta * kGrad);
    V2LOTF(d.x, d.y, qx, qy, p2.x, p2.y, xf, yf, abstand, t);
    std::int64_t lp[2] = {pk[1], 0};
    status = LINIE(linie, lp, 1, -abstand, theta);
  } else {
    // Aligned: parallel to P1 P2 through D.
    if (std::hypot(p2.x - p1.x, p2.y - p1.y) >= 1e-30) V2LOTF(p1.x, p1.y, p2.x, p2.y, d.x, d.y, xf, yf, abstand, t);
    std::int64_t lp[2] = {pk[0], pk[1]};
    status = LINIE(linie, lp, 2, abstand, 0.0);
  }
  if (status == 0) status = VERMAS(iel, pk, linie, kind, 0.0, 0);
  if (status != 0) return block_zeichnen(block);
  return 0;
}
