// Routines of the solver that the run control calls but other parts of the
// solver provide (the model input, the analyses, the history spill files),
// and the record-file and direct-access libraries. Each entry is filled by
// its owner in hooks.cpp once the routine exists (the libraries are filled in
// already; tests put stand-ins in their place); an empty entry behaves as a
// failing routine: its error tag goes to the protocol and the caller fails.
#pragma once
#include <cstdint>
#include <string_view>

namespace detail {
int lib_fmopen(std::string_view name, int h, int unit, int reclen, std::string_view status);
int lib_fminit(int mode, int h);
int lib_fmclos(int h);
int lib_fmputi(const std::int32_t* a, int n, int k, int h);
int lib_fmgeti(std::int32_t* a, int n, int k, int h);
int lib_fmputd(const double* a, int n, int k, int h);
int lib_fmgetd(double* a, int n, int k, int h);
int lib_daopen(std::string_view name, int h, int unit, int physical, int logical, std::string_view status);
int lib_daclos(int h);
int lib_nlfopen(std::string_view name1, std::string_view name2, int unit1, int unit2);
// Connects the record-file libraries' reports to the protocol and the trace.
void install_solver_reporting();
}  // namespace detail

struct sulm_hooks_t {
  // record-file library: name, handle, unit, record length, status
  int (*fmopen)(std::string_view name, int h, int unit, int reclen, std::string_view status) = detail::lib_fmopen;
  int (*fminit)(int mode, int h) = detail::lib_fminit;
  int (*fmclos)(int h) = detail::lib_fmclos;
  int (*fmputi)(const std::int32_t* a, int n, int k, int h) = detail::lib_fmputi;
  int (*fmgeti)(std::int32_t* a, int n, int k, int h) = detail::lib_fmgeti;
  int (*fmputd)(const double* a, int n, int k, int h) = detail::lib_fmputd;
  int (*fmgetd)(double* a, int n, int k, int h) = detail::lib_fmgetd;
  // direct-access library: name, handle, unit, physical record length in
  // bytes, logical record length in bytes, status
  int (*daopen)(std::string_view name, int h, int unit, int physical, int logical,
                std::string_view status) = detail::lib_daopen;
  int (*daclos)(int h) = detail::lib_daclos;
  // history spill files: two names and two units
  int (*nlfopen)(std::string_view name1, std::string_view name2, int unit1, int unit2) = detail::lib_nlfopen;
  // model input: work vector (1-based words) and the common count bound
  int (*input)(std::int32_t* a, int bound) = nullptr;
  // skyline addresses from the column heights
  int (*addres)(std::int32_t* a, std::int64_t maxa_word, std::int64_t mht_word) = nullptr;
  // analyses by istady: 0 linear, 1 and 2 step loop, 3 eigenvalues, 4 hinges
  int (*linear)(std::int32_t* a) = nullptr;
  int (*steploop)(std::int32_t* a) = nullptr;
  int (*eigwert)(std::int32_t* a) = nullptr;
  int (*method4)(std::int32_t* a) = nullptr;
  // iteration total of the run (the step loop keeps it)
  std::int64_t (*iterations)() = nullptr;
  // the work-vector partition of the analysis by istady alone, once the
  // model is read and the skyline addressed (sizing a run that stopped
  // short of storage): 0 when it fits
  int (*partition)() = nullptr;

  // Routines the model input calls in other parts of the solver.
  // node order: identity, connectivity pass, renumbering into perm
  int (*iniperm)(std::int32_t* perm, std::int32_t n) = nullptr;
  int (*elopt)(std::int32_t* a, std::int32_t* gptr) = nullptr;
  int (*optimiere)(std::int32_t* a, const std::int32_t* gptr, const std::int32_t* counts,
                   const std::int32_t* lists, std::int32_t* perm) = nullptr;
  // clearing of arrays (n <= 0 is refused with a message and 1)
  int (*izero)(std::int32_t* a, std::int32_t n) = nullptr;
  int (*dzero)(double* a, std::int64_t n) = nullptr;
  // element history store: restart, flush of a buffer
  int (*nlinit)() = nullptr;
  int (*nlempty)(int f, int s) = nullptr;
  // displacement control input: EQ, HIST, VAL, FC, DL, D, TYPE, ID, NODE, DIR
  int (*dispconi)(std::int32_t* eq, std::int32_t* hist, double* val, double* fc, double* dl, double* d,
                  std::int32_t* type, std::int32_t* id, std::int32_t* node, std::int32_t* dir) = nullptr;
  // arc-length input: ID, load vector, NODE, DIR, VAL, support loads, SUPNUM
  int (*arcloads)(std::int32_t* id, double* load, std::int32_t* node, std::int32_t* dir, double* val,
                  double* suppload, std::int32_t* supnum) = nullptr;
  // formula f(x) of load and time functions: x in, value out; 1 after a
  // syntax error (reported), which ends the input
  int (*calcfx)(double& x, std::string_view formula) = nullptr;
  // response-spectrum parameters: class, ground acceleration, importance
  // class, damping in percent; 1 (after a message) refuses them
  int (*set_antwortspektrum)(std::string_view ground_class, double accel, int importance,
                             double damping) = nullptr;
};
extern sulm_hooks_t SULM_HOOKS;

namespace detail {
// Calls through the table; an empty entry writes the routine's tag.
int fm_open(std::string_view name, int h, int unit, int reclen, std::string_view status);
int fm_init(int mode, int h);
int fm_clos(int h);
int fm_puti(const std::int32_t* a, int n, int k, int h);
int fm_geti(std::int32_t* a, int n, int k, int h);
int fm_putd(const double* a, int n, int k, int h);
int fm_getd(double* a, int n, int k, int h);
int da_open(std::string_view name, int h, int unit, int physical, int logical, std::string_view status);
int da_clos(int h);
int nlf_open(std::string_view name1, std::string_view name2, int unit1, int unit2);
// The table as the program starts with it (every entry whose owner is
// built filled in).
sulm_hooks_t built_hooks();
// Closes (FMCLOS) every record-file handle opened through fm_open and not yet
// closed; used when a run ends with an error.
void close_open_stores();
}  // namespace detail
