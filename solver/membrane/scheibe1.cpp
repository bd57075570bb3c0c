// Element stiffness, elastic material matrix, material point dispatch and
// initial strains of the plane element (type 2).
#include <algorithm>
#include <cmath>

#include "solver/membrane/hsc.h"
#include "solver/membrane/masonry.h"
#include "solver/membrane/ottosen.h"
#include "solver/membrane/plmat.h"
#include "solver/membrane/scheibe.h"
#include "solver/membrane/scheme.h"
#include "solver/membrane/stdm.h"
#include "solver/membrane/strain2.h"
#include "solver/root/blocks.h"
#include "solver/root/protocol.h"

int STSTL(int ityp2d, const double* prop, double* D) {
  detail::trace("<MEMBRANE> STSTL");
  const double E = prop[0], nu = prop[1];
  // Poisson's ratio 0.5 or -1 leaves no matrix (refused at input)
  if (1.0 + nu == 0.0 || 1.0 - 2.0 * nu == 0.0) {
    detail::prot(detail::FreeLine("Querdehnzahl ") << nu << " nicht zulaessig");
    return detail::fail("<MEMBRANE> STSTL");
  }
  for (int i = 0; i < 16; ++i) D[i] = 0.0;
  auto d = [&](int i, int j) -> double& { return D[(i - 1) + 4 * (j - 1)]; };
  const double a = E / (1.0 + nu);
  const double l = a * nu / (1.0 - 2.0 * nu);
  d(1, 1) = d(2, 2) = l + a;
  d(1, 2) = d(2, 1) = l;
  d(3, 3) = a / 2.0;
  if (ityp2d == 1) return 0;
  d(1, 4) = d(2, 4) = d(4, 1) = d(4, 2) = l;
  d(4, 4) = l + a;
  if (ityp2d == 0) return 0;
  for (int i = 1; i <= 3; ++i) {
    const double f = d(i, 4) / d(4, 4);
    for (int j = i; j <= 3; ++j) {
      d(i, j) = d(i, j) - d(4, j) * f;
      d(j, i) = d(i, j);
    }
  }
  return 0;
}

int STSTN(std::int32_t* a, int model) {
  detail::trace("<MEMBRANE> STSTN");
  int rc = 0;
  switch (model) {
    case 1: return 0;
    case 2: rc = ELT2D2(a); break;
    case 3: rc = ELT2D3(a); break;
    case 4: rc = ELT2D4(a); break;
    case 6: rc = ELT2D6(a); break;
    case 9: rc = ELT2D9(a); break;
    case 10: rc = ELT2D10(a); break;
    case 12: rc = ELT2D12(a); break;
    case 15: rc = ELT2D15(a); break;
    case 16: rc = ELT2D16(a); break;
    case 17: rc = ELT2D17(a); break;
    default:
      detail::prot(detail::FreeLine("Materialmodel ") << model << " fuer Scheibenelemente nichtimplementiert");
      rc = 1;
      break;
  }
  if (rc != 0) return detail::fail("<MEMBRANE> STSTN");
  return 0;
}

int INITEPS(std::int32_t* a, std::int64_t eps_word, std::int64_t val_word, int phase,
            const detail::elgroup::LoadsByElement& loads, int e, const std::int32_t* ltype,
            const std::int32_t* lhist) {
  detail::trace("<MEMBRANE> INITEPS");
  if (phase == 1) {
    membrane::setr(a, eps_word, 0.0);
    membrane::setr(a, eps_word + 2, 0.0);
    return 0;
  }
  const auto own = loads.of(e);
  auto imposed = [&](int j) { return ltype[j - 1] == 1; };
  if (std::none_of(own.begin(), own.end(), imposed)) return 0;
  double v1 = 0.0, v2 = 0.0;
  for (const int j : own) {
    if (!imposed(j)) continue;
    const int k = j - 1;
    const double f = membrane::history_factor(a, lhist[k]);
    load.factor = f;
    v1 -= membrane::getr(a, val_word + 4 * static_cast<std::int64_t>(k)) * f;
    v2 -= membrane::getr(a, val_word + 4 * static_cast<std::int64_t>(k) + 2) * f;
  }
  membrane::setr(a, eps_word, v1);
  membrane::setr(a, eps_word + 2, v2);
  return 0;
}

int SCHEIBE1(std::int32_t* a, double& thick, const double* prop, const double* xy, double* ek, int nde, int nnode,
             const int* pos, double* H, double* B, int ityp) {
  detail::trace("<MEMBRANE> SCHEIBE1");
  auto failed = [] { return detail::fail("<MEMBRANE> SCHEIBE1"); };
  const int ityp2d = el.npar[4];
  const int model = el.npar[7];
  const int m = el.npar[10];
  const int opt = sol.i[6];
  if (model == 1 && STSTL(ityp2d, prop, strain2.D) != 0) return failed();
  if (ityp2d == 1) thick = 1.0;
  const int len = opt == 5 ? nde * nde : nde * (nde + 1) / 2;
  for (int i = 0; i < len; ++i) ek[i] = 0.0;
  const int nstr = ityp2d == 0 ? 4 : 3;
  strain2.ipoint = 0;
  double DB[4];
  const int rc = membrane::for_points(ityp, true, [&](double r, double s, double wab) -> int {
    ++strain2.ipoint;
    double det = 0, radius = 0;
    if (STDM(xy, H, B, det, r, s, sulmsys.element, ityp2d, tapes.lout, nnode, radius, pos, 0, ityp) != 0) return 1;
    if (model != 1 && STSTN(a, model) != 0) return 1;
    const double w = wab * det / (m * m) * (ityp2d == 0 ? radius : thick);
    const double* D = strain2.D;
    int n = 0;
    for (int i = 0; i < nde; ++i) {
      const double* bi = B + 4 * i;
      for (int q = 0; q < nstr; ++q) {
        double v = 0;
        for (int t = 0; t < nstr; ++t) v += D[q + 4 * t] * bi[t];
        DB[q] = v;
      }
      const int j0 = opt == 4 ? 0 : (opt == 5 ? 0 : i);
      const int j1 = opt == 4 ? i : nde - 1;
      for (int j = j0; j <= j1; ++j) {
        const double* bj = B + 4 * j;
        double v = 0;
        for (int q = 0; q < nstr; ++q) v += bj[q] * DB[q];
        ek[n++] += w * v;
      }
    }
    return 0;
  });
  if (rc != 0) return failed();
  return 0;
}
