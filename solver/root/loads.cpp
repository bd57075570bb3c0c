/*
 * Reads load histories and nodal records from the input and turns them into vectors of one value
 * per equation, kept under numbered keys in the direct-access stores. LOADS, NODMAS and INIDVA
 * share the same path: read a list, map node and direction to an equation through id, gather the
 * values, write the vector. The input is read in sequence, so the order of the lists is fixed by
 * the code. NODMAS selects histories by their types, which LOADS reads. ADDRES stands apart and
 * turns column heights into the matrix addresses for the chosen solver.
 */
#include "solver/root/loads.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "solver/libs/freeformat.h"
#include "solver/libs/units.h"
#include "solver/root/blocks.h"
#include "solver/root/blocks_num.h"
#include "solver/root/hooks.h"
#include "solver/root/listfmt.h"
#include "solver/root/protocol.h"
#include "solver/root/timesteps.h"

namespace {

using namespace detail;
using lf::fF;
using lf::fG;
using lf::fI;

// Fails with the message "DZERO" when no hook is installed, so callers test the result before they
// rely on a cleared array.
int dzero(double* a, std::int64_t n) {
  if (!SULM_HOOKS.dzero) return fail("DZERO");
  return SULM_HOOKS.dzero(a, n);
}

// Equation of a record (0: fixed direction, no equation).
int equation(const std::int32_t* id, int node, int d) {
  // Node and direction count from 1: node 3, direction 2 with MAXNDF = 6 reads id[13]. A negative
  // entry stands for the same equation as its positive value, so -7 gives 7.
  std::int32_t v = id[static_cast<std::size_t>(node - 1) * sulmsys.MAXNDF + static_cast<std::size_t>(d - 1)];
  return v < 0 ? -v : v;
}

// One record: node, direction, [history,] value.
int read_record(int& node, int& d, int* h, double& value) {
  // The limits handed over here are what the later indexing by node, direction and history relies
  // on. With h null the record has no history field, as for constant masses and initial values.
  if (FRGETI(node, 1, sol.i[1], 1) != 0) return 1;
  if (FRGETI(d, 1, sulmsys.MAXNDF, 1) != 0) return 1;
  if (h && FRGETI(*h, 1, load.nlhistory, 1) != 0) return 1;
  return FRGETD(value, 1);
}

// The records of one list, read into the node, direction, history and
// value lists.
int read_records(int count, std::int32_t* node, std::int32_t* dir, std::int32_t* hist, double* val) {
  for (int i = 0; i < count; ++i) {
    int n = 0, d = 0, h = 0;
    double v = 0;
    // A record enters the lists after it has been read completely. On failure the earlier records
    // stay in the lists and the rest is untouched.
    if (read_record(n, d, hist ? &h : nullptr, v) != 0) return 1;
    node[i] = n;
    dir[i] = d;
    if (hist) hist[i] = h;
    val[i] = v;
  }
  return 0;
}

void list_records(const char* title, const char* head, int count, const std::int32_t* node,
                  const std::int32_t* dir, const std::int32_t* hist, const double* val) {
  list_raw("");
  list_raw(lf::l5(title));
  list_raw("");
  list_raw(lf::l5(head));
  for (int i = 0; i < count; ++i) {
    // Prints the fields in the order they were read; a null hist drops the history column, and the
    // caller's head line must match.
    std::string l = "     " + fI(node[i], 5) + "     " + fI(dir[i], 5);
    if (hist) l += "     " + fI(hist[i], 5);
    l += "   " + fG(val[i], 12, 4);
    list_raw(l);
  }
}

// Opens a scratch store of time-dependent values, entered as name `slot` of
// the work-file table.
int open_time_store(int slot, const char* name, int h, int unit) {
  // The springs, masses and dampers use the slots 15, 16 and 17 of the name table.
  tapes.files[static_cast<std::size_t>(slot)] = name;
  if (fm_open(name, h, unit, 1024, "SCRATCH") != 0) return 1;
  return fm_init(1, h);
}

// For every history of `kind` in ascending order: the vector of its records
// (value x sign when signed) under the next key of store h, counting from
// *key. Records of fixed directions add nothing.
int store_by_history(int kind, const std::int32_t* type, int count, const std::int32_t* node,
                     const std::int32_t* dir, const std::int32_t* hist, const double* val, const std::int32_t* id,
                     double* vec, bool signed_values, int h, int& key) {
  // Keys count the histories of the wanted type, not history numbers: with types 4, 1, 4 and kind
  // 4, history 1 gets key 1 and history 3 gets key 2. A matching history without records still
  // stores a zero vector, so the count holds for a reader that steps through the types. A record
  // whose history has another type is passed over.
  const int neq = sol.i[2];
  for (int hi = 1; hi <= load.nlhistory; ++hi) {
    load.ihist = hi;
    if (type[hi - 1] != kind) continue;
    if (dzero(vec, neq) != 0) return 1;
    for (int i = 0; i < count; ++i) {
      if (hist[i] != hi) continue;
      int eq = equation(id, node[i], dir[i]);
      if (eq == 0) continue;
      // The sign table is indexed by the 1-based direction. Springs, masses and dampers ask for no
      // sign and go in as read; accelerations take it.
      double s = signed_values ? sulmsys.richtg_vorz[static_cast<std::size_t>(dir[i])] : 1.0;
      // Records that share an equation and a history add up.
      vec[eq - 1] += val[i] * s;
    }
    // Raised before the write, so on return key is the last key used and a later call can go on
    // from there.
    ++key;
    if (fm_putd(vec, neq, key, h) != 0) return 1;
  }
  return 0;
}

}  // namespace

// Reads the histories first, then node loads, springs and accelerations. The lists node and dir
// are reused by all three record lists, so each list must be turned into stored vectors before the
// next one is read.
int LOADS(std::int32_t* id, double* r, std::int32_t* node, std::int32_t* dir, double* val, std::int32_t* hist,
          std::int32_t* ahist, double* fac, std::int32_t* type, double* suppload, const std::int32_t* lagernr,
          double* spring, double* springval) {
  trace("<ROOT>  LOADS  ");
  auto failed = [] { return fail("<ROOT> LOADS"); };
  const int neq = sol.i[2];
  const int nlstep = sol.i[5];
  const int M = sulmsys.MAXNDF;
  const int nsupp = sol.i[7];
  const int ld = load.ldfac;
  // 1.
  if (dzero(r, neq) != 0) return failed();
  // INIDVA writes the initial displacements under this same key, so it has to run after LOADS or
  // its vector would be replaced by zeros.
  if (sulmsys.modex != 2 && fm_putd(r, neq, tapes.krest[6], tapes.h_restart) != 0) return failed();
  // Starts the key count of the load store afresh, so a repeated call numbers its vectors from 1
  // again.
  tapes.nloadvec = 0;
  // Without histories none of the record lists below is read, whatever their counts say.
  if (load.nlhistory > 0) {
    // 3. histories and their factors
    if (dzero(fac, static_cast<std::int64_t>(nlstep) * ld) != 0) return failed();
    // The table keeps the factors of one step together, so those of one history lie ldfac places
    // apart. They are read into this row first and spread out afterwards.
    std::vector<double> row(static_cast<std::size_t>(nlstep));
    for (int h = 1; h <= load.nlhistory; ++h) {
      load.ihist = h;
      int i = 0, t = 0, kind = 0;
      if (FRGETI(i, 1, load.nlhistory, 1) != 0 || FRGETI(t, 1, 6, 1) != 0 || FRGETI(kind, 0, 3, 1) != 0)
        return failed();
      type[h - 1] = t;
      // Kind 0 reads nlstep factors from the input itself, kind 1 reads them from a named file,
      // kind 2 repeats one value for all steps, and kind 3 evaluates a formula at each step.
      switch (kind) {
        case 0:
          if (FRGETVD(row.data(), nlstep, 1) != 0) return failed();
          break;
        case 1: {
          std::string name;
          int len = 0;
          if (FRGETC(name, kInputText, len, 1) != 0) return failed();
          // The unit is freed before it is opened for this history's file.
          sulmio::close_unit(kStepFileUnit);
          int rc = FRSTART(name.substr(0, static_cast<std::size_t>(len)), kStepFileUnit, kStepFileSlot);
          if (rc == 0) rc = FRGETVD(row.data(), nlstep, kStepFileSlot);
          // Closed before rc is tested, so the unit does not stay open when reading the file
          // fails.
          sulmio::close_unit(kStepFileUnit);
          if (rc != 0) return failed();
          break;
        }
        case 2: {
          double f = 0;
          if (FRGETD(f, 1) != 0) return failed();
          std::fill(row.begin(), row.end(), f);
          break;
        }
        default: {
          double dt = 0;
          if (FRGETD(dt, 1) != 0) return failed();
          std::string formula;
          int len = 0;
          if (FRGETC(formula, kInputText, len, 1) != 0) return failed();
          for (int s = 1; s <= nlstep; ++s) {
            // x goes into the formula as the time and comes back as the factor, so it is set anew
            // for each step. With dt = 0.5 step 3 is evaluated at 1.5; the first step lies at dt,
            // not at zero.
            double x = dt * s;
            if (!calc_formula(x, formula)) return failed();
            row[static_cast<std::size_t>(s - 1)] = x;
          }
          break;
        }
      }
      for (int s = 1; s <= nlstep; ++s)
        fac[static_cast<std::size_t>(s - 1) * ld + static_cast<std::size_t>(i - 1)] = row[static_cast<std::size_t>(s - 1)];
      if (sulmsys.nproto > 0) {
        list_raw("");
        list_raw(lf::l5("F L O A D   F A C T O R S   F O R   \" L O A D \"   H I S T O R Y  ") + fI(h, 5));
        list_raw(lf::l5(" H I S T O R Y   T Y P E") + fI(t, 5));
        list_raw("");
        list_raw(lf::l5("   Step         Fload"));
        for (int s = 1; s <= nlstep; ++s)
          list_raw("     " + fI(s, 7) + "   " + fG(fac[static_cast<std::size_t>(s - 1) * ld + static_cast<std::size_t>(i - 1)], 12, 4));
      }
    }
    // 4. node loads
    if (load.nload > 0) {
      // The records are read in every mode, even when no vector is built from them, because the
      // next list follows in the same input.
      if (read_records(load.nload, node, dir, hist, val) != 0) return failed();
      if (sulmsys.nproto > 0)
        list_records("N O D A L    L O A D S", " Node  Direction   History         Value", load.nload, node, dir, hist, val);
    }
    if (sulmsys.modex != 0) {
      // every history of type 1 gets its vector (zeros without records), so
      // that the vectors stand where their consumers count them
      const std::int64_t nsl = static_cast<std::int64_t>(M) * nsupp;
      for (int h = 1; h <= load.nlhistory; ++h) {
        load.ihist = h;
        if (nsupp > 0 && dzero(suppload, nsl) != 0) return failed();
        if (type[h - 1] == 1) {
          if (dzero(r, neq) != 0) return failed();
          for (int i = 0; i < load.nload; ++i) {
            if (hist[i] != h) continue;
            // The sign of the direction is applied once here, so the equation load and the support
            // load below stay opposite and equal.
            const double v = val[i] * sulmsys.richtg_vorz[static_cast<std::size_t>(dir[i])];
            int eq = equation(id, node[i], dir[i]);
            if (eq > 0) r[eq - 1] += v;
            // A load on a support node is also subtracted from the support loads, even if its
            // direction is fixed and has no equation. A value of 5 with sign 1 on such a direction
            // leaves r alone and puts -5 into suppload. Nodes with a support number of 0 are
            // skipped.
            int sn = lagernr[node[i] - 1];
            if (sn > 0) suppload[static_cast<std::size_t>(sn - 1) * M + static_cast<std::size_t>(dir[i] - 1)] -= v;
          }
          ++tapes.nloadvec;
          if (fm_putd(r, neq, tapes.nloadvec, tapes.h_load) != 0) return failed();
        }
        // Support vectors are stored under the history number for every type, while load vectors
        // are counted by nloadvec. With types 2, 1 the second history has load key 1 but support
        // key 2, and LOADV reads them back in the same way.
        if (nsupp > 0 && fm_putd(suppload, static_cast<int>(nsl), h, tapes.h_suppload) != 0) return failed();
      }
    }
    // 5. time-dependent nodal springs, in every mode
    if (equiter.n_nolistiff > 0) {
      if (open_time_store(15, kSpringStore, tapes.h_spring, tapes.u_spring) != 0) return failed();
      if (read_records(equiter.n_nolistiff, node, dir, hist, springval) != 0) return failed();
      if (sulmsys.nproto > 0)
        list_records("TIME/LOADSTEP - DEPENDEND - NODAL  SPRINGS ", " Node  Direction   History        Spring",
                     equiter.n_nolistiff, node, dir, hist, springval);
      // The springs have a store of their own, so their keys start at 1 independently of the load
      // vectors.
      int key = 0;
      if (store_by_history(4, type, equiter.n_nolistiff, node, dir, hist, springval, id, spring, false,
                           tapes.h_spring, key) != 0)
        return failed();
    }
    // 6. nodal accelerations
    if (load.nlaccel > 0) {
      if (read_records(load.nlaccel, node, dir, ahist, val) != 0) return failed();
      if (sulmsys.nproto > 0)
        list_records("N O D A L    A C C E L E R A T I O N S", " Node  Direction   History  Acceleration",
                     load.nlaccel, node, dir, ahist, val);
      // The running count nloadvec is passed as the key, which puts the acceleration vectors
      // behind the load vectors in the same store: with two histories of type 1, the first of type
      // 2 gets key 3. LOADV depends on this order.
      if (sulmsys.modex != 0 &&
          store_by_history(2, type, load.nlaccel, node, dir, ahist, val, id, r, true, tapes.h_load,
                           tapes.nloadvec) != 0)
        return failed();
    }
  }
  // 8. the two work vectors of the load store
  tapes.kwork1 = tapes.nloadvec + 1;
  // With three stored vectors the work keys are 4 and 5. Both are filled with zeros below, so a
  // read before the first update finds a valid vector.
  tapes.kwork2 = tapes.nloadvec + 2;
  if (dzero(r, neq) != 0) return failed();
  if (fm_putd(r, neq, tapes.kwork1, tapes.h_load) != 0 || fm_putd(r, neq, tapes.kwork2, tapes.h_load) != 0)
    return failed();
  trace("out loads  ");
  return 0;
}

// Reads time-dependent masses, constant masses, time-dependent dampers and constant dampers, in
// this order. The arrays mass and damp also serve as buffers for the time-dependent vectors. The
// constant part clears them first, so with constant records they end up holding the constant
// values; otherwise they keep the vector of the last matching history, or zeros.
int NODMAS(std::int32_t* id, std::int32_t* dir, std::int32_t* node, double* mass, double* damp, double* val,
           std::int32_t* hist, const std::int32_t* type) {
  auto failed = [] { return fail("<ROOT> NODMAS"); };
  const int neq = sol.i[2];
  const std::int64_t nval = std::max(neq, dyvar.n_nolimass);
  // 1.
  if (dzero(val, nval) != 0 || dzero(mass, neq) != 0 || dzero(damp, neq) != 0) return failed();
  // 2. time-dependent masses
  if (dyvar.n_nolimass > 0) {
    if (open_time_store(16, kMassStore, tapes.h_mass, 26) != 0) return failed();
    if (read_records(dyvar.n_nolimass, node, dir, hist, val) != 0) return failed();
    if (sulmsys.nproto > 0)
      list_records("TIME - DEPENDEND - NODAL  MASSES ", " Node  Direction   History          Mass", dyvar.n_nolimass,
                   node, dir, hist, val);
    int key = 0;
    // Type 5 marks the mass histories and type 6, further down, the damper histories. Both are
    // stored without a direction sign.
    if (store_by_history(5, type, dyvar.n_nolimass, node, dir, hist, val, id, mass, false, tapes.h_mass, key) != 0)
      return failed();
  }
  // 3. constant masses
  auto constant = [&](int count, double* vec, const char* title, const char* head, int key) {
    if (dzero(vec, neq) != 0) return 1;
    if (read_records(count, node, dir, nullptr, val) != 0) return 1;
    for (int i = 0; i < count; ++i) {
      int eq = equation(id, node[i], dir[i]);
      // Values on the same equation add up: masses of 2 and 3 on one direction give 5. Fixed
      // directions are dropped.
      if (eq > 0) vec[eq - 1] += val[i];
    }
    if (sulmsys.nproto > 0) list_records(title, head, count, node, dir, nullptr, val);
    if (fm_putd(vec, neq, key, tapes.h_restart) != 0) return 1;
    // val is cleared for the list that follows.
    return dzero(val, nval);
  };
  if (dyvar.n_nmass > 0 &&
      constant(dyvar.n_nmass, mass, "N O D A L    M A S S E S ", "Node     idirn          mass", tapes.krest[4]) != 0)
    return failed();
  // 4. time-dependent dampers
  if (dyvar.n_nolidamp > 0) {
    if (open_time_store(17, kDamperStore, tapes.h_damp, 27) != 0) return failed();
    if (read_records(dyvar.n_nolidamp, node, dir, hist, val) != 0) return failed();
    if (sulmsys.nproto > 0)
      list_records("TIME - DEPENDEND - NODAL  DAMPERS ", " Node  Direction   History        Damper",
                   dyvar.n_nolidamp, node, dir, hist, val);
    int key = 0;
    if (store_by_history(6, type, dyvar.n_nolidamp, node, dir, hist, val, id, damp, false, tapes.h_damp, key) != 0)
      return failed();
  }
  // 5. constant dampers
  if (dyvar.n_ndamp > 0 &&
      constant(dyvar.n_ndamp, damp, "N O D A L    D A M P E R S", "Node     idirn          damper", tapes.krest[5]) != 0)
    return failed();
  return 0;
}

// Handles displacements, velocities and accelerations in this order with the same steps. Fixed
// directions are read and listed but have no place in the stored vector.
int INIDVA(std::int32_t* id, std::int32_t* dir, std::int32_t* node, double* v, double* val) {
  trace("<ROOT>  inidva  ");
  auto failed = [] { return fail("<ROOT> INIDVA"); };
  const int neq = sol.i[2];
  struct Part { int count; const char* head; int key1; int key2; };
  // Only the displacements go under two keys; a second key of 0 means that there is none.
  const Part parts[3] = {
      {dyvar.n_iniz_disp, "Node       Direction      Initial Displacement", tapes.krest[8], tapes.krest[6]},
      {dyvar.n_iniz_vel, "Node       Direction      Initial Velocities", tapes.krest[14], 0},
      {dyvar.n_iniz_accl, "Node       Direction     Initial Accelerations", tapes.krest[18], 0},
  };
  for (const Part& p : parts) {
    if (dzero(v, neq) != 0) return failed();
    if (p.count > 0) {
      if (dzero(val, p.count) != 0) return failed();
      if (read_records(p.count, node, dir, nullptr, val) != 0) return failed();
      for (int i = 0; i < p.count; ++i) {
        int eq = equation(id, node[i], dir[i]);
        // The value is assigned, not added, so the last record for an equation wins, unlike the
        // masses in NODMAS.
        if (eq > 0) v[eq - 1] = val[i];
      }
      if (sulmsys.nproto > 0) list_records("I N I T I A L   C O N D I T I O N S", p.head, p.count, node, dir, nullptr, val);
    }
    // Written even when the list is empty, so the first dynamic step finds zero vectors for
    // velocity and acceleration when LOADV reads them.
    if (fm_putd(v, neq, p.key1, tapes.h_restart) != 0) return failed();
    if (p.key2 != 0 && fm_putd(v, neq, p.key2, tapes.h_restart) != 0) return failed();
  }
  trace("out inidva ");
  return 0;
}

// mht(i) counts the places above the diagonal of column i, without the diagonal itself. The
// addresses in maxa count from 1. With neq below 1 a single zero is written and nothing else is
// set.
int ADDRES(std::int32_t* maxa, const std::int32_t* mht) {
  trace("<ROOT>  ADDRES");
  const int neq = sol.i[2];
  if (neq < 1) {
    maxa[0] = 0;
    return 0;
  }
  // 1.
  std::fill(maxa, maxa + neq + 1, 0);
  // 2. largest column height over 2..neq
  std::int32_t mk = 0;
  // Column 1 has nothing above its diagonal, so its height is not looked at. The stored band width
  // is one more than the largest height because it includes the diagonal.
  for (int i = 2; i <= neq; ++i) mk = std::max(mk, mht[i - 1]);
  sol.i[8] = mk + 1;
  const std::int64_t lim = std::numeric_limits<std::int32_t>::max();
  auto too_large = [] {
    prot("Steifigkeitsmatrix zu gross fuer die Adressierung");
    return fail("<ROOT> ADDRES");
  };
  // The sums run in 64 bits, so a matrix that is too large is noticed before the addresses are
  // narrowed to 4 bytes. Index 0 stays unused.
  std::vector<std::int64_t> m(static_cast<std::size_t>(neq) + 2, 0);  // m[i] = maxa(i)
  switch (sol.i[6]) {
    // Here maxa(i) is the diagonal and the column follows it. Heights 0, 1, 2 give the addresses
    // 1, 2, 4, 7 and a length of 7 - 1 = 6; the extra last address closes the final column.
    case 1:
    case 2:
      m[1] = 1;
      if (neq >= 1) m[2] = 2;
      for (int i = 2; i <= neq; ++i) m[static_cast<std::size_t>(i + 1)] = m[static_cast<std::size_t>(i)] + mht[i - 1] + 1;
      if (m[static_cast<std::size_t>(neq + 1)] > lim) return too_large();
      for (int i = 1; i <= neq + 1; ++i) maxa[i - 1] = static_cast<std::int32_t>(m[static_cast<std::size_t>(i)]);
      sol.i[3] = static_cast<std::int32_t>(m[static_cast<std::size_t>(neq + 1)] - m[1]);
      break;
    // Here the diagonal ends its column. Heights 0, 1, 2 give 1, 3, 6, and the last address is
    // itself the length. The entry neq + 1 keeps its zero.
    case 3:
      m[1] = 1;
      for (int i = 2; i <= neq; ++i) m[static_cast<std::size_t>(i)] = m[static_cast<std::size_t>(i - 1)] + mht[i - 1] + 1;
      if (m[static_cast<std::size_t>(neq)] > lim) return too_large();
      for (int i = 1; i <= neq; ++i) maxa[i - 1] = static_cast<std::int32_t>(m[static_cast<std::size_t>(i)]);
      sol.i[3] = static_cast<std::int32_t>(m[static_cast<std::size_t>(neq)]);
      break;
    // The diagonal is stored apart, so just the places above it are counted. Heights 0, 1, 2 give
    // 1, 1, 2, 4 and a profile of 3 values. The result goes to nprofile, and sol.i[3] is left as
    // it was.
    case 4:
    case 5:
      m[1] = 1;
      m[2] = 1;
      for (int i = 3; i <= neq + 1; ++i) m[static_cast<std::size_t>(i)] = m[static_cast<std::size_t>(i - 1)] + mht[i - 2];
      if (m[static_cast<std::size_t>(neq + 1)] > lim) return too_large();
      for (int i = 1; i <= neq + 1; ++i) maxa[i - 1] = static_cast<std::int32_t>(m[static_cast<std::size_t>(i)]);
      numblk::run.nprofile = m[static_cast<std::size_t>(neq + 1)] - m[1];
      break;
    // Any other solver number leaves maxa filled with zeros and still returns 0.
    default:
      break;
  }
  return 0;
}

namespace detail {
// The offsets are word numbers, used directly as indices into a. For solvers 1, 2, 4 and 5 the
// target must hold neq + 1 words.
int addres_hook(std::int32_t* a, std::int64_t maxa_word, std::int64_t mht_word) {
  return ADDRES(a + maxa_word, a + mht_word);
}
}  // namespace detail
