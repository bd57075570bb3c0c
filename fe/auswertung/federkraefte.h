// Spring forces of the plate springs (element type 15) written as numbers at
// the spring nodes: one load case from the element result file, or the
// superposition of all load cases from the model database (key 12, the
// extreme values of every spring with their accompanying values).
// Command 43 (AW_PLFEDKR).
#pragma once
#include <cstdint>
#include <string>

// 0 done, 1 failed or cancelled ("<AUSW> PLFEDKR" in the error file).
int PLFEDKR();
// Command 43: "Es sind keine Federn vorhanden" without a spring group.
int AW_PLFEDKR();

namespace kausw {

// Kept for the run: the load case, the direction and the accompanying
// component of the last call.
struct FederVorgaben {
  std::int64_t lastfall = 1, richtung = 1, zugehoerig = 1;
};
extern FederVorgaben FEDER_VORGABEN;

// The position of group g's table in model-database key 12: the 18 values
// of every spring of the spring groups before it, in model order.
std::int64_t feder_versatz(std::int64_t g);

void federkraefte_anmelden();

}  // namespace kausw
