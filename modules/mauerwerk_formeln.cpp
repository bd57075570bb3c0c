/*
 * Evaluates the closed design formulas and small tables that masonry checks have in common, and
 * offers two choice dialogs. Results go back through reference parameters, mostly without a
 * status, so callers must supply sensible input such as a thickness and height above zero. The
 * buckling length, rho_2 and the reduction by slenderness and eccentricity build on each other:
 * the length is found first and its ratio to the thickness then enters the resistance. The
 * remembered dialog entries are the one lasting state, and formeln_zuruecksetzen puts them back.
 */
#include "modules/mauerwerk_formeln.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "design/schub.h"
#include "dialogue/auswahl.h"
#include "modules/mauerwerk_werte.h"

namespace {

I8 lochanteil_gemerkt = 1, steintyp_gemerkt = 1;

// A choice of the texts with `vorwahl` preselected when it is in range,
// else the remembered entry. 0 chosen, 1 cancelled.
int waehlen(std::string_view titel, const std::vector<std::string_view>& texte, I8& wert, I8& gemerkt) {
  const I8 n = I8(texte.size());
  std::string alt;
  // The dialog receives one block of entries, each padded to 80 characters, and the same width is
  // passed as the stride. Both numbers must stay equal.
  for (auto t : texte) alt += kbase::pad(kbase::L1(t), 80);
  I8 w = wert >= 1 && wert <= n ? wert : gemerkt;
  // The dialog works on the copy w, so a cancelled or out-of-range choice leaves both the caller's
  // value and the remembered entry untouched.
  if (BSWAHLD(kbase::L1(titel), alt.data(), 80, n, w) != 0 || w < 1 || w > n) return 1;
  wert = gemerkt = w;
  return 0;
}

double nach_steinart(I8 art, double k1, double k2, double k3) { return art == 2 ? k2 : art == 3 ? k3 : k1; }

// rho_2 by the thickness (DIN 1053-100 with the 0.25 m switch), with the
// overrides of a short support depth.
double rho2_dicke(double t, double a) {
  double r = t <= 0.175 ? 0.75 : t <= 0.25 ? 0.90 : 1.00;
  // A support shallower than the wall cancels the reduction for thin walls: t = 0.24 with a = 0.20
  // gives 1.0 instead of 0.90. From t = 0.25 on this happens only below 0.175 m depth.
  if ((t < 0.25 && a < t) || (t >= 0.25 && a < 0.175)) r = 1.0;
  return r;
}

}  // namespace

namespace kmodul {

double rho2_exzentrizitaet(double e, double t, double a) {
  // Rises in a straight line between e = t/6 and e = t/3 and meets both end values without a jump;
  // e = t/4 gives 0.875.
  double r = e <= t / 6.0 ? 0.75 : e >= t / 3.0 ? 1.0 : 0.5 + 1.5 * e / t;
  if ((t < 0.125 && a < 0.085) || (t >= 0.125 && a < 2.0 * t / 3.0)) r = 1.0;
  return r;
}

double knicklaenge_gehalten(I8 halterung, double rho2, double h, double b) {
  const double rh = rho2 * h;
  switch (halterung) {
    case 3: {
      // A missing distance b gives a huge q, so the quotient falls to practically zero and the
      // lower bound 0.3 h takes effect instead of a division by zero. With rho2 = 0.9, h = 2.5 and
      // b = 3 the length is 2.25 / 1.0625 = 2.12 m.
      const double q = b > 0.0 ? rh / (3.0 * b) : 1e30;
      return std::max(rh / (1.0 + q * q), 0.3 * h);
    }
    case 4: {
      // When the supports stand closer than the storey height, half their distance governs and
      // rho2 drops out. Otherwise, with rho2 = 0.9, h = 2.5 and b = 3, q is 0.75 and the length
      // 1.44 m.
      if (b < h) return b / 2.0;
      const double q = rh / b;
      return rh / (1.0 + q * q);
    }
    case 5:
      return 2.0 * h;
    default:
      return rh;
  }
}

void formeln_zuruecksetzen() { lochanteil_gemerkt = steintyp_gemerkt = 1; }

}  // namespace kmodul

int MWQ_LOCHANTEIL(I8& code) { return waehlen("Lochanteil", {">=35%", "<35%"}, code, lochanteil_gemerkt); }

int MWQ_STEINTYP(I8& typ) {
  return waehlen("Steintyp", {"Mauerziegel", "Kalksandstein", "Betonstein", "Leichtbetonstein", "Porenbetonstein"},
                 typ, steintyp_gemerkt);
}

void MW_GET_GAMMA_LAST(const I8& situation, double& gamma_g, double& gamma_ginf, double& gamma_q) {
  if (situation == 1) {
    gamma_g = gamma_ginf = gamma_q = 1.0;
  } else {
    gamma_g = 1.35;
    gamma_ginf = 1.0;
    gamma_q = 1.5;
  }
}

void MW_GET_K0(const double& lochanteil, const double& flaeche, double& k0) {
  if (flaeche < 0.04)
    k0 = 0.0;
  else if (flaeche < 0.10)
    k0 = lochanteil >= 0.35 ? 1.25 : 1.0;
  else
    k0 = 1.0;
}

void MW_GET_EMODUL(const I8& steintyp, const double& fk, double& e) {
  static constexpr double f[4] = {1100.0, 950.0, 2400.0, 1600.0};
  // The range test guards the table index; type 5 and unknown types use 800.
  e = (steintyp >= 1 && steintyp <= 4 ? f[steintyp - 1] : 800.0) * fk;
}

void MW_GET_MAXFVK(const I8& steinart, const I8& sf, double& maxfvk) {
  maxfvk = nach_steinart(steinart, 0.012, 0.016, 0.020) * double(sf);
}

void MW_GET_FBZ(const I8& steinart, const I8& sf, double& fbz) {
  fbz = nach_steinart(steinart, 0.025, 0.033, 0.040) * double(sf);
}

void MW_GET_MAXFX2(const I8& sf, double& maxfx2) {
  if (sf >= 28)
    maxfx2 = 0.40;
  else
    switch (sf) {
      case 4: maxfx2 = 0.04; break;
      case 6: maxfx2 = 0.08; break;
      case 8: maxfx2 = 0.10; break;
      case 12: maxfx2 = 0.20; break;
      case 20: maxfx2 = 0.30; break;
      // Classes below 28 without their own case get the lowest value, with no interpolation
      // between neighbours.
      default: maxfx2 = 0.02; break;
    }
}

void MW_CALC_KNICKLAENGE(const I8& verfahren, const I8& halterung, const double& h, const double& t,
                         const double& b, const double& a, const double& e, double& hk) {
  // Method 1 reads just t and a, the other one e as well, so a caller of method 1 may pass 0 for
  // e.
  const double rho2 = verfahren == 1 ? rho2_dicke(t, a) : kmodul::rho2_exzentrizitaet(e, t, a);
  hk = kmodul::knicklaenge_gehalten(halterung, rho2, h, b);
}

void MW_CALC_PHI(const I8& verfahren, const I8& decke, const double& hk, const double& t, const double& de,
                 const double& l, const double& fk, const double& n, const double& m, double& phi) {
  // Without a normal force the large substitute makes phie zero, and with it the reduction factor.
  const double e = std::fabs(n) < 0.01 ? 99.99 : m / n;
  const double phie = std::max(0.0, 1.0 - 2.0 * e / de);
  const double lambda = hk / t;
  // With hk = 2.25 and t = 0.24 the slenderness is 9.375 and phi2 about 0.753. Above 25 a small
  // rest of 0.01 remains instead of a formula value.
  const double phi2 = lambda <= 25.0 ? 0.85 - 0.0011 * lambda * lambda : 0.01;
  double phi1 = 1.0;
  if (decke == 2)
    phi1 = l <= 4.2 ? 0.9 : std::min((fk < 1.8 ? 1.6 - l / 5.0 : 1.6 - l / 6.0), 0.9);
  else if (decke == 3)
    phi1 = 1.0 / 3.0;
  if (verfahren == 2)
    phi = phi2 * phie;
  else if (verfahren >= 1)
    phi = std::min(phie, phi1);
  else
    phi = std::min({phi2 * phie, phie, phi1});
}

void MW_GET_KRIECHZAHL(const I8& steintyp, double& phi_inf) {
  phi_inf = steintyp == 1 || steintyp == 4 ? 1.0 : steintyp == 2 || steintyp == 5 ? 1.5 : 2.0;
}

void MW_GET_FD_GEWOELBE(const I8& steinart, const double& fd, double& fd_gewoelbe) {
  fd_gewoelbe = (steinart == 3 ? 0.8 : 0.4) * fd;
}

void MW_CALC_NLIM_KELLER(const double& t, const double& h, const double& he, const double& gamma_e, double& nlim) {
  nlim = gamma_e * h * he * he / (20.0 * t);
}

void MW_GET_NLIM_TABELLE(double& t, double& he, double& nlim) {
  static constexpr double hs[4] = {1.0, 1.5, 2.0, 2.5}, ts[4] = {0.24, 0.30, 0.365, 0.49};
  static constexpr double w[4][4] = {{6, 3, 0, 0}, {20, 15, 10, 5}, {45, 30, 25, 15}, {75, 50, 40, 30}};
  // Clamping to the table's edges keeps both searches within index 3 and excludes extrapolation.
  // The caller's variables are changed as well.
  t = std::clamp(t, 0.24, 0.49);
  he = std::clamp(he, 1.0, 2.5);
  int i = 0, j = 0;
  while (i < 3 && hs[i] < he) ++i;
  while (j < 3 && ts[j] < t) ++j;
  const int jv = j > 0 ? j - 1 : 0;
  // The columns j-1 and j at the height he.
  auto spalte = [&](int s) {
    if (i == 0) return w[0][s];
    return w[i - 1][s] + (w[i][s] - w[i - 1][s]) * (he - hs[i - 1]) / (hs[i] - hs[i - 1]);
  };
  const double vj = spalte(j), vv = spalte(jv);
  // Interpolates over the height first, then over the thickness. For t = 0.27 and he = 1.75 the
  // columns give 32.5 and 22.5, hence 27.5. At the smallest thickness there is no left neighbour,
  // and skipping the quotient avoids dividing by zero.
  nlim = j > 0 ? vv + (vj - vv) * (t - ts[jv]) / (ts[j] - ts[jv]) : vj;
}

void MW_GET_REDUKTION_2ACHSIG(const double& b, const double& h, double& faktor) {
  const double x = b / h;
  faktor = x <= 1.0 ? 0.5 : x >= 2.0 ? 1.0 : 0.5 + 0.5 * (x - 1.0);
}

void MW_CALC_NLIM_GENAU(const double& t, const double& h, const double& he, const double& gamma_e,
                        const double& kah, const double& q, double& nlim) {
  // The surcharge is turned into extra soil height: q = 5 with gamma_e = 20 adds 0.25 m.
  const double c = he + q / gamma_e;
  nlim = kah * gamma_e * c * c * c / (6.0 * h) * (h - c + 2.0 / 3.0 * c * std::sqrt(c / (3.0 * h))) /
         (0.94 / 1.5 * t);
}

void MW_CALC_NRD(const I8& verfahren, const double& e, const double& b, const double& t, const double& h,
                 const double& a, const double& fd, const double& phi_inf, double& nrd) {
  const double ea = std::fabs(e);
  const double hk = kmodul::rho2_exzentrizitaet(ea, t, a) * h;
  const double lambda = hk / t;
  double phi = 1.0 - 2.0 * ea / t;
  if (verfahren == 1) {
    const double em = ea + hk / 450.0;
    // Creep eccentricity 0.002 phi_inf (h_k / t) sqrt(t e_m): a length.
    const double ephi = lambda > 10.0 ? 0.002 * phi_inf * lambda * std::sqrt(t * em) : 0.0;
    const double phie = 1.0 - 2.0 * (em + ephi) / t;
    // For e = 0, t = 0.24, h = 2.5 and a full support depth, hk is 1.875 and the slenderness 7.8,
    // so creep drops out. phie is then 0.965 and the second term, 0.913, governs.
    phi = std::min(phie, 1.14 * phie - 0.024 * lambda);
  }
  // An eccentricity beyond t/2 makes phi negative; it is cut to zero so that no negative
  // resistance results.
  nrd = std::max(0.0, phi) * b * t * fd * 1000.0;
}

void MW_CALC_VRD(const I8& sf, const I8& mg, const I8& steinart, const I8& fuge, const I8& erhoehung,
                 const I8& schubart, const I8& vereinfacht, const I8& haftung, const double& m, const double& n,
                 const double& b, const double& d, const double& h, const double& fd, const double& gamma_m,
                 double& vrd) {
  double s1 = 0, s2 = 0, sx = 0, x = 0;
  const double null = 0.0;
  // No contact pressure (resultant outside the section): no resistance.
  vrd = 0.0;
  if (STNZ_SPANNUNG(b, d, n, m, null, s1, s2, sx, x) != 0) return;
  // Forces enter in kN here, so the mean stress is divided by 1000 to reach MN/m² before the
  // strength call.
  const double sd = std::fabs(s1 + s2) / 2.0 / 1000.0;
  const double c = schubart == 1 ? 1.5 : 1.0 + 0.5 * (std::min(std::max(h / d, 1.0), 2.0) - 1.0);
  const I8 platte = schubart == 1 ? 1 : 0;
  double fvk = 0;
  MW_CALC_FVK_SCHUB(platte, vereinfacht, haftung, steinart, sf, mg, fuge, sd, fd, fvk);
  const double fvd = fvk / gamma_m;
  // v0 counts the full section and v1 the compressed length x; without the increase the smaller
  // one governs.
  const double v0 = b * d * fvd / c * 1000.0, v1 = x * b * fvd / c * 1000.0;
  vrd = erhoehung == 1 ? std::min(4.0 / 3.0 * v1, 9.0 / 8.0 * v0) : std::min(v1, v0);
}
