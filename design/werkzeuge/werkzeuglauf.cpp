/*
 * Frames a section tool's run: the constructor saves the attribute presets, beginnen replaces the
 * tool's group and stores its settings, and ende, which the caller must reach on each exit,
 * restores the presets and closes what was begun.
 */
#include "design/werkzeuge/werkzeuglauf.h"

#include "core/drawdb/creators.h"
#include "core/drawdb/dataelem.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/setters.h"

namespace kdw {

int textvorgabe(std::int64_t farbe, std::int64_t waagrecht, std::int64_t senkrecht, std::int64_t breite) {
  return SV_TXTATT(1, 0.0, farbe, waagrecht, senkrecht, -1, 0, 0.8, 0.0, breite, 1, 0);
}

int freitext(double x, double y, double winkel_grad, const std::string& t) {
  std::int64_t iel = 0, ipkt = 0, iref = 0;
  double xx = x, yy = y, w = winkel_grad;
  return TEXTE(iel, ipkt, xx, yy, w, iref, t) == 0 ? 0 : 1;
}

Werkzeuglauf::Werkzeuglauf() { SAVE_ATTRIBUTES(); }

int Werkzeuglauf::ende(int st) {
  RESTORE_ATTRIBUTES();
  if (begonnen) {
    OBJEND();
    GRPEND();
  }
  return st;
}

int Werkzeuglauf::block_lesen(std::int64_t gruppe, std::int64_t objekt, double* w, std::int64_t worte) {
  std::int64_t start = 0, ld = 0, m = 0, n = 0;
  if (DATFIND(start, gruppe, objekt, 0, 0, ld, m, n) != 0) return 1;
  // A plan without the block is no failure: w keeps the caller's values.
  if (start <= 0) return 0;
  std::int64_t id1 = 0, id2 = 0;
  return RDATLES(start, id1, id2, worte, m, n, w) != 0 ? 1 : 0;
}

int Werkzeuglauf::beginnen(std::int64_t gruppe, std::int64_t objekt, const double* w, std::int64_t worte) {
  if (GRPLOE(gruppe) != 0) return 1;
  std::int64_t g = gruppe, o = objekt;
  if (GRPBEG(g) != 0) return 1;
  // Set once the group is open, so that ende closes it even when storing the settings fails.
  begonnen = true;
  if (OBJBEG(o) != 0) return 1;
  std::int64_t row = 0;
  return RDATEIN(row, 0, 0, worte, worte, 1, w) != 0 ? 1 : 0;
}

}  // namespace kdw
