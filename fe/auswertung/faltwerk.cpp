/*
 * Draws the local axes and the reinforcement directions at the centre of folded-plate elements in
 * the result picture. facetten walks the chosen groups and builds a Facette for each element,
 * while two callbacks from the caller load what a group needs and draw one element. Bild takes
 * local points (u, v, w) through facette_papier, which turns them into model points with punkt and
 * then into paper points. Sizes, view point and group table are read from the shared evaluation
 * state, and a nonzero status from a callback ends the walk.
 */
#include "fe/auswertung/faltwerk.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string_view>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/setters.h"
#include "core/system/errorfile.h"
#include "fe/auswertung/bildlage.h"
#include "fe/auswertung/plotelemente.h"
#include "fe/auswertung/rtrans.h"
#include "fe/auswertung/systemlinien.h"
#include "fe/auswertung/texte.h"
#include "fe/auswertung/zustand.h"
#include "graphics/segmente.h"
#include "solver/libs/recfile.h"

namespace kausw {

// The local axes are the columns of T, u being (T[0], T[3], T[6]), and p1 is the origin, so (0, 0,
// 0) gives the first node.
void Facette::punkt(double u, double v, double w, double& x, double& y, double& z) const {
  x = p1[0] + u * T[0] + v * T[1] + w * T[2];
  y = p1[1] + u * T[3] + v * T[4] + w * T[5];
  z = p1[2] + u * T[6] + v * T[7] + w * T[8];
}

// p1 and the centre are set only after RTRANS has accepted the nodes, so f must not be used when
// this returns 1. n must not be zero, since the sums are divided by it.
int facette(const double* p, std::int64_t n, Facette& f) {
  if (RTRANS(n, p, f.T) != 0) return 1;
  for (int j = 0; j < 3; ++j) f.p1[j] = p[j];
  f.uc = f.vc = 0.0;
  // Projects each node's offset from node 0 onto the u and v axes and averages. Nodes at u = 0, 4,
  // 4, 0 give uc = 8 / 4 = 2.
  for (std::int64_t i = 0; i < n; ++i) {
    const double d[3] = {p[3 * i] - p[0], p[3 * i + 1] - p[1], p[3 * i + 2] - p[2]};
    f.uc += f.T[0] * d[0] + f.T[3] * d[1] + f.T[6] * d[2];
    f.vc += f.T[1] * d[0] + f.T[4] * d[1] + f.T[7] * d[2];
  }
  f.uc /= static_cast<double>(n);
  f.vc /= static_cast<double>(n);
  return 0;
}

// The local buffers hold two points, so n must not exceed 2.
int facette_papier(const Facette& f, int n, const double (*l)[3], double* xp, double* yp) {
  double x[2], y[2], z[2];
  for (int i = 0; i < n; ++i) f.punkt(l[i][0], l[i][1], l[i][2], x[i], y[i], z[i]);
  const auto& s = AUSW_ZUSTAND;
  const double blick[3] = {s.xb, s.yb, s.zb};
  return PAPERW(1, xp, yp, x, y, z, n, blick);
}

int facetten(const char* tag, const double* x, const double* y, const double* z, const std::int64_t* gpoint,
             const std::int64_t* ipoint, const std::int64_t* inz, const std::int64_t* gruppen,
             const std::function<int(std::int64_t)>& gruppe,
             const std::function<int(std::int64_t, std::int64_t, const Facette&)>& element) {
  using I8 = std::int64_t;
  const auto& s = AUSW_ZUSTAND;
  PlotObjekt objekt;
  auto fehler = [tag] {
    GKSINFO(tag);
    return 1;
  };
  if (objekt.beginnen() != 0) return fehler();
  SV_KAATT(1, 1, 1);
  AW_TEXTATT(0, 0.0015 * s.zahlenfaktor, 1, 2, CTXAL.ausrichtung[3], CTXAL.ausrichtung[8], 0, 0.8, -0.1);
  // The list counts from 1; gruppen[0] is not read.
  for (I8 gi = 1; gi <= s.ngroups_to_plot; ++gi) {
    const I8 g = gruppen[gi];
    // This range test has to come before the npar and gpoint lookups, which g indexes. An entry
    // out of range is passed over and does not fail the plot.
    if (g < 1 || g > s.numeg() || g > kGruppenMax) continue;
    if (AUSW_GRUPPEN.npar[static_cast<std::size_t>(g)][1] != 18 || gpoint[g + 1] <= gpoint[g]) continue;
    // Runs before the group's first element, so the element callback can rely on what this one
    // loaded.
    if (gruppe(g) != 0) return fehler();
    for (I8 e = gpoint[g]; e < gpoint[g + 1]; ++e) {
      // Nodes beyond the fourth are ignored; fewer than three fail below, before RTRANS is called.
      const I8 n = std::min<I8>(ipoint[e + 1] - ipoint[e], 4);
      double p[12] = {};
      for (I8 i = 0; i < n; ++i) {
        const I8 k = inz[ipoint[e] + i];
        p[3 * i] = x[k], p[3 * i + 1] = y[k], p[3 * i + 2] = z[k];
      }
      Facette f;
      if (n < 3 || facette(p, n, f) != 0) return fehler();
      // The callback gets the element's number within the group, from 1: with gpoint[g] = 11,
      // element 13 is passed as 3.
      if (element(g, e - gpoint[g] + 1, f) != 0) return fehler();
    }
  }
  return 0;
}

int bewehrungsrichtungen(std::int64_t g, std::int64_t m, std::vector<double>& richtung) {
  try {
    // Sized and zeroed before the group is checked, so earlier directions are gone even when 1 is
    // returned.
    richtung.assign(static_cast<std::size_t>(2 * m), 0.0);
  } catch (const std::bad_alloc&) {
    return 2;
  }
  const auto& k = AUSW_MODELL.gruppen_schluessel;
  if (g < 1 || static_cast<std::size_t>(g) >= k.size()) return 1;
  return FMGETR(richtung.data(), 2 * m, k[static_cast<std::size_t>(g)] + 8, AUSW_ZUSTAND.fm_datei) != 0 ? 1 : 0;
}

}  // namespace kausw

namespace {
using I8 = std::int64_t;
using kausw::facetten;

// Local points of a facet into the picture.
struct Bild {
  // Held by reference, so a Bild must not outlive the facet it was made from.
  const kausw::Facette& f;
  int papier(int n, const double (*l)[3], double* xp, double* yp) const {
    return kausw::facette_papier(f, n, l, xp, yp);
  }
  // A line from the centre to the local point e, labelled at the local point t.
  int achse(const double* e, const double* t, std::string_view name) const {
    const double l[2][3] = {{f.uc, f.vc, 0.0}, {e[0], e[1], e[2]}};
    double xp[2], yp[2];
    if (papier(2, l, xp, yp) != 0) return 1;
    POLYLINIE(2, xp, yp);
    const double m[1][3] = {{t[0], t[1], t[2]}};
    if (papier(1, m, xp, yp) != 0) return 1;
    AW_TEXTE(xp[0], yp[0], name, 0.0);
    return 0;
  }
};

}  // namespace

int FA_OBENUNTEN(const double* x, const double* y, const double* z, const std::int64_t* gpoint,
                 const std::int64_t* ipoint, const std::int64_t* inz, const std::int64_t* gruppen) {
  const auto& s = AUSW_ZUSTAND;
  const double L = s.diagonale / 40.0, h = 0.0015 * s.zahlenfaktor;
  return facetten(
      "<AUSW> FA_OBENUNTEN", x, y, z, gpoint, ipoint, inz, gruppen, [](I8) { return 0; },
      [&](I8, I8, const kausw::Facette& f) {
        const Bild b{f};
        const double c[1][3] = {{f.uc, f.vc, 0.0}};
        double xp[1], yp[1];
        if (b.papier(1, c, xp, yp) != 0) return 1;
        KNOTEN_QUADRATE(xp, yp, 1, 3, 0.2 * s.symbolfaktor);
        // Sets the edge preset again after the diamond, so that the axis lines do not depend on
        // the attributes the symbol used.
        SV_KAATT(1, 1, 1);
        // Each axis has length L and its letter sits h / 2 past the tip. A diagonal of 20 gives L
        // = 0.5.
        const double ex[3] = {f.uc + L, f.vc, 0}, tx[3] = {f.uc + L + h / 2, f.vc, 0};
        const double ey[3] = {f.uc, f.vc + L, 0}, ty[3] = {f.uc, f.vc + L + h / 2, 0};
        const double ez[3] = {f.uc, f.vc, L}, tz[3] = {f.uc, f.vc, L + h / 2};
        if (b.achse(ex, tx, "x") != 0 || b.achse(ey, ty, "y") != 0 || b.achse(ez, tz, "z") != 0) return 1;
        return 0;
      });
}

int FA_BEWRICHTUNG(const double* x, const double* y, const double* z, const std::int64_t* gpoint,
                   const std::int64_t* ipoint, const std::int64_t* inz, const std::int64_t* gruppen) {
  const auto& s = AUSW_ZUSTAND;
  const double L = s.diagonale / 40.0, h = 0.0015 * s.zahlenfaktor;
  // Shared by both callbacks: the group callback refills richtung and m, and the element callback
  // indexes with them.
  std::vector<double> richtung;  // [0, m) direction 1, [m, 2m) direction 2
  I8 m = 0;
  return facetten(
      "<AUSW> FA_BEWRICHTUNG", x, y, z, gpoint, ipoint, inz, gruppen,
      [&](I8 g) {
        m = gpoint[g + 1] - gpoint[g];
        const int st = kausw::bewehrungsrichtungen(g, m, richtung);
        if (st == 2) GKSERR(kbase::L1(" Kann Speicher für BewRichtg() nicht allokieren"));
        return st == 0 ? 0 : 1;
      },
      [&](I8, I8 e, const kausw::Facette& f) {
        const Bild b{f};
        for (int r = 0; r < 2; ++r) {
          // e counts from 1: with m = 10, element 3 finds its directions at [2] and [12]. The
          // factor turns degrees into radians.
          const double a = richtung[static_cast<std::size_t>(r * m + e - 1)] * 0.017453293;
          const double ende[3] = {f.uc + L * std::cos(a), f.vc + L * std::sin(a), 0};
          // The label is shifted along u for direction 1 and along v for direction 2, whatever the
          // angle of the line.
          const double text[3] = {ende[0] + (r == 0 ? h / 2 : 0.0), ende[1] + (r == 1 ? h / 2 : 0.0), 0};
          if (b.achse(ende, text, r == 0 ? "1" : "2") != 0) return 1;
        }
        return 0;
      });
}
