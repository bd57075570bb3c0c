// Shared words of the solver that the numerics (renumbering, assembly,
// equation solvers, work partition, history store) read and write.
//
// The run's shared blocks (`sol`, `dim`, `sulmsys`, `erro`, `tapes`, `el`)
// are reached only through the accessors below, so that the numerics keep
// one place that knows where each word lives.
#pragma once
#include <cstdint>

namespace numblk {

// Capacities of the blocks as the solver lays them out.
inline constexpr int kSolWords = 100;   // integer and real words of `sol`
inline constexpr int kDimWords = 60;    // start words of `dim`
inline constexpr int kNparWords = 30;   // control array of one element group
inline constexpr int kItwo = 2;         // work words per 8-byte real

// Block `sol`: 100 4-byte integers and 100 8-byte reals (model database keys
// 1 and 2). Word numbers from 1.
struct SolBlock {
  std::int32_t iw[kSolWords + 1] = {};
  double rw[kSolWords + 1] = {};
};

// Block `dim`: start words in the work vector. Kept in 64 bits so that work
// vectors beyond 2^31 words address correctly.
struct DimBlock {
  std::int64_t w[kDimWords + 1] = {};
  std::int64_t mtot = 0;             // length of the work vector in words
  std::int64_t nfree = 0;            // element-data base
  std::int64_t nend = 0;             // nfree + maxest
  std::int64_t max_elpmat_data = 0;  // largest element-group data region
  std::int64_t itwo = kItwo;
};

// Run state the numerics share with the run driver and the step loop.
struct RunBlock {
  int trace = 0;          // `erro`: trace flag ("/t")
  int modex = 1;          // `sulmsys`: 0 check, 1 run, 2 continuation, 3 re-open
  int istore_lin_k = 0;   // `sulmsys`: keep the linear stiffness part
  int lin_k_stored = 0;   // `sulmsys`: the linear stiffness part is stored
  int unsym = 0;          // 1 exactly when isolver is 5
  int first_step = 1;     // first step of this run
  int iter = 0;           // iteration counter of the current step
  std::int64_t neqblock = 0;   // equations per block (isolver 2)
  int block_switch = 1;        // 1 whole matrix in memory, 2 blocks on file
  std::int64_t lower = 1;      // current equation block
  std::int64_t upper = 0;
  std::int64_t nprofile = 0;   // off-diagonal values of one profile (isolver 4, 5)
  int elo_flag = 0;       // element-load flag of the current element
  int nl_old = 1;         // `tapes`: history copy of the converged state
  int nl_new = 2;         // `tapes`: history copy being computed
  int nl_read = 1;        // `tapes`: history copy the elements read
  // `dyvar`: mass and damping of a dynamic run.
  int imass = 0;
  int idamp = 0;
  int n_nmass = 0;
  int n_nolimass = 0;
  int n_ndamp = 0;
  int n_nolidamp = 0;
};

// Block `el`: phase code and control array of the current group.
struct ElBlock {
  int ind = 0;
  int igroup = 0;
  std::int32_t npar[kNparWords + 1] = {};
};

extern SolBlock sol;
extern DimBlock dim;
extern RunBlock run;
extern ElBlock el;

// `sol` words used by the numerics.
inline std::int32_t& numnp() { return sol.iw[1]; }
inline std::int32_t& neq() { return sol.iw[2]; }
inline std::int32_t& nwk() { return sol.iw[3]; }
inline std::int32_t& maxest() { return sol.iw[4]; }
inline std::int32_t& isolver() { return sol.iw[6]; }
inline std::int32_t& nsupp() { return sol.iw[7]; }
inline std::int32_t& nband() { return sol.iw[8]; }
inline std::int32_t& numeg() { return sol.iw[9]; }
inline std::int32_t& step() { return sol.iw[10]; }
inline std::int32_t& maxnodes() { return sol.iw[13]; }   // most nodes of an element
inline std::int32_t& nelem() { return sol.iw[14]; }      // elements of the model
inline std::int32_t& maxndf() { return sol.iw[21]; }
inline std::int32_t& istady() { return sol.iw[33]; }

}  // namespace numblk
