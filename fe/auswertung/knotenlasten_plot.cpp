/*
 * Draws the node loads of one load history as arrows, all to one scale set by the largest matching
 * load. PLNODF opens the plan object, reads the load records and runs through them twice with the
 * same filter, first for the largest magnitude and then to draw. For each load, knotenlast_achse
 * turns model kind and direction code into an axis and a shaft length, from which three model
 * points are built for NODFV.
 */
#include "fe/auswertung/knotenlasten_plot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/base/units.h"
#include "core/drawdb/setters.h"
#include "core/system/errorfile.h"
#include "fe/auswertung/formfunktionen.h"
#include "fe/auswertung/plotelemente.h"
#include "fe/auswertung/zustand.h"

namespace kausw {

bool knotenlast_achse(I8 isys, I8 richtung, double v, double s, int& achse, double& laenge) {
  // positiv drops the sign, so the shaft lies on the + side of the axis and the sign reaches NODFV
  // only with the value; gegen turns it round: v = -5 at s = 0.1 gives 0.5.
  const double positiv = std::fabs(v) * s, gegen = -v * s;
  switch (isys) {
    case 1:
      if (richtung != 2 && richtung != 3) return false;
      achse = static_cast<int>(richtung - 2), laenge = positiv;
      return true;
    case 2:
    case 5:
      if (richtung < 1 || richtung > 3) return false;
      achse = static_cast<int>(richtung - 1), laenge = positiv;
      return true;
    case 3:
      if (richtung == 3) achse = 2, laenge = gegen;
      else if (richtung == 4 || richtung == 5) achse = static_cast<int>(richtung - 4), laenge = positiv;
      else return false;
      return true;
    case 4:
      if (richtung != 1 && richtung != 2) return false;
      achse = static_cast<int>(richtung - 1), laenge = gegen;
      return true;
    default:
      return false;
  }
}

}  // namespace kausw

namespace {

using I8 = std::int64_t;

int lesefehler() {
  kbase::unit_close(kausw::kEinheitLadeband);
  GKSIERR("FEHLER in PLNODF beim Lesen von tape", kausw::kEinheitLadeband);
  return 1;
}

}  // namespace

int PLNODF(const double* x, const double* y, const double* z, const std::int64_t& geschichte,
           const std::int64_t& richtung) {
  const auto& s = AUSW_ZUSTAND;
  kausw::PlotObjekt objekt;
  if (objekt.beginnen() != 0) {
    GKSINFO("<AUSW> PLNODF");
    return 1;
  }
  std::vector<kausw::Knotenlast> saetze;
  if (kausw::ladeband_lesen(saetze) != 0) return lesefehler();
  const I8 anzahl = std::max(s.nload, s.ncondisp);
  // Fewer records than the model announces count as a read error; surplus ones are cut off by the
  // resize.
  if (static_cast<I8>(saetze.size()) < anzahl) return lesefehler();
  saetze.resize(static_cast<std::size_t>(std::max<I8>(anzahl, 0)));
  auto passt = [&](const kausw::Knotenlast& l) {
    return (richtung == -1 || l.richtung == richtung) && l.geschichte == geschichte;
  };
  // Without a match this stays at -1e38, whose magnitude passes the zero test below, so nothing is
  // drawn and the result is 0.
  double groesste = -1e38;
  for (const auto& l : saetze)
    if (passt(l)) groesste = std::max(groesste, std::fabs(l.wert));
  if (std::fabs(groesste) < 1e-10) {
    GKSINFO("<AUSW> PLNODF");
    return 1;
  }
  const double L = s.diagonale;
  // A diagonal of 20 and a largest load of 50 give 0.04 at factor 1, so a load of 25 gets a shaft
  // of 1.
  const double massstab = L / groesste / 10.0 * s.lastfaktor;
  SV_KAATT(1, 963, 3);
  const double blick[3] = {s.xb, s.yb, s.zb};
  const I8 numnp = s.numnp();
  for (const auto& l : saetze) {
    if (!passt(l) || l.knoten < 1 || l.knoten > numnp) continue;
    int achse = 0;
    double laenge = 0.0;
    if (!kausw::knotenlast_achse(s.isys, l.richtung, l.wert, massstab, achse, laenge)) continue;
    const std::size_t k = static_cast<std::size_t>(l.knoten);
    double px[3] = {x[k], x[k], x[k]}, py[3] = {y[k], y[k], y[k]}, pz[3] = {z[k], z[k], z[k]};
    double* p[3] = {px, py, pz};
    p[achse][1] += laenge;
    p[achse][2] += L / 75.0;
    if (NODFV(px, py, pz, blick, l.wert) != 0) {
      GKSINFO("<AUSW> PLNODF");
      return 1;
    }
  }
  return 0;
}
