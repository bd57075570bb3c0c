// The reinforced-concrete code state: which design code and which concrete and
// reinforcing-steel material are current. A calculation module sets the code
// (STB_SET_NORM) and the material (STB_SET_MATERIAL) and then asks values;
// every value routine reads this state. All arguments by reference, as the
// extension library calls them.
#pragma once
#include <cstdint>
#include <string>

struct STB_ZUSTAND_t {
  std::int64_t norm = 3;          // 1 DIN1045 7/1988, 2 DIN1045-1, 3 EC2-GER, 4 EC2
  std::int64_t beton = 20;        // fck 12..100, or -2 (C16/20) .. -15 (C100/115)
  std::int64_t stahl = 500;       // 500, -500, 420, -420 (negative: ductility class B)
  std::int64_t stahlgesetz = 2;   // 1..4
  std::int64_t betongesetz = 3;   // 0..6
  std::int64_t betonzug = 1;      // 1..3 (0 acts like 1)
  double fck = 20.0;
  double fyk = 500.0;
  double gamma_s = 1.15;
  double gamma_c = 1.5;
  double alfa_cc = 0.85;
  double es = 200000.0;
  double phi = 1.0;               // creep value 1..4
  double eps_vor_stahl = 0.0;     // per mille
  double eps_vor_beton = 0.0;     // per mille
  double kriechgewicht = 1.0;     // 0.5..1
  double duktilitaet = 0.6;       // 0.8 class B, 0.6 class A
};
extern STB_ZUSTAND_t STB_ZUSTAND;

// Design code: 1, 3, 4 kept, everything else 2; passed on to the load
// combinations' code word. Returns the stored code.
std::int64_t STB_SET_NORM(std::int64_t& code);
void STB_GET_NORM(std::int64_t& code);
void STB_GET_NORM_TEXT(const std::int64_t& code, std::string& text);
// Choice of the design code; entry 1 comes back as 2. 0 chosen, 1 cancelled.
int STBQ_NORM(std::int64_t& code);

void STB_SET_MATERIAL(const std::int64_t& beton, const std::int64_t& stahl, const std::int64_t& betongesetz,
                      const std::int64_t& stahlgesetz, const double& gamma_c, const double& gamma_s,
                      const std::int64_t& betonzug);

void STB_BETON(std::int64_t& beton);
void STB_GET_GAMMAC(double& g);
void STB_SET_GAMMAC(const double& g);
void STB_GET_GAMMAS(double& g);
void STB_SET_GAMMAS(const double& g);
void STB_GET_PHI_KRIECHEN(double& phi, double& gewicht);
void STB_SET_PHI_KRIECHEN(const double& phi, const double& gewicht);
void STB_GET_EPS_VOR_STAHL(double& e);
void STB_SET_EPS_VOR_STAHL(const double& e);
void STB_GET_EPS_VOR_BETON(double& e);
void STB_SET_EPS_VOR_BETON(const double& e);
void STB_GET_MAT_BETON_ZUG(std::int64_t& code);
void STB_SET_MAT_BETON_ZUG(const std::int64_t& code);
void STB_GET_DUKTILITAET(double& f);
void STB_CALC_FAK_PHI(double& f);
void STB_GET_ALFACC(double& a);
void STB_GET_ALFACT(double& a);
void STB_CALC_GAMMAC(const std::int64_t& bauteil, const std::int64_t& situation, double& g);
void STB_CALC_GAMMAS(const std::int64_t& situation, double& g);

namespace kstb {
// The module defaults of the code state (design code 3, C20/25, B500, ...).
void zustand_vorbelegen();
// The start-up material: C25/30, B500, parabola-rectangle, steel law 2.
void startmaterial();
// fck of a class code (positive fck or negated list position); 0 when the
// code names no class.
double klasse_fck(std::int64_t code);
// Load combinations' design-code word; empty: nothing (the frame program
// fills it).
struct StbDienste {
  void (*lfk_norm)(std::int64_t code) = nullptr;
};
extern StbDienste DIENSTE;
}  // namespace kstb
