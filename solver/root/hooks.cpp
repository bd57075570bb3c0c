#include "solver/root/hooks.h"

#include <set>
#include <string>

#include "solver/libs/dafile.h"
#include "core/base/fmreport.h"
#include "solver/libs/arrays.h"
#include "solver/libs/history.h"
#include "solver/libs/recfile.h"
#include "solver/root/blocks.h"
#include "solver/linear/linear.h"
#include "solver/meth4/steploop.h"
#include "solver/utilities/fparser.h"
#include "solver/modal/eigwert.h"
#include "solver/modal/spectrum.h"
#include "solver/arclen/arcloads.h"
#include "solver/root/dispcon.h"
#include "solver/root/input.h"
#include "solver/root/loads.h"
#include "solver/root/partition.h"
#include "solver/root/protocol.h"
#include "solver/root/renumber.h"

namespace detail {

int lib_fmopen(std::string_view name, int h, int unit, int reclen, std::string_view status) {
  return FMOPEN(name, h, unit, reclen, status);
}
int lib_fminit(int mode, int h) { return FMINIT(mode, h); }
int lib_fmclos(int h) { return FMCLOS(h); }
int lib_fmputi(const std::int32_t* a, int n, int k, int h) { return FMPUTI(a, n, k, h); }
int lib_fmgeti(std::int32_t* a, int n, int k, int h) { return FMGETI(a, n, k, h); }
int lib_fmputd(const double* a, int n, int k, int h) { return FMPUTD(a, n, k, h); }
int lib_fmgetd(double* a, int n, int k, int h) { return FMGETD(a, n, k, h); }
int lib_daopen(std::string_view name, int h, int unit, int physical, int logical, std::string_view status) {
  // logical records of logical/4 values of 4 bytes
  return DAOPEN(name, h, unit, physical, logical / 4, 4, status);
}
int lib_daclos(int h) { return DACLOS(h); }
int lib_nlfopen(std::string_view name1, std::string_view name2, int unit1, int unit2) {
  return NLFOPEN(name1, name2, unit1, unit2);
}

void install_solver_reporting() {
  fm_report.build = fm_build::solver;
  // one free-form protocol line (a text that brings its blank keeps it)
  fm_report.protocol = [](std::string_view text) {
    if (!text.empty() && text[0] == ' ') prot_raw(text);
    else prot(text);
  };
  fm_report.protocol_int = [](std::string_view text, std::int64_t value) {
    FreeLine l;
    if (!text.empty() && text[0] == ' ') l = FreeLine(text.substr(1));
    else l = FreeLine(text);
    l << static_cast<long long>(value);
    prot(l);
  };
  fm_report.trace = [](std::string_view tag) { return erro.itrace == 1 ? SHWSUB(tag) : 0; };
}

}  // namespace detail

namespace detail {
namespace {
// The partition each analysis lays out first.
int partition_of_analysis() {
  std::int32_t mm = 0, m = 0, d = 0, nc = 0, ncp = 0;
  switch (sulmsys.istady) {
    case 0: return DIMENSL(mm);
    case 1:
    case 2: return dispcon.dispcontrol == 2 ? 0 : DIMENS(mm, m, d);
    case 3: return DIMENS3(mm, m, nc, ncp, d);
    case 4: return DIMENS4(mm);
    default: return 1;
  }
}
}  // namespace

// The entries whose owners are built.
sulm_hooks_t built_hooks() {
  sulm_hooks_t h;
  h.input = INPUT;
  h.linear = LINEAR;
  h.eigwert = EIGWERT;
  h.steploop = STEPLOOP;
  h.iterations = steploop_iterations;
  h.method4 = METHOD4;
  h.partition = partition_of_analysis;
  h.calcfx = CALCFX;
  h.set_antwortspektrum = [](std::string_view k, double ag, int imp, double xi) {
    if (spectrum::check(k, xi) != 0) return 1;
    SET_ANTWORTSPEKTRUM(k, ag, imp, xi);
    return 0;
  };
  h.addres = addres_hook;
  h.iniperm = INIPERM;
  h.elopt = ELOPT;
  h.optimiere = OPTIMIERE;
  h.izero = IZERO;
  h.dzero = DZERO;
  h.nlinit = NLINIT;
  h.nlempty = NLEMPTY;
  h.dispconi = [](std::int32_t* eq, std::int32_t* hist, double* val, double* fc, double* dl, double* d,
                  std::int32_t* type, std::int32_t* id, std::int32_t* node, std::int32_t* dir) {
    return DISPCONI(eq, hist, val, fc, dl, d, type, id, node, dir);
  };
  h.arcloads = [](std::int32_t* id, double* l, std::int32_t* node, std::int32_t* dir, double* val, double* supp,
                  std::int32_t* supnum) { return ARCLOADS(id, l, node, dir, val, supp, supnum); };
  return h;
}
}  // namespace detail

sulm_hooks_t SULM_HOOKS = detail::built_hooks();

namespace detail {
namespace {
int missing(std::string_view tag) { return fail(tag); }
std::set<int>& open_handles() {
  static std::set<int> s;
  return s;
}
}  // namespace

void close_open_stores() {
  while (!open_handles().empty()) fm_clos(*open_handles().begin());
}

int fm_open(std::string_view name, int h, int unit, int reclen, std::string_view status) {
  if (!SULM_HOOKS.fmopen) {
    prot(FreeLine("Error opening file ") << name);
    return missing("<LIBS> FMOPEN");
  }
  int rc = SULM_HOOKS.fmopen(name, h, unit, reclen, status);
  if (rc == 0) open_handles().insert(h);
  return rc;
}
int fm_init(int mode, int h) {
  return SULM_HOOKS.fminit ? SULM_HOOKS.fminit(mode, h) : missing("<LIBS> FMINIT");
}
int fm_clos(int h) {
  open_handles().erase(h);
  return SULM_HOOKS.fmclos ? SULM_HOOKS.fmclos(h) : missing("<LIBS> FMCLOS");
}
int fm_puti(const std::int32_t* a, int n, int k, int h) {
  return SULM_HOOKS.fmputi ? SULM_HOOKS.fmputi(a, n, k, h) : missing("<LIBS> FMPUTI");
}
int fm_geti(std::int32_t* a, int n, int k, int h) {
  return SULM_HOOKS.fmgeti ? SULM_HOOKS.fmgeti(a, n, k, h) : missing("<LIBS> FMGETI");
}
int fm_putd(const double* a, int n, int k, int h) {
  return SULM_HOOKS.fmputd ? SULM_HOOKS.fmputd(a, n, k, h) : missing("<LIBS> FMPUTD");
}
int fm_getd(double* a, int n, int k, int h) {
  return SULM_HOOKS.fmgetd ? SULM_HOOKS.fmgetd(a, n, k, h) : missing("<LIBS> FMGETD");
}
int da_open(std::string_view name, int h, int unit, int physical, int logical, std::string_view status) {
  return SULM_HOOKS.daopen ? SULM_HOOKS.daopen(name, h, unit, physical, logical, status)
                           : missing("<LIBS> DAOPEN");
}
int da_clos(int h) { return SULM_HOOKS.daclos ? SULM_HOOKS.daclos(h) : missing("<LIBS> DACLOS"); }
int nlf_open(std::string_view name1, std::string_view name2, int unit1, int unit2) {
  return SULM_HOOKS.nlfopen ? SULM_HOOKS.nlfopen(name1, name2, unit1, unit2) : missing("<LIBS> NLFOPEN");
}

}  // namespace detail
