// The solver's shared blocks: the named global tables that the run control,
// the input, the element families and the analyses share. Each block is one
// struct, declared here and defined once in blocks.cpp.
//
// Conventions:
// - Word and slot numbers start at 1: arrays are sized "capacity + 1" and
//   element 0 is unused, so that SOL.i[1] is numnp and DIM.w[1] the start word
//   of the ID array.
// - Start words and lengths inside the work vector are 64-bit (a work vector
//   of up to 90 million words is addressed in bytes far beyond 32 bits).
// - Texts (file names, the base name) are kept without trailing blanks.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace sulmcap {
constexpr int kSolWords = 100;       // integer and real words of `sol`
constexpr int kDimWords = 60;        // start words of `dim`
constexpr int kWorkFiles = 17;       // work-file name table ARBEITSDATEIEN
constexpr int kMaxDirections = 20;   // MAXNDF upper bound
constexpr int kMaxSteps = 5000;      // nlstep upper bound
constexpr int kNpar = 30;            // control array of an element group
constexpr int kDimelt = 60;          // start words of the current group
constexpr int kGrafEntries = 20;     // plot entries of `graf`
constexpr int kHingeCandidates = 500;  // candidate table of `meth4`
constexpr int kRestartKeys = 24;     // fixed key words of the restart store
constexpr int kMaxGroups = 65536;    // element groups (common input bound)
}  // namespace sulmcap

// Protocol unit and switches.
struct erro_t {
  int lprot = 699;   // protocol unit
  int itrace = 0;    // 1: every routine announces its entry tag ("/t")
  int idebug = 0;    // 1: additional debug prints ("/d")
  int iscreen = 1;   // 1: progress texts to the console
};
extern erro_t erro;

// Run control of the solver.
struct sulmsys_t {
  int modex = 0;         // 0 data check, 1 execution, 2 continuation, 3 re-open
  int istady = 0;        // analysis kind 0..4
  int iteration = 0;     // 1 = equilibrium iteration
  int isys = 0;          // system type 0..5
  int MAXNDF = 0;        // degrees of freedom per node
  int nproto = 0;        // 1 = full input echo
  int nprdis = 0;        // output each iteration (0) or each step (1)
  int istore_lin_k = 0;  // 1 = keep the linear stiffness
  int opt_band = 0;      // 1 = renumber the nodes
  int pr_disp = 0;       // displacement print switch
  int iunsym = 0;        // 1 exactly when isolver = 5
  int time_flag = 0;     // 0 none, 1 increments, 2 absolute times
  int element = 0;       // current element of the group being processed
  std::array<double, sulmcap::kMaxDirections + 1> richtg_vorz{};  // sign per direction
  std::array<int, sulmcap::kMaxSteps + 1> step_output{};  // element output per step (1 = yes)
};
extern sulmsys_t sulmsys;

// Model sizes: 100 integers and 100 reals, saved as model-database keys 1, 2.
// Integer words: 1 numnp, 2 neq, 3 nwk, 4 maxest, 5 nlstep, 6 isolver,
// 7 support nodes, 8 nband, 9 numeg, 10 current step, 12 next free database
// key, 13 largest nodes per element, 14 total elements, 15 unused input value,
// 21 MAXNDF, 22 isys, 23-25 id_disp, 26 nlhistory, 27 nload, 28 eload,
// 29 dispcontrol, 30 ncondisp, 31 displacement record length, 32 element
// result record length, 33 istady, 41-47 CODE stamp.
struct sol_t {
  std::array<std::int32_t, sulmcap::kSolWords + 1> i{};
  std::array<double, sulmcap::kSolWords + 1> d{};
  // First model-database key of every element group (key 3), 1-based.
  std::array<std::int32_t, sulmcap::kMaxGroups + 1> group_key{};
};
extern sol_t sol;

// Units, store handles, key numbers and names of a run.
struct tapes_t {
  // first group of units
  int lelem = 1;       // element-group data store
  int l2 = 2;
  int lin = 3;         // solver input file
  int lout = 4;        // listing
  int ldat = 9;        // <base>.dat
  int lnpar = 29;      // element-group control store
  int lnl1 = 31;       // nonlinear element work files
  int lnl2 = 32;
  int lprot = 699;     // protocol (second word)
  int lscreen = 6;     // console
  int ldebug = 8;      // debug output (not connected)
  int llag = 33;       // support reactions
  int ltap = 99;       // sulmtap.def
  // second group
  std::array<int, 4> leig{0, 12, 12, 12};  // eigenvalue scratch (three words)
  int l13 = 13;
  int lver = 18;       // displacement file
  int lmom = 19;       // element results
  int l15 = 15;
  int lstm = 21;       // stiffness file (out-of-core solver)
  int lstm_lin = 16;   // scratch twin of lstm
  // record-file handles
  int h_sul = 1, h_restart = 2, h_load = 3, h_dispcon = 4, h_suppload = 5;
  int h_mass = 6, h_damp = 7;
  int h_spring = 8;    // store of the time-dependent nodal springs
  int u_spring = 28;   // its unit
  int h_ver = 1;       // direct-access handle of the displacement file
  int reclen = 512;    // record length of the model database
  // key words of the restart store
  std::array<int, sulmcap::kRestartKeys + 1> krest{};
  std::array<int, 3> kbfgs{0, 45, 75};
  std::array<int, 4> kbroy{0, 45, 75, 85};
  // load store: vectors stored by the load input (histories of types 1
  // and 2) and the two work keys behind them
  int nloadvec = 0;
  int kwork1 = 1, kwork2 = 2;
  std::string base;    // <base>: the input file path without its extension
  std::string envdir;  // folder of the environment variable "sulm2011"
  int envlen = 0;
  // ARBEITSDATEIEN: 1-13 from sulmtap.def, 14 <base>.dat, 15-17 load input
  std::array<std::string, sulmcap::kWorkFiles + 1> files;
};
extern tapes_t tapes;

// Start words of the arrays in the work vector (64-bit, see above).
struct dim_t {
  std::array<std::int64_t, sulmcap::kDimWords + 1> w{};
  std::int64_t mtot = 0;     // length of the work vector in 4-byte words
  int itwo = 2;              // words per 8-byte real
  int nint = 1;              // words per integer
  // element-load pass: selector (0 loads constant during the iteration,
  // 1 loads that change, other values all) and the flag of the load-vector
  // routine (1 = iteration counter not 0: initial strains stay as they are)
  int elo_select = 0;
  int eps_frozen = 0;
  std::int64_t nfree = 0;    // element-data base
  std::int64_t nend = 0;     // nfree + maxest
  std::int64_t max_elpmat_data = 0;
  std::int64_t neqblock = 0;
  // current element group: first word of its data and first word behind it
  // (the length is word 38, the material storage word 39)
  std::int64_t group_start = 0;
  std::int64_t group_end = 0;
};
extern dim_t dim;

// Requested work-vector length ("sulmtap.def"), adjusted by the run driver;
// the file it came from and the length the file gives, for the storage
// messages (empty and 0 outside a run). `need`: the words the vector would
// have needed at the last storage stop (0: none). `whole_run`: set by the
// run driver, which names at its end what the whole run needs, so that a
// storage message only notes its own need.
struct work_t {
  std::int64_t length = 0;
  std::string file;
  std::int64_t given = 0;
  std::int64_t need = 0;
  bool whole_run = false;
};
extern work_t work;

// Page-control character of the listing.
struct formfd_t {
  char page = ' ';
};
extern formfd_t formfd;

// Element-result file: record length in bytes and record counter.
struct strrec_t {
  int reclen = 1;
  int counter = 0;
};
extern strrec_t strrec;

// Current element group.
struct el_t {
  int ind = 0;     // phase code of the current pass
  int group = 0;   // number of the current group
  std::array<std::int32_t, sulmcap::kNpar + 1> npar{};
};
extern el_t el;

// Start words of the current group's element arrays.
struct dimelt_t {
  std::array<std::int64_t, sulmcap::kDimelt + 1> w{};
};
extern dimelt_t dimelt;

// Equilibrium iteration and convergence control.
struct equiter_t {
  double epse = 0, etolr = 0, stol = 0, epsf = 0, fnorm = 0, ftolr = 0, ftol = 0,
         condmx = 0, dtol = 0, dnorm = 0, energy = 0;
  int maxupd = 0, nupd = 0, nonlin_k = 0, nonlin_d = 0, itemax = 0, method = 0,
      nrefsm = 0, ls = 0, update = 0, iter_on = 0, nonlin_m = 0, n_nolistiff = 0;
};
extern equiter_t equiter;

// Time integration constants.
struct dycon_t {
  double dylta = 0, alpha = 0, rayl1 = 0, rayl2 = 0;
  std::array<double, 8> a{};  // a0..a7
};
extern dycon_t dycon;

// Dynamics and eigenvalue input.
struct dyvar_t {
  int int_meth = 0, imass = 0, n_nmass = 0, n_nolimass = 0, idamp = 0, n_ndamp = 0,
      n_nolidamp = 0, n_iniz_disp = 0, n_iniz_vel = 0, n_iniz_accl = 0;
  int eigw_lmeth = 0, neigv = 0, nitem = 0, ifss = 0, ifpr = 0, ispektrum = 0;
  double epsm_svi = 0, rtol = 0, minmass = 0;
  // response-spectrum parameters as read (ispektrum = 1)
  std::string spec_class;
  int spec_importance = 0;
  double spec_accel = 0, spec_damping = 0;
};
extern dyvar_t dyvar;

// Load histories.
struct load_t {
  int nlhistory = 0;
  int ldfac = 1;       // leading dimension of the factor table: max(nlhistory, 1)
  int nload = 0;
  int nlaccel = 0;
  int eload = 0;
  int ihist = 0;       // current history
  double factor = 0;   // load factor of the current history
};
extern load_t load;

// Displacement and arc-length control.
struct dispcon_t {
  int dispcontrol = 0;
  int ncondisp = 0;
  int key1 = 1;   // one word
  int key2 = 2;   // four words
  // keys of the displacement-control store (handle 4, unit 24): the running
  // key of DISPCONT, the zeroed control forces (key1), the running key of
  // the pattern loops, the first pattern and the first key behind them
  int kcur = 2;
  int kpattern = 2;
  int kfirst = 2;
  int knext = 2;
  int handle = 4;
  int unit = 24;
};
extern dispcon_t dispcon;

// Arc-length control input (dispcontrol = 2).
struct arclen_t {
  int arclen_meth = 0;
  double iter_soll = 0;
  double ztol = 0;
  int nzurueck = 0;
  int control_eq = 0;         // equation of the control displacement (method 3)
  double control_value = 0;   // its value
};
extern arclen_t arclen;

// Graphic output selection of the input (read, mostly unused).
struct graf_t {
  int plot_graf = 0;
  std::array<float, 6> r{};
  int count = 0;
  struct entry { int node = 0, dir = 0, kind = 0, eq = 0; };
  std::array<entry, sulmcap::kGrafEntries + 1> e{};
};
extern graf_t graf;

// Hinge candidates of the plastic-hinge run.
struct meth4_t {
  int count = 0;
  struct cand { double ratio = 0; int element = 0, group = 0; };
  std::array<cand, sulmcap::kHingeCandidates + 1> c{};
};
extern meth4_t meth4;
