// Support reactions as numbers beside the supported nodes of the placed
// result picture: one component of a load step (from the support-reaction
// file) or of a load-case combination (the superposed reactions the design
// stored in the model database), with a heading placed by the user.
#pragma once
#include <cstdint>
#include <string>

// 0 done or cancelled at the load-step question, 1 failed
// ("<AUSW> PLLAGKR"; the numbers written stay).
int PLLAGKR(const double* xp, const double* yp);

namespace kausw {
// The answers kept for the next call of the run: load step or combination
// (nlstep + 1), combination row (1..2d: 2c - 1 largest, 2c smallest of
// component c) and component (1..d).
struct LagerkraftWahl {
  std::int64_t fall = 1, zeile = 5, komponente = 3;
};
extern LagerkraftWahl LAGERKRAFT_WAHL;

// A reaction as its label shows it: no decimals below 1e-4 in magnitude,
// 3 below 1, 2 below 10, 1 below 100, none from 100 on; no blanks.
std::string lagerkraft_text(double wert);
}  // namespace kausw
