#include "solver/root/hooks.h"

#include <set>
#include <string>

#include "solver/root/protocol.h"

sulm_hooks_t SULM_HOOKS;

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
