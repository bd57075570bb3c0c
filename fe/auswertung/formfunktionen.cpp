#include "fe/auswertung/formfunktionen.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "core/system/errorfile.h"
#include "fe/auswertung/bildlage.h"
#include "fe/auswertung/plotelemente.h"

namespace {

constexpr double D = 1.0 / 3.0;  // the third points of the cubic layouts
constexpr double H = 0.5;

struct Knoten {
  double xi, eta;
};

// A fixed layout: Lagrange (a positions in xi by b in eta) or serendipity
// (a = 0), and its nodes in output order.
struct Anordnung {
  int a = 0, b = 0;
  int anzahl = 0;
  std::array<Knoten, 25> k{};
};

constexpr Anordnung kAnordnungen[9] = {
    // 10: serendipity, cubic along eta = +-1, quadratic along xi = +-1
    {0, 0, 10, {{{1, 1}, {D, 1}, {-D, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {-D, -1}, {D, -1}, {1, -1}, {1, 0}}}},
    // 11: serendipity, cubic on all edges
    {0,
     0,
     12,
     {{{1, 1}, {D, 1}, {-D, 1}, {-1, 1}, {-1, D}, {-1, -D}, {-1, -1}, {-D, -1}, {D, -1}, {1, -1}, {1, -D},
       {1, D}}}},
    // 12: serendipity, cubic along eta = +-1, quartic along xi = +-1
    {0,
     0,
     14,
     {{{1, 1}, {D, 1}, {-D, 1}, {-1, 1}, {-1, H}, {-1, 0}, {-1, -H}, {-1, -1}, {-D, -1}, {D, -1}, {1, -1},
       {1, -H}, {1, 0}, {1, H}}}},
    // 13: Lagrange 4 x 4
    {4,
     4,
     16,
     {{{1, 1}, {D, 1}, {-D, 1}, {-1, 1}, {-1, D}, {-1, -D}, {-1, -1}, {-D, -1}, {D, -1}, {1, -1}, {1, -D},
       {1, D}, {-D, D}, {D, D}, {-D, -D}, {D, -D}}}},
    // 14: Lagrange 4 (xi) x 5 (eta)
    {4,
     5,
     20,
     {{{1, 1}, {D, 1}, {-D, 1}, {-1, 1}, {-1, H}, {-1, 0}, {-1, -H}, {-1, -1}, {-D, -1}, {D, -1}, {1, -1},
       {1, -H}, {1, 0}, {1, H}, {-D, H}, {-D, 0}, {-D, -H}, {D, H}, {D, 0}, {D, -H}}}},
    // 15: Lagrange 4 (xi) x 2 (eta)
    {4, 2, 8, {{{1, 1}, {D, 1}, {-D, 1}, {-1, 1}, {-1, -1}, {-D, -1}, {D, -1}, {1, -1}}}},
    // 16: Lagrange 3 (xi) x 5 (eta)
    {3,
     5,
     15,
     {{{1, 1}, {0, 1}, {-1, 1}, {-1, H}, {-1, 0}, {-1, -H}, {-1, -1}, {0, -1}, {1, -1}, {1, -H}, {1, 0},
       {1, H}, {0, H}, {0, 0}, {0, -H}}}},
    // 17: Lagrange 5 x 5
    {5,
     5,
     25,
     {{{1, 1}, {H, 1}, {0, 1}, {-H, 1}, {-1, 1}, {-1, H}, {-1, 0}, {-1, -H}, {-1, -1}, {-H, -1}, {0, -1},
       {H, -1}, {1, -1}, {1, -H}, {1, 0}, {1, H}, {-H, H}, {-H, 0}, {-H, -H}, {0, H}, {0, 0}, {0, -H},
       {H, H}, {H, 0}, {H, -H}}}},
    // 18: Lagrange 2 (xi) x 5 (eta)
    {2,
     5,
     10,
     {{{1, 1}, {-1, 1}, {-1, H}, {-1, 0}, {-1, -H}, {-1, -1}, {1, -1}, {1, -H}, {1, 0}, {1, H}}}},
};

// The Lagrange polynomial through `n` equally spaced positions of [-1, 1]
// that is 1 at `eigen` (one of them), at t.
double lagrange_gleich(int n, double eigen, double t) {
  double l = 1.0;
  for (int i = 0; i < n; ++i) {
    const double p = n == 1 ? 0.0 : -1.0 + 2.0 * i / (n - 1);
    if (std::abs(p - eigen) < 1e-9) continue;
    l *= (t - p) / (eigen - p);
  }
  return l;
}

// The Lagrange polynomial through the given positions that is 1 at `eigen`.
template <std::size_t M>
double lagrange_durch(const std::array<double, M>& pos, int n, double eigen, double t) {
  double l = 1.0;
  for (int i = 0; i < n; ++i) {
    if (std::abs(pos[static_cast<std::size_t>(i)] - eigen) < 1e-9) continue;
    l *= (t - pos[static_cast<std::size_t>(i)]) / (eigen - pos[static_cast<std::size_t>(i)]);
  }
  return l;
}

bool gleich(double a, double b) { return std::abs(a - b) < 1e-9; }

// A side node of a serendipity layout at t: the polynomial along its edge
// (through the positions of that edge's nodes, corners included) times the
// linear factor across.
double seitenknoten(const Anordnung& A, const Knoten& k, double xi, double eta) {
  std::array<double, 25> pos{};
  int n = 0;
  if (gleich(std::abs(k.eta), 1.0)) {
    for (int j = 0; j < A.anzahl; ++j)
      if (gleich(A.k[static_cast<std::size_t>(j)].eta, k.eta)) pos[static_cast<std::size_t>(n++)] = A.k[static_cast<std::size_t>(j)].xi;
    return lagrange_durch(pos, n, k.xi, xi) * (1.0 + k.eta * eta) * 0.5;
  }
  for (int j = 0; j < A.anzahl; ++j)
    if (gleich(A.k[static_cast<std::size_t>(j)].xi, k.xi)) pos[static_cast<std::size_t>(n++)] = A.k[static_cast<std::size_t>(j)].eta;
  return lagrange_durch(pos, n, k.eta, eta) * (1.0 + k.xi * xi) * 0.5;
}

bool ecke(const Knoten& k) { return gleich(std::abs(k.xi), 1.0) && gleich(std::abs(k.eta), 1.0); }

void feste_anordnung(double* N, double xi, double eta, const Anordnung& A) {
  const auto n = static_cast<std::size_t>(A.anzahl);
  if (A.a > 0) {
    for (std::size_t i = 0; i < n; ++i)
      N[i] = lagrange_gleich(A.a, A.k[i].xi, xi) * lagrange_gleich(A.b, A.k[i].eta, eta);
    return;
  }
  for (std::size_t i = 0; i < n; ++i)
    if (!ecke(A.k[i])) N[i] = seitenknoten(A, A.k[i], xi, eta);
  for (std::size_t i = 0; i < n; ++i) {
    if (!ecke(A.k[i])) continue;
    const Knoten c = A.k[i];
    double v = 0.25 * (1.0 + c.xi * xi) * (1.0 + c.eta * eta);
    for (std::size_t j = 0; j < n; ++j) {
      const Knoten s = A.k[j];
      if (ecke(s)) continue;
      if (gleich(s.eta, c.eta))
        v -= 0.5 * (1.0 + c.xi * s.xi) * N[j];
      else if (gleich(s.xi, c.xi))
        v -= 0.5 * (1.0 + c.eta * s.eta) * N[j];
    }
    N[i] = v;
  }
}

// The corners of side node 5..8: 5 on 1-2, 6 on 2-3, 7 on 3-4, 8 on 4-1.
constexpr int kSeitenEcken[4][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}};

void variables_element(double* N, double xi, double eta, std::int64_t count, const std::int64_t* optional,
                       std::int64_t dreieck) {
  // Outside the element's definition (count 4..9, ascending entries 5..9)
  // the zeros stay.
  if (count < 4 || count > 9) return;
  std::array<bool, 10> da{};
  std::array<int, 10> stelle{};  // output index of each listed node
  for (std::int64_t i = 0; i < count - 4; ++i) {
    const std::int64_t k = optional[i];
    if (k < 5 || k > 9 || (i > 0 && k <= optional[i - 1])) return;
    da[static_cast<std::size_t>(k)] = true;
    stelle[static_cast<std::size_t>(k)] = static_cast<int>(4 + i);
  }
  double ecken[4];
  const double cx[4] = {1, -1, -1, 1}, cy[4] = {1, 1, -1, -1};
  for (int c = 0; c < 4; ++c) ecken[c] = 0.25 * (1.0 + cx[c] * xi) * (1.0 + cy[c] * eta);
  const double roh[10] = {0, 0, 0, 0, 0,
                          0.5 * (1 - xi * xi) * (1 + eta),
                          0.5 * (1 - xi) * (1 - eta * eta),
                          0.5 * (1 - xi * xi) * (1 - eta),
                          0.5 * (1 + xi) * (1 - eta * eta),
                          (1 - xi * xi) * (1 - eta * eta)};
  double seite[10] = {};
  for (int k = 5; k <= 8; ++k) {
    if (!da[static_cast<std::size_t>(k)]) continue;
    seite[k] = roh[k];
    ecken[kSeitenEcken[k - 5][0]] -= 0.5 * roh[k];
    ecken[kSeitenEcken[k - 5][1]] -= 0.5 * roh[k];
  }
  if (da[9]) {
    // Each corner gains a quarter of the centre function per side node
    // beside it beyond the first: with both sides present a quarter (the
    // 9-node element); with a side missing the values stay exact.
    for (int c = 0; c < 4; ++c) {
      int neben = 0;
      for (int k = 5; k <= 8; ++k)
        if (da[static_cast<std::size_t>(k)] && (kSeitenEcken[k - 5][0] == c || kSeitenEcken[k - 5][1] == c)) ++neben;
      ecken[c] += 0.25 * (neben - 1) * roh[9];
    }
    for (int k = 5; k <= 8; ++k)
      if (da[static_cast<std::size_t>(k)]) seite[k] -= 0.5 * roh[9];
    seite[9] = roh[9];
  }
  for (int c = 0; c < 4; ++c) N[c] = ecken[c];
  for (int k = 5; k <= 9; ++k)
    if (da[static_cast<std::size_t>(k)]) N[stelle[static_cast<std::size_t>(k)]] = seite[k];
  // A triangle made of the quadrilateral by collapsing side 2-3: the corners
  // 2 and 3 share the bubble that the side's middle node 6 gives up.
  if (!da[9] && dreieck > 0 && da[6]) {
    const double B = (1 - xi * xi) * (1 - eta * eta);
    N[1] += B / 8;
    N[2] += B / 8;
    N[stelle[6]] -= B / 4;
  }
}

}  // namespace

int F4bis16(double* N, const double& xi, const double& eta, const std::int64_t& code) {
  if (code == 1) {
    const std::int64_t keine[1] = {0};
    variables_element(N, xi, eta, 4, keine, 0);
  } else if (code == 2) {
    const std::int64_t alle[5] = {5, 6, 7, 8, 9};
    variables_element(N, xi, eta, 9, alle, 0);
  } else if (code == 3) {
    feste_anordnung(N, xi, eta, kAnordnungen[13 - 10]);
  }
  return 0;
}

int FORM8(double* N, const double& xi, const double& eta, const std::int64_t& count, const std::int64_t* optional,
          const std::int64_t& dreieck, const std::int64_t& code) {
  for (int i = 0; i < 12; ++i) N[i] = 0.0;
  if (code <= 9)
    variables_element(N, xi, eta, count, optional, dreieck);
  else if (code <= 18)
    feste_anordnung(N, xi, eta, kAnordnungen[code - 10]);
  return 0;
}

int FORMTR(double* N, const double& t, const std::int64_t& n) {
  if (n < 1 || n > 5) {
    GKSERR("<AUSW> FORMTR");
    return 1;
  }
  if (n == 1) return 0;
  // Node order: -1, +1, then the inner nodes by increasing t.
  std::array<double, 5> pos{-1.0, 1.0};
  for (std::int64_t i = 1; i + 1 < n; ++i) pos[static_cast<std::size_t>(i + 1)] = -1.0 + 2.0 * static_cast<double>(i) / static_cast<double>(n - 1);
  for (std::int64_t i = 0; i < n; ++i) N[i] = lagrange_durch(pos, static_cast<int>(n), pos[static_cast<std::size_t>(i)], t);
  return 0;
}

void HAUPTSPANNUNGEN(const double& sx, const double& sy, const double& txy, double& s1, double& s2, double& winkel) {
  const double m = (sx + sy) * 0.5, d = (sx - sy) * 0.5;
  const double r = std::sqrt(d * d + txy * txy);
  s1 = m + r;
  s2 = m - r;
  if (std::abs(d) < 1e-10 && std::abs(txy) < 1e-10)
    winkel = 45.0;
  else
    winkel = 28.64788976 * std::atan2(txy, d);
}

int S_TRANS(const double* zx, const double* zy, const double* zz, const double* l1, const double* l2,
            const double* l3, double* x, double* y, double* z) {
  double e[3][3];  // e[j]: axis j as a unit vector
  for (int j = 0; j < 3; ++j) {
    const double len = std::sqrt(zx[j] * zx[j] + zy[j] * zy[j] + zz[j] * zz[j]);
    const double f = len > 0.0 ? 1.0 / len : 0.0;
    e[j][0] = zx[j] * f;
    e[j][1] = zy[j] * f;
    e[j][2] = zz[j] * f;
  }
  for (int k = 0; k < 2; ++k) {
    const double l[3] = {l1[k], l2[k], l3[k]};
    x[k] = e[0][0] * l[0] + e[1][0] * l[1] + e[2][0] * l[2];
    y[k] = e[0][1] * l[0] + e[1][1] * l[1] + e[2][1] * l[2];
    z[k] = e[0][2] * l[0] + e[1][2] * l[1] + e[2][2] * l[2];
  }
  return 0;
}

int NODFV(const double* x, const double* y, const double* z, const double* blick, const double& wert) {
  double px[3], py[3];
  if (PAPERW(1, px, py, x, y, z, 3, blick) != 0) {
    GKSINFO("<AUSW> NODFV");
    return 1;
  }
  POLYLINIE(2, px, py);
  const double dx = px[2] - px[0], dy = py[2] - py[0];
  const double qx = -dy / 3.0, qy = dx / 3.0;
  const double cx = wert > 0.0 ? px[0] - dx : px[0] + dx, cy = wert > 0.0 ? py[0] - dy : py[0] + dy;
  const double hx[4] = {px[0], cx + qx, cx - qx, px[0]}, hy[4] = {py[0], cy + qy, cy - qy, py[0]};
  POLYLINIE(4, hx, hy);
  return 0;
}
