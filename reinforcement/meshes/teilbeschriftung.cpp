#include "reinforcement/meshes/teilbeschriftung.h"

#include <algorithm>

namespace kmatten {

namespace {

// Margin from the outline where the texts start, gap under the position
// (its underline), gap between height and width, and the room kept free
// towards the far edges (the outline's pen and the letters' own).
struct Abstaende {
  double rand, d1, d2, fern;
};
Abstaende abstaende(double fk) { return {0.015 * fk, 0.0375 * fk, 0.0015 * fk, 0.04 * fk}; }

// Distance of the top of text k from the top of the first, across the
// lines.
double versatz(int k, double s, const Teiltextmasse& m, const Abstaende& a) {
  if (k == 0) return 0.0;
  if (k == 1) return s * (m.hoehe + a.d1);
  return s * (2 * m.hoehe + a.d1 + a.d2);
}

// Whether the first n texts fit a part of pw x ph, set upright at size s.
bool passt(double pw, double ph, int n, double s, const Teiltextmasse& m, const Abstaende& a) {
  double w = 0.0;
  for (int k = 0; k < n; ++k) w = std::max(w, m.breite[k]);
  const double quer = a.rand + s * w + a.fern;
  const double tief = a.rand + versatz(n - 1, s, m, a) + s * m.hoehe + a.fern;
  return quer <= pw && tief <= ph;
}

}  // namespace

Teiltextlage teiltexte_anordnen(double pw, double ph, const Teiltextmasse& m, double fk) {
  const Abstaende a = abstaende(fk);
  // Along the part only where it stands higher than wide.
  for (int n : {3, 1})
    for (double s : kTeiltextSkalen) {
      if (passt(pw, ph, n, s, m, a)) return {n, s, false};
      if (ph > pw && passt(ph, pw, n, s, m, a)) return {n, s, true};
    }
  return {0, 1.0, false};
}

void teiltexte_orte(const Teiltextlage& lage, const Teiltextmasse& m, double fk, double x, double y, double ph,
                    double px[3], double py[3], double box[3][4]) {
  const Abstaende a = abstaende(fk);
  const double s = lage.skala;
  for (int k = 0; k < lage.texte && k < 3; ++k) {
    const double v = a.rand + versatz(k, s, m, a), l = s * m.breite[k], h = s * m.hoehe;
    if (!lage.gedreht) {
      // Lines run down from the top-left corner.
      px[k] = x + a.rand;
      py[k] = y - v;
      box[k][0] = px[k], box[k][1] = px[k] + l, box[k][2] = py[k] - h, box[k][3] = py[k];
    } else {
      // Turned a quarter to the left: the lines run right from the left edge,
      // each text reading upwards from the part's lower edge.
      px[k] = x + v;
      py[k] = y - ph + a.rand;
      box[k][0] = px[k], box[k][1] = px[k] + h, box[k][2] = py[k], box[k][3] = py[k] + l;
    }
  }
}

}  // namespace kmatten
