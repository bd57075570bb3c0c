// Words of the run's shared blocks (blocks.h) that the numerics
// (renumbering, assembly, equation solvers, work partition, history store)
// read and write, one accessor each, and the few run words that only the
// numerics and the step loop share (block `numblk::run`).
#pragma once
#include <cstdint>

#include "solver/root/blocks.h"

namespace numblk {

// Words of the assembly, the solvers and the history store that the step
// loop sets and the numerics read.
struct RunBlock {
  int lin_k_stored = 0;   // `sulmsys`: the linear stiffness part is stored
  int first_step = 1;     // first step of this run
  int iter = 0;           // iteration counter of the current step
  int block_switch = 1;   // 1 whole matrix in memory, 2 blocks on the stiffness file
  std::int64_t lower = 1; // current equation block
  std::int64_t upper = 0;
  std::int64_t nprofile = 0;  // off-diagonal values of one profile (isolver 4, 5)
  int elo_flag = 0;       // element-load flag of the current element
  int nl_old = 1;         // `tapes`: history copy of the converged state
  int nl_new = 2;         // `tapes`: history copy being computed
  int nl_read = 1;        // `tapes`: history copy the elements read
};
extern RunBlock run;

// `sol` words used by the numerics.
inline std::int32_t& numnp() { return ::sol.i[1]; }
inline std::int32_t& neq() { return ::sol.i[2]; }
inline std::int32_t& nwk() { return ::sol.i[3]; }
inline std::int32_t& maxest() { return ::sol.i[4]; }
inline std::int32_t& isolver() { return ::sol.i[6]; }
inline std::int32_t& nsupp() { return ::sol.i[7]; }
inline std::int32_t& nband() { return ::sol.i[8]; }
inline std::int32_t& numeg() { return ::sol.i[9]; }
inline std::int32_t& step() { return ::sol.i[10]; }
inline std::int32_t& maxnodes() { return ::sol.i[13]; }   // most nodes of an element
inline std::int32_t& nelem() { return ::sol.i[14]; }      // elements of the model
inline std::int32_t& maxndf() { return ::sol.i[21]; }
inline std::int32_t& istady() { return ::sol.i[33]; }

// A step of the step loop without equilibrium iteration has no stress pass
// 3: its output pass 8 is the only update of the step, so it writes the
// element histories on to the next step (which then reads the state the
// step ended in instead of a copy that was never written).
inline bool output_pass_keeps_history() {
  return ::el.ind == 8 && (::sulmsys.istady == 1 || ::sulmsys.istady == 2) && ::sulmsys.iteration == 0;
}

}  // namespace numblk
