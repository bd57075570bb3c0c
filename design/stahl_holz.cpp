#include "design/stahl_holz.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/base/fixtext.h"
#include "design/stb_dialog.h"

namespace {

struct Stahl {
  const char* text;
  double fy, fu;
};
constexpr Stahl kStahl[17] = {{"S235", 240, 360},     {"S275", 275, 410},     {"S355", 360, 490},
                              {"S275N/NL", 275, 370}, {"S275M/ML", 275, 370}, {"S355N/NL", 360, 470},
                              {"S355M/ML", 360, 450}, {"S460N/NL", 460, 550}, {"S460M/ML", 460, 530},
                              {"C35+N", 300, 550},    {"C45+N", 340, 620},    {"CS-38", 200, 380},
                              {"GS-45", 230, 450},    {"GS-52", 260, 520},    {"GS16Mn5N", 260, 430},
                              {"GS20Mn5N", 300, 500}, {"GS20Mn5V", 360, 500}};

const Stahl& stahl(std::int64_t s) { return kStahl[s >= 1 && s <= 17 ? s - 1 : 0]; }

struct Holz {
  std::int64_t code;
  const char* text;
  double w[11];  // fm, ft0, ft90, fc0, fc90, fv, kcr, E0, E90, G, rho
};
constexpr Holz kHolz[16] = {
    {1, "C16", {16, 10, 0.4, 17, 2.2, 3.2, 0.625, 8000, 270, 500, 310}},
    {2, "C24", {24, 14, 0.4, 21, 2.5, 4, 0.5, 11000, 370, 690, 350}},
    {3, "C30", {30, 18, 0.4, 23, 2.7, 4, 0.5, 12000, 400, 750, 380}},
    {4, "C35", {35, 21, 0.4, 25, 2.8, 4, 0.5, 13000, 430, 810, 400}},
    {21, "D30", {30, 18, 0.5, 23, 8, 4, 0.67, 11000, 730, 690, 530}},
    {22, "D35", {35, 21, 0.5, 25, 8.4, 4, 0.67, 12000, 800, 750, 540}},
    {23, "D40", {40, 24, 0.5, 26, 8.8, 4, 0.67, 13000, 860, 810, 550}},
    {24, "D60", {60, 36, 0.5, 32, 10.5, 4.5, 0.67, 17000, 1130, 1060, 700}},
    {31, "GL24h", {24, 16.5, 0.5, 24, 2.7, 3.5, 0.714, 11500, 300, 650, 380}},
    {32, "GL28h", {28, 19.5, 0.5, 26.5, 3, 3.5, 0.714, 12600, 300, 650, 410}},
    {33, "GL30h", {32, 22.5, 0.5, 29, 3.3, 3.5, 0.714, 13600, 300, 650, 430}},
    {34, "GL32h", {36, 26, 0.5, 31, 3.6, 3.5, 0.714, 14200, 300, 650, 450}},
    {35, "GL24c", {24, 14, 0.5, 21, 2.4, 3.5, 0.714, 11000, 300, 650, 350}},
    {36, "GL28c", {28, 16.5, 0.5, 24, 2.7, 3.5, 0.714, 12500, 300, 650, 380}},
    {37, "GL30c", {32, 19.5, 0.5, 26.5, 3, 3.5, 0.714, 13000, 300, 650, 410}},
    {38, "GL32c", {36, 22.5, 0.5, 29, 3.3, 3.5, 0.714, 13500, 300, 650, 430}}};

const Holz& holz(std::int64_t k) {
  for (const Holz& h : kHolz)
    if (h.code == k) return h;
  return kHolz[0];
}

// Preselections of the choices, kept for the run.
struct Wahl {
  std::int64_t stahl = 1, art = 1, nadel = 6, laub = 1, bsh = 1, nkl = 1;
};
Wahl W;

int liste(const char* titel, std::vector<std::string> e, std::int64_t& gemerkt, std::int64_t& pos) {
  std::int64_t p = gemerkt;
  if (kstb::wahl(titel, e, p) != 0) return 1;
  gemerkt = pos = p;
  return 0;
}

std::vector<std::string> holztexte(std::int64_t von, std::int64_t bis) {
  std::vector<std::string> v;
  for (std::int64_t k = von; k <= bis; ++k) v.emplace_back(holz(k).text);
  return v;
}

}  // namespace

void kstb::stahl_holz_zuruecksetzen() { W = Wahl{}; }

void STAHL_GET_RECHENWERT(const std::int64_t& wert, const std::int64_t& sorte, double& v) {
  switch (wert) {
    case 1: v = stahl(sorte).fy; break;
    case 2: v = stahl(sorte).fu; break;
    case 3: v = 210000; break;
    case 4: v = 81000; break;
    case 5: v = 0.000012; break;
    default: v = 0; break;
  }
}
void STAHL_GET_GAMMA(const std::int64_t& situation, double& g) { g = situation == 2 ? 1.0 : 1.1; }
void STAHL_GET_TEXT_STAHLSORTE(const std::int64_t& sorte, std::string& text) {
  text = kbase::pad(stahl(sorte).text, text.size());
}
int STAHL_Q_STAHL(std::int64_t& sorte) {
  std::vector<std::string> e;
  for (const Stahl& s : kStahl) e.emplace_back(s.text);
  return liste("Stahlsorte", e, W.stahl, sorte);
}
void STAHL_RECHNE_SIGMA(const std::int64_t& situation, const std::int64_t& sorte, const double& n, const double& m,
                        const double& a, const double& i, const double& z1, const double& z2, double& r1, double& r2) {
  double g = 1.1;
  STAHL_GET_GAMMA(situation, g);
  const double f = stahl(sorte).fy / g * 1000.0;
  r1 = (n / a + z1 * m / i) / f;
  r2 = (n / a + z2 * m / i) / f;
}
void STAHL_RECHNE_TAU(const std::int64_t& situation, const std::int64_t& sorte, const double& v, const double& s,
                      const double& i, const double& t, double& r) {
  double g = 1.1;
  STAHL_GET_GAMMA(situation, g);
  r = (v * s / i / t) / (stahl(sorte).fy / g * 1000.0 / std::sqrt(3.0));
}

void HOLZ_GET_RECHENWERT(const std::int64_t& wert, const std::int64_t& klasse, double& v) {
  const Holz& h = holz(klasse);
  const double f5 = klasse <= 10 ? 2.0 / 3.0 : 5.0 / 6.0;
  if (wert >= 1 && wert <= 7)
    v = h.w[wert - 1];
  else if (wert >= 11 && wert <= 13)
    v = h.w[wert - 4];
  else if (wert >= 14 && wert <= 16)
    v = h.w[wert - 7] * f5;
  else if (wert == 21)
    v = h.w[10];
  else if (wert == 22)
    v = klasse >= 21 && klasse <= 40 ? 0.7 : 0.8;
  else if (wert == 23)
    v = klasse >= 31 && klasse <= 40 ? 1.15 : 1.25;
  else
    v = 0;
}
void HOLZ_GET_TEXT_FESTIGKEIT(const std::int64_t& klasse, std::string& text) {
  text = kbase::pad(holz(klasse).text, text.size());
}
int HOLZ_Q_FKLASSE(std::int64_t& klasse) {
  std::int64_t art = 0, p = 0;
  if (liste("Holzfestigkeit", {"Nadelholz", "Laubholz", "Brettschichtholz"}, W.art, art)) return 1;
  if (art == 1) {
    if (liste("Nadelholzfestigkeit", holztexte(1, 4), W.nadel, p)) return 1;
    klasse = p;
  } else if (art == 2) {
    if (liste("Laubholzfestigkeit", holztexte(21, 24), W.laub, p)) return 1;
    klasse = p + 20;
  } else {
    if (liste("Brettschichtholzfestigkeit", holztexte(31, 38), W.bsh, p)) return 1;
    klasse = p + 30;
  }
  return 0;
}
int HOLZ_Q_NKL(std::int64_t& nkl) { return liste("Nutzungsklasse(NKL)", {"NKL_1", "NKL_2", "NKL_3"}, W.nkl, nkl); }
void HOLZ_GET_KLED(const std::int64_t& e, std::int64_t& kled) {
  switch (e) {
    case 6: kled = 2; break;
    case 2: case 3: case 5: case 8: case 11: case 13: case 15: kled = 3; break;
    case 12: kled = 5; break;
    case 4: case 7: case 9: case 10: case 16: case 17: case 18: case 19: kled = 4; break;
    default: kled = 1; break;
  }
}
void HOLZ_GET_KMOD(const std::int64_t& nkl, const std::int64_t& kled, double& kmod) {
  static constexpr double kN12[6] = {0.6, 0.7, 0.8, 0.9, 1.0, 1.1};
  static constexpr double kN3[6] = {0.5, 0.55, 0.65, 0.7, 0.8, 0.9};
  const int k = kled >= 1 && kled <= 5 ? int(kled) - 1 : 5;
  kmod = nkl == 3 ? kN3[k] : kN12[k];
}
void HOLZ_GET_KDEF(const std::int64_t& nkl, double& kdef) { kdef = nkl == 1 ? 0.6 : nkl == 2 ? 0.8 : 2.0; }
void HOLZ_GET_GAMMA(const std::int64_t& situation, double& g) { g = situation == 2 || situation == 9 ? 1.0 : 1.3; }
void HOLZ_GET_KH(const std::int64_t& klasse, const double& h, double& kh) {
  if (klasse > 30)
    kh = h <= 0.6 ? std::min(std::pow(0.6 / h, 0.1), 1.1) : 1.0;
  else
    kh = h <= 0.15 ? std::min(std::pow(0.15 / h, 0.2), 1.3) : 1.0;
}
void HOLZ_GET_ABBRAND(const std::int64_t& klasse, const double& t, double& e) {
  double beta = 0.8;
  const std::int64_t abbrand = 22;
  HOLZ_GET_RECHENWERT(abbrand, klasse, beta);
  e = beta * t / 1000.0;
}
void HOLZ_GET_KMOD_BRAND(const std::int64_t& art, const std::int64_t& klasse, const double& u, const double& a,
                         double& f) {
  double kfi = 1.25;
  const std::int64_t sel = 23;
  HOLZ_GET_RECHENWERT(sel, klasse, kfi);
  const double teiler = art == 1 ? 225.0 : art == 2 ? 125.0 : 333.0;
  f = kfi * (1.0 - (u / a) / teiler);
}
void HOLZ_RECHNE_SIGMA(const std::int64_t& klasse, const double& gamma, const double& kmod, const double& n,
                       const double& m, const double& a, const double& i, const double& z1, const double& z2,
                       double& r1, double& r2) {
  const Holz& h = holz(klasse);
  const double fmd = h.w[0] / gamma * kmod * 1000.0;
  const double f0d = (n < 0.0 ? h.w[3] : h.w[1]) / gamma * kmod * 1000.0;
  r1 = z1 * (m / i) / fmd + n / a / f0d;
  r2 = z2 * (m / i) / fmd + n / a / f0d;
}
void HOLZ_RECHNE_TAU(const std::int64_t& klasse, const double& gamma, const double& kmod, const double& v,
                     const double& s, const double& i, const double& b, double& r) {
  const Holz& h = holz(klasse);
  r = (v * s / i / b) / (h.w[6] * h.w[5] / gamma * kmod * 1000.0);
}
void HOLZ_I_QUERSCHNITT(const std::int64_t& typ, const double& b, const double& h, const double& bo, const double& ho,
                        const double& bu, const double& hu, double& z_oben, double& z_unten, double& b_min,
                        double& umfang, double& a, double& i, double& s, const std::int64_t& brandseiten,
                        const double& e) {
  const double d = std::max(0.01, b - 2 * e);
  double m = std::max(d, bo - 2 * e), o = std::max(d, bu - 2 * e);
  double t, v, u;
  if (brandseiten == 2) {
    t = std::max(0.0, ho - e);
    v = std::max(0.0, hu - 2 * e);
    u = std::max(0.01, h - e);
  } else if (brandseiten == 3) {
    t = std::max(0.0, ho - 2 * e);
    v = std::max(0.0, hu - e);
    u = std::max(0.01, h - e);
  } else {
    t = std::max(0.0, ho - 2 * e);
    v = std::max(0.0, hu - 2 * e);
    u = std::max(0.01, h - 2 * e);
  }
  const bool oben = brandseiten == 2, unten = brandseiten == 3;
  switch (typ) {
    case 1:
      umfang = 2 * (u + d) - (oben || unten ? d : 0.0);
      b_min = d;
      t = v = m = o = 0;
      break;
    case 2:
      umfang = 2 * u + d + m - (oben ? m : 0.0) - (unten ? d : 0.0);
      b_min = std::min(d, m);
      v = o = 0;
      break;
    case 3:
      umfang = 2 * u + d + o - (oben ? d : 0.0) - (unten ? o : 0.0);
      b_min = std::min(d, o);
      t = m = 0;
      break;
    case 4:
      umfang = 2 * u + m + o - (oben ? m : 0.0) - (unten ? o : 0.0);
      b_min = std::min({d, m, o});
      break;
    default:
      return;
  }
  const double w = u - t - v;
  a = m * t + o * v + d * w;
  const double zs = (t * m * t / 2 + o * v * (u - v / 2) + d * w * (t + w / 2)) / a;
  i = d * w * w * w / 12 + m * t * t * t / 12 + o * v * v * v / 12 + m * t * std::pow(zs - t / 2, 2) +
      o * v * std::pow(u - v / 2 - zs, 2) + d * w * std::pow(zs - t - w / 2, 2);
  if (zs >= w + t)
    s = (u - zs) * (u - zs) * o / 2;
  else if (t >= zs)
    s = zs * zs * m / 2;
  else
    s = (zs - t) * (zs - t) * d / 2 + m * t * (zs - t / 2);
  z_oben = -zs;
  z_unten = u - zs;
}
