#include "design/betonwerte.h"

#include <algorithm>
#include <cmath>

#include "design/stb_zustand.h"

namespace {

struct Klasse {
  double fctm, fctk5, ecm_ec2, ecm_din, ec0m;
};
// C12/15 .. C100/115.
constexpr Klasse kBeton[15] = {
    {1.6, 1.1, 27000, 21800, 25800}, {1.9, 1.3, 29000, 23400, 27400}, {2.2, 1.5, 30000, 24900, 28800},
    {2.6, 1.8, 31000, 26700, 30500}, {2.9, 2.0, 33000, 28300, 31900}, {3.2, 2.2, 34000, 29900, 33300},
    {3.5, 2.5, 35000, 31400, 34500}, {3.8, 2.7, 36000, 32800, 35700}, {4.1, 2.9, 37000, 34300, 36800},
    {4.2, 3.0, 38000, 35700, 37800}, {4.4, 3.1, 39000, 37000, 38800}, {4.6, 3.2, 41000, 39700, 40600},
    {4.8, 3.4, 42000, 42300, 42300}, {5.0, 3.5, 44000, 43800, 43800}, {5.2, 3.7, 45000, 45200, 45200}};

// Strain limits from C55/67 on (row 0: up to C50/60), per design code 2 and
// the codes 1, 3, 4.
struct Dehnung {
  double c2_din, cu2_din, c2_ec, cu2_ec, c3_din, cu3_din, c3_ec, cu3_ec, n_din, n_ec;
};
constexpr Dehnung kDehnung[7] = {
    {-2.0, -3.5, -2.0, -3.5, -1.35, -3.5, -1.75, -3.5, 2.0, 2.0},
    {-2.03, -3.1, -2.2, -3.1, -1.35, -3.1, -1.8, -3.1, 2.0, 1.75},
    {-2.06, -2.7, -2.3, -2.9, -1.4, -2.7, -1.9, -2.9, 1.9, 1.6},
    {-2.10, -2.5, -2.4, -2.7, -1.5, -2.5, -2.0, -2.7, 1.8, 1.45},
    {-2.14, -2.4, -2.5, -2.6, -1.6, -2.4, -2.2, -2.6, 1.7, 1.4},
    {-2.17, -2.3, -2.6, -2.6, -1.65, -2.3, -2.3, -2.6, 1.6, 1.4},
    {-2.20, -2.2, -2.6, -2.6, -1.7, -2.2, -2.4, -2.6, 1.55, 1.4}};

// Peak and ultimate strain of the nonlinear law per class (row 0 also for
// other codes): code 2, then codes 1, 3, 4.
struct Spitze {
  double c1_din, cu1_din, c1_ec, cu1_ec;
};
constexpr Spitze kSpitze[15] = {
    {-1.8, -3.5, -1.8, -3.5},  {-1.9, -3.5, -1.9, -3.5},  {-2.1, -3.5, -2.0, -3.5},  {-2.2, -3.5, -2.1, -3.5},
    {-2.3, -3.5, -2.2, -3.5},  {-2.4, -3.5, -2.25, -3.5}, {-2.5, -3.5, -2.3, -3.5},  {-2.55, -3.5, -2.4, -3.5},
    {-2.6, -3.5, -2.45, -3.5}, {-2.65, -3.4, -2.5, -3.2}, {-2.7, -3.3, -2.6, -3.0},  {-2.8, -3.2, -2.7, -2.8},
    {-2.9, -3.1, -2.8, -2.8},  {-2.95, -3.0, -2.8, -2.8}, {-3.0, -3.0, -2.8, -2.8}};

const Klasse& beton(std::int64_t klasse) {
  const int z = kstb::klassen_zeile(klasse);
  return kBeton[z < 0 ? 0 : z];
}

const Dehnung& dehnung() {
  const int z = kstb::klassen_zeile(STB_ZUSTAND.beton);
  return kDehnung[z < 9 ? 0 : z - 8];
}

double kriechfaktor() {
  double f = 1.0;
  STB_CALC_FAK_PHI(f);
  return f;
}

}  // namespace

namespace kstb {
int klassen_zeile(std::int64_t klasse) {
  static constexpr int kKlassen[15] = {12, 16, 20, 25, 30, 35, 40, 45, 50, 55, 60, 70, 80, 90, 100};
  const double f = klasse_fck(klasse);
  for (int i = 0; i < 15; ++i)
    if (f == kKlassen[i]) return i;
  return -1;
}
}  // namespace kstb

void STB_FCK(double& fck) { STB_GET_FCK(STB_ZUSTAND.beton, fck); }
void STB_GET_FCK(const std::int64_t& klasse, double& fck) {
  const double f = kstb::klasse_fck(klasse);
  fck = f > 0.0 ? f : 12.0;
}
void STB_FCM(double& fcm) { STB_GET_FCM(STB_ZUSTAND.beton, fcm); }
void STB_GET_FCM(const std::int64_t& klasse, double& fcm) {
  STB_GET_FCK(klasse, fcm);
  fcm += 8.0;
}
void STB_FCTM(double& fctm) { fctm = beton(STB_ZUSTAND.beton).fctm; }
void STB_FCTK5(double& fctk) { fctk = beton(STB_ZUSTAND.beton).fctk5; }
void STB_FCTD(double& fctd) {
  double a = 0.85;
  STB_GET_ALFACT(a);
  fctd = beton(STB_ZUSTAND.beton).fctk5 * a / STB_ZUSTAND.gamma_c;
}
void STB_FCD(double& fcd) {
  double fck = 0.0;
  STB_FCK(fck);
  fcd = fck / STB_ZUSTAND.gamma_c * STB_ZUSTAND.alfa_cc;
}
void STB_CALC_GAMMA_STRICH(const double& fck, double& g) { g = std::max(1.0, 1.0 / (1.1 - fck / 500.0)); }
void STB_FCR(double& fcr) {
  double fck = 0.0;
  STB_FCK(fck);
  fcr = 0.85 * STB_ZUSTAND.alfa_cc * fck;
  if (fck > 50.0) {
    double g = 1.0;
    STB_CALC_GAMMA_STRICH(fck, g);
    fcr /= g;
  }
}
void STB_GET_ECM(const std::int64_t& norm, const std::int64_t& klasse, double& e) {
  if (norm == 1) {
    // The strength classes B15 .. B55 of the superseded code.
    switch (klasse) {
      case 25: case 2: case -2: e = 30000; return;
      case 35: case 3: case -3: e = 34000; return;
      case 45: case 4: case -4: e = 37000; return;
      case 55: case 5: case -5: e = 39000; return;
      default: e = 26000; return;
    }
  }
  e = (norm == 3 || norm == 4) ? beton(klasse).ecm_ec2 : beton(klasse).ecm_din;
}
void STB_GET_EC0M(const std::int64_t& norm, const std::int64_t& klasse, double& e) {
  e = (norm == 3 || norm == 4) ? beton(klasse).ecm_ec2 : beton(klasse).ec0m;
}
void STB_ECM(double& e) {
  STB_GET_ECM(STB_ZUSTAND.norm, STB_ZUSTAND.beton, e);
  e /= kriechfaktor();
}
void STB_EC0M(double& e) {
  STB_GET_EC0M(STB_ZUSTAND.norm, STB_ZUSTAND.beton, e);
  e /= kriechfaktor();
}
void STB_ECM_GAMMA(double& g) {
  if (STB_ZUSTAND.gamma_c <= 1.001)
    g = 1.0;
  else
    g = STB_ZUSTAND.norm == 4 ? 1.2 : 1.5;
}
void STB_ECM_NL(double& e) {
  const bool ec2 = STB_ZUSTAND.norm == 3 || STB_ZUSTAND.norm == 4;
  double g = 1.0;
  STB_ECM_GAMMA(g);
  if (ec2)
    STB_GET_ECM(STB_ZUSTAND.norm, STB_ZUSTAND.beton, e);
  else
    STB_GET_EC0M(STB_ZUSTAND.norm, STB_ZUSTAND.beton, e);
  e = e / kriechfaktor() * (ec2 ? 1.05 : 1.1) / g;
}
void STB_GMOD(double& g) {
  double e = 0.0;
  STB_ECM(e);
  g = e * 0.5 / 1.2;
}
void STB_CALC_GMOD(const double& e, const double& nu, double& g) { g = e * 0.5 / (1.0 + nu); }
void STB_ALFA_T(double& a) { a = 0.00001; }
void STB_GET_EPSC2(double& c, double& cu) {
  const auto& d = dehnung();
  const bool din = STB_ZUSTAND.norm == 2;
  c = din ? d.c2_din : d.c2_ec;
  cu = din ? d.cu2_din : d.cu2_ec;
}
void STB_GET_EPSC3(double& c, double& cu) {
  const auto& d = dehnung();
  const bool din = STB_ZUSTAND.norm == 2;
  c = din ? d.c3_din : d.c3_ec;
  cu = din ? d.cu3_din : d.cu3_ec;
}
void STB_GET_EPSC1(double& c, double& cu) {
  const int z = kstb::klassen_zeile(STB_ZUSTAND.beton);
  const auto& s = kSpitze[z < 0 ? 0 : z];
  const bool din = STB_ZUSTAND.norm == 2;
  c = din ? s.c1_din : s.c1_ec;
  cu = din ? s.cu1_din : s.cu1_ec;
}
void STB_GET_N_PARABEL(double& n) { n = STB_ZUSTAND.norm == 2 ? dehnung().n_din : dehnung().n_ec; }
void STB_EPSC(double& c, double& cu) {
  switch (STB_ZUSTAND.betongesetz) {
    case 2: STB_GET_EPSC3(c, cu); break;
    case 4: case 5: case 6: STB_GET_EPSC1(c, cu); break;
    default: STB_GET_EPSC2(c, cu); break;
  }
  c *= kriechfaktor();
}
void STB_GET_SPANNUNGSBLOCK(const std::int64_t& reduzieren, double& eta, double& lambda) {
  double fck = 0.0;
  STB_FCK(fck);
  const std::int64_t n = STB_ZUSTAND.norm;
  if (n == 3 || n == 4) {
    lambda = fck > 50.1 ? 0.8 - (fck - 50.0) / 400.0 : 0.8;
    eta = fck > 50.1 ? 1.0 - (fck - 50.0) / 200.0 : 1.0;
  } else if (n == 1) {
    lambda = 0.8;
    eta = 0.95;
  } else {
    lambda = fck > 50.1 ? 1.0 - fck / 250.0 : 0.8;
    eta = fck > 50.1 ? 1.05 - fck / 500.0 : 0.95;
  }
  if (reduzieren == 1) eta *= 0.9;
}
void STB_FBD(const std::int64_t& verbund, const double& ds, double& fbd) {
  double fctd = 0.0, a = 0.85;
  STB_FCTD(fctd);
  STB_GET_ALFACT(a);
  // The tensile strength in the bond stress is limited to that of C60/75
  // (fctk,0.05 = 3.1 MN/m²), in good and in poor bond conditions.
  fctd = std::min(fctd, a * 3.1 / STB_ZUSTAND.gamma_c);
  const double eta1 = verbund == 1 ? 1.0 : 0.7;
  const double eta2 = ds > 32.0 ? (132.0 - ds) / 100.0 : 1.0;
  fbd = 2.25 * eta1 * eta2 * fctd;
  if (STB_ZUSTAND.norm != 4) fbd /= 0.85;
}
