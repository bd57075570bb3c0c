// Block references: an INSERT (also a rectangular array of copies) draws
// its block's entities into the plan by reading the block's lines again
// from the file through the same entity readers, placed by the
// insert transform. Blocks nest; a block that inserts itself, directly or
// through others, ends the reading at a fixed depth.
#include <cmath>
#include <string>

#include "core/base/fixtext.h"
#include "core/base/geom2d.h"
#include "core/base/vec3.h"
#include "core/system/errorfile.h"
#include "dialogue/meldezeile.h"
#include "dxf/lesen.h"

namespace {

using kdxf::Gruppe;
using kdxf::Punkt3;

constexpr double kGrad = 0.01745329251994;
using kdxf::kBlocktiefe;

}  // namespace

void DXFI_INSERT_TRANSFORM(double& x, double& y, double& z) {
  const auto& e = kdxf::LESEZUSTAND.einfuegung;
  double v[3] = {x - e.basis.x, y - e.basis.y, z - e.basis.z};
  V3_MAT_AUFBAU(e.skala.x, e.skala.y, e.skala.z, v);
  x = v[0] + e.punkt.x + e.versatz.x;
  y = v[1] + e.punkt.y + e.versatz.y;
  z = v[2] + e.punkt.z + e.versatz.z;
  if (std::fabs(e.drehung) > 1e-10) {
    double xn = x, yn = y;
    V2ROTP(e.punkt.x, e.punkt.y, x, y, e.drehung * kGrad, xn, yn);
    x = xn;
    y = yn;
  }
}

int DXFI_INSERT(Gruppe& g) {
  auto& z = kdxf::LESEZUSTAND;
  // What the INSERT changes and puts back at its end.
  const std::int64_t farbe_alt = z.blockfarbe, breite_alt = z.blockbreite, typ_alt = z.blocktyp,
                     lesen_alt = z.blocklesen;
  const kdxf::Einfuegung einfuegung_alt = z.einfuegung;
  const bool bemassung_alt = z.bemassungsblock;
  auto zurueck = [&] {
    z.blockfarbe = farbe_alt;
    z.blockbreite = breite_alt;
    z.blocktyp = typ_alt;
    z.blocklesen = lesen_alt;
    z.einfuegung = einfuegung_alt;
    z.bemassungsblock = bemassung_alt;
  };
  z.bereich = 0;
  z.bemassungsblock = false;
  std::string name;
  Punkt3 punkt, skala{1.0, 1.0, 1.0}, n{0.0, 0.0, 1.0};
  double drehung = 0.0, spalte = 0.0, reihe = 0.0;
  std::int64_t spalten = 1, reihen = 1;
  for (;;) {
    if (DXFI_READ(g) != 0 || kdxf::abbruch()) return 1;
    if (g.code == 0) {
      if (!g.ist("ATTRIB")) break;
      // The attributes' texts come before the block's elements; what
      // follows their SEQEND is read as the INSERT's own again.
      if (DXFI_ATTRIB(g) != 0) return 1;
      continue;
    }
    switch (g.code) {
      case 2: name = g.text.substr(0, 80); break;
      case 10: punkt.x = g.reell; break;
      case 20: punkt.y = g.reell; break;
      case 30: punkt.z = g.reell; break;
      case 41: skala.x = g.reell; break;
      case 42: skala.y = g.reell; break;
      case 43: skala.z = g.reell; break;
      case 50: drehung = g.reell; break;
      case 70: spalten = g.ganz; break;
      case 71: reihen = g.ganz; break;
      case 44: spalte = g.reell; break;
      case 45: reihe = g.reell; break;
      case 210: n.x = g.reell; break;
      case 220: n.y = g.reell; break;
      case 230: n.z = g.reell; break;
      case 8:
        z.lage = g.text;
        DXFI_LAYER(g.text, z.blockfarbe, z.blocktyp, z.blockbreite);
        z.blocklesen = z.lage_lesen;
        break;
      case 6: z.blocktyp = DXFI_LTYP(g.text); break;
      case 62: z.blockfarbe = DXFI_ACI(g.ganz); break;
      case 370: z.blockbreite = DXFI_LINEWEIGHT(g.ganz); break;
      case 67: z.bereich = g.ganz; break;
      default: break;
    }
  }
  if (DXF_IN_BLOCKS == 1) {
    // The block being defined notes what its copies will insert.
    if (!DXF_BLOCK_TABELLE.empty() && z.blocklesen != 0 && spalten >= 1 && reihen >= 1)
      DXF_BLOCK_TABELLE.back().einfuegungen.emplace_back(name, kdxf::mal(spalten, reihen));
    zurueck();
    return 0;
  }
  kdxf::Block* block = kdxf::block_suchen(name);
  const std::int64_t start = block == nullptr ? 0 : block->start;
  if ((DXF_BEREICH != 2 && DXF_BEREICH != z.bereich) || start <= 0 || spalten < 1 || reihen < 1) {
    zurueck();
    return 0;
  }
  if (z.blocktiefe >= kBlocktiefe) {
    // A block that inserts itself would never end.
    const std::string t = "Block " + std::string(kbase::trim_right(name)) + kbase::from_utf8(": mehr als ") +
                          std::to_string(kBlocktiefe) + kbase::from_utf8(" Einfügungen ineinander");
    OUT24I(0, t);
    GKSTERR("dxfi_insert: ", t);
    return 1;
  }
  // The copies must fit into the plan before the first is made (what the
  // layer answered "NEIN" would leave out is not known ahead).
  if (z.blocklesen != 0) {
    const std::int64_t zeilen = kdxf::mal(kdxf::block_umfang(*block), kdxf::mal(spalten, reihen));
    const std::string was =
        "Block " + std::string(kbase::trim_right(name)) + ": mindestens " + std::to_string(zeilen) + " Elemente";
    if (!kdxf::platz(zeilen, 0, was)) return 1;
  }
  // Placement: the insertion point through the transform in force, the
  // spacing and the rotation through the object coordinates.
  auto& e = z.einfuegung;
  DXFI_OCS(n.x, n.y, n.z, punkt.x, punkt.y, punkt.z);
  DXFI_INSERT_TRANSFORM(punkt.x, punkt.y, punkt.z);
  Punkt3 schritt{spalte, reihe, 0.0};
  DXFI_OCS(n.x, n.y, n.z, schritt.x, schritt.y, schritt.z);
  Punkt3 r{std::cos(drehung * kGrad), std::sin(drehung * kGrad), 0.0};
  DXFI_OCS(n.x, n.y, n.z, r.x, r.y, r.z);
  double w = 0.0;
  V2WINKEL(0.0, 0.0, r.x, r.y, w);
  e.drehung += w / kGrad;
  e.skala = {e.skala.x * skala.x, e.skala.y * skala.y, e.skala.z * skala.z};
  e.punkt = punkt;
  const std::int64_t zeile = DXF_ZEILENZAEHLER;
  ++z.blocktiefe;
  int status = 0;
  for (std::int64_t c = 1; c <= spalten && status == 0; ++c)
    for (std::int64_t k = 1; k <= reihen && status == 0; ++k) {
      e.versatz = {double(c - 1) * schritt.x, double(k - 1) * schritt.y, 0.0};
      DXF_ZEILENZAEHLER = start;
      Gruppe eigen;
      status = DXFI_BLOCK(eigen);
    }
  --z.blocktiefe;
  DXF_ZEILENZAEHLER = zeile;
  zurueck();
  return status;
}
