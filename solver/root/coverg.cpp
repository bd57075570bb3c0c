#include "solver/root/coverg.h"

#include <cmath>

#include "solver/root/blocks.h"
#include "solver/root/listfmt.h"
#include "solver/root/protocol.h"

namespace {

double dot(const double* a, const double* b, std::int32_t n) {
  double s = 0.0;
  for (std::int32_t i = 0; i < n; ++i) s += a[i] * b[i];
  return s;
}

}  // namespace

int CALCOVERG(const double* dU, const double* U, const double* G, std::int32_t neq, int iter) {
  detail::trace("<ROOT>  SETCOVERG");
  auto& e = equiter;
  e.energy = dot(G, dU, neq);
  e.fnorm = std::sqrt(dot(G, G, neq));
  if (iter == 0) {
    e.etolr = e.epse * e.energy;
    e.ftolr = e.fnorm * e.epsf;
    if (e.ftolr < e.ftol) e.ftolr = e.ftol;
  }
  double n = std::sqrt(dot(U, U, neq));
  if (std::fabs(n) < 1e-16) n = 1e-16;
  e.dnorm = dot(dU, dU, neq) / n;
  return 0;
}

int COVERG(int iter) {
  detail::trace("<ROOT>  COVERG");
  auto& e = equiter;
  e.iter_on = 0;
  if (iter == 0 || std::fabs(e.energy) > std::fabs(e.etolr)) e.iter_on = 1;
  if (e.fnorm > e.ftolr) e.iter_on = 1;
  if (e.dnorm > e.dtol) e.iter_on = 1;
  if (e.fnorm < 1e-20 && std::fabs(e.energy) < 1e-30 && !(e.dnorm > e.dtol)) e.iter_on = 0;
  using detail::lf::fE;
  detail::con_raw("");
  detail::con_raw(" energy :      " + fE(e.energy, 15, 5) + "    delta energy : " + fE(e.etolr, 15, 5));
  detail::con_raw(" delta force : " + fE(e.fnorm, 15, 5) + "    dforce init :  " + fE(e.ftolr, 15, 5));
  detail::con_raw(" disps :       " + fE(e.dnorm, 15, 5) + "    disp tol :     " + fE(e.dtol, 15, 5));
  return 0;
}
