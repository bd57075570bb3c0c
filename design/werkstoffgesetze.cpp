#include "design/werkstoffgesetze.h"

#include <algorithm>
#include <cmath>

#include "design/betonwerte.h"
#include "design/stahlwerte.h"
#include "design/stb_zustand.h"

namespace {

constexpr double kEs = 200000.0;

double parabel(double e, double eps_c, double f, double n) {
  if (e <= eps_c) return -f;
  return -f * (1.0 - std::pow(1.0 - std::fabs(e / eps_c), n));
}

// Elastic to fy, then the hardening line to ft at 25 per mille.
double verfestigt(double eps, double fy, double ft) {
  const double ey = std::fabs(fy / kEs * 1000.0);
  if (std::fabs(eps) <= ey) return eps * fy / ey;
  const double s = fy + std::fabs(ft - fy) / (25.0 - ey) * (std::fabs(eps) - ey);
  return eps < 0.0 ? -s : s;
}

double zugversteifung(double sigma_sr, double eps_sr1, double fy, double ft, double es, double eps_u, double eps) {
  const double d = STB_ZUSTAND.duktilitaet;
  const double ey = fy / es * 1000.0;
  const double de = std::max(0.0, 0.25 * (sigma_sr / es * 1000.0 - eps_sr1));
  const double eps_srn = 1.3 * sigma_sr / es * 1000.0 - de;
  const double eps_a = ey - de;
  const double eps_b = ey + (1.0 - sigma_sr / fy) * d * (eps_u - ey) - de;
  if (eps <= eps_sr1) return eps * sigma_sr / eps_sr1;
  if (eps <= eps_srn) return sigma_sr + 0.3 * sigma_sr / (eps_srn - eps_sr1) * (eps - eps_sr1);
  if (eps <= eps_a) return 1.3 * sigma_sr + (fy - 1.3 * sigma_sr) / (eps_a - eps_srn) * (eps - eps_srn);
  if (eps <= eps_b) return fy + (ft - fy) / (eps_b - eps_a) * (eps - eps_a);
  return ft;
}

}  // namespace

void STB_SIGBETON(const std::int64_t& modus, const double& strain, double& sigma) {
  const auto& z = STB_ZUSTAND;
  const double eps = strain + z.eps_vor_beton;
  if (eps >= 0.0) {
    double e = 0.0, fctm = 0.0;
    STB_ECM(e);
    STB_FCTM(fctm);
    const double s = e * eps * 0.001;
    if (modus == 2 || modus == 4)
      sigma = std::min(s, 0.25 * fctm);
    else if (modus == 3 || modus == 5)
      sigma = s <= fctm ? s : 0.0;
    else
      sigma = 0.0;
    return;
  }
  if (modus == 2 || modus == 3) {
    sigma = 0.0;
    return;
  }
  double eps_c = 0.0, eps_cu = 0.0;
  STB_EPSC(eps_c, eps_cu);
  switch (z.betongesetz) {
    case 1: {
      double fcd = 0.0, eta = 1.0, lambda = 0.8;
      STB_FCD(fcd);
      const std::int64_t null = 0;
      STB_GET_SPANNUNGSBLOCK(null, eta, lambda);
      sigma = -eta * fcd;
      return;
    }
    case 2: {
      double f = 0.0;
      STB_FCD(f);
      sigma = std::fabs(eps_c) > std::fabs(eps) ? -std::fabs(f / eps_c * eps) : -f;
      return;
    }
    case 4: case 5: case 6: {
      double e = 0.0, f = 0.0;
      STB_ECM_NL(e);
      if (z.betongesetz == 4)
        STB_FCR(f);
      else if (z.betongesetz == 5)
        STB_FCM(f);
      else
        f = z.alfa_cc * z.fck;
      f /= z.gamma_c;
      const double k = std::fabs(e * eps_c / (-f) / 1000.0);
      const double eta = std::fabs(std::max(eps_cu, eps) / eps_c);
      sigma = -f * (k * eta - eta * eta) / (1.0 + (k - 2.0) * eta);
      return;
    }
    default: {
      double f = 0.0, n = 2.0;
      if (z.betongesetz == 3) {
        STB_FCR(f);
        f /= z.gamma_c;
      } else {
        STB_FCD(f);
      }
      STB_GET_N_PARABEL(n);
      sigma = parabel(std::max(eps_cu, eps), eps_c, f, n);
      return;
    }
  }
}

void STB_SIGSTAHL(const double& strain, double& eps_sr1, double& sigma_sr, double& sigma) {
  const auto& z = STB_ZUSTAND;
  const double eps = strain + z.eps_vor_stahl;
  switch (z.stahlgesetz) {
    case 2: {
      double fyd = 0.0, ftk = 0.0;
      STB_FYD(fyd);
      STB_FTK(ftk);
      sigma = verfestigt(eps, fyd, ftk / z.gamma_s);
      return;
    }
    case 3: case 4: {
      double fyr = 0.0, ftr = 0.0;
      STB_FYR(fyr, ftr);
      const double fy = std::fabs(fyr / z.gamma_s), ft = std::fabs(ftr / z.gamma_s);
      if (z.stahlgesetz == 3 || eps <= 0.0) {
        sigma = verfestigt(eps, fy, ft);
        return;
      }
      sigma_sr = 0.1 * fy;
      eps_sr1 = 0.05 * fy / kEs * 1000.0;
      sigma = zugversteifung(sigma_sr, eps_sr1, fy, ft, kEs, 25.0, eps);
      return;
    }
    default: {
      double fyd = 0.0;
      STB_FYD(fyd);
      const double ey = std::fabs(fyd / kEs * 1000.0);
      sigma = std::fabs(eps) <= ey ? eps * fyd / ey : std::copysign(fyd, eps);
      return;
    }
  }
}

void STB_TENSION_STIFF(const double& sigma_sr, const double& eps_sr1, const double& fy, const double& ft,
                       const double& es, const double& eps_u, const double& eps, double& sigma) {
  sigma = zugversteifung(sigma_sr, eps_sr1, fy, ft, es, eps_u, eps);
}

void STB_CALC_SIGSTAHL(const std::int64_t& verfestigung, const double& eps, const double& eps_y, const double& eps_u,
                       const double& fy, const double& fu, double& sigma) {
  if (std::fabs(eps_y) >= std::fabs(eps)) {
    sigma = eps * std::fabs(fy) / std::fabs(eps_y);
    return;
  }
  double s = std::fabs(fy);
  if (verfestigung == 1)
    s += std::fabs(fu - fy) / (std::fabs(eps_u) - std::fabs(eps_y)) * (std::fabs(eps) - std::fabs(eps_y));
  sigma = eps < 0.0 ? -s : s;
}

void STB_CALC_SIG_NLIN(const double& eps, const double& eps_c1, const double& eps_cu1, const double& e,
                       const double& fc, double& sigma) {
  const double k = std::fabs(e * eps_c1 / fc / 1000.0);
  const double eta = std::fabs(std::max(eps_cu1, eps) / eps_c1);
  sigma = fc * (k - eta) * eta / ((k - 2.0) * eta + 1.0);
}

void STB_CALC_SIG_NLIN_ABL(const double& eps, const double& eps_c1, const double& eps_cu1, const double& e,
                           const double& fc, double& ableitung) {
  const double k = std::fabs(e * eps_c1 / fc / 1000.0);
  const double eta = std::fabs(std::max(eps_cu1, eps) / eps_c1);
  const double d = eta * (k - 2.0) + 1.0;
  ableitung = -fc * ((k - 2.0 * eta / eps_c1) / d - (k - eta) * eta * (k - 2.0) / (d * d * eps_c1));
}

void STB_CALC_SIG_PRECK(const double& eps, const double& eps_c2, const double& eps_cu2, const double& fc,
                        double& sigma) {
  if (eps >= 0.0) {
    sigma = 0.0;
    return;
  }
  double n = 2.0;
  STB_GET_N_PARABEL(n);
  const double e = std::max(eps_cu2, eps);
  sigma = e <= eps_c2 ? fc : fc * (1.0 - std::pow(1.0 - std::fabs(e / eps_c2), n));
}

void STB_CALC_SIG_PRECK_ABL(const double& eps, const double& eps_c2, const double& eps_cu2, const double& fc,
                            double& ableitung) {
  const double e = std::max(eps_cu2, eps);
  if (eps < 0.0 && e > eps_c2) {
    double n = 2.0;
    STB_GET_N_PARABEL(n);
    ableitung = fc / eps_c2 * n * std::pow(1.0 - std::fabs(e / eps_c2), n - 1.0);
  } else {
    ableitung = 0.0;
  }
}

void STB_PRBEIWERTE(const std::int64_t& gesetz, const double& eps_rand, double& alfa_r, double& k_a) {
  double eps_c = 0.0, eps_cu = 0.0;
  STB_EPSC(eps_c, eps_cu);
  const double a = std::fabs(eps_rand), b = std::fabs(eps_c);
  if (gesetz == 1) {
    alfa_r = 0.95;
    k_a = 0.5;
    return;
  }
  if (gesetz == 2) {
    if (a <= b) {
      alfa_r = 0.5 * a / b;
      k_a = 1.0 / 3.0;
    } else {
      alfa_r = (a - 0.5 * b) / a;
      k_a = ((a - b) * a * 0.5 + b * b / 6.0) / (a * (a - 0.5 * b));
    }
    return;
  }
  double n = 2.0;
  STB_GET_N_PARABEL(n);
  if (a <= b) {
    const double r = (b - a) / b, p = std::pow(r, n);
    alfa_r = (a + a * n - b + b * std::pow(r, n + 1.0)) / ((n + 1.0) * a);
    k_a = 1.0 - (a * a * (n * (3.0 - 2.0 * p) + 2.0 - 2.0 * p) + 2.0 * p * n * a * b + (2.0 * p - 2.0) * b * b +
                 n * n * a * a) /
                    (2.0 * a * a * (n * n + 3.0 * n + 2.0)) / alfa_r;
  } else {
    const double r = b / a;
    alfa_r = 1.0 - r + r * n / (n + 1.0);
    k_a = ((1.0 - r) * (1.0 - r) / 2.0 +
           r * n / (n + 1.0) * ((1.0 - r) + r * (1.0 - (0.5 - 1.0 / ((n + 1.0) * (n + 2.0))) * (n + 1.0) / n))) /
          alfa_r;
  }
}
