#include "design/kdtafel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/base/fixtext.h"
#include "core/base/textutil.h"
#include "core/base/unit_format.h"
#include "design/querschnittswerte.h"
#include "design/stahlwerte.h"
#include "dialogue/meldezeile.h"

namespace {

constexpr std::array<std::int64_t, 9> kKlassen = {12, 16, 20, 25, 30, 35, 40, 45, 50};
// The tables are drawn up for fyd = 43.5 kN/cm²; the reinforcement of
// another steel is scaled by 43.48 / fyd (43.48 = 500 / 1.15).
constexpr double kTafelFyd = 43.48;

struct Hauptzeile {
  double xi, zeta, ks;
  std::array<double, 9> kd;
};
constexpr std::array<Hauptzeile, 25> kHaupt = {{
    {0.617, 0.743, 3.09, {1.99, 1.72, 1.54, 1.38, 1.26, 1.17, 1.09, 1.03, 0.98}},
    {0.585, 0.757, 3.04, {2.03, 1.75, 1.57, 1.4, 1.28, 1.19, 1.11, 1.05, 0.99}},
    {0.555, 0.769, 2.99, {2.06, 1.79, 1.6, 1.43, 1.3, 1.21, 1.13, 1.07, 1.01}},
    {0.53, 0.78, 2.95, {2.1, 1.82, 1.62, 1.45, 1.33, 1.23, 1.15, 1.08, 1.03}},
    {0.504, 0.79, 2.91, {2.14, 1.85, 1.65, 1.48, 1.35, 1.25, 1.17, 1.1, 1.05}},
    {0.477, 0.801, 2.87, {2.18, 1.89, 1.69, 1.51, 1.38, 1.28, 1.19, 1.13, 1.07}},
    {0.45, 0.813, 2.83, {2.23, 1.93, 1.73, 1.54, 1.41, 1.3, 1.22, 1.15, 1.09}},
    {0.422, 0.824, 2.79, {2.28, 1.98, 1.77, 1.58, 1.44, 1.34, 1.25, 1.18, 1.12}},
    {0.393, 0.836, 2.75, {2.35, 2.03, 1.82, 1.63, 1.49, 1.38, 1.29, 1.21, 1.15}},
    {0.371, 0.846, 2.72, {2.41, 2.08, 1.86, 1.67, 1.52, 1.41, 1.32, 1.24, 1.18}},
    {0.35, 0.854, 2.69, {2.47, 2.14, 1.91, 1.71, 1.56, 1.44, 1.35, 1.27, 1.21}},
    {0.325, 0.865, 2.66, {2.54, 2.2, 1.97, 1.76, 1.61, 1.49, 1.39, 1.31, 1.24}},
    {0.302, 0.875, 2.63, {2.62, 2.27, 2.03, 1.82, 1.66, 1.54, 1.44, 1.36, 1.29}},
    {0.277, 0.885, 2.6, {2.72, 2.36, 2.11, 1.89, 1.72, 1.59, 1.49, 1.41, 1.33}},
    {0.25, 0.896, 2.57, {2.85, 2.47, 2.21, 1.97, 1.8, 1.67, 1.56, 1.47, 1.4}},
    {0.227, 0.906, 2.54, {2.97, 2.57, 2.3, 2.06, 1.88, 1.74, 1.63, 1.53, 1.46}},
    {0.201, 0.916, 2.51, {3.14, 2.72, 2.43, 2.18, 1.99, 1.84, 1.72, 1.62, 1.54}},
    {0.174, 0.927, 2.48, {3.35, 2.9, 2.6, 2.32, 2.12, 1.96, 1.84, 1.73, 1.64}},
    {0.147, 0.939, 2.45, {3.63, 3.14, 2.81, 2.51, 2.29, 2.12, 1.99, 1.87, 1.78}},
    {0.12, 0.95, 2.42, {4, 3.47, 3.1, 2.78, 2.53, 2.35, 2.2, 2.07, 1.96}},
    {0.104, 0.958, 2.4, {4.38, 3.8, 3.4, 3.04, 2.77, 2.57, 2.4, 2.26, 2.15}},
    {0.087, 0.966, 2.38, {4.94, 4.27, 3.82, 3.42, 3.12, 2.89, 2.7, 2.55, 2.42}},
    {0.069, 0.975, 2.36, {5.87, 5.08, 4.55, 4.07, 3.71, 3.44, 3.22, 3.03, 2.88}},
    {0.048, 0.983, 2.34, {7.9, 6.84, 6.12, 5.47, 5, 4.63, 4.33, 4.08, 3.87}},
    {0.025, 0.991, 2.32, {14.37, 12.44, 11.13, 9.95, 9.09, 8.41, 7.87, 7.42, 7.04}},
}};

struct Druckzeile {
  double ks1, ks2;
  std::array<double, 9> kd;
};
constexpr std::array<Druckzeile, 15> kDruck = {{
    {2.74, 1.4, {1.31, 1.14, 1.02, 0.91, 0.83, 0.77, 0.72, 0.68, 0.64}},
    {2.77, 1.3, {1.37, 1.19, 1.06, 0.95, 0.87, 0.8, 0.75, 0.71, 0.67}},
    {2.79, 1.2, {1.43, 1.24, 1.11, 0.99, 0.9, 0.84, 0.78, 0.74, 0.7}},
    {2.82, 1.1, {1.48, 1.28, 1.15, 1.03, 0.94, 0.87, 0.81, 0.77, 0.73}},
    {2.84, 1.0, {1.54, 1.33, 1.19, 1.06, 0.97, 0.9, 0.84, 0.79, 0.75}},
    {2.87, 0.9, {1.59, 1.37, 1.23, 1.1, 1.0, 0.93, 0.87, 0.82, 0.78}},
    {2.89, 0.8, {1.64, 1.42, 1.27, 1.13, 1.04, 0.96, 0.9, 0.85, 0.8}},
    {2.92, 0.7, {1.69, 1.46, 1.31, 1.17, 1.07, 0.99, 0.92, 0.87, 0.83}},
    {2.94, 0.6, {1.73, 1.5, 1.34, 1.2, 1.1, 1.01, 0.95, 0.89, 0.85}},
    {2.97, 0.5, {1.78, 1.54, 1.38, 1.23, 1.12, 1.04, 0.97, 0.92, 0.87}},
    {2.99, 0.4, {1.82, 1.58, 1.41, 1.26, 1.15, 1.07, 1.0, 0.94, 0.89}},
    {3.02, 0.3, {1.87, 1.62, 1.45, 1.29, 1.18, 1.09, 1.02, 0.96, 0.91}},
    {3.04, 0.2, {1.91, 1.65, 1.48, 1.32, 1.21, 1.12, 1.05, 0.99, 0.93}},
    {3.07, 0.1, {1.95, 1.69, 1.51, 1.35, 1.23, 1.14, 1.07, 1.01, 0.96}},
    {3.09, 0.0, {1.99, 1.72, 1.54, 1.38, 1.26, 1.17, 1.09, 1.03, 0.98}},
}};

struct Beiwert {
  double grenze, rho1, rho2;
};
constexpr std::array<Beiwert, 10> kBeiwerte = {{{0.07, 1.0, 1.0},
                                               {0.08, 1.01, 1.01},
                                               {0.1, 1.02, 1.03},
                                               {0.12, 1.03, 1.06},
                                               {0.14, 1.04, 1.08},
                                               {0.16, 1.06, 1.11},
                                               {0.18, 1.07, 1.13},
                                               {0.2, 1.08, 1.16},
                                               {0.22, 1.1, 1.19},
                                               {0.24, 1.12, 1.24}}};

int spalte(std::int64_t klasse) {
  for (std::size_t k = 0; k < kKlassen.size(); ++k)
    if (kKlassen[k] == klasse) return static_cast<int>(k);
  return -1;
}

// The first row m >= 2 (index >= 1) of a rising kd column whose kd is not
// below the given one, and the share t between rows m - 1 and m.
template <class Tafel>
void einordnen(const Tafel& t, int c, double kd, std::size_t& m, double& anteil) {
  m = 1;
  while (m + 1 < t.size() && t[m].kd[static_cast<std::size_t>(c)] < kd) ++m;
  const double k0 = t[m - 1].kd[static_cast<std::size_t>(c)], k1 = t[m].kd[static_cast<std::size_t>(c)];
  anteil = k1 > k0 ? (kd - k0) / (k1 - k0) : 1.0;
}

double zwischen(double a, double b, double t) { return a + t * (b - a); }

void nicht_moeglich(double& as_unten, double& as_oben, std::int64_t element, std::int64_t einheit, double m,
                    double n, double kd, double d, double b, double a_zug, double a_druck) {
  as_unten = as_oben = -9999.0;
  if (einheit <= 0) {
    OUT24(kbase::L1("kd-Bemessung nicht möglich"));
    return;
  }
  (void)kstb::kd_verweigerung_schreiben(static_cast<int>(einheit), element, "", {m, n, kd, d, b, a_zug, a_druck});
}

}  // namespace

namespace kstb {
int kd_verweigerung_schreiben(int einheit, std::int64_t element, std::string_view ort, const KdVerweigerung& v) {
  std::string zeile = kbase::L1("kd-Bemessung nicht möglich, Element") + std::string(20, ' ');
  std::int64_t ende = 0;
  TI_TEXT(zeile, element, ende);
  zeile.resize(static_cast<std::size_t>(std::max<std::int64_t>(ende, 0)));
  if (kbase::unit_fwrite(einheit, "(A)", {zeile + std::string(ort)}) != 0) return 1;
  if (kbase::unit_fwrite(einheit, "(A,2F10.1)", {"Moment(kNm),Normalkraft(kN)", v.m, v.n}) != 0) return 1;
  return kbase::unit_fwrite(einheit, "(A,5F10.2)", {"kd(-),d,b,d1,d2(cm)", v.kd, v.d, 100.0 * v.b, v.a_zug, v.a_druck}) !=
         0;
}

bool kd_zeile(std::int64_t klasse, int j, double& xi, double& zeta, double& ks, double& kd) {
  const int c = spalte(klasse);
  if (c < 0 || j < 1 || j > 25) return false;
  const auto& r = kHaupt[static_cast<std::size_t>(j - 1)];
  xi = r.xi;
  zeta = r.zeta;
  ks = r.ks;
  kd = r.kd[static_cast<std::size_t>(c)];
  return true;
}
}  // namespace kstb

namespace {

// KDTAB's body; a refusal goes to `still` when given, else to the unit or
// the message line.
int kdtab(const std::int64_t& klasse, const std::int64_t& typ, const double& bw, const double& h, const double& bf,
          const double& hf, const double& a1, const double& a2, const double& m, const double& n, double& as_unten,
          double& as_oben, double& x, double& z, const std::int64_t& element, const std::int64_t& einheit,
          kstb::KdVerweigerung* still) {
  double zs = 0, a = 0, i = 0, s = 0;
  const double null = 0.0;
  STB_I_QUERSCHNITT(typ, bw, h, bf, hf, null, null, zs, a, i, s);
  const bool unten = m > 0.0;
  const double d = unten ? h - a1 : h - a2;
  const double e = unten ? h - a1 - zs : zs - a2;
  const double b = unten ? (typ == 2 ? bf : bw) : (typ == 3 ? bf : bw);
  const double a_druck = unten ? a2 : a1, a_zug = unten ? a1 : a2;
  const double ms = std::fabs(m) - e * n;
  if (ms <= 1e-6) {
    as_unten = as_oben = 0.0;
    return 0;
  }
  const double kd = 100.0 * d / std::sqrt(ms / b);
  const int c = spalte(klasse);
  if (c < 0) {
    OUT24("kdTab: Falscher Beton");
    return 1;
  }
  double fyd = 0.0;
  STB_FYD(fyd);
  const double stahl = kTafelFyd / (fyd / 10.0);  // tables to the current steel
  const std::size_t sc = static_cast<std::size_t>(c);
  double ks = 0, ks1 = 0, ks2 = 0, rho1 = 1, rho2 = 1;
  bool druck = false;
  if (kd >= kHaupt[24].kd[sc]) {
    ks = 2.32;
    x = 0.025 * d;
    z = 0.991 * d;
  } else if (kd >= kHaupt[0].kd[sc]) {
    std::size_t r = 0;
    double t = 0;
    einordnen(kHaupt, c, kd, r, t);
    ks = zwischen(kHaupt[r - 1].ks, kHaupt[r].ks, t);
    x = zwischen(kHaupt[r - 1].xi, kHaupt[r].xi, t) * d;
    z = zwischen(kHaupt[r - 1].zeta, kHaupt[r].zeta, t) * d;
  } else {
    const double verh = a_druck / d;
    std::size_t bi = kBeiwerte.size();
    for (std::size_t k = 0; k < kBeiwerte.size(); ++k)
      if (verh <= kBeiwerte[k].grenze) {
        bi = k;
        break;
      }
    if (kd < kDruck[0].kd[sc] || bi == kBeiwerte.size()) {
      if (still) {
        as_unten = as_oben = -9999.0;
        *still = {m, n, kd, 100.0 * d, b, 100.0 * a_zug, 100.0 * a_druck};
        return 1;
      }
      nicht_moeglich(as_unten, as_oben, element, einheit, m, n, kd, 100.0 * d, b, 100.0 * a_zug, 100.0 * a_druck);
      return 1;
    }
    x = 0.617 * d;
    z = 0.743 * d;
    rho1 = kBeiwerte[bi].rho1;
    rho2 = kBeiwerte[bi].rho2;
    std::size_t r = 0;
    double t = 0;
    einordnen(kDruck, c, kd, r, t);
    ks1 = zwischen(kDruck[r - 1].ks1, kDruck[r].ks1, t);
    ks2 = zwischen(kDruck[r - 1].ks2, kDruck[r].ks2, t);
    druck = true;
  }
  const double fyd_kn = fyd / 10.0;
  const double as_t = (druck ? ks1 * rho1 : ks) * stahl * ms / (100.0 * d) + n / fyd_kn;
  const double as_c = druck ? ks2 * rho2 * stahl * ms / (100.0 * d) : 0.0;
  if (m >= 0.0) {
    as_unten = as_t;
    as_oben = as_c;
  } else {
    as_unten = as_c;
    as_oben = as_t;
  }
  return 0;
}

}  // namespace

int KDTAB(const std::int64_t& unbenutzt, const std::int64_t& klasse, const std::int64_t& typ, const double& bw,
          const double& h, const double& bf, const double& hf, const double& a1, const double& a2, const double& m,
          const double& n, double& as_unten, double& as_oben, double& x, double& z, const std::int64_t& element,
          const std::int64_t& einheit) {
  (void)unbenutzt;
  return kdtab(klasse, typ, bw, h, bf, hf, a1, a2, m, n, as_unten, as_oben, x, z, element, einheit, nullptr);
}

namespace kstb {
int kdtab_still(std::int64_t klasse, std::int64_t typ, double bw, double h, double bf, double hf, double a1,
                double a2, double m, double n, double& as_unten, double& as_oben, double& x, double& z,
                KdVerweigerung& v) {
  return kdtab(klasse, typ, bw, h, bf, hf, a1, a2, m, n, as_unten, as_oben, x, z, 0, 0, &v);
}
}  // namespace kstb
