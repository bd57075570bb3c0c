/*
 * Checks the cracking of a rectangular reinforced section: it finds the steel for a target crack
 * width, the width for the given steel, and the minimum reinforcement. Record or form fill one
 * global state, ST_RISSBREITE_RECHNEN works through the three parts in that order, and the result
 * lines print what it stored. RISS_ZUSTAND_II gives the cracked state and spannung_i the uncracked
 * one. A section without a solution sets the status and still returns 0, so the output can say so;
 * 1 means the stress calculation refused the section.
 */
#include "modules/stb_riss.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/base/fixtext.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/setters.h"
#include "design/betonwerte.h"
#include "design/konstruktionsregeln.h"
#include "design/querschnittsgeneratoren.h"
#include "design/schub.h"
#include "design/stahlwerte.h"
#include "design/stb_zustand.h"
#include "dialogue/meldezeile.h"
#include "modules/formular.h"
#include "modules/modulrahmen.h"
#include "modules/skizze.h"
#include "modules/stb_felder.h"
#include "plans/massstab.h"

RISSBREITE_ZUSTAND_t RISSBREITE_ZUSTAND;

namespace {

using I8 = std::int64_t;
auto& Z = RISSBREITE_ZUSTAND;
constexpr I8 kGruppe = 108;
constexpr I8 kNewtonSchritte = 100;
// The steel searches advance by 0.01 cm², so this bound ends them after a range of 10000 cm².
constexpr I8 kVersuche = 1000000;
// RISS_ZUSTAND_II reports the same two cases as 1 and 2, so its result must be translated and not
// stored as the status.
constexpr int kUeberdrueckt = 2, kKeineLoesung = 3;

// Without an axial force the result is infinite, so tests such as e0 < h / 6 fail and the section
// counts as bent, with no division by zero.
double exzentrizitaet(double m, double n) {
  return std::fabs(n) > 0 ? std::fabs(m / n) : std::numeric_limits<double>::infinity();
}

// Uncracked state: the depth of the compression zone and the centroid
// stress (kN/m²). 0, or 1 when the section is refused.
int spannung_i(double n, double m, double& sigma, double& x) {
  double z0 = 0;
  if (STZ_SPANNUNG(Z.b, Z.h, n, m, 0.0, sigma, z0) != 0) return 1;
  // Without a moment there is no neutral axis to locate: tension gives depth 0, compression or no
  // force the full height.
  if (std::fabs(m) >= 1e-5)
    x = std::min(std::max(Z.h / 2 + z0, 0.0), Z.h);
  else
    x = n > 0 ? 0.0 : Z.h;
  return 0;
}

// Height of the effective tension area.
double hc_eff(double x1, double x2, double e0) {
  const double h = Z.h, d1 = Z.d1;
  // With h = 0.5, d1 = 0.05 and x2 = 0.2 this is min(0.125, 0.1, 0.25) = 0.1 m.
  const double hb = std::min({2.5 * d1, (h - std::clamp(x2, 0.0, h)) / 3, h / 2});
  if (Z.norm == 4) return hb;
  if (Z.norm == 3) {
    double hc = hb;
    if (e0 <= 0.001) {
      // In nearly centric tension the height grows with h: h = 1 and d1 = 0.05 give min(0.125 +
      // 0.075, 0.25) = 0.2 m. At h = 5 d1 both branches give h / 2, so there is no jump.
      const double u = h / d1 <= 5 ? h / 2 : std::min(2.5 * d1 + 0.1 * (h - 5 * d1), 5 * d1);
      hc = std::min(u, h / 2);
    }
    // Steel lying beyond this height switches to half the uncracked tension depth. That is 0 for
    // x1 = h, which ST_RISSBREITE_RECHNEN catches before dividing.
    if (d1 > hc) hc = (h - std::clamp(x1, 0.0, h)) / 2;
    return hc;
  }
  if (Z.bauteil == 2) return std::min(2.5 * d1, h / 2);
  return std::min(2.5 * d1, (h - std::clamp(x1, 0.0, h)) / 2);
}

// Crack spacing from the input (mm); 0: calculate it.
double abstand(double x2) {
  // The input is in metres, the result in mm like ds and wk.
  if (Z.sr_in >= 1e-4) return 1000 * Z.sr_in;
  // Widely spaced bars take 1.3 times the cracked depth. ds / 2000 is the bar radius in metres: a
  // cover of 0.03 and ds = 12 put the limit at 5 * 0.036 = 0.18 m.
  if ((Z.norm == 3 || Z.norm == 4) && Z.s > 5 * (Z.c + Z.ds / 2000)) return 1300 * (Z.h - x2);
  return 0;
}

// The single-crack bound of the spacing: the German rules take it without
// the share of the concrete (1 + alpha_e rho), EN 1992-1-1 with it.
double einzelriss_faktor(double ae_rho) { return Z.norm == 4 ? 1 + ae_rho : 1.0; }

}  // namespace

void ST_RISSBREITE_BEIWERT_K(const I8& norm, const I8& bauteil, const I8& zwang, const double& b, const double& h,
                             double& k) {
  // This norm ignores the kind of restraint and the width. Between the limits h = 0.5 gives 0.65 +
  // 0.7 * 0.3 = 0.86.
  if (norm == 4) {
    k = h <= 0.3 ? 1.0 : h >= 0.8 ? 0.65 : 0.65 + 0.7 * (0.8 - h);
    return;
  }
  const double k0 = norm == 3 ? 0.52 : 0.5;
  if (zwang == 3) {
    k = 1.0;
    return;
  }
  // A slab counts with its height, a beam with its smaller side. For norm 3 and t = 0.55 the line
  // gives 0.52 + 2 * 0.28 * 0.25 = 0.66; it meets 0.8 at 0.3 and k0 at 0.8.
  const double t = bauteil == 1 ? h : std::min(b, h);
  k = t <= 0.3 ? 0.8 : t >= 0.8 ? k0 : k0 + 2 * (0.8 - k0) * (0.8 - t);
}

// Cracked state of the section: force (kN) and stress (MN/m²) of the steel a1 and the compression
// depth x. Steel areas come in cm², moduli in MN/m², and a positive m puts tension on the a1 side.
// Returns 0 when solved, 1 when the section is in compression throughout, 2 when no depth is
// found; with 2 the outputs keep their old values.
int RISS_ZUSTAND_II(const double& b, const double& h, const double& d1, const double& d2, const double& a1,
                    const double& as2, const double& n, const double& m, const double& es, const double& ecm,
                    double& fs, double& sigma, double& x) {
  const double ae = es / ecm, zs1 = h / 2 - d1, zs2 = h / 2 - d2, e0 = exzentrizitaet(m, n);
  // Tension acting between the two steel layers leaves no compression zone, so they share it by
  // the lever rule. With both layers 0.2 m from the centre, n = 100 and m = 10 give 100 * (0.2 +
  // 0.1) / 0.4 = 75 kN. kN/cm² times 10 is MN/m².
  if (n > 1e-5 && zs1 > e0) {
    fs = n * (std::fabs(zs2) + m / n) / (std::fabs(zs1) + std::fabs(zs2));
    sigma = fs / a1 * 10;
    x = 0;
    return 0;
  }
  // A compressive force within h / 6 of the centre leaves a rectangle uncracked, so the elastic
  // stress at the steel level is enough.
  if (n < -1e-5 && e0 < h / 6) {
    x = h;
    sigma = ae * (n / (b * h) + m * zs1 * 12 / (b * h * h * h)) / 1000;
    fs = 0;
    return 1;
  }
  const double d = h - d1, r1 = a1 / (b * d) / 1e4, r2 = as2 / (b * d) / 1e4, dl = d2 / d;
  // The moment is taken about the steel a1, which removes its unknown force from the equation.
  // Dividing by b, d and the modulus leaves a cubic in xi = x / d without units.
  const double ms = m - n * zs1, mm = ms / (1000 * b * d * d * ecm), nn = n / (1000 * b * d * ecm);
  const double c3 = nn / 6, c2 = (mm + nn) / 2, c1 = -ae * ((r1 + r2) * mm + r2 * (1 - dl) * nn);
  const double c0 = ae * (r2 * dl + r1) * mm + ae * r2 * dl * (1 - dl) * nn;
  double xi = 1;
  // Newton's method from xi = 1; the step limit and the tests for a flat or non-finite slope turn
  // a failing search into 2 instead of an endless loop.
  for (I8 i = 0;; ++i) {
    if (i >= kNewtonSchritte) return 2;
    const double f = ((c3 * xi - c2) * xi + c1) * xi + c0, df = (3 * c3 * xi - 2 * c2) * xi + c1;
    if (df == 0 || !std::isfinite(df)) return 2;
    const double dx = f / df;
    xi -= dx;
    if (!std::isfinite(xi)) return 2;
    if (std::fabs(dx) < 1e-10) break;
  }
  x = xi * d;
  // Lever arm to the centre of the triangular concrete stress, a third of x below the edge: ms =
  // 100, d = 0.45 and xi = 0.3 without axial force give 100 / 0.405 = 247 kN.
  fs = ms / (d * (1 - xi / 3)) + n;
  sigma = fs / a1 * 10;
  return 0;
}

int ST_RISSBREITE_RECHNEN() {
  Z.status = 0;
  STB_GET_NORM(Z.norm);
  // The queries that follow take no material codes, so the material has to be set first.
  STB_SET_MATERIAL(Z.beton, Z.stahl, 0, 2, 1.5, 1.15, 0);
  double fyk = 0;
  STB_FYK(fyk);
  STB_ESTAHL(Z.es);
  STB_ECM(Z.ecm);
  STB_FCTM(Z.fctm);
  const double ae = Z.es / Z.ecm, kt = Z.dauer == 2 ? 0.6 : 0.4;
  ST_RISSBREITE_BEIWERT_K(Z.norm, Z.bauteil, Z.zwang, Z.b, Z.h, Z.k);
  // A reduced strength for early cracking goes into both values. With the full one the minimum
  // reinforcement assumes at least 3.0 MN/m², while the crack width keeps fctm.
  if (Z.f_eff < 1) {
    Z.fct_eff = Z.fct_eff_m = Z.f_eff * Z.fctm;
  } else {
    Z.fct_eff = Z.fctm;
    Z.fct_eff_m = std::max(Z.fctm, 3.0);
  }
  Z.ac = Z.b * Z.h;
  Z.wmod = Z.b * Z.h * Z.h / 6;
  // Design force and acting forces.
  double n = Z.n, m = Z.m;
  Z.x2 = 0;
  if (Z.zwang == 1) {
    // Full centric restraint: 500 is half of the factor from MN to kN, as each steel layer carries
    // half the cracking force. k_in = 0.8, f_sc = 1, 2.6 MN/m² and 0.25 m² give 260 kN here and
    // 520 kN for the section.
    Z.f = 500 * Z.k_in * Z.f_sc * Z.fct_eff * Z.ac;
    n = 2 * Z.f;
    m = 0;
  } else {
    const int s = RISS_ZUSTAND_II(Z.b, Z.h, Z.d1, Z.d2, Z.as1, Z.as2, n, m, Z.es, Z.ecm, Z.f, Z.sigma_s, Z.x2);
    if (s != 0) {
      Z.status = s == 1 ? kUeberdrueckt : kKeineLoesung;
      return 0;
    }
  }
  double sigma = 0;
  if (spannung_i(n, m, sigma, Z.x1) != 0) return 1;
  const double e0 = exzentrizitaet(m, n);
  Z.ac_eff = hc_eff(Z.x1, Z.x2, e0) * Z.b;
  Z.fcr_eff = 1000 * Z.fct_eff * Z.ac_eff;
  // Without a tension area the steel ratios below would divide by zero.
  if (Z.ac_eff <= 1e-12) {
    Z.status = kUeberdrueckt;
    return 0;
  }
  // Steel for the target crack width (the strain difference is at least
  // 0.6 sigma_s / Es in every stage).
  {
    const double sr0 = abstand(Z.x2), fc = Z.fct_eff * Z.ac_eff, fd = Z.f / 1000;
    double a = 0.01, a_erf = 0;
    // The required steel depends on the ratio of the trial steel a, so a is raised until it passes
    // the requirement. The stored result is the requirement, not the trial value.
    for (I8 i = 0;; ++i) {
      if (i >= kVersuche) {
        Z.status = kKeineLoesung;
        return 0;
      }
      const double rho = a / Z.ac_eff / 1e4;
      // Above the cracking force of the effective area the concrete between cracks relieves the
      // steel, by at most 40 % of the force; below it a single crack is assumed.
      if (fc < fd) {
        const double hh = std::max(fd - kt * fc * (1 + ae * rho), 0.6 * fd);
        a_erf = sr0 > 1e-5 ? std::sqrt(sr0 * fc * rho * hh / (Z.fct_eff * Z.es * Z.wk))
                           : std::sqrt(Z.ds * fc * hh / (3.6 * Z.fct_eff * Z.es * Z.wk));
      } else {
        // A fixed spacing of 300 mm, 0.2 MN, wk = 0.3 and Es = 200000 give 36 / 60000 = 0.0006 m²,
        // which is 6 cm² after the conversion below.
        a_erf = sr0 > 1e-5
                    ? sr0 * fd * 0.6 / (Z.es * Z.wk)
                    : std::sqrt(Z.ds * fd * fd * 0.6 / (3.6 * Z.fct_eff * Z.wk * Z.es * einzelriss_faktor(ae * rho)));
      }
      a_erf *= 1e4;
      a += 0.01;
      // The negated comparison also leaves the loop when the requirement is not a number.
      if (!(a_erf >= a)) break;
    }
    Z.as_erf = a_erf;
    Z.sigma_erf = Z.f / Z.as_erf * 10;
  }
  // Crack width of the given steel.
  {
    double fs = 0;
    // Repeated for the given steel because with centric restraint the first call did not run. The
    // force goes into a local so that Z.f stays the design force.
    const int s = RISS_ZUSTAND_II(Z.b, Z.h, Z.d1, Z.d2, Z.as1, Z.as2, n, m, Z.es, Z.ecm, fs, Z.sigma_s, Z.x2);
    if (s != 0) {
      Z.status = s == 1 ? kUeberdrueckt : kKeineLoesung;
      return 0;
    }
    Z.rho_eff = Z.as1 / Z.ac_eff / 1e4;
    const double sr0 = abstand(Z.x2), q = ae * Z.rho_eff;
    // The smaller bound governs: ds = 12, 2 % steel, 240 MN/m² and a strength of 2.6 give about
    // 308 mm from the stress and 167 mm from the ratio.
    Z.sr = sr0 > 1e-5 ? sr0
                      : std::min(Z.ds * Z.sigma_s / (3.6 * Z.fct_eff * einzelriss_faktor(q)), Z.ds / (3.6 * Z.rho_eff));
    // Continuing with kt = 0.4 and q = 0.13: (240 - 58.8) / 200000 = 0.00091 exceeds the floor of
    // 0.00072, so the width is 167 * 0.00091 = 0.15 mm.
    Z.d_eps = std::max(0.6 * Z.sigma_s / Z.es, (Z.sigma_s - kt * Z.fct_eff * (1 + q) / Z.rho_eff) / Z.es);
    Z.w = Z.sr * Z.d_eps;
  }
  // Cracking forces.
  const double f = 1000 * Z.k * Z.fct_eff_m;
  if (std::fabs(n) > 1e-5 && (Z.rissmodus == 2 || std::fabs(m) < 1e-4)) {
    const double e = exzentrizitaet(m, n);
    // Solves N / ac + M / wmod = f with M = N e. For b = 1, h = 0.25, f = 2400 and e = 0.1 this
    // gives 600 / 3.4 = 176 kN and 17.6 kNm.
    Z.ncr = f * Z.ac / (Z.ac * e / Z.wmod + 1);
    Z.mcr = e > 1e-5 ? f * Z.ac / (Z.ac / Z.wmod + 1 / e) : 0.0;
  } else if (std::fabs(n) > 1e-5) {
    Z.ncr = n;
    // N stays and uses up part of the strength: n = 100 on the same section leaves 2000 of 2400
    // kN/m², so M is 20.8 kNm.
    Z.mcr = (f - n / Z.ac) * Z.wmod;
  } else {
    Z.ncr = 0;
    Z.mcr = f * Z.wmod;
  }
  Z.e0cr = exzentrizitaet(Z.mcr, Z.ncr);
  // From here on x1 belongs to the cracking forces; the effective area stored above was based on
  // the acting ones.
  if (spannung_i(Z.ncr, Z.mcr, sigma, Z.x1) != 0) return 1;
  Z.sigma_c = sigma / 1000;
  Z.act = std::min(std::max((Z.h - Z.x1) * Z.b, 0.0), Z.ac);
  // When practically the whole section is in tension, each steel layer answers for half of it.
  const double act_u = Z.act > 0.95 * Z.ac ? 0.5 * Z.ac : Z.act;
  Z.kc = 1.0;
  if (Z.e0cr > 1e-4) STB_CALC_KC(Z.h, Z.fct_eff_m, Z.sigma_c, Z.kc);
  Z.fcr_min = 1000 * Z.kc * Z.k * Z.fct_eff_m * act_u;
  // The steel need not carry more than the design force, even if the cracking force is higher.
  Z.fmin = std::min(Z.fcr_min, Z.f);
  // Minimum reinforcement.
  double at = Z.fmin / fyk * 10;
  // The search starts from the steel that would just yield under fmin, with a small surplus as the
  // first trial for the cracked state.
  Z.min_as1 = at + 0.1;
  for (I8 i = 0;; ++i) {
    if (i >= kVersuche) {
      Z.status = kKeineLoesung;
      return 0;
    }
    double x2 = 0;
    const int s =
        RISS_ZUSTAND_II(Z.b, Z.h, Z.d1, Z.d2, Z.min_as1, Z.as2, Z.ncr, Z.mcr, Z.es, Z.ecm, Z.fs2, Z.sigma_s2, x2);
    // A section in compression throughout is accepted here; just the failed search for the depth
    // ends the calculation.
    if (s == 2) {
      Z.status = kKeineLoesung;
      return 0;
    }
    Z.ac_eff_m = hc_eff(Z.x1, x2, Z.e0cr) * Z.b;
    const double sr0 = abstand(x2), rho = at / Z.ac_eff_m / 1e4, q = ae * rho;
    // Same distinction as for the target width, but solved for the permitted stress instead of the
    // steel area.
    if (Z.fmin < 1000 * Z.fct_eff_m * Z.ac_eff_m) {
      Z.sigma_zul = sr0 > 1e-5 ? Z.es * Z.wk / (0.6 * sr0)
                               : std::sqrt(3.6 * Z.wk * Z.fct_eff_m * Z.es * einzelriss_faktor(q) / (0.6 * Z.ds));
    } else {
      const double sr = sr0 > 1e-5 ? sr0 : Z.ds / (3.6 * rho);
      Z.sigma_zul = std::min(Z.es * Z.wk / sr + kt * Z.fct_eff_m * (1 + q) / rho, Z.es * Z.wk / (0.6 * sr));
    }
    // Replaces the stress found above: wk = 0.3, ds = 12 and a strength of 3.0 give a limit
    // diameter of 11.6 and sqrt(1044000 / 11.6) = 300 MN/m².
    if (Z.norm == 3) {
      // German annex, table 7.2DE: the limit diameter ds* = ds 2.9 / fct,eff.
      Z.sigma_zul = std::sqrt(3.48e6 * Z.wk / (Z.ds * 2.9 / Z.fct_eff_m));
    }
    Z.min_as1 = Z.fmin / Z.sigma_zul * 10;
    // For centric tension the effective area may need less steel; the outer minimum means this
    // rule can lower the result but not raise it.
    if (Z.norm == 3 && Z.e0cr < 1e-4)
      Z.min_as1 = std::min(
          std::max(Z.ac_eff_m * Z.fct_eff_m / Z.sigma_zul * 1e4, act_u * Z.k * Z.fct_eff_m / fyk * 1e4), Z.min_as1);
    at += 0.01;
    if (!(Z.min_as1 >= at)) break;
  }
  return 0;
}

namespace {

void layout() { kmodul::stb_layout(26.0, {12.0, 19.0, 20.5, 25.0}, 8.0, 26.7, 22, "Rissbreitennachweis 4.0"); }

// Address of the real input in a record row, or null for the rows that ganze serves. The two
// tables complement each other over rows 1 to 22, so a row must be moved in both. The index is not
// checked.
double* reale(int zeile) {
  double* const r[22] = {nullptr, nullptr, &Z.ds,   &Z.wk,    &Z.b,    &Z.h,    &Z.as1,  &Z.d1,
                         &Z.n,    &Z.m,    nullptr, &Z.f_eff, &Z.k_in, &Z.f_sc, nullptr, nullptr,
                         nullptr, &Z.s,    &Z.c,    &Z.sr_in, &Z.as2,  &Z.d2};
  return r[zeile - 1];
}
I8* ganze(int zeile) {
  switch (zeile) {
    case 1:
      return &Z.beton;
    case 2:
      return &Z.stahl;
    case 11:
      return &Z.zwang;
    case 15:
      return &Z.bauteil;
    case 16:
      return &Z.dauer;
    case 17:
      return &Z.rissmodus;
    default:
      return nullptr;
  }
}

void satz_lesen() {
  for (int k = 1; k <= 22; ++k) {
    if (double* p = reale(k)) *p = ST_MODUL.R(k);
    if (I8* p = ganze(k)) *p = ST_MODUL.I(k);
  }
  // The norm is not part of the record, so it is asked again after reading.
  STB_GET_NORM(Z.norm);
}

void satz_schreiben() {
  for (int k = 1; k <= 22; ++k) {
    if (double* p = reale(k)) ST_MODUL.R(k) = *p;
    if (I8* p = ganze(k)) ST_MODUL.R(k) = double(*p);
  }
  ST_MODUL.satzanzahl = 22;
}

int formular(I8) {
  const auto& s = ST_MODUL;
  const double A = s.labelspalte, y0 = s.oben, r = s.zeilenabstand;
  double dx = 2.5;
  auto rf = [&](std::string_view l, double& w, double lo, double hi, I8 dez, I8 f, int row) {
    return kmodul::rfeld(l, w, lo, hi, dez, f, A, y0, dx, row * r);
  };
  auto wf = [&](std::string_view l, const kmodul::Wahlliste& w, I8& v, I8 f, int row) {
    return kmodul::wfeld(l, w, v, f, A, y0, dx, row * r);
  };
  if (kmodul::betonfeld(2, Z.beton, A, y0, dx, 4 * r) != 0) return 1;
  if (kmodul::stahlfeld(3, Z.stahl, A + 4.0, y0, dx, 4 * r) != 0) return 1;
  dx = 6.5;
  static const kmodul::Wahlliste zwang{"voller_innerer_zentr._Zwang", "innerer_Zwang_Eingabe", "äußerer_Zwang(Lasten)"};
  if (wf("Zwangart", zwang, Z.zwang, 4, 6) != 0) return 1;
  if (rf("Faktor für eff.fct (z.B. t<28 Tage: 0.5)", Z.f_eff, 0.5, 1.0, 3, 5, 7) != 0) return 1;
  static const kmodul::Wahlliste bauteil{"Platte", "Balken"};
  if (wf("Bauteilart", bauteil, Z.bauteil, 14, 9) != 0) return 1;
  if (rf("Querschnittsbreite b", Z.b, 0.1, 100, 3, 6, 10) != 0) return 1;
  if (rf("Querschnittshöhe h", Z.h, 0.1, 100, 3, 7, 11) != 0) return 1;
  if (rf("vorhandene Längsbewehrung As1 unten (cm²)", Z.as1, 0.1, 1e7, 2, 8, 13) != 0) return 1;
  if (rf("Lage der Bewehrung As1 von unten (m)", Z.d1, 0.01, Z.h / 2, 3, 9, 14) != 0) return 1;
  if (rf("Abstand der Bewehrung As1 (m)", Z.s, 0.02, 1.0, 3, 17, 15) != 0) return 1;
  if (rf("Betondeckung der Bewehrung As1 (m)", Z.c, 0.01, 1.0, 3, 18, 16) != 0) return 1;
  if (rf("Durchmesser der Bewehrung As1 (mm)", Z.ds, 1, 100, 1, 10, 17) != 0) return 1;
  if (rf("vorhandene Längsbewehrung As2 oben (cm²)", Z.as2, 0, 1e7, 2, 20, 19) != 0) return 1;
  // A record without a position for As2 takes that of As1, since 0 would lie below the lower limit
  // of the field.
  if (Z.d2 < 1e-5) Z.d2 = Z.d1;
  if (rf("Lage der Bewehrung As2 von oben (m)", Z.d2, 0.01, Z.h / 2, 3, 21, 20) != 0) return 1;
  if (rf("max. Rissabstand (0 = rechnen) (m)", Z.sr_in, 0, 10, 3, 19, 22) != 0) return 1;
  if (rf("angestrebte Rissbreite (mm)", Z.wk, 0.01, 5, 3, 11, 23) != 0) return 1;
  static const kmodul::Wahlliste dauer{"lang", "kurz"}, modus{"N=konstant", "e=konstant"};
  if (wf("Belastungsdauer", dauer, Z.dauer, 15, 25) != 0) return 1;
  if (wf("Rechenmodus Rissschnittgrößen", modus, Z.rissmodus, 16, 26) != 0) return 1;
  // Fields 12 and 13 have two meanings: strength factors for full restraint, N and M otherwise.
  // That is why abhaengige deletes both when field 4 changes.
  if (Z.zwang == 1) {
    STB_GET_NORM(Z.norm);
    // Runs before the field is shown, so the form offers the calculated factor for editing.
    ST_RISSBREITE_BEIWERT_K(Z.norm, Z.bauteil, Z.zwang, Z.b, Z.h, Z.k_in);
    if (rf("Faktor für f_ctm wegen Eigenspannungen", Z.k_in, 0.4, 2.0, 3, 12, 28) != 0) return 1;
    return rf("Faktor für f_ctm wegen Streuung", Z.f_sc, 0.4, 2.0, 3, 13, 29);
  }
  if (rf("Normalkraft N_Ed (kN)", Z.n, -1e7, 1e7, 2, 12, 28) != 0) return 1;
  return rf("Moment M_Ed (kNm)", Z.m, 0, 1e7, 2, 13, 29);
}

void abhaengige(I8 n) {
  if (n == 4) kmodul::felder_loeschen(12, 13);
}

int skizze() {
  // Fits 1.5 times the section into the 7.0 by 4.5 box: b = 1 and h = 0.25 give 1.5 / 7 against
  // 0.375 / 4.5, so the width governs with 21.4.
  const double D = 100.0 * std::max(1.5 * Z.b / (19.0 - 12.0), 1.5 * Z.h / (25.0 - 20.5));
  if (kmodul::skizzenmassstab(D, 12.0, 20.5) != 0) return 1;
  SV_KAATT(1, 3, 3);
  SV_LIATT(3, 1, 1);
  SV_SFATT(4, 3, 1);
  // Failures from here on return 0, so an incomplete sketch does not count as an error of the
  // output.
  if (QS_ZEICHNEN(0, 0, 1, Z.b, Z.h, 0, 0, 0.005 * D) != 0) return 0;
  SV_KAATT(1, 4, 4);
  auto kante = [](double x1, double y1, double x2, double y2) {
    double x[2] = {x1, x2}, y[2] = {y1, y2};
    I8 el[2]{}, p[2]{};
    return KANTE_POLY(2, el, p, x, y);
  };
  if (kante(Z.d1, Z.d1, Z.b - Z.d1, Z.d1) != 0) return 0;
  if (Z.as2 > 0.01) kante(Z.d2, Z.h - Z.d2, Z.b - Z.d2, Z.h - Z.d2);
  return 0;
}

int ergebniszeilen() {
  SET_TXTATTAUS();
  kmodul::Ergebnisblock e(2.5, 20.5 - 13 * 0.3, 0.3);
  int s = 0;
  auto z = [&](const std::string& t, int schritte = 1) { s |= e.zeile(t, schritte); };
  auto w = [&](std::string_view l, double v, int schritte = 1) { z(kmodul::Zeile::wert(l, v), schritte); };
  auto kopf = [&](std::string_view t) {
    z(kmodul::Zeile().a(t).text(), 2);
    z(kmodul::strich());
  };
  z("RISSBREITEN NACH " + kmodul::normtext(Z.norm));
  z(kmodul::strich());
  w("Mittlere Zugfestigkeit f,ctm (MN/m²)", Z.fctm);
  w("E-Modul Beton (MN/m²)", Z.ecm);
  w("E-Modul Betonstahl (MN/m²)", Z.es);
  // The calculation stopped early, so the later values may still come from a previous run and must
  // not be printed.
  if (Z.status != 0) {
    z(kmodul::Zeile().a(Z.status == kUeberdrueckt ? "Querschnitt überdrückt" : "keine Lösung").text(), 2);
    return s;
  }
  kopf("Bemessung der Bewehrung für die geforderte Rissbreite");
  w("Effektive Zugfestigkeit (MN/m²)", Z.fct_eff);
  w("Betonzugfläche Ac,eff (dm²)", 100 * Z.ac_eff);
  w("Risskraft mit Ac,eff (kN)", Z.fcr_eff);
  w("Bemessungskraft (kN)", Z.f);
  w("vorh. Stahlspannung (MN/m²)", Z.sigma_erf);
  w("Erforderliche Bewehrung As1 (cm²)", Z.as_erf);
  kopf("Berechnung der Rissbreite für die gegebene Bewehrung");
  w("eff. Zugfestigkeit fct,eff (MN/m²)", Z.fct_eff);
  w("Betonzugfläche Ac,eff (dm²)", 100 * Z.ac_eff);
  w("vorh. Bewehrungsgrad in der Zugzone (%)", 100 * Z.rho_eff);
  w("vorh. Stahlspannung sig,s (MN/m²)", Z.sigma_s);
  w("vorh. Rissabstand (mm)", Z.sr);
  w("vorh. Differenzdehnung (o/oo)", 1000 * Z.d_eps);
  w("Berechnete Rissbreite (mm)", Z.w);
  kopf("Berechnung der Mindestbewehrung");
  w("Querschnittsfläche (dm²)", 100 * Z.ac);
  w("Widerstandsmoment (dm³)", 1000 * Z.wmod);
  w("Beiwert k für Eigenspannungen", Z.k);
  w("Riss-Schnittgröße M,Riss (kNm)", Z.mcr);
  w("Riss-Schnittgröße N,Riss (kN)", Z.ncr);
  w("Betonspannung im SP unter Risslast vor Rissbildung (MN/m²)", Z.sigma_c);
  w("Beiwert kc für die Spannungsverteilung", Z.kc);
  w("Fläche der Zugzone Act (dm²)", 100 * Z.act);
  w("vorh. Stahlkraft unter Risslast (Zustand II) (kN)", Z.fs2);
  w("vorh. Stahlspannung unter Risslast (Zustand II) mit GEGEB. Bew.(MN/m²)", Z.sigma_s2);
  w("eff. Zugfestigkeit fct,eff (MN/m²)", Z.fct_eff_m, 2);
  w("Betonzugfläche Ac,eff (dm²)", 100 * Z.ac_eff_m);
  w("zul. Stahlspannung für die berechnete Mind.bewehrung (MN/m²)", Z.sigma_zul);
  w("Bemessungskraft (kN)", Z.fcr_min);
  // Printed when the design force limits the cracking force, as the steel below is then based on
  // fmin.
  if (Z.fcr_min > Z.fmin) w("Risslast wird nicht erreicht -> kleinere Bemessungskraft (kN)", Z.fmin);
  w("erforderliche Mindestbewehrung min.As1 (cm²)", Z.min_as1);
  return s;
}

}  // namespace

int ST_RISSBREITE_AUSGABE() { return kmodul::stb_ausgabe(&skizze, &ergebniszeilen); }

void ST_RISSBREITE_VORBELEGEN() {
  const RISSBREITE_ZUSTAND_t frisch;
  Z = frisch;
  // The fresh object has overwritten the norm, so it has to be fetched again.
  STB_GET_NORM(Z.norm);
}

namespace kmodul {
const Modul& rissbreite() {
  static const Modul m = [] {
    Modul m;
    m.objekttyp = kGruppe;
    m.keine_daten = "Keine Daten für Rissbreitennachweis vorhanden";
    m.titelzeile = "WinKALMO - Rissbreitennachweis      Position";
    m.protokoll = "rissbr.erg";
    m.layout = &layout;
    m.satz_lesen = &satz_lesen;
    m.satz_schreiben = &satz_schreiben;
    m.formular = &formular;
    m.abhaengige = &abhaengige;
    m.rechnen = [] {
      // A status without an error is shown as a message, while the return value stays 0.
      const int s = ST_RISSBREITE_RECHNEN();
      if (s == 0 && Z.status != 0)
        OUT24(kbase::L1(Z.status == kUeberdrueckt ? "Querschnitt überdrückt" : "keine Lösung"));
      return s;
    };
    m.ausgabe = &ST_RISSBREITE_AUSGABE;
    m.protokoll_zeilen = [](int u) {
      kmodul::stb_protokoll(u, "WinKALMO RISSBREITENNACHWEIS", Z.beton, "BAUSTAHL", Z.stahl);
    };
    return m;
  }();
  return m;
}
}  // namespace kmodul

int ST_RISSBREITE() {
  STB_GET_NORM(Z.norm);
  return kmodul::modul_eintritt(kmodul::rissbreite());
}
int ST_RISSBREITE_EINGABE() { return kmodul::modul_hauptteil(kmodul::rissbreite()); }
