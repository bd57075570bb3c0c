// Reinforcement fields of a slab element: the outline with its openings cut
// into vertical strips at every distinct x, each strip into cells between
// the crossing edges, and neighbouring cells whose lower and upper edges
// run on straight merged into one four-cornered field.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <vector>

#include "construction/fertigteil.h"
#include "construction/filigran_plan.h"
#include "core/base/geom2d.h"
#include "drawing/gemeinsam.h"

namespace {

// The distinct values of a sorted list: a value closer than the tolerance
// to its (adjusted) predecessor counts as that predecessor.
std::vector<double> verschieden(std::vector<double> w, double tol) {
  // Each value is compared with the adjusted predecessor, so small steps cannot add up: with
  // tolerance 0.0001, 1.00000 and 1.00008 become one value, but 1.00016 is a new one.
  std::vector<double> u;
  for (std::size_t i = 0; i < w.size(); ++i) {
    if (i > 0 && std::abs(w[i] - w[i - 1]) < tol) w[i] = w[i - 1];
    if (u.empty() || w[i] != u.back()) u.push_back(w[i]);
  }
  return u;
}

// The part of a strip between two neighbouring crossing edges. The x values come from the index of
// the strip in the list.
struct Zelle {
  double y1, y2, y3, y4;  // lower left, lower right, upper right, upper left
};

// Each polygon must end with a repetition of its first point, because edges are taken just between
// consecutive points.
int zerlegen(std::int64_t nopen, std::int64_t n, std::int64_t np, double tol, const std::int64_t* npts, const double* x,
             const double* y, std::vector<double>& ux, std::vector<double>& uy, std::vector<kfiligran::Feld>& felder) {
  std::vector<double> sx(x, x + n), sy(y, y + n);
  FILIGRAN_SORT_REAL(n, x, sx.data());
  FILIGRAN_SORT_REAL(n, y, sy.data());
  ux = verschieden(sx, tol);
  uy = verschieden(sy, tol);
  // Without two distinct x values there is no strip; the result is an empty list, not a failure.
  if (ux.size() < 2 || uy.empty()) return 0;
  // The polygons: outline, then each opening.
  std::vector<std::pair<std::int64_t, std::int64_t>> polygone = {{0, np}};
  // The ranges are half open, so no edge joins one polygon to the next: five outline and five
  // opening points give 0 to 5 and 5 to 10.
  std::int64_t start = np;
  for (std::int64_t j = 0; j < nopen; ++j) {
    polygone.emplace_back(start, start + npts[j]);
    start += npts[j];
  }
  const std::size_t streifen = ux.size() - 1;
  std::vector<std::vector<Zelle>> zellen(streifen);
  const double yu = uy.front(), yo = uy.back();
  for (std::size_t k = 0; k < streifen; ++k) {
    std::vector<double> links, rechts;
    for (const auto& [a, b] : polygone)
      for (std::int64_t i = a; i + 1 < b; ++i) {
        const auto u = static_cast<std::size_t>(i);
        // Upright edges lie on the strip borders and bound no cell from above or below.
        if (x[u] == x[u + 1]) continue;
        double xs = 0, yl = 0, yr = 0, t1 = 0, t2 = 0, tr = 0;
        if (V2SGEGE(x[u], y[u], x[u + 1], y[u + 1], ux[k], yu, ux[k], yo, xs, yl, t1, t2) != 0) return 1;
        if (V2SGEGE(x[u], y[u], x[u + 1], y[u + 1], ux[k + 1], yu, ux[k + 1], yo, xs, yr, tr, t2) != 0) return 1;
        // Pulls a parameter that rounding put just outside 0 to 1 back to the end, so an edge
        // ending on the strip border still counts.
        auto justieren = [tol](double& t) {
          if (std::abs(t) < tol) t = 0;
          if (t > 1 && t < 1 + tol) t = 1;
        };
        justieren(t1);
        justieren(tr);
        // Strips are cut at the corners, so an edge of a cell has to reach both borders of the
        // strip.
        if (t1 < 0 || t1 > 1 || tr < 0 || tr > 1) continue;
        links.push_back(yl);
        rechts.push_back(yr);
      }
    // Left and right heights are sorted apart. Equal indices belong to the same edge as long as
    // edges do not cross inside a strip, that is, as long as outline and openings do not overlap.
    std::sort(links.begin(), links.end());
    std::sort(rechts.begin(), rechts.end());
    // Material lies between the first and second crossing, the third and fourth, and so on. An
    // outline from 0 to 6 with an opening from 2 to 3 gives the cells 0 to 2 and 3 to 6.
    for (std::size_t c = 0; c + 1 < links.size(); c += 2)
      zellen[k].push_back({links[c], rechts[c], rechts[c + 1], links[c + 1]});
  }
  auto feld_aus = [&](std::size_t k, const Zelle& z) {
    kfiligran::Feld f;
    f.x = {ux[k], ux[k + 1], ux[k + 1], ux[k]};
    f.y = {z.y1, z.y2, z.y3, z.y4};
    return f;
  };
  if (streifen == 1) {
    if (!zellen[0].empty()) felder.push_back(feld_aus(0, zellen[0][0]));
    return 0;
  }
  // Lies above all cells, so as a y4 it can mark a cell that has gone into an earlier field.
  const double benutzt = uy.back() + 1;
  for (std::size_t k = 0; k < streifen; ++k)
    for (auto& z : zellen[k]) {
      if (z.y4 == benutzt) continue;
      kfiligran::Feld f = feld_aus(k, z);
      // The slopes of the first cell stay the measure for the whole run, so small deviations do
      // not build up from strip to strip.
      const double su = (f.y[1] - f.y[0]) / (f.x[1] - f.x[0]), so = (f.y[2] - f.y[3]) / (f.x[2] - f.x[3]);
      for (std::size_t r = k + 1; r < streifen; ++r)
        for (auto& w : zellen[r]) {
          // The candidate must begin exactly where the field now ends. After a merge f.x[1] has
          // moved on, so one strip adds at most one cell, and a strip without a match ends the
          // growth.
          if (w.y4 == benutzt || ux[r] != f.x[1] || w.y1 != f.y[1] || w.y4 != f.y[2]) continue;
          const double wu = (w.y2 - w.y1) / (ux[r + 1] - ux[r]), wo = (w.y3 - w.y4) / (ux[r + 1] - ux[r]);
          if (std::abs(wu - su) >= tol || std::abs(wo - so) >= tol) continue;
          f.x[1] = f.x[2] = ux[r + 1];
          f.y[1] = w.y2;
          f.y[2] = w.y3;
          w.y4 = benutzt;
        }
      felder.push_back(f);
    }
  return 0;
}

}  // namespace

int FILIGRAN_FELDER(const std::int64_t& nopen, const std::int64_t& n, const std::int64_t& np, const double& toleranz,
                    const std::int64_t* npts, const double* x, const double* y, const std::int64_t& maxp,
                    const std::int64_t& maxf, const std::int64_t& maxo, std::int64_t& nux, std::int64_t& nuy,
                    double* ux, double* uy, std::int64_t& nfelder, double* felder) {
  nux = nuy = nfelder = 0;
  std::int64_t summe = np;
  // Stops at maxo before nopen has been checked, so npts is not read beyond the limit.
  for (std::int64_t j = 0; j < std::max<std::int64_t>(nopen, 0) && j < maxo; ++j) summe += npts[j];
  if (n <= 0 || n > maxp || nopen < 0 || nopen > maxo || summe != n) {
    kzeichnen::fehler(0, "Bewehrungsfelder: höchstens 50 Punkte und 10 Durchbrüche");
    return 1;
  }
  std::vector<double> vx, vy;
  std::vector<kfiligran::Feld> f;
  try {
    if (zerlegen(nopen, n, np, toleranz, npts, x, y, vx, vy, f) != 0) return 1;
  } catch (const std::bad_alloc&) {
    return 1;
  }
  if (static_cast<std::int64_t>(f.size()) > maxf) {
    kzeichnen::fehler(0, "Zu viele Bewehrungsfelder (höchstens 30)");
    return 1;
  }
  // The distinct values need no check of their own: there are at most n of each, and n is within
  // maxp.
  nux = static_cast<std::int64_t>(vx.size());
  nuy = static_cast<std::int64_t>(vy.size());
  std::copy(vx.begin(), vx.end(), ux);
  std::copy(vy.begin(), vy.end(), uy);
  nfelder = static_cast<std::int64_t>(f.size());
  for (std::size_t k = 0; k < f.size(); ++k)
    for (std::size_t c = 0; c < 4; ++c) {
      // Column layout with maxf entries per column, x and y of the corners alternating. With maxf
      // = 30, y of corner 2 in field 1 stands at 5 * 30 + 1 = 151.
      felder[(2 * c) * static_cast<std::size_t>(maxf) + k] = f[k].x[c];
      felder[(2 * c + 1) * static_cast<std::size_t>(maxf) + k] = f[k].y[c];
    }
  return 0;
}

namespace kfiligran {

// Vector interface to FILIGRAN_FELDER. The buffers have the full permitted size, and f is left
// untouched on failure.
int felder(const std::vector<double>& x, const std::vector<double>& y, std::int64_t np,
           const std::vector<std::int64_t>& npts, Felder& f) {
  std::vector<double> ux(kFelderPunkteMax), uy(kFelderPunkteMax), a(8 * kFelderMax);
  std::int64_t nux = 0, nuy = 0, nf = 0;
  const std::int64_t n = static_cast<std::int64_t>(x.size()), no = static_cast<std::int64_t>(npts.size());
  const std::int64_t maxp = kFelderPunkteMax, maxf = kFelderMax, maxo = kDurchbruchMax;
  if (FILIGRAN_FELDER(no, n, np, 0.0001, npts.data(), x.data(), y.data(), maxp, maxf, maxo, nux, nuy, ux.data(),
                      uy.data(), nf, a.data()) != 0)
    return 1;
  f.ux.assign(ux.begin(), ux.begin() + nux);
  f.uy.assign(uy.begin(), uy.begin() + nuy);
  f.felder.resize(static_cast<std::size_t>(nf));
  for (std::size_t k = 0; k < f.felder.size(); ++k)
    for (std::size_t c = 0; c < 4; ++c) {
      f.felder[k].x[c] = a[2 * c * kFelderMax + k];
      f.felder[k].y[c] = a[(2 * c + 1) * kFelderMax + k];
    }
  return 0;
}

}  // namespace kfiligran
