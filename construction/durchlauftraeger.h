// Reinforced-concrete continuous beams of one to five spans with optional
// cantilevers (construction group, command 6): the dialogue, the elevation
// with two cross-sections per span, the reinforcement from the amounts the
// user enters, and the design from one load per span (not offered by the
// command). Spans are numbered 0 (left cantilever) to n + 1 (right
// cantilever), supports 1 to n + 1; support j lies between spans j - 1 and j.
#pragma once
#include <array>
#include <cstdint>

#include "construction/balken_hilfen.h"

struct DLT_ZUSTAND_t {
  std::int64_t n = 0, kL = 0, kR = 0, i1 = 1, i2 = 0;
  std::array<double, 7> l{}, a{};  // clear spans, support lengths (m)
  // Cross-section columns: type (a real, rounded where used), web width,
  // height, flange width, flange thickness.
  std::array<double, 21> typ{}, bw{}, h{}, b{}, hf{};
  double dmL = 0.0, dmLmax = 0.0, dmW = 0.0, sL = 0.0, sW = 0.0, rS = 0.0;
  std::int64_t beton = 0, stahl = 0;
  double c = 0.0;
  std::array<double, 7> AsF{}, AsS{}, aswL{}, aswR{}, aswM{}, stL{}, stR{}, p{};
  std::array<std::int64_t, 7> stag{}, clsL{}, clsR{}, cls{};
  double x0 = 0.0, y0 = 0.0;
  std::int64_t statik_schalter = 0, mit_statik = 0, G1 = 0, G2 = 0;
  // The answers of the yes/no questions, offered again.
  std::int64_t gleiche_felder = 0, gleiche_auflager = 0, gleiche_querschnitte = 0, geometrie_korr = 0,
               bewehrung_korr = 0;
  // Derived by the elevation: support points S1..S6, span points Q1..Q4, the
  // ten points of sections 1 and 2 of every span, whether they were drawn.
  double yT = 0.0;
  std::array<std::array<kbalken::Punkt, 7>, 7> S{}, Q{};
  std::array<std::array<std::array<kbalken::Punkt, 11>, 3>, 7> P{};
  std::array<std::array<bool, 3>, 7> schnitt{};
  // Bar data of the layout: top bars per support, bottom bars and stirrups
  // per span (counts negative: -k is k bars).
  std::array<std::int64_t, 7> posS{}, posF{}, posW{};
  std::array<double, 7> dS{}, cntS{}, dF{}, cntF{}, dW{}, sBuegel{};
  // Internal forces of the design from loads (kNm, kN).
  std::array<double, 7> MF{}, MS{}, VLi{}, VRe{}, VSt{};
};
extern DLT_ZUSTAND_t DLT_ZUSTAND;

int DURCHLAUFTRAEGER();
int DLT_BEWEHRUNG_EINGABE();
int DLT_GEOMETRIE();
// One beam cross-section: ten marks, outline, dimensions and the title
// "SCHNITT" with its number; (x, y) the lower left corner of the web. 1
// refused (nothing drawn) or an element failed.
int BALKEN_QUERSCHNITT(std::int64_t objektflag, double x, double y, std::int64_t nummer, std::int64_t typ, double b,
                       double hf, double bw, double h, std::int64_t* punkte, double* X, double* Y);
int DLT_BUEGEL();
int DLT_FELDBEWEHRUNG();
int DLT_STUETZBEWEHRUNG();
// The bars of one section; the arrays hold top bars, bottom bars, stirrups.
int DLT_SCHNITTBEWEHRUNG(std::int64_t seite, const std::int64_t* punkte, const double* X, const double* Y, double c,
                         const std::int64_t* pos, const double* dm, const double* anzahl, std::int64_t faktor_oben,
                         std::int64_t faktor_unten);
int DLT_STATIK();
void DLT_INIT();

namespace kbalken {
// Coefficients of the internal forces of equal spans under a uniform load
// (times p Le² or p Le): field moment of span i, support moment of support j
// between two fields, shear at the left and right end of span i. n fields,
// 1 <= i, j <= n (supports 2..n interior).
double feldbeiwert(std::int64_t n, std::int64_t i);
double stuetzbeiwert(std::int64_t n, std::int64_t j);
double querkraftbeiwert(std::int64_t n, std::int64_t i, bool rechts);
}  // namespace kbalken
