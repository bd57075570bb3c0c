// Plane model 12: isotropic elastic material whose principal stresses are
// held at given values beyond an upper and a lower limit.
#include <string>

#include "solver/libs/history.h"
#include "solver/libs/units.h"
#include "solver/membrane/plmat.h"
#include "solver/membrane/scheibe.h"
#include "solver/membrane/strain2.h"
#include "solver/root/blocks.h"
#include "solver/root/blocks_num.h"
#include "solver/root/listfmt.h"
#include "solver/root/principal.h"
#include "solver/root/protocol.h"
#include "solver/root/results.h"

using plmat::rd;
using plmat::wr;

int ILT2D12(std::int32_t* a) {
  detail::trace("<MEMBRANE> ILT2D12");
  const int n = plmat::nstr(12);
  if (plmat::lay_out(dim.group_end, 12) != 0) return detail::fail("<MEMBRANE> ILT2D12");
  if (plmat::mode() != 1) return 0;
  const double* prop = plmat::current_set(a);
  if (!prop || MA2M120(plmat::word(1), prop, a, n) != 0) return detail::fail("<MEMBRANE> ILT2D12");
  return 0;
}

int ELT2D12(std::int32_t* a) {
  detail::trace("<MEMBRANE> ELT2D12");
  const int n = plmat::nstr(12);
  int rc = 0;
  if (plmat::mode() == 2) {
    rc = MA2M122(plmat::word(1), n, a);
  } else {
    const double* prop = plmat::current_set(a);
    rc = prop ? MA2M121(plmat::word(1), prop, n, a) : 1;
  }
  if (rc != 0) return detail::fail("<MEMBRANE> ELT2D12");
  return 0;
}

int MA2M120(std::int64_t arr1, const double* prop, std::int32_t* a, int n) {
  detail::trace("<MEMBRANE> MA2M120");
  const std::int64_t np = plmat::points();
  double D[16];
  if (STSTL(el.npar[4], prop, D) != 0) return detail::fail("<MEMBRANE> MA2M120");
  for (std::int64_t p = 1; p <= np; ++p)
    for (int j = 1; j <= n; ++j)
      for (int i = 1; i <= n; ++i)
        wr(a, arr1 + 2 * ((p - 1) * n * n + (j - 1) * n + (i - 1)), D[(i - 1) + 4 * (j - 1)]);
  if (NLWRIT(a, a + arr1, plmat::block_length(), numblk::run.nl_old, 1) != 0)
    return detail::fail("<MEMBRANE> MA2M120");
  return 0;
}

int MA2M122(std::int64_t arr1, int n, const std::int32_t* a) {
  detail::trace("<MEMBRANE> MA2M122");
  plmat::fetch_tangent(a, arr1, n);
  return 0;
}

int MA2M121(std::int64_t arr1, const double* prop, int n, std::int32_t* a) {
  detail::trace("<MEMBRANE> MA2M121");
  auto failed = [] { return detail::fail("<MEMBRANE> MA2M121"); };
  double D[16];
  if (STSTL(el.npar[4], prop, D) != 0) return failed();
  // 1., 2. elastic tangent and stress of the total strain
  for (int i = 0; i < n; ++i) {
    double v = 0;
    for (int j = 0; j < n; ++j) v += D[i + 4 * j] * strain2.eps[j];
    strain2.sig[i] = v;
  }
  // 3. principal stresses
  double s1 = 0, s2 = 0, theta = 0;
  if (MAXMIN(strain2.sig, s1, s2, theta) != 0) return failed();
  // 4. limits; a direction that stays inside keeps the elastic modulus
  double s[2] = {s1, s2}, E[2] = {prop[0], prop[0]};
  bool limited = false;
  for (int k = 0; k < 2; ++k) {
    if (s[k] > prop[2]) {
      s[k] = prop[3];
      E[k] = prop[4];
      limited = true;
    } else if (s[k] < prop[5]) {
      s[k] = prop[6];
      E[k] = prop[7];
      limited = true;
    }
  }
  const double phi = theta * 3.141592654 / 180.0;
  const double G = 0.25 * (E[0] + E[1]);
  // 5. the stress rebuilt from the limited principal stresses
  if (limited && TRPTOG(s[0], s[1], 0.0, strain2.sig[0], strain2.sig[1], strain2.sig[2], phi) != 0) return failed();
  strain2.s1 = s[0];
  strain2.s2 = s[1];
  strain2.angle = theta;
  // 6. output
  if (strain2.iprint == 1) {
    using detail::lf::fE;
    using detail::lf::fF;
    using detail::lf::fI;
    if (el.npar[11] > 0) {
      std::string l(13, ' ');
      l += fI(strain2.ipoint, 5);
      for (int i = 0; i < n; ++i) l += fE(strain2.sig[i], 15, 4);
      l += fE(s[0], 15, 4) + fE(s[1], 15, 4) + fF(theta, 10, 2);
      detail::list_raw(l);
    }
    const int step = sol.i[10];
    if (el.npar[16] == 1 && step >= 1 && step <= sulmcap::kMaxSteps && sulmsys.step_output[step] > 0) {
      float v[7];
      int k = 0;
      for (int i = 0; i < n; ++i) v[k++] = static_cast<float>(strain2.sig[i]);
      v[k++] = static_cast<float>(s[0]);
      v[k++] = static_cast<float>(s[1]);
      v[k++] = static_cast<float>(theta);
      if (detail::mom_record(v, k) != 0) return failed();
    }
  }
  // 7. tangent of the point
  if (limited && TRELAS(D, E[0], E[1], G, phi, 4) != 0) return failed();
  const std::int64_t base = arr1 + 2 * static_cast<std::int64_t>(strain2.ipoint - 1) * n * n;
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= n; ++i) wr(a, base + 2 * ((j - 1) * n + (i - 1)), D[(i - 1) + 4 * (j - 1)]);
  return 0;
}
