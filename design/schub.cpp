#include "design/schub.h"

#include <algorithm>
#include <cmath>

#include "design/betonwerte.h"
#include "design/querschnittswerte.h"
#include "design/stahlwerte.h"
#include "design/stb_zustand.h"

namespace {

constexpr double kGrad = 3.14159265358979323846 / 180.0;

double cot(double grad) { return 1.0 / std::tan(grad * kGrad); }

double schubbreite(std::int64_t typ, double bw, double bo, double bu) { return typ == 5 ? bo + bu : bw; }

double flaeche(std::int64_t typ, double bw, double h, double bo, double ho, double bu, double hu) {
  double zs = 0, a = 0, i = 0, s = 0;
  STB_I_QUERSCHNITT(typ, bw, h, bo, ho, bu, hu, zs, a, i, s);
  return a;
}

void strebe(const std::int64_t& typ, const double& ved, const double& alpha, const double& theta, const double& breite,
            const double& z, double& vrdmax, double& asw) {
  (void)typ;
  double fcd = 0, fyd = 0, ac = 0, nue = 0;
  STB_FCD(fcd);
  STB_FYD(fyd);
  STB_GET_NUE1_SCHUB(STB_ZUSTAND.norm, STB_ZUSTAND.fck, ac, nue);
  const double s = std::sin(theta * kGrad);
  vrdmax = ac * nue * fcd * breite * z * s * s * (cot(theta) + cot(alpha)) * 1000.0;
  asw = 10.0 * ved / (fyd * z * std::sin(alpha * kGrad) * (cot(theta) + cot(alpha)));
}

}  // namespace

void STB_HEBELARM_Z(const double& d, const double& c, double& z) {
  z = std::min({std::max(d - 0.03 - c, d - 2.0 * c), 0.9 * d, z});
}

void STB_CALC_VRDCT(const std::int64_t& norm, const double& fck, const double& fcd, const double& gamma_c,
                    const double& asl, const double& sigma_cp, const double& bw, const double& d, double& vrdct) {
  const double k = std::min(1.0 + std::sqrt(0.2 / d), 2.0);
  const double rho = std::min(asl / (bw * d * 10000.0), 0.02);
  double c = 0.15 / gamma_c, vmin = 0.0, sigma = sigma_cp;
  if (norm == 4) {
    c = 0.18 / gamma_c;
    vmin = 0.035;
    sigma = std::max(-0.2 * fcd, sigma_cp);
  } else {
    vmin = d <= 0.6 ? 0.0525 : (d >= 0.8 ? 0.0375 : 0.0525 - (d - 0.6) * 0.015 / 0.2);
    vmin /= gamma_c;
    if (norm == 3) sigma = std::max(-0.2 * fcd, sigma_cp);
  }
  const double v1 = (c * k * std::cbrt(100.0 * rho * fck) - 0.12 * sigma) * bw * d * 1000.0;
  const double v2 = (vmin * std::sqrt(k * k * k * fck) - 0.12 * sigma) * bw * d * 1000.0;
  vrdct = std::max(v1, v2);
}

void STB_CALC_VRDMAX(const std::int64_t& norm, const double& fck, const double& bw, const double& z, const double& fcd,
                     const double& theta, const double& alpha, double& vrdmax) {
  double ac = 0, nue = 0;
  STB_GET_NUE1_SCHUB(norm, fck, ac, nue);
  const double s = std::sin(theta * kGrad);
  vrdmax = ac * nue * fcd * bw * z * s * s * (cot(theta) + cot(alpha)) * 1000.0;
}

void STB_CALC_MINTETA(const std::int64_t& norm, const double& fck, const double& fcd, const double& ved,
                      const double& sigma_cd, const double& alpha, const double& bw, const double& z, double& theta_min) {
  double ct = 2.5;
  if (norm != 4) {
    const double s = sigma_cd / fcd;
    const double vrdcc = 0.24 * std::cbrt(fck) * (1.0 + 1.2 * s) * bw * z * 1000.0;
    const double r = std::min(vrdcc / ved, 0.999);
    ct = (1.2 - 1.4 * s) / (1.0 - r);
    const double untere = norm == 3 && alpha >= 70.0 ? 1.0 : 0.58;
    ct = std::min(std::max(ct, untere), 3.0);
  }
  theta_min = std::atan(1.0 / ct) / kGrad;
}

void STB_GET_NUE1_SCHUB(const std::int64_t& norm, const double& fck, double& alpha_c, double& nue1) {
  if (norm == 4) {
    alpha_c = 1.0;
    nue1 = 0.6 * (1.0 - fck / 250.0);
  } else if (norm == 3) {
    alpha_c = 1.0;
    nue1 = 0.75 * std::min(1.1 - fck / 500.0, 1.0);
  } else {
    alpha_c = 0.75;
    nue1 = 1.0;
  }
}

void STB_GET_NUE_TORSION(const std::int64_t& norm, const std::int64_t& typ, const double& fck, double& alpha_c,
                         double& nue) {
  if (norm == 4) {
    alpha_c = 1.0;
    nue = 0.6 * (1.0 - fck / 250.0);
  } else if (norm == 3) {
    alpha_c = 1.0;
    nue = (typ == 5 ? 0.75 : 0.525) * std::min(1.1 - fck / 500.0, 1.0);
  } else {
    alpha_c = 0.75;
    nue = typ == 5 ? 1.0 : 0.7;
  }
}

void STB_MINRHO(double& rho) {
  const auto& z = STB_ZUSTAND;
  if (z.norm == 4) {
    rho = 0.08 * std::sqrt(z.fck) / z.fyk;
  } else {
    double fctm = 0;
    STB_FCTM(fctm);
    rho = 0.16 * fctm / z.fyk;
  }
}

void STB_SCHUB1(const std::int64_t& typ, const double& asl, const double& ned, const double& bw, const double& h,
                const double& bo, const double& ho, const double& bu, const double& hu, const double& z_grenze,
                const double& d, double& vrdct, double& vrdmax45) {
  const auto& zs = STB_ZUSTAND;
  double fcd = 0;
  STB_FCD(fcd);
  const double breite = schubbreite(typ, bw, bo, bu);
  const double sigma_cp = ned / flaeche(typ, bw, h, bo, ho, bu, hu) / 1000.0;
  STB_CALC_VRDCT(zs.norm, zs.fck, fcd, zs.gamma_c, asl, sigma_cp, breite, d, vrdct);
  const double z = std::min({d - 0.04, 0.9 * d, z_grenze});
  double ac = 0, nue = 0;
  STB_GET_NUE1_SCHUB(zs.norm, zs.fck, ac, nue);
  vrdmax45 = ac * nue * fcd * breite * z * 0.5 * 1000.0;
}

void STB_QWERTET(const std::int64_t& norm, const std::int64_t& typ, const double& bw, const double& h, const double& bo,
                 const double& ho, const double& bu, const double& hu, const double& d1, double& teff, double& uk,
                 double& ak, double& bk, double& hk) {
  double t = 2.0 * d1;
  if (norm == 4) t = std::max(t, bw * h / (2.0 * (bw + h)));
  if (typ == 5) {
    if (norm == 3 && std::min(ho, hu) < h / 6.0 && std::min(bo, bu) < bw / 6.0) t = std::min({bo, bu, ho, hu});
    t = std::min({t, bo, bu, ho, hu});
  }
  teff = t;
  bk = bw - t;
  hk = h - t;
  uk = 2.0 * (bk + hk);
  ak = bk * hk;
}

void STB_MINTETA(const std::int64_t& typ, const double& ved, const double& ted, const double& ned, const double& bw,
                 const double& h, const double& bo, const double& ho, const double& bu, const double& hu,
                 const double& z, const double& d1, const double& alpha, double& theta_min) {
  const auto& zs = STB_ZUSTAND;
  double fcd = 0;
  STB_FCD(fcd);
  const double sigma_cd = ned / flaeche(typ, bw, h, bo, ho, bu, hu) / 1000.0;
  double v = ved, breite = schubbreite(typ, bw, bo, bu), hebel = z;
  if (std::fabs(ted) > 0.0001) {
    double t = 0, uk = 0, ak = 0, bk = 0, hk = 0;
    STB_QWERTET(zs.norm, typ, bw, h, bo, ho, bu, hu, d1, t, uk, ak, bk, hk);
    v = std::fabs(ted) * hk * 0.5 / ak + t * ved / breite;
    breite = t;
    hebel = hk;
  }
  STB_CALC_MINTETA(zs.norm, zs.fck, fcd, v, sigma_cd, alpha, breite, hebel, theta_min);
}

void STB_SCHUB(const std::int64_t& typ, const double& ved, const double& ned, const double& asl, const double& alpha,
               double& theta, const double& bw, const double& h, const double& bo, const double& ho, const double& bu,
               const double& hu, const double& z, const double& d, double& asw, double& asw_min, double& vrdct,
               double& vrdmax, std::int64_t& ierr) {
  asw = 0.0;
  ierr = 0;
  STB_SCHUB1(typ, asl, ned, bw, h, bo, ho, bu, hu, z, d, vrdct, vrdmax);
  if (ved > vrdct) {
    double tmin = 0;
    const double d1 = h - d, null = 0.0;
    STB_MINTETA(typ, ved, null, ned, bw, h, bo, ho, bu, hu, z, d1, alpha, tmin);
    theta = std::max(tmin, theta);
    strebe(typ, ved, alpha, theta, schubbreite(typ, bw, bo, bu), z, vrdmax, asw);
    if (ved > vrdmax) ierr = kstb::kDruckstrebe;
  }
  double rho = 0;
  STB_MINRHO(rho);
  asw_min = rho * bw * std::sin(alpha * kGrad) * 10000.0;
}

void STB_SCHUB_TORSION(const std::int64_t& typ, const double& ved, const double& ted, const double& ned,
                       const double& alpha, double& theta, const double& bw, const double& h, const double& bo,
                       const double& ho, const double& bu, const double& hu, const double& z, const double& d1,
                       double& theta_min, double& vrdmax, double& asw) {
  STB_MINTETA(typ, ved, ted, ned, bw, h, bo, ho, bu, hu, z, d1, alpha, theta_min);
  theta = std::max(theta_min, theta);
  strebe(typ, ved, alpha, theta, schubbreite(typ, bw, bo, bu), z, vrdmax, asw);
}

void STB_MINASBUE(const std::int64_t& bauteil, const double& bw, const double& h, const double& d, const double& alpha,
                  const double& ved, const double& vrdmax, double& sl_max, double& st_max, double& asw_min) {
  double rho = 0;
  STB_MINRHO(rho);
  asw_min = rho * bw * std::sin(alpha * kGrad) * 10000.0;
  const auto& z = STB_ZUSTAND;
  if (z.norm == 4) {
    st_max = std::min(0.75 * d, 0.6);
    sl_max = (bauteil == 2 ? 0.6 : 0.75) * d * (1.0 + cot(alpha));
    return;
  }
  const bool hoch = z.fck > 50.0;
  if (ved <= 0.3 * vrdmax) {
    sl_max = std::min(0.7 * h, hoch ? 0.2 : 0.3);
    st_max = std::min(h, hoch ? 0.6 : 0.8);
  } else if (ved <= 0.6 * vrdmax) {
    sl_max = std::min(0.5 * h, hoch ? 0.2 : 0.3);
    st_max = std::min(h, hoch ? 0.4 : 0.6);
  } else {
    sl_max = std::min(0.25 * h, 0.2);
    st_max = std::min(h, hoch ? 0.4 : 0.6);
  }
  if (bauteil == 2) sl_max = 0.5 * h * (1.0 + cot(alpha));
}

void STB_CALC_TRDSY(const double& ak, const double& theta, const double& fyd, const double& asw, const double& asl,
                    double& trdsy) {
  const double c = cot(theta);
  trdsy = std::min(2.0 * ak * fyd * asw * c, 2.0 * ak * fyd * asl / c) / 10.0;
}

void STB_CALC_TRDMAX(const std::int64_t& typ, const double& theta, const double& ak, const double& teff,
                     const double& ted, double& trdmax, double& asw, double& asl) {
  if (std::fabs(ak) <= 0.01) return;
  const auto& z = STB_ZUSTAND;
  double ac = 0, nue = 0, fcd = 0, fyd = 0;
  STB_GET_NUE_TORSION(z.norm, typ, z.fck, ac, nue);
  STB_FCD(fcd);
  STB_FYD(fyd);
  const double c = cot(theta);
  trdmax = ac * nue * fcd * teff * 2.0 * ak / (c + 1.0 / c) * 1000.0;
  asw = 10.0 * ted / (2.0 * ak * fyd * c);
  asl = asw * c * c;
}

void RECHNE_SIGMA(const double& n, const double& m, const double& a, const double& i, const double& z1,
                  const double& z2, double& sigma1, double& sigma2) {
  const double aa = a < 0.000001 ? 1.0 : a;
  const double ii = std::fabs(i) < 0.000001 ? 1.0 : std::fabs(i);
  sigma1 = n / aa + z1 * m / ii;
  sigma2 = n / aa + z2 * m / ii;
}

void RECHNE_TAU(const double& v, const double& s, const double& i, const double& b, double& tau) {
  const double ii = std::fabs(i) < 0.000001 ? 1.0 : std::fabs(i);
  const double bb = b < 0.000001 ? 1.0 : b;
  tau = v * s / ii / bb;
}

int STNZ_SPANNUNG(const double& b, const double& d, const double& n, const double& m, const double& x,
                  double& sigma_links, double& sigma_rechts, double& sigma_x, double& laenge) {
  sigma_links = sigma_rechts = sigma_x = laenge = 0.0;
  if (x > d / 2.0 || x < -d / 2.0 || d <= 0.0 || b <= 0.0) return 1;
  const double nn = std::fabs(n);
  const double e = nn > 0.00001 ? m / nn : 0.0;
  const double a = b * d, i = b * d * d * d / 12.0;
  if (std::fabs(e) <= d / 6.0) {
    sigma_links = nn / a - m * (d / 2.0) / i;
    sigma_rechts = nn / a + m * (d / 2.0) / i;
    sigma_x = nn / a + m * x / i;
    laenge = d;
    return 0;
  }
  const double c = d / 2.0 - std::fabs(e);
  // The resultant outside the base: no equilibrium of contact pressures.
  if (c < 0.0) return 1;
  const double smax = 2.0 * nn / (3.0 * b * c);
  const double s = e >= 0.0 ? smax * (3.0 * c - d / 2.0 + x) / (3.0 * c) : smax * (3.0 * c - d / 2.0 - x) / (3.0 * c);
  (e >= 0.0 ? sigma_rechts : sigma_links) = smax;
  // Past the compressed length the base lifts off: no pressure.
  sigma_x = std::max(s, 0.0);
  laenge = 3.0 * c;
  return 0;
}

int STZ_SPANNUNG(const double& b, const double& d, const double& n, const double& m, const double& x, double& sigma_x,
                 double& nulllinie) {
  if (x > d / 2.0 || x < -d / 2.0 || d <= 0.0 || b <= 0.0) return 1;
  const double i = b * d * d * d / 12.0;
  sigma_x = x * m / i + n / (b * d);
  if (std::fabs(n) < 0.000001)
    nulllinie = 0.0;
  else if (std::fabs(m / n) > 0.000001)
    nulllinie = -(i / (b * d)) / (m / n);
  else
    nulllinie = -1e30;
  return 0;
}

void ST_RESSPANNUNG(const double& sa, const double& sb, const double& l, double& r, double& lage) {
  if (std::fabs(sa) < 0.000001 && std::fabs(sb) < 0.000001) {
    r = lage = 0.0;
    return;
  }
  r = (sa + sb) * 0.5 * l;
  // Opposite stresses of equal size: a pure couple, no resultant to place.
  lage = std::fabs(sa + sb) < 0.000001 ? 0.0 : (sa + 2.0 * sb) * l / (3.0 * (sa + sb));
}
