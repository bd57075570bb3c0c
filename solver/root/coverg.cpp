#include "solver/root/coverg.h"

#include <cmath>
#include <string>

#include "solver/root/blocks.h"
#include "solver/root/listfmt.h"
#include "solver/root/protocol.h"

namespace {
double dot(const double* a, const double* b, std::int32_t n) {
  double s = 0;
  for (std::int32_t i = 0; i < n; ++i) s += a[i] * b[i];
  return s;
}
}  // namespace

int CALCOVERG(const double* dU, const double* U, const double* G, std::int32_t neq, int iter) {
  detail::trace("<ROOT>  SETCOVERG");
  auto& q = equiter;
  q.energy = dot(G, dU, neq);
  q.fnorm = std::sqrt(dot(G, G, neq));
  if (iter == 0) {
    q.etolr = q.epse * q.energy;
    q.ftolr = q.fnorm * q.epsf;
    if (q.ftolr < q.ftol) q.ftolr = q.ftol;
  }
  double n = std::sqrt(dot(U, U, neq));
  if (std::fabs(n) < 1e-16) n = 1e-16;
  q.dnorm = dot(dU, dU, neq) / n;
  return 0;
}

int COVERG(int iter) {
  detail::trace("<ROOT>  COVERG");
  auto& q = equiter;
  q.iter_on = 0;
  if (iter == 0 || std::fabs(q.energy) > std::fabs(q.etolr)) q.iter_on = 1;
  if (q.fnorm > q.ftolr) q.iter_on = 1;
  if (q.dnorm > q.dtol) q.iter_on = 1;
  if (q.fnorm < 1e-20 && std::fabs(q.energy) < 1e-30 && !(q.dnorm > q.dtol)) q.iter_on = 0;
  using detail::lf::fE;
  detail::con_raw("");
  detail::con_raw(" energy :      " + fE(q.energy, 15, 5) + "    delta energy : " + fE(q.etolr, 15, 5));
  detail::con_raw(" delta force : " + fE(q.fnorm, 15, 5) + "    dforce init :  " + fE(q.ftolr, 15, 5));
  detail::con_raw(" disps :       " + fE(q.dnorm, 15, 5) + "    disp tol :     " + fE(q.dtol, 15, 5));
  return 0;
}
