#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "solver/modal/eigwert.h"
#include "solver/modal/spectrum.h"
#include "solver/root/blocks.h"
#include "solver/root/listfmt.h"
#include "solver/root/protocol.h"

using detail::FreeLine;
using detail::lf::fF;
using detail::lf::fI;

double modal::rho(double wj, double wl, double xi) {
  const double z2 = xi * xi / 10000.0;
  const double r = wl / wj;
  // without damping the correlation of two modes is that of their
  // frequencies: 1 when they are equal, else 0 (the formula gives 0/0)
  if (z2 == 0.0) return r == 1.0 ? 1.0 : 0.0;
  const double num = (8.0 * z2) * (1.0 + r) * (std::sqrt(r) * r);
  const double den = (1.0 - r * r) * (1.0 - r * r) + (4.0 * z2 * r) * ((r + 1.0) * (r + 1.0));
  return num / den;
}

int MODALMASS(const std::int32_t* ID, const double* M, const std::int32_t* maxa, std::int64_t nwmass,
              const double* phi, const double* omega, const std::int32_t* iddisp, std::int32_t neq,
              std::int32_t numnp) {
  auto failed = [] { return detail::fail("<MODAL> modalMass"); };
  if (neq <= 0) {
    detail::prot(" dzero : a(n), n <= 0");
    return failed();
  }
  const std::int64_t n = neq;
  const int ne = dyvar.neigv;
  const int ndf = sulmsys.MAXNDF;
  auto L = [](const std::string& s) { detail::list_raw(s); };
  // M x for the diagonal or the consistent (skyline) mass
  auto mult = [&](const double* x, double* y) {
    if (nwmass <= n) {
      for (std::int64_t i = 0; i < n; ++i) y[i] = M[i] * x[i];
    } else {
      MLT(y, M, x, maxa, neq, nwmass);
    }
  };
  // equation of freedom d (1-based) of node nd; 0 for none or beyond MAXNDF
  auto eq = [&](std::int64_t nd, int d) -> std::int64_t {
    if (d < 1 || d > ndf) return 0;
    const std::int32_t e = ID[(nd - 1) * ndf + d - 1];
    return e < 0 ? -e : e;
  };
  std::vector<double> Mphi(static_cast<std::size_t>(n * ne)), r(static_cast<std::size_t>(3 * n), 0.0),
      Mr(static_cast<std::size_t>(3 * n));
  for (int j = 0; j < ne; ++j) mult(phi + j * n, Mphi.data() + j * n);
  // 1.
  L(" Generalisierte Massen [kg]");
  std::vector<double> gm(static_cast<std::size_t>(ne));
  for (int j = 0; j < ne; ++j) {
    double s = 0;
    for (std::int64_t i = 0; i < n; ++i) s += Mphi[static_cast<std::size_t>(j * n + i)] * phi[j * n + i];
    gm[static_cast<std::size_t>(j)] = s;
    L((FreeLine() << j + 1 << " " << s).str());
  }
  // 2.
  for (std::int64_t nd = 1; nd <= numnp; ++nd)
    for (int k = 0; k < 3; ++k)
      if (iddisp[k] != 0) {
        const std::int64_t i = eq(nd, iddisp[k]);
        if (i != 0) r[static_cast<std::size_t>(k * n + i - 1)] = 1.0;
      }
  // 3.
  double tot[3];
  for (int k = 0; k < 3; ++k) {
    mult(r.data() + k * n, Mr.data() + k * n);
    double s = 0;
    for (std::int64_t i = 0; i < n; ++i) s += Mr[static_cast<std::size_t>(k * n + i)] * r[static_cast<std::size_t>(k * n + i)];
    tot[k] = s;
  }
  L(" Gesamtmasse");
  L((FreeLine() << tot[0] << " " << tot[1] << " " << tot[2]).str());
  // 4., 5.
  std::vector<double> fi(static_cast<std::size_t>(3 * ne));
  auto row3 = [&](const std::string& head, const double* v) {
    L(head + fF(v[0], 15, 3) + fF(v[1], 15, 3) + fF(v[2], 15, 3));
  };
  L(" Li-Matrix [kg] = Zaehler in fi Formel");
  for (int j = 0; j < ne; ++j) {
    double l3[3];
    for (int k = 0; k < 3; ++k) {
      double s = 0;
      for (std::int64_t i = 0; i < n; ++i) s += Mphi[static_cast<std::size_t>(j * n + i)] * r[static_cast<std::size_t>(k * n + i)];
      l3[k] = s;
      fi[static_cast<std::size_t>(3 * j + k)] = s;
    }
    row3(fI(j + 1, 3), l3);
  }
  L(" fi-Matrix [-]");
  for (int j = 0; j < ne; ++j) {
    for (int k = 0; k < 3; ++k) fi[static_cast<std::size_t>(3 * j + k)] /= gm[static_cast<std::size_t>(j)];
    row3(fI(j + 1, 3), &fi[static_cast<std::size_t>(3 * j)]);
  }
  // 6.
  double S[3] = {0, 0, 0};
  L(" effektive modale Masse [kg]");
  for (int j = 0; j < ne; ++j) {
    double s = 0;
    for (std::int64_t i = 0; i < n; ++i) s += Mphi[static_cast<std::size_t>(j * n + i)];
    double me[3];
    for (int k = 0; k < 3; ++k) {
      me[k] = s * fi[static_cast<std::size_t>(3 * j + k)];
      S[k] += me[k];
    }
    row3(fI(j + 1, 3), me);
  }
  row3("sum", S);
  // a direction without mass has no share: 0 instead of 0/0
  const double fac[3] = {tot[0] != 0 ? S[0] / tot[0] : 0.0, tot[1] != 0 ? S[1] / tot[1] : 0.0,
                         tot[2] != 0 ? S[2] / tot[2] : 0.0};
  row3("fac", fac);
  // 7.
  std::vector<double> acc(static_cast<std::size_t>(3 * n * ne)), srss(static_cast<std::size_t>(3 * n), 0.0);
  auto a = [&](int k, std::int64_t i, int j) -> double& {
    return acc[static_cast<std::size_t>((static_cast<std::int64_t>(k) * ne + j) * n + i)];
  };
  for (int j = 0; j < ne; ++j) {
    const double T = 6.28318530717959 / omega[j];
    const double sa = SE(T);
    L((FreeLine("Beschleunigungen in Eigenform ") << j + 1 << " " << omega[j] << " Sa= " << sa).str());
    for (std::int64_t i = 0; i < n; ++i)
      for (int k = 0; k < 3; ++k) {
        const double v = phi[j * n + i] * fi[static_cast<std::size_t>(3 * j + k)] * sa;
        a(k, i, j) = v;
        srss[static_cast<std::size_t>(k * n + i)] += v * v;
      }
    for (std::int64_t nd = 1; nd <= numnp; ++nd) {
      double v[3] = {0, 0, 0};
      for (int d = 1; d <= 3; ++d) {
        const std::int64_t i = eq(nd, d);
        if (i != 0) v[d - 1] = a(d - 1, i - 1, j);
      }
      L("node" + fI(nd, 5) + fF(v[0], 15, 3) + fF(v[1], 15, 3) + fF(v[2], 15, 3));
    }
  }
  // 8.
  std::vector<double> rho(static_cast<std::size_t>(ne * ne));
  for (int j = 0; j < ne; ++j)
    for (int l = 0; l < ne; ++l) rho[static_cast<std::size_t>(j * ne + l)] = modal::rho(omega[j], omega[l], ANTWORTSPEKTRUM.xi);
  // 9.
  std::vector<double> cqc(static_cast<std::size_t>(3 * n), 0.0);
  for (int k = 0; k < 3; ++k)
    for (std::int64_t i = 0; i < n; ++i) {
      double c = 0;
      for (int j = 0; j < ne; ++j)
        for (int l = 0; l < ne; ++l) c += a(k, i, j) * a(k, i, l) * rho[static_cast<std::size_t>(j * ne + l)];
      cqc[static_cast<std::size_t>(k * n + i)] = c;
    }
  // 10.
  L(" Beschleunigungen SRSS und CQC Regel");
  for (std::int64_t nd = 1; nd <= numnp; ++nd) {
    std::string l = "node" + fI(nd, 5);
    for (int d = 1; d <= 3; ++d) {
      const std::int64_t i = eq(nd, d);
      const double s = i != 0 ? std::sqrt(srss[static_cast<std::size_t>((d - 1) * n + i - 1)]) : 0.0;
      const double c = i != 0 ? std::sqrt(cqc[static_cast<std::size_t>((d - 1) * n + i - 1)]) : 0.0;
      l += fF(s, 15, 3) + fF(c, 15, 3);
    }
    L(l);
  }
  return 0;
}
