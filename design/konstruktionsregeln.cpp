#include "design/konstruktionsregeln.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "design/stahlwerte.h"
#include "design/verankerung.h"

namespace {

struct Expo {
  const char* klasse;
  std::int64_t beton;
  double cmin, dc;
};
constexpr Expo kExpo[] = {
    {"XC0", 12, 0.01, 0.01},   {"XC1", 16, 0.01, 0.01},   {"XC2", 16, 0.02, 0.015}, {"XC3", 20, 0.02, 0.015},
    {"XC4", 25, 0.025, 0.015}, {"XD1", 30, 0.04, 0.015},  {"XD2", 35, 0.04, 0.015}, {"XD3", 35, 0.04, 0.015},
    {"XS1", 30, 0.04, 0.015},  {"XS2", 35, 0.04, 0.015},  {"XS3", 35, 0.04, 0.015}, {"XF1", 25, 0, 0},
    {"XF2", 35, 0, 0},         {"XF3", 35, 0, 0},         {"XF4", 30, 0, 0},        {"XA1", 25, 0, 0},
    {"XA2", 35, 0, 0},         {"XA3", 35, 0, 0},         {"XM1", 30, 0, 0},        {"XM2", 35, 0, 0},
    {"XM3", 35, 0, 0},         {"WO ", 12, 0, 0},         {"WF ", 12, 0, 0},        {"WA ", 12, 0, 0},
    {"WS ", 12, 0, 0}};

double cm_runden(double x) { return std::round(x * 100.0) / 100.0; }

// Longitudinal and transverse maximum spacing of the table, rounded to cm.
void abstaende(std::int64_t beton, double h, std::int64_t bereich, double& laengs, double& quer) {
  const bool hoch = beton > 50;
  switch (bereich) {
    case 1:
      laengs = std::min(0.7 * h, hoch ? 0.2 : 0.3);
      quer = std::min(h, hoch ? 0.6 : 0.8);
      break;
    case 2:
      laengs = std::min(0.5 * h, hoch ? 0.2 : 0.3);
      quer = std::min(h, hoch ? 0.4 : 0.6);
      break;
    default:
      laengs = std::min(0.25 * h, 0.2);
      quer = std::min(h, hoch ? 0.4 : 0.6);
      break;
  }
}

double flaeche(double ds) {
  double a = 0.01;
  STB_STAHL_AS(ds, a);
  return a;
}

}  // namespace

void STB_CMIN(std::string_view klasse, std::int64_t& beton, double& cmin, double& vorhaltemass) {
  while (!klasse.empty() && klasse.back() == ' ') klasse.remove_suffix(1);
  std::string k(klasse.substr(0, std::min<std::size_t>(klasse.size(), 3)));
  k.resize(3, ' ');
  for (char& c : k) c = char(std::toupper(static_cast<unsigned char>(c)));
  beton = 12;
  cmin = 0.0;
  vorhaltemass = 0.0;
  for (const Expo& e : kExpo)
    if (k == e.klasse) {
      beton = e.beton;
      cmin = e.cmin;
      vorhaltemass = e.dc;
      return;
    }
}

void STB_CALC_KC(const double& h, const double& fct_eff, const double& sigma_c, double& kc) {
  const double k = sigma_c < 0.0 ? 1.5 * h / std::min(h, 1.0) : 2.0 / 3.0;
  // A compressive stress that the section cannot crack under needs no
  // minimum reinforcement: kc does not go below 0.
  kc = std::clamp(0.4 * (1.0 + sigma_c / (k * fct_eff)), 0.0, 1.0);
}

void STB_SB(const double& ved, const double& vrdmax, std::int64_t& bereich) {
  bereich = ved <= 0.3 * vrdmax ? 1 : ved <= 0.6 * vrdmax ? 2 : 3;
}

void STB_MAXBAB(const std::int64_t& bauteil, const std::int64_t& beton, const double& h, const std::int64_t& bereich,
                const double& alfa, double& s_quer, double& s_laengs) {
  double l = 0.0, q = 0.0;
  abstaende(beton, h, bereich, l, q);
  if (bauteil == 1) l = 0.5 * h * (1.0 + 1.0 / std::tan(alfa));
  s_laengs = cm_runden(l);
  s_quer = cm_runden(q);
}

int STB_SCHUBBW(const std::int64_t& beton, const double& asw, const std::int64_t& schnitte, const double& h,
                const std::int64_t& bereich, const double& s_min, double& ds, double& s_quer, double& s) {
  double l = 0.0, q = 0.0;
  abstaende(beton, h, bereich, l, q);
  l = cm_runden(l);
  s_quer = cm_runden(q);
  double d = std::max(ds, 6.0);
  const double n = double(schnitte);
  for (int schritt = 0;; ++schritt) {
    if (asw <= n * flaeche(d) / l) {
      ds = d;
      s = l;
      return 0;
    }
    for (double x = l - 0.005; x >= s_min - 1e-12; x -= 0.005)
      if (asw <= n * flaeche(d) / x) {
        ds = d;
        s = x;
        return 0;
      }
    if (schritt >= 50) {
      ds = d;
      s = l;
      return 1;
    }
    STB_STAHL_NEXT_DM(d);
  }
}

void STB_BIEGEBW(const double& as, const double& b, const double& c, const double& ds_min, const double& ds_max,
                 double& ds, double& abstand, std::int64_t& anzahl, std::int64_t& lagen) {
  std::int64_t l = 1;
  double d = ds_min;
  double a1 = flaeche(d);
  auto achse = [&](double dd) { return std::max(dd / 1000.0 + std::max(dd / 1000.0, 0.02), abstand); };
  double a = achse(d);
  double dbr = 0.0;
  STB_DBR(0, 8.0, c, dbr);
  const double w = b - dbr - 2.0 * (c + 0.008);
  auto stabzahl = [&] { return std::int64_t(std::trunc(w / a)) + 1; };
  std::int64_t m = stabzahl();
  std::int64_t g = 2;
  while (as > double(g * l) * a1) {
    if (g < m) {
      ++g;
    } else {
      g = 2;
      double naechster = d;
      if (d < ds_max) STB_STAHL_NEXT_DM(naechster);
      if (naechster > d) {
        d = naechster;
      } else {
        // The largest diameter, or no larger one in the bar program: one
        // more layer with the smallest diameter.
        d = ds_min;
        ++l;
      }
      a1 = flaeche(d);
      a = achse(d);
    }
    m = stabzahl();
  }
  anzahl = g * l;
  abstand = w / double(g - 1);
  ds = d;
  lagen = l;
}
