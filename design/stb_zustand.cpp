#include "design/stb_zustand.h"

#include <algorithm>

#include "core/base/fixtext.h"
#include "design/stb_dialog.h"

STB_ZUSTAND_t STB_ZUSTAND;

namespace kstb {

StbDienste DIENSTE;

double klasse_fck(std::int64_t code) {
  static constexpr int kKlassen[15] = {12, 16, 20, 25, 30, 35, 40, 45, 50, 55, 60, 70, 80, 90, 100};
  for (int k : kKlassen)
    if (code == k) return k;
  // -2 = C16/20 ... -15 = C100/115: the negated position in the list.
  if (code <= -2 && code >= -15) return kKlassen[-code - 1];
  return 0.0;
}

void zustand_vorbelegen() {
  auto& z = STB_ZUSTAND;
  z.norm = 3;
  z.beton = 20;
  z.stahl = 500;
  z.stahlgesetz = 2;
  z.betongesetz = 3;
  z.betonzug = 1;
  z.gamma_c = 1.5;
  z.gamma_s = 1.15;
  z.alfa_cc = 0.85;
  z.phi = 1.0;
  z.kriechgewicht = 1.0;
  z.eps_vor_stahl = 0.0;
  z.eps_vor_beton = 0.0;
}

void startmaterial() {
  STB_SET_MATERIAL(25, 500, 0, 2, 1.5, 1.15, 0);
}

}  // namespace kstb

std::int64_t STB_SET_NORM(std::int64_t& code) {
  const std::int64_t n = code == 1 || code == 3 || code == 4 ? code : 2;
  STB_ZUSTAND.norm = n;
  if (kstb::DIENSTE.lfk_norm) kstb::DIENSTE.lfk_norm(n);
  return n;
}

void STB_GET_NORM(std::int64_t& code) { code = STB_ZUSTAND.norm; }

void STB_GET_NORM_TEXT(const std::int64_t& code, std::string& text) {
  std::string t;
  switch (code) {
    case 1: t = kstb::text(3613, "DIN1045 7/1988"); break;
    case 3: t = kstb::text(3615, "EC2-GER 1/2011"); break;
    case 4: t = kstb::text(3617, "EC2 1/2011"); break;
    default: t = kstb::text(3614, "DIN1045-1 8/2008"); break;
  }
  const std::size_t n = text.size();
  text = kbase::pad(t, n);
}

int STBQ_NORM(std::int64_t& code) {
  std::int64_t pos = code;
  if (kstb::wahl(kstb::text(3612, "Stb-Bemessungsnorm"),
                 {kstb::text(3613, "DIN1045 7/1988"), kstb::text(3614, "DIN1045-1 8/2008"),
                  kstb::text(3615, "EC2-GER 1/2011"), kstb::text(3617, "EC2 1/2011")},
                 pos) != 0)
    return 1;
  // The superseded code cannot be chosen for new work.
  code = pos == 1 ? 2 : pos;
  return 0;
}

void STB_SET_MATERIAL(const std::int64_t& beton, const std::int64_t& stahl, const std::int64_t& betongesetz,
                      const std::int64_t& stahlgesetz, const double& gamma_c, const double& gamma_s,
                      const std::int64_t& betonzug) {
  auto& z = STB_ZUSTAND;
  // Grade and ductility class: the choice codes 1..6, the plain grades and
  // the stored codes (negative = class B) keep their grade and class.
  switch (stahl) {
    case 2: case 6: case -500: z.stahl = -500; z.duktilitaet = 0.8; break;
    case 3: case 420: z.stahl = 420; z.duktilitaet = 0.6; break;
    case 4: case -420: z.stahl = -420; z.duktilitaet = 0.8; break;
    default: z.stahl = 500; z.duktilitaet = 0.6; break;
  }
  z.beton = beton;
  z.betongesetz = betongesetz;
  z.betonzug = betonzug;
  z.stahlgesetz = stahlgesetz;
  z.phi = 1.0;
  z.kriechgewicht = 1.0;
  z.eps_vor_stahl = 0.0;
  z.eps_vor_beton = 0.0;
  z.fyk = (z.stahl == 500 || z.stahl == -500) ? 500.0 : 420.0;
  const double f = kstb::klasse_fck(beton);
  z.fck = f > 0.0 ? f : 12.0;
  z.es = 200000.0;
  STB_GET_ALFACC(z.alfa_cc);
  z.gamma_s = gamma_s;
  z.gamma_c = z.fck > 54.9 ? gamma_c * std::max(1.0, 1.0 / (1.1 - z.fck / 500.0)) : gamma_c;
}

void STB_BETON(std::int64_t& beton) { beton = STB_ZUSTAND.beton; }
void STB_GET_GAMMAC(double& g) { g = STB_ZUSTAND.gamma_c; }
void STB_SET_GAMMAC(const double& g) { STB_ZUSTAND.gamma_c = g; }
void STB_GET_GAMMAS(double& g) { g = STB_ZUSTAND.gamma_s; }
void STB_SET_GAMMAS(const double& g) { STB_ZUSTAND.gamma_s = g; }
void STB_GET_PHI_KRIECHEN(double& phi, double& gewicht) {
  phi = STB_ZUSTAND.phi;
  gewicht = STB_ZUSTAND.kriechgewicht;
}
void STB_SET_PHI_KRIECHEN(const double& phi, const double& gewicht) {
  STB_ZUSTAND.phi = std::clamp(phi, 1.0, 4.0);
  STB_ZUSTAND.kriechgewicht = std::clamp(gewicht, 0.5, 1.0);
}
void STB_GET_EPS_VOR_STAHL(double& e) { e = STB_ZUSTAND.eps_vor_stahl; }
void STB_SET_EPS_VOR_STAHL(const double& e) { STB_ZUSTAND.eps_vor_stahl = std::clamp(e, -1.0, 25.0); }
void STB_GET_EPS_VOR_BETON(double& e) { e = STB_ZUSTAND.eps_vor_beton; }
void STB_SET_EPS_VOR_BETON(const double& e) { STB_ZUSTAND.eps_vor_beton = std::clamp(e, -1.0, 1.0); }
void STB_GET_MAT_BETON_ZUG(std::int64_t& code) { code = STB_ZUSTAND.betonzug; }
void STB_SET_MAT_BETON_ZUG(const std::int64_t& code) { STB_ZUSTAND.betonzug = code; }
void STB_GET_DUKTILITAET(double& f) { f = STB_ZUSTAND.duktilitaet; }
void STB_CALC_FAK_PHI(double& f) {
  f = STB_ZUSTAND.phi > 1.001 ? 1.0 + STB_ZUSTAND.kriechgewicht * STB_ZUSTAND.phi : 1.0;
}
void STB_GET_ALFACC(double& a) { a = STB_ZUSTAND.norm == 1 ? 1.0 : 0.85; }
void STB_GET_ALFACT(double& a) { a = STB_ZUSTAND.norm == 1 ? 1.0 : 0.85; }
void STB_CALC_GAMMAC(const std::int64_t& bauteil, const std::int64_t& situation, double& g) {
  if (bauteil == 1)
    g = situation == 1 ? 1.55 : 1.8;
  else
    g = situation == 1 ? 1.3 : 1.5;
}
void STB_CALC_GAMMAS(const std::int64_t& situation, double& g) { g = situation == 1 ? 1.0 : 1.15; }
