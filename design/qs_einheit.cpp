#include "design/qs_einheit.h"

#include <algorithm>
#include <cmath>

#include "core/system/errorfile.h"
#include "design/betonwerte.h"
#include "design/dehnungsebene.h"
#include "design/querschnittswerte.h"
#include "design/stahlwerte.h"
#include "design/stb_zustand.h"
#include "graphics/geraet.h"

STB_QS_EINHEIT_t STB_QS_EINHEIT;

namespace {

constexpr double kSpiegeln = -1e-4;
constexpr double kDelta = 1e-4;

struct ZugGesetz {
  std::int64_t alt = 0;
  ZugGesetz() { STB_GET_MAT_BETON_ZUG(alt); }
  ~ZugGesetz() { STB_SET_MAT_BETON_ZUG(alt); }
};

// One force evaluation of the unit's section into the unit.
std::int64_t kraefte(double e0, double e1, double& ni, double& mi, double& ms, double& ea, double& ei) {
  auto& u = STB_QS_EINHEIT;
  double xi = 0, zs = 0;
  std::int64_t ierr = 0;
  STB_KRAEFTE(u.typ, e0, e1, u.bw, u.h, u.bo, u.ho, u.bu, u.hu, u.lagen, u.as.data(), u.d.data(), xi, u.fs.data(),
              u.fc.data(), u.zc.data(), ni, mi, ms, zs, u.z_ea, ea, ei, ierr);
  return ierr;
}

int rechnen(std::int64_t mode, bool protokoll) {
  auto& u = STB_QS_EINHEIT;
  u.gerissen = 0;
  u.fehler = 0;
  const ZugGesetz gesetz;
  const double m_abs = std::fabs(u.m);
  const double sn = u.n / u.ai;
  // The bottom fibre reaches fctm: section modulus about the bottom edge.
  const double mcr = (1000.0 * u.fctm - sn) * u.ii / (u.h - u.zi);
  u.e_1 = ((m_abs / u.ii) * (u.h - u.zi) + sn) / u.ecm;
  u.e_0 = (sn - u.zi * m_abs / u.ii) / u.ecm;
  u.kappa = std::fabs(u.e_1 - u.e_0) / u.h;
  u.ea = u.ai * u.ecm;
  u.ei = u.ii * u.ecm;
  u.n_s = u.n;
  u.m_s = m_abs;
  u.m_1 = m_abs - u.zi * u.n;
  auto ende = [&](int r) {
    if (mode > 0) u.gerissen = 1;
    if (r != 0) GKBEEP();
    return r;
  };
  if (!protokoll && mode >= 0 && mcr >= m_abs) return ende(0);
  double c = 0, cu = 0;
  STB_EPSC(c, cu);
  const double d1 = u.d[0];
  double e1 = ((d1 - u.zs) * m_abs / u.i + u.n / u.a) / u.ecm + 1e-4;
  double e0 = (u.n / u.a - u.zs * m_abs / u.i) / u.ecm - 1e-4;
  const std::int64_t grenze = protokoll ? 100 : 1000;
  std::int64_t j = 0;
  double schritt = 9999.0;
  for (std::int64_t i = 1;; ++i) {
    if (protokoll) {
      if (mode < 1) {
        const double unten = std::fabs(u.e_0 - (u.e_0 - u.e_1) * u.h / d1);
        const std::int64_t zug = unten > u.eps_ct ? gesetz.alt : 3;
        STB_SET_MAT_BETON_ZUG(zug);
      }
      GKSIERR("Zaehler ------------------------- ", i);
      GKS2RERR("eps_oben, eps_unten ", e0, e1);
      GKS2RERR("r_betrag, grenze ", schritt, 1e-7);
    }
    double ni = 0, mi = 0, ms = 0, ea = 0, ei = 0;
    if ((u.fehler = kraefte(e0, e1, ni, mi, ms, ea, ei)) != 0) return ende(1);
    const double r1 = ni - u.n, r2 = mi - m_abs;
    double n1 = 0, m1 = 0, n2 = 0, m2 = 0, x = 0;
    if ((u.fehler = kraefte(e0, e1 + kDelta, n1, m1, x, x, x)) != 0) return ende(1);
    if ((u.fehler = kraefte(e0 + kDelta, e1, n2, m2, x, x, x)) != 0) return ende(1);
    const double a11 = (n1 - ni) / kDelta, a21 = (m1 - mi) / kDelta;
    const double a12 = (n2 - ni) / kDelta, a22 = (m2 - mi) / kDelta;
    const double det = a11 * a22 - a12 * a21;
    if (!(std::fabs(det) > 1e-25)) return ende(1);  // singular
    const double de1 = (r1 * a22 - a12 * r2) / det;
    const double de0 = (a11 * r2 - a21 * r1) / det;
    e0 = std::max(std::min(2.2, e0 - de0), cu);
    e1 = std::min(std::max({-2.2, e1 - de1, e0}), 25.0);
    if (e1 < 0.0) e0 = std::max(e0, cu - 4.0 * e1 / 7.0);
    schritt = std::sqrt(de1 * de1 + de0 * de0);
    if (protokoll) GKS2RERR("eps_oben, eps_unten ", e0, e1);
    bool kein = i > grenze;
    if (e1 >= 25.0 && e0 <= cu && ++j > 3) kein = true;
    if (kein) {
      u.fehler = kstb::kKeinGleichgewichtEinheit;
      u.ea = u.ai * u.ecm;
      u.ei = u.ii * u.ecm;
      GKBEEP();
      return ende(0);
    }
    if (schritt > 1e-7) continue;
    if ((u.fehler = kraefte(e0, e1, u.n_s, u.m_s, u.m_1, u.ea, u.ei)) != 0) return ende(1);
    u.e_1 = e1;
    u.e_0 = e0;
    u.kappa = std::fabs(e1 - e0) / d1;
    if (e1 > u.eps_ct || e0 > u.eps_ct) u.gerissen = 1;
    return ende(0);
  }
}

}  // namespace

void STB_QS_SET_SCHNITTGROESSEN(const double& n, const double& m) {
  STB_QS_EINHEIT.n = n;
  STB_QS_EINHEIT.m = m;
}

void STB_QS_SET_QUERSCHNITT(const std::int64_t& typ, const double& bw, const double& h, const double& bo,
                            const double& ho, const double& bu, const double& hu) {
  auto& u = STB_QS_EINHEIT;
  u.typ = typ;
  u.bw = bw;
  u.h = h;
  u.bo = bo;
  u.ho = ho;
  u.bu = bu;
  u.hu = hu;
  if (typ > 1 && u.m < kSpiegeln) kstb::querschnitt_spiegeln(u.typ, u.bo, u.ho, u.bu, u.hu);
  STB_I_QUERSCHNITT(u.typ, u.bw, u.h, u.bo, u.ho, u.bu, u.hu, u.zs, u.a, u.i, u.s);
}

void STB_QS_SET_BEWEHRUNG(const std::int64_t& n, const double* as, const double* d) {
  auto& u = STB_QS_EINHEIT;
  u.lagen = std::clamp<std::int64_t>(n, 0, 10);
  const bool spiegeln = u.m < kSpiegeln;
  for (std::int64_t k = 0; k < u.lagen; ++k) {
    const std::int64_t q = spiegeln ? u.lagen - 1 - k : k;
    u.as[static_cast<std::size_t>(k)] = as[q];
    u.d[static_cast<std::size_t>(k)] = spiegeln ? u.h - d[q] : d[q];
  }
  STB_ESTAHL(u.es);
  STB_FCTM(u.fctm);
  STB_ECM(u.ecm);
  u.eps_ct = u.fctm / u.ecm * 1000.0;
  u.alfa_e = u.es / u.ecm;
  STB_I_IDEELL_LAGEN(u.lagen, u.as.data(), u.d.data(), u.alfa_e, u.zs, u.a, u.i, u.zi, u.ai, u.ii);
}

int STB_QS_RECHNEN(const std::int64_t& mode) { return rechnen(mode, false); }
int STB_QS_RECHNEN_PROTOKOLL(const std::int64_t& mode) { return rechnen(mode, true); }

void STB_QS_GET_RANDDEHNUNGEN(double& e_1, double& e_0) {
  e_1 = STB_QS_EINHEIT.e_1;
  e_0 = STB_QS_EINHEIT.e_0;
}
void STB_QS_GET_SUMMEN(double& n_s, double& m_s, double& m_1) {
  n_s = STB_QS_EINHEIT.n_s;
  m_s = STB_QS_EINHEIT.m_s;
  m_1 = STB_QS_EINHEIT.m_1;
}
void STB_QS_GET_STAHLKRAEFTE(double* fs) {
  for (std::int64_t k = 0; k < STB_QS_EINHEIT.lagen; ++k) fs[k] = STB_QS_EINHEIT.fs[static_cast<std::size_t>(k)];
}
void STB_QS_GET_BETONKRAEFTE(double* fc, double* zc) {
  for (std::size_t k = 0; k < 4; ++k) {
    fc[k] = STB_QS_EINHEIT.fc[k];
    zc[k] = STB_QS_EINHEIT.zc[k];
  }
}
void STB_QS_GET_STEIFIGKEITEN(double& ea, double& ei, double& z_ea, double& kappa) {
  ea = STB_QS_EINHEIT.ea;
  ei = STB_QS_EINHEIT.ei;
  z_ea = STB_QS_EINHEIT.z_ea;
  kappa = STB_QS_EINHEIT.kappa;
}
void STB_QS_GET_GERISSEN(std::int64_t& flag) { flag = STB_QS_EINHEIT.gerissen; }
void STB_QS_GET_FEHLER(std::int64_t& code) { code = STB_QS_EINHEIT.fehler; }

void STB_QS_DEHNUNGSGRENZEN(double& e_1, double& e_0, const double& e_max, const double& eps_cu, std::int64_t& flag) {
  flag = 0;
  if (e_0 > 2.2) flag = 1;
  e_0 = std::max(std::min(2.2, e_0), eps_cu);
  if (e_1 < -2.2) flag = 1;
  double e = std::max(-2.2, e_1);
  if (e < e_0) {
    e = e_0;
    flag = 1;
  }
  e_1 = std::min(e, e_max);
  if (e_1 < 0.0) {
    e_0 = std::max(e_0, eps_cu - 4.0 * e_1 / 7.0);
    flag = 1;
  }
}
