#include "solver/root/results.h"

#include <array>
#include <cmath>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "solver/libs/dafile.h"
#include "solver/libs/lebytes.h"
#include "solver/libs/units.h"
#include "solver/root/blocks.h"
#include "solver/root/blocks_num.h"
#include "solver/root/elements.h"
#include "solver/root/hooks.h"
#include "solver/root/listfmt.h"
#include "solver/root/protocol.h"
#include "solver/root/phasetimes.h"

using detail::FreeLine;
using detail::lf::fE;
using detail::lf::fF;
using detail::lf::fI;

namespace {

// Column heading of a table by the system kind; kind 0 displacements,
// 1 velocities, 2 accelerations. Empty when the system has none.
std::string heading(int kind) {
  const std::string b5 = "     ";
  auto x = [](int n) { return std::string(static_cast<std::size_t>(n), ' '); };
  switch (sulmsys.isys) {
    case 1:
      if (kind == 0) return b5 + "  Node" + x(12) + "X-Displacement" + x(4) + "Y-Displacement" + x(4) + "Phi-Rotation";
      if (kind == 1) return b5 + "  Node" + x(12) + "Phi-Rotation    X-Velocity" + x(4) + "Y-Velocity";
      return b5 + "  Node" + x(12) + "Phi-Rotation    X-Acceleration" + x(4) + "Y-Acceleration";
    case 2:
      if (kind == 0)
        return b5 + "  Node" + x(11) + "X-Displacement" + x(4) + "Y-Displacement" + x(4) + "Z-Displacement";
      if (kind == 1) return b5 + "  Node" + x(11) + "X-Velocity" + x(8) + "Y-Velocity" + x(8) + "Z-Velocity";
      return b5 + "  Node" + x(11) + "X-Acceleration" + x(4) + "Y-Acceleration" + x(4) + "Z-Acceleration";
    case 3:
      if (kind == 0)
        return b5 + "  Node" + x(11) + "Z-Displacement" + x(4) + "Rotation phi-x" + x(4) + "Rotation phi-y";
      return "";
    case 4:
      if (kind == 0) return b5 + "  Node" + x(11) + "X-Displacement" + x(4) + "Y-Displacement";
      if (kind == 1) return b5 + "  Node" + x(11) + "X-Velocity" + x(4) + "Y-Velocity";
      return b5 + "  Node" + x(11) + "X-Acceleration" + x(4) + "Y-Acceleration";
    case 5:
      if (kind == 0)
        return b5 + "Node" + x(10) + "X-Displ" + x(7) + "Y-Displ" + x(7) + "Z-Displ" + x(8) + "Ox-Rot" + x(8) +
               "Oy-Rot" + x(8) + "Oz-Rot";
      return "";
    default:
      return "";
  }
}

void title(const std::string& t, int kind) {
  for (int i = 0; i < 3; ++i) detail::list_raw("");
  detail::list_raw("     " + t);
  detail::list_raw("");
  detail::list_raw("");
  const std::string h = heading(kind);
  if (!h.empty()) detail::list_raw(h);
  detail::list_raw("");
}

// Node table of one vector with the page control of the listing.
void node_table(const std::string& t, int kind, const std::int32_t* ID, const double* v, std::int32_t numnp) {
  const int ndf = sulmsys.MAXNDF;
  int counter = 4;
  title(t, kind);
  for (std::int32_t j = 1; j <= numnp; ++j) {
    ++counter;
    if (counter >= 62) {
      title(t, kind);
      counter = 4;
    }
    std::string l = "     " + fI(j, 3) + "    ";
    for (int k = 1; k <= ndf; ++k) {
      const std::int32_t e = ID[static_cast<std::int64_t>(j - 1) * ndf + k - 1];
      l += fE(e != 0 ? v[(e < 0 ? -e : e) - 1] : 0.0, 14, 6);
    }
    detail::list_raw(l);
  }
}

}  // namespace

int WROUT(const std::int32_t* NC, const double* FC, const std::int32_t* ID, const double* U, const double* V,
          const double* A, std::int32_t neq, std::int32_t numnp, std::int32_t n) {
  detail::trace("<ROOT>  WROUT");
  if (sulmsys.pr_disp != 0) {
    node_table(" D I S P L A C E M E N T S", 0, ID, U, numnp);
    if (dispcon.dispcontrol == 1) {
      auto head = [](bool full) {
        for (int i = 0; i < 3; ++i) detail::list_raw("");
        if (full) {
          detail::list_raw("      E Q U I V A L E N T   F O R C E S   F O R ");
          detail::list_raw("      P R E S C R I B E D   D I S P A C E M E N T S");
          detail::list_raw("");
          detail::list_raw("       Number          Force");
        } else {
          detail::list_raw("      E Q U I V A L E N T   F O R C E S");
        }
        detail::list_raw("");
        detail::list_raw("");
      };
      head(true);
      int counter = 4;
      for (int j = 1; j <= dispcon.ncondisp; ++j) {
        ++counter;
        if (counter >= 62) {
          head(false);
          counter = 4;
        }
        detail::list_raw("     " + fI(NC[j - 1], 3) + "        " + fE(FC[j - 1], 18, 6));
      }
    }
    if (sulmsys.istady == 2) {
      node_table(" V E L O C I T I E S", 1, ID, V, numnp);
      node_table(" A C C E L E R A T I O N S", 2, ID, A, numnp);
    }
    for (int i = 0; i < 4; ++i) detail::list_raw("");
  }
  std::vector<float> buf;
  try {
    buf.resize(static_cast<std::size_t>(neq > 0 ? neq : 0));
  } catch (...) {
    return detail::fail("<ROOT> WROUT");
  }
  for (std::int32_t i = 0; i < neq; ++i) buf[static_cast<std::size_t>(i)] = static_cast<float>(U[i]);
  if (DAPUTR(buf.data(), n, tapes.h_ver) != 0) return detail::fail("<ROOT> WROUT");
  return 0;
}

namespace {
std::array<double, sulmcap::kMaxDirections + 1> g_force_sums{}, g_force_sizes{};
}  // namespace

void reset_element_force_sums() {
  g_force_sums.fill(0.0);
  g_force_sizes.fill(0.0);
}
const double* element_force_sums() { return g_force_sums.data(); }
const double* element_force_sizes() { return g_force_sizes.data(); }

int LAGERKR(double* RS, const std::int32_t* nodes, const std::int32_t* dirs, const std::int32_t* suppno,
            const double* F, std::int32_t nn, std::int32_t nd) {
  detail::trace("<ROOT>  lagerkr  ");
  const std::int64_t ld = sulmsys.MAXNDF;
  for (std::int32_t i = 0; i < nn; ++i)
    for (std::int32_t k = 0; k < nd; ++k)
      if (const std::int64_t d = dirs[k]; d > 0 && d <= ld && d <= sulmcap::kMaxDirections) {
        const double f = F[static_cast<std::int64_t>(i) * nd + k];
        g_force_sums[static_cast<std::size_t>(d)] += f;
        g_force_sizes[static_cast<std::size_t>(d)] += std::fabs(f);
      }
  const std::int64_t nsupp = sol.i[7];
  if (nsupp <= 0) return 0;
  std::int64_t p = 0;
  for (std::int32_t i = 0; i < nn; ++i) {
    const std::int64_t node = nodes[i];
    const std::int64_t s = node > 0 ? suppno[node - 1] : 0;
    if (s > 0 && s <= nsupp) {
      for (std::int32_t k = 0; k < nd; ++k) {
        const std::int64_t d = dirs[k];
        if (d > 0 && d <= ld) RS[(d - 1) + (s - 1) * ld] += F[p + k];
      }
    }
    p += nd;
  }
  detail::trace("out lagerkr");
  return 0;
}

int PRLAGER(const double* RS, const std::int32_t* suppno) {
  detail::trace("<ROOT>  prlager ");
  const std::int64_t nsupp = sol.i[7];
  if (nsupp <= 0) return 0;
  const int ndf = sulmsys.MAXNDF;
  int rc = 0;
  auto L = [&](const std::string& s) { rc |= detail::list_raw(s); };
  L("");
  L("");
  L(kbase::L1(" A u f l a g e r k r ä f t e"));
  L(" " + std::string(27, '='));
  L("");
  L(" Knoten    Ax        Ay        Az        Mx        My        Mz");
  L("");
  double sum[sulmcap::kMaxDirections + 1] = {};
  const std::int32_t numnp = sol.i[1];
  for (std::int32_t i = 1; i <= numnp; ++i) {
    const std::int32_t s = suppno[i - 1];
    if (s <= 0 || s > nsupp) continue;
    std::string l = fI(i, 5);
    for (int k = 1; k <= ndf; ++k) {
      const double v = RS[(k - 1) + static_cast<std::int64_t>(s - 1) * ndf];
      if (k <= 10) l += fF(v, 10, 3);
    }
    L(l);
  }
  for (std::int64_t s = 1; s <= nsupp; ++s)
    for (int k = 1; k <= ndf && k <= sulmcap::kMaxDirections; ++k) sum[k] += RS[(k - 1) + (s - 1) * ndf];
  L(FreeLine("Summe").str());
  std::string l = "     ";
  for (int k = 1; k <= ndf && k <= 10; ++k) l += fF(sum[k], 10, 3);
  L(l);
  if (rc != 0) return detail::fail("<ROOT> PRLAGER");
  // the reaction record of the step, 4-byte reals little-endian
  const std::size_t n = static_cast<std::size_t>(nsupp) * ndf;
  std::vector<unsigned char> rec(4 * n);
  for (std::size_t i = 0; i < n; ++i) {
    const float f = static_cast<float>(RS[i]);
    std::uint32_t u = 0;
    std::memcpy(&u, &f, 4);
    for (int b = 0; b < 4; ++b) rec[4 * i + b] = static_cast<unsigned char>(u >> (8 * b));
  }
  if (detail::sulmio::write_direct(tapes.llag, sol.i[10], rec.data(), rec.size()) != 0) {
    detail::prot(FreeLine("Fehler beim Schreiben der Auflagerkraefte, Satz ") << sol.i[10]);
    return detail::fail("<ROOT> PRLAGER");
  }
  detail::trace("out prlager");
  return 0;
}

int STRESS(std::int32_t* a) {
  detail::trace("<ROOT> STRESS");
  detail::elgroup::rewind_stores(false);
  if (!SULM_HOOKS.nlinit || SULM_HOOKS.nlinit() != 0) return detail::fail("<ROOT> STRESS");
  const int numeg = sol.i[9];
  for (int g = 1; g <= numeg; ++g) {
    el.group = g;
    detail::con(FreeLine("Berechnen der Elementspannungen von Gruppe ") << g);
    if (detail::elgroup::read_next(a) != 0) return detail::fail("<ROOT> STRESS");
    if (ELEMNT(a) != 0) return detail::fail("<ROOT> STRESS");
  }
  if (!SULM_HOOKS.nlempty || SULM_HOOKS.nlempty(numblk::run.nl_new, 2) != 0) return detail::fail("<ROOT> STRESS");
  return 0;
}

namespace {

// The element result records of a stress pass, gathered in runs of
// consecutive records of one unit and written a run at a time (one write
// for many records instead of one per record).
struct MomRun {
  std::vector<unsigned char> bytes;
  std::int64_t first = 0, count = 0, reclen = 0;
  int unit = 0;
};
MomRun mom_run;
constexpr std::int64_t kMomRunBytes = 1 << 16;

void mom_write_error(std::int64_t rec) {
  detail::prot(FreeLine("Fehler beim Schreiben der Elementergebnisse, Satz ") << rec);
}

}  // namespace

int detail::mom_record(const float* v, int n) {
  // a record too short fails before the values are read
  if (std::max<std::int64_t>(detail::sulmio::record_length(tapes.lmom), 0) < 4 * static_cast<std::int64_t>(n)) {
    mom_write_error(++strrec.counter);
    return 1;
  }
  std::vector<unsigned char> b(4 * static_cast<std::size_t>(std::max(n, 0)));
  for (int i = 0; i < n; ++i) {
    std::uint32_t u = 0;
    std::memcpy(&u, v + i, 4);
    le32_put(b.data() + 4 * static_cast<std::size_t>(i), u);
  }
  return mom_record_bytes(b.data(), b.size());
}

int detail::mom_record_bytes(const unsigned char* v, std::size_t n) {
  const phasetimes::Scope timed(phasetimes::kOutput);
  const std::int64_t len = std::max<std::int64_t>(detail::sulmio::record_length(tapes.lmom), 0);
  ++strrec.counter;
  if (len < static_cast<std::int64_t>(n)) {
    mom_write_error(strrec.counter);
    return 1;
  }
  MomRun& r = mom_run;
  if (r.count > 0 && (r.unit != tapes.lmom || r.reclen != len || r.first + r.count != strrec.counter ||
                      (r.count + 1) * len > kMomRunBytes))
    if (flush_mom_records() != 0) return 1;
  if (r.count == 0) {
    r.unit = tapes.lmom;
    r.reclen = len;
    r.first = strrec.counter;
    r.bytes.clear();
  }
  const std::size_t at = r.bytes.size();
  r.bytes.resize(at + static_cast<std::size_t>(len), 0);
  if (n > 0) std::memcpy(r.bytes.data() + at, v, n);
  ++r.count;
  return 0;
}

int detail::flush_mom_records() {
  const phasetimes::Scope timed(phasetimes::kOutput);
  MomRun& r = mom_run;
  if (r.count == 0) return 0;
  const int rc = detail::sulmio::write_direct_run(r.unit, r.first, r.bytes.data(), r.bytes.size());
  const std::int64_t first = r.first;
  r.count = 0;
  r.bytes.clear();
  if (rc != 0) {
    mom_write_error(first);
    return 1;
  }
  return 0;
}

void detail::drop_mom_records() {
  mom_run.count = 0;
  mom_run.bytes.clear();
}

namespace detail {

void MomRecord::real(double v) {
  const float f = static_cast<float>(v);
  std::uint32_t u = 0;
  std::memcpy(&u, &f, 4);
  le32_put(b + n, u);
  n += 4;
}

void MomRecord::integer(std::int32_t v) {
  le32_put(b + n, static_cast<std::uint32_t>(v));
  n += 4;
}

void MomRecord::text(const char* t) {
  std::memcpy(b + n, t, 10);
  n += 10;
}

}  // namespace detail
