#include "solver/root/timesteps.h"

#include "solver/libs/freeformat.h"
#include "solver/libs/units.h"
#include "solver/root/blocks.h"
#include "solver/root/hooks.h"
#include "solver/root/listfmt.h"
#include "solver/root/protocol.h"

namespace detail {

bool calc_formula(double& x, const std::string& formula) {
  if (!SULM_HOOKS.calcfx) {
    prot("*** error: Formelauswertung nicht vorhanden");
    x = 0;
    return false;
  }
  return SULM_HOOKS.calcfx(x, formula) == 0;
}

}  // namespace detail

int RSTEPFIL(double* t, int nlstep) {
  using namespace detail;
  auto failed = [] {
    sulmio::close_unit(kStepFileUnit);
    return fail("<ROOT> RSTEPFIL");
  };
  std::string name;
  int len = 0;
  if (FRGETC(name, kInputText, len, 1) != 0) return failed();
  sulmio::close_unit(kStepFileUnit);
  if (FRSTART(name.substr(0, static_cast<std::size_t>(len)), kStepFileUnit, kStepFileSlot) != 0) return failed();
  if (nlstep > 0 && FRGETVD(t, nlstep, kStepFileSlot) != 0) return failed();
  sulmio::close_unit(kStepFileUnit);
  return 0;
}

int INDELTAT(double* t, int nlstep, int mode) {
  using namespace detail;
  using lf::l5;
  auto failed = [] { return fail("<ROOT> INDELTAT"); };
  if (mode == 0) {
    int form = 0;
    if (FRGETI(form, 0, 3, 1) != 0) return failed();
    switch (form) {
      case 0:
        if (nlstep > 0 && FRGETVD(t, nlstep, 1) != 0) return failed();
        break;
      case 1:
        if (RSTEPFIL(t, nlstep) != 0) return failed();
        break;
      case 2: {
        double dt = 0;
        if (FRGETD(dt, 1) != 0) return failed();
        for (int i = 0; i < nlstep; ++i) t[i] = dt;
        break;
      }
      default: {
        double dt = 0;
        if (FRGETD(dt, 1) != 0) return failed();
        if (nlstep > 0) t[0] = dt;
        std::string formula;
        int len = 0;
        if (FRGETC(formula, kInputText, len, 1) != 0) return failed();
        double x = dt;
        for (int i = 2; i <= nlstep; ++i) {
          double v = x;
          if (!calc_formula(v, formula)) return failed();
          t[i - 1] = v;
          if (v == 0.0) return failed();
          x = dt * static_cast<double>(i);
        }
        break;
      }
    }
    return 0;
  }
  if (mode != 1 && mode != 2) return 0;
  for (int i = 0; i < 3; ++i) list_raw("");
  list_raw(l5(mode == 1 ? "T I M E    S T E P     I N C R E M E N T S" : "ABSOLUTE  TIME  AT  LOADSTEP"));
  list_raw("");
  list_raw(l5(std::string(7, ' ') + "Step" + std::string(10, ' ') + "time"));
  for (int i = 1; i <= nlstep; ++i)
    list_raw(l5(lf::fI(i, 5) + "     " + lf::fF(t[i - 1], 12, mode == 1 ? 7 : 3)));
  return 0;
}
