/*
 * Reads the element groups from the input, keeps them as record chains and hands them back group
 * by group to later passes. ELCAL reads a group's npar, lets ELEMNT call the family entry for its
 * type, then writes npar to unit lnpar and the group's words to lelem. A later pass rewinds the
 * stores and calls read_next once per group; the chains are sequential, so groups come back in
 * input order. Control values and sizes travel through the shared el, dim and sol. The other
 * helpers check input values and place or fetch data in the work vector.
 */
#include "solver/root/elements.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "solver/libs/freeformat.h"
#include "solver/libs/recfile.h"
#include "solver/libs/units.h"
#include "solver/root/assembly.h"
#include "solver/root/blocks.h"
#include "solver/root/hooks.h"
#include "solver/root/listfmt.h"
#include "solver/root/protocol.h"
#include "solver/root/stopreq.h"
#include "solver/bthalt/bthii.h"
#include "solver/dkt/dktgroup.h"
#include "solver/dklay/dklay.h"
#include "solver/hybrid/h4group.h"
#include "solver/membrane/scheibe.h"
#include "solver/plfed/plfed.h"
#include "solver/s4/s4group.h"

namespace {
// The families built into this solver.
element_families_t built_families() {
  element_families_t f;
  f.entry[2] = SCHEIBE0;
  f.entry[12] = BTHII0;
  f.entry[13] = DKT0;
  f.entry[15] = PLFED0;
  f.entry[16] = S4_0;
  f.entry[17] = H4_0;
  f.entry[19] = DKLAY0;
  return f;
}
}  // namespace

element_families_t ELEMENT_FAMILIES = built_families();

namespace {

// The work vector of the run, as the input and the passes hand it over
// (the ID table of the numerics lies in it).
std::int32_t* g_work = nullptr;

// The element-group passes of the numerics reach the stores and the
// dispatcher through their table, filled here at start-up.
int pass_rewind() {
  detail::elgroup::rewind_stores(false);
  return 0;
}
int pass_read_group(std::int32_t* a, int g) {
  g_work = a;
  el.group = g;
  return detail::elgroup::read_next(a);
}
int store_lin_k(const double* k, std::int64_t n) {
  // The store call takes an int count, so a length the cast would truncate is refused first.
  if (n < 0 || n > INT32_MAX) return detail::fail("<ROOT> ASSEMK");
  return detail::fm_putd(k, static_cast<int>(n), tapes.krest[1], tapes.h_restart);
}
int load_lin_k(double* k, std::int64_t n) {
  if (n < 0 || n > INT32_MAX) return detail::fail("<ROOT> ASSEMK");
  return detail::fm_getd(k, static_cast<int>(n), tapes.krest[1], tapes.h_restart);
}
// The address is worked out at each call from the current dim.w[1]; it is null until ELCAL or a
// group read has set g_work.
std::int32_t* id_table() { return g_work ? g_work + dim.w[1] : nullptr; }

// The constructor of this namespace-scope object fills the hooks during static initialisation,
// without a call from the main program.
struct FillPassTable {
  FillPassTable() { detail::elgroup::install_pass_hooks(); }
} g_fill_pass_table;

}  // namespace

void detail::elgroup::install_pass_hooks() {
  numasm::hooks.rewind = pass_rewind;
  numasm::hooks.read_group = pass_read_group;
  numasm::hooks.elemnt = ELEMNT;
  numasm::hooks.store_lin_k = store_lin_k;
  numasm::hooks.load_lin_k = load_lin_k;
  numasm::hooks.id_table = id_table;
}

namespace {

using namespace detail;

void put_le32(unsigned char* b, std::int32_t v) {
  // Going through unsigned keeps the shifts well defined for negative values; 258 becomes the
  // bytes 2, 1, 0, 0 on any host.
  auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) b[i] = static_cast<unsigned char>(u >> (8 * i));
}
std::int32_t get_le32(const unsigned char* b) {
  std::uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(b[i]) << (8 * i);
  return static_cast<std::int32_t>(u);
}

// The words of the work vector as little-endian bytes and back (the stores
// hold 4-byte words, w = 4).
void words_to_bytes(const void* src, std::size_t n, std::vector<unsigned char>& out) {
  out.resize(n);
  if (n) std::memcpy(out.data(), src, n);
}

}  // namespace

int SQWRITE(const void* bytes, int count, int unit) {
  return sulmio::write_record(unit, bytes, static_cast<std::size_t>(std::max(count, 0)));
}

int SQREAD(void* bytes, int count, int unit) {
  std::vector<unsigned char> rec;
  // The record goes into a local buffer first, so one of the wrong length is refused without
  // touching the caller's array.
  if (sulmio::read_record(unit, rec) != 0) return 1;
  const std::size_t n = static_cast<std::size_t>(std::max(count, 0));
  if (rec.size() != n) return 1;
  if (n) std::memcpy(bytes, rec.data(), n);
  return 0;
}

// The chain is a 4-byte count followed by the data cut into records. With n = 300, w = 4 and m =
// 512 the 1200 bytes become records of 512, 512 and 176.
int SQPUT(const void* array, int n, int m, int unit, int w) {
  if (n < 0 || w < 1 || m < 1) return 1;
  unsigned char head[4];
  put_le32(head, n);
  if (SQWRITE(head, 4, unit) != 0) return 1;
  const auto* p = static_cast<const unsigned char*>(array);
  std::int64_t total = static_cast<std::int64_t>(n) * w;
  std::int64_t b = 0;
  std::vector<unsigned char> buf;
  // The strict comparison leaves a remainder of exactly m bytes to the final write, so a full last
  // record is not followed by an empty one.
  while (total > m) {
    words_to_bytes(p + b, static_cast<std::size_t>(m), buf);
    if (SQWRITE(buf.data(), m, unit) != 0) return 1;
    b += m;
    total -= m;
  }
  // Runs for n = 0 too and then writes an empty record, which SQGET expects behind the count.
  return SQWRITE(p + b, static_cast<int>(total), unit);
}

// Record lengths are recomputed from the count, so m and w must be those given to SQPUT. A failure
// after the count was accepted leaves n changed and the array possibly part filled.
int SQGET(void* array, int& n, int m, int unit, int w, std::int64_t capacity_bytes) {
  if (w < 1 || m < 1) return 1;
  unsigned char head[4];
  if (SQREAD(head, 4, unit) != 0) return 1;
  const std::int32_t count = get_le32(head);
  if (count < 0) return 1;
  std::int64_t total = static_cast<std::int64_t>(count) * w;
  if (capacity_bytes >= 0 && total > capacity_bytes) return 1;
  n = count;
  auto* p = static_cast<unsigned char*>(array);
  std::int64_t b = 0;
  while (total > m) {
    if (SQREAD(p + b, m, unit) != 0) return 1;
    b += m;
    total -= m;
  }
  // An empty chain still has its empty record read here, so that the unit stands at the next
  // chain.
  return SQREAD(total > 0 ? p + b : nullptr, static_cast<int>(total), unit);
}

int ELEMNT(std::int32_t* a) {
  const int type = el.npar[1];
  auto failed = [] { return fail("<ROOT> ELEMNT"); };
  if (detail::stopreq::aborted()) return failed();
  // solver options 4 and 5 take only the plane element (and the types that
  // do nothing, 4 and 7)
  if (type != 2 && type != 4 && type != 7) {
    // Option 4 is switched to 1 for the rest of the run and the group goes on, whereas option 5
    // ends the run.
    if (sol.i[6] == 4) {
      sol.i[6] = 1;
      sulmsys.iunsym = 0;
    } else if (sol.i[6] == 5) {
      prot(FreeLine("isolver: ") << 5 << " not possible for " << "element type " << type);
      return failed();
    }
  }
  // Must come before the table lookup: entry has the slots 0 to 29, and type is its index.
  if (type < 1 || type > 29) {
    prot(FreeLine("Elementtyp ") << type << " in dieser Version nicht implementiert!");
    return failed();
  }
  switch (type) {
    case 6: case 8: case 9: case 11:
      return failed();
    // type 4: the truss family is not wired in (its entry stays empty, so
    // the group ends the run here instead of its element lines being read
    // as the next group); the family's tests put TRUSS0 into the entry
    case 2: case 4: case 12: case 13: case 15: case 16: case 17: case 19: {
      element_family_entry f = ELEMENT_FAMILIES.entry[static_cast<std::size_t>(type)];
      if (!f) {
        prot(FreeLine("Elementtyp ") << type << " in dieser Version nicht implementiert!");
        return failed();
      }
      if (f(a) != 0) return failed();
      return 0;
    }
    // A type such as 7 or 10 succeeds here without any family being called.
    default:
      return 0;  // types without elements in this solver
  }
}

namespace detail::elgroup {

void rewind_stores(bool renumbering_pass) {
  sulmio::rewind_unit(tapes.lelem);
  sulmio::rewind_unit(tapes.lnl1);
  sulmio::rewind_unit(tapes.lnpar);
  if (!renumbering_pass) sulmio::rewind_unit(tapes.lnl2);
}

int read_next(std::int32_t* a) {
  int n = sulmcap::kNpar;
  if (SQGET(&el.npar[1], n, kChainRecord, tapes.lnpar, 4, 4 * sulmcap::kNpar) != 0) {
    prot("Fehler beim Lesen der Elementgruppen");
    return fail("<ROOT> ELGROUP");
  }
  // Free words from nfree to mtot inclusive: mtot = 1000 and nfree = 901 give 100 words, 400
  // bytes. A negative room must be refused here, because SQGET takes a negative capacity as no
  // limit.
  const std::int64_t room = dim.mtot - dim.nfree + 1;
  int words = 0;
  if (dim.nfree < 1 || room < 0 ||
      SQGET(a + dim.nfree, words, kChainRecord, tapes.lelem, 4, 4 * room) != 0) {
    prot("Fehler beim Lesen der Elementgruppen");
    return fail("<ROOT> ELGROUP");
  }
  return 0;
}

int start_block(int keys) {
  if (sulmsys.modex != 0 && sulmsys.modex != 1) return 0;
  const int g = el.group;
  if (g < 1 || g > sulmcap::kMaxGroups) return 1;
  const int first = sol.i[12];
  // the block must fit into the directory of the model database
  if (first < 1 || keys < 1 || first > kFmKeys - keys + 1) {
    prot(FreeLine("Modelldatenbank voll: Elementgruppe ") << g << " braucht die Schluessel " << first << " bis "
                                                            << first + keys - 1 << ", erlaubt sind " << kFmKeys);
    return 1;
  }
  // The key is recorded and the counter advanced before npar is stored, so a failed store does not
  // give the keys back.
  sol.group_key[static_cast<std::size_t>(g)] = first;
  sol.i[12] += keys;
  return fm_puti(&el.npar[1], sulmcap::kNpar, first, tapes.h_sul);
}

int read_line_head(int& n, int& count, int lo, int hi, int& mat, int& inc, int ne, int nsets) {
  // The fields are read in this order, and the first one refused stops the chain, leaving the
  // later arguments unset.
  if (FRGETI(n, 1, ne, 1) != 0 || FRGETI(count, lo, hi, 1) != 0 || FRGETI(mat, 1, nsets, 1) != 0 ||
      FRGETI(inc, 0, sol.i[1], 1) != 0)
    return 1;
  if (inc == 0) inc = 1;
  return 0;
}

double history_factor(const std::int32_t* a, int h) {
  const int step = sol.i[10];
  if (h < 1 || h > load.nlhistory || step < 1 || step > sol.i[5] || dim.w[28] < 1) return 0.0;
  // Each step has a column of ldfac reals, two words each. For h = 2, step 3 and ldfac = 10 the
  // factor lies 2 * (1 + 20) = 42 words behind dim.w[28].
  const std::int64_t w = dim.w[28] + 2 * ((h - 1) + static_cast<std::int64_t>(step - 1) * load.ldfac);
  double v;
  // Copied bytewise because a real may start at any 4-byte word, where a direct double access
  // could be misaligned.
  std::memcpy(&v, a + w, sizeof v);
  return v;
}

// A counting sort. For lel = {2, 1, 2} and 3 elements the counts {0, 1, 2, 0} sum up to first_ =
// {0, 1, 3, 3}, and loads_ becomes {2, 1, 3}: element 2 owns places 1 and 2, loads 1 and 3.
LoadsByElement::LoadsByElement(const std::int32_t* lel, std::int64_t nl, std::int64_t elements) {
  if (nl <= 0 || elements <= 0) return;
  const auto at = [](std::int64_t i) { return static_cast<std::size_t>(i); };
  first_.assign(at(elements + 1), 0);
  for (std::int64_t j = 0; j < nl; ++j)
    if (lel[j] >= 1 && lel[j] <= elements) ++first_[at(lel[j])];
  for (std::int64_t e = 1; e <= elements; ++e) first_[at(e)] += first_[at(e - 1)];
  loads_.resize(at(first_[at(elements)]));
  // A moving copy of the start places, so first_ stays intact; running j upwards keeps each
  // element's loads in input order.
  std::vector<std::int64_t> next(first_.begin(), first_.end() - 1);
  for (std::int64_t j = 0; j < nl; ++j)
    if (lel[j] >= 1 && lel[j] <= elements) loads_[at(next[at(lel[j] - 1)]++)] = static_cast<std::int32_t>(j + 1);
}

std::span<const std::int32_t> LoadsByElement::of(std::int64_t e) const {
  // An empty list has an empty first_, so this test also covers it. The span returned points into
  // loads_ and must not outlive this object.
  if (e < 1 || static_cast<std::size_t>(e) >= first_.size()) return {};
  const auto b = static_cast<std::size_t>(first_[static_cast<std::size_t>(e - 1)]);
  const auto n = static_cast<std::size_t>(first_[static_cast<std::size_t>(e)]) - b;
  return std::span<const std::int32_t>(loads_).subspan(b, n);
}

int node_equations(const std::int32_t* a, int e, const int* nodes, int count, const std::int32_t* codes, int ncodes,
                   std::int32_t* lm) {
  const int numnp = sol.i[1];
  const int maxndf = sulmsys.MAXNDF;
  // All nodes are checked before lm is written; a bad freedom code further down can leave lm part
  // filled.
  for (int k = 0; k < count; ++k)
    if (nodes[k] < 1 || nodes[k] > numnp) {
      prot(FreeLine("ERROR Element ") << e << ": Knoten " << nodes[k] << " nicht zwischen 1 und " << numnp);
      return 1;
    }
  const std::int32_t* ID = a + dim.w[1];
  for (int k = 0; k < count; ++k)
    for (int f = 0; f < ncodes; ++f) {
      const int d = codes[f];
      lm[ncodes * k + f] = 0;
      if (d == 0) continue;
      if (d < 1 || d > maxndf) {
        prot(FreeLine("ERROR Vektor eltdisp, Verbindung lokale / globale") << " Freiheitsgrad, Elementgruppe "
                                                                           << el.group);
        return 1;
      }
      // ID holds maxndf entries per node: node 3, freedom 2 and maxndf = 6 give index 2 * 6 + 2 -
      // 1 = 13.
      const std::int32_t eq = ID[static_cast<std::int64_t>(nodes[k] - 1) * maxndf + d - 1];
      lm[ncodes * k + f] = eq < 0 ? -eq : eq;
    }
  return 0;
}

namespace {
// Overwritten by each read_set_values, so the checks of a set must run before the next set is
// read.
std::vector<int> g_set_lines;  // input line of each value of the set read last

int line_of(int c) {
  return c >= 0 && static_cast<std::size_t>(c) < g_set_lines.size() ? g_set_lines[static_cast<std::size_t>(c)]
                                                                    : FRLINE(1);
}

// "ERROR <what>, Eingabezeile n" (what written in free form).
int refuse_value(int line, const FreeLine& what) {
  // The text in what must not be empty: substr(1) drops its first character and would throw on an
  // empty string.
  prot(FreeLine("ERROR ") << what.str().substr(1) << ", Eingabezeile " << line);
  return 1;
}
}  // namespace

int read_set_values(double* values, int nvalues) {
  g_set_lines.assign(static_cast<std::size_t>(std::max(nvalues, 1)), 0);
  return FRGETVD(values, nvalues, 1, g_set_lines.data());
}

int check_modulus(int set, const double* values, int c, const char* what) {
  const double v = values[c];
  // Tested as the accepted case, so that a NaN fails the comparison and is refused as well; the
  // checks below do the same.
  if (v > 0.0) return 0;
  return refuse_value(line_of(c), FreeLine("Materialsatz ") << set << ": " << what << " " << v << " nicht zulaessig (> 0)");
}

int check_poisson(int set, const double* values, int c) {
  const double v = values[c];
  if (v > -1.0 && v <= 0.5) return 0;
  return refuse_value(line_of(c), FreeLine("Materialsatz ") << set << ": Querdehnzahl " << v
                                                << " nicht zulaessig (ueber -1, hoechstens 0.5)");
}

int check_not_negative(int set, const double* values, int c, const char* what) {
  const double v = values[c];
  if (v >= 0.0) return 0;
  return refuse_value(line_of(c), FreeLine("Materialsatz ") << set << ": " << what << " " << v << " nicht zulaessig (>= 0)");
}

int check_thickness(int e, double t, const char* what) {
  if (t > 0.0) return 0;
  return refuse_value(FRLINE(1), FreeLine("Element ") << e << ": " << what << " " << t << " nicht zulaessig (> 0)");
}

int read_sets(std::int32_t* a, std::int64_t base, int nsets, int nvalues, int (*take)(int, const double*)) {
  std::vector<double> v(static_cast<std::size_t>(std::max(nvalues, 1)), 0.0);
  for (int s = 1; s <= nsets; ++s) {
    int k = 0;
    if (FRGETI(k, 1, nsets, 1) != 0) return 1;
    if (read_set_values(v.data(), nvalues) != 0) return 1;
    // take sees the values before they are stored, so a refused set never reaches the work vector.
    if (take(k, v.data()) != 0) return 1;
    // The set number, not the reading order, decides the place, and a repeated number overwrites
    // the earlier set. With nvalues = 3, k = 2 and c = 1 the real goes to base + 8.
    for (int c = 0; c < nvalues; ++c)
      detail::wv::setr(a, base + 2 * (static_cast<std::int64_t>(nvalues) * (k - 1) + c), v[static_cast<std::size_t>(c)]);
  }
  return 0;
}

int put_reals(const std::int32_t* a, std::int64_t w, std::int64_t n, int key, int h) {
  // Gathered into an aligned array first; n is narrowed to int below and must fit.
  std::vector<double> v(static_cast<std::size_t>(std::max<std::int64_t>(n, 1)), 0.0);
  for (std::int64_t k = 0; k < n; ++k) v[static_cast<std::size_t>(k)] = detail::wv::getr(a, w + 2 * k);
  return fm_putd(v.data(), static_cast<int>(n), key, h);
}

int set_group_extent(std::int64_t end) {
  // end is the word behind the data: nfree = 101 and end = 161 give 60 words, 101 to 160. If the
  // storage check fails, word 38 keeps its former value.
  dim.group_start = dim.nfree;
  dim.group_end = end;
  dim.w[39] = 0;
  if (end > dim.mtot) {
    ERROR(end - dim.mtot, el.ind == 1 ? 3 : 4);
    return 1;
  }
  dim.w[38] = end - dim.group_start;
  return 0;
}

}  // namespace detail::elgroup

int ELCAL(std::int32_t* a) {
  auto failed = [] { return fail("<ROOT> ELCAL"); };
  g_work = a;
  // 1.
  sulmio::rewind_unit(tapes.lelem);
  sulmio::rewind_unit(tapes.lnpar);
  sulmio::rewind_unit(tapes.lnl1);  // the beam family's element states
  if (!SULM_HOOKS.nlinit) {
    fail("<LIBS> NLINIT");
    return failed();
  }
  if (SULM_HOOKS.nlinit() != 0) return failed();
  // 2.
  if (sulmsys.nproto > 0) {
    list_raw(" E L E M E N T   G R O U P   D A T A");
    for (int i = 0; i < 3; ++i) list_raw("");
  }
  // 3. (a first group of a type without elements stores an empty data
  // chain, not what an earlier run of the process left)
  dim.w[38] = 0;
  dim.w[39] = 0;
  dim.group_start = dim.nfree;
  dim.group_end = dim.nfree;
  dim.max_elpmat_data = 0;
  dim.w[40] = 0;
  sol.i[13] = 0;
  sol.i[14] = 0;
  sol.i[48] = 0;
  // 4.
  const int numeg = sol.i[9];
  for (int i = 1; i <= numeg; ++i) {
    el.group = i;
    con(FreeLine("Einlesen der Elementdaten von Gruppe ") << i);
    if (FRGETVI(&el.npar[1], 20, 0, 65000, 1) != 0) return failed();
    // Keeps the largest npar[2] over the groups, hence the reset before the loop.
    sol.i[48] = std::max(sol.i[48], el.npar[2]);
    if (ELEMNT(a) != 0) return failed();
    // Read only after ELEMNT, since the family sets both lengths through set_group_extent while it
    // runs.
    const std::int64_t len = dim.w[38];
    const std::int64_t mat = dim.w[39];
    dim.max_elpmat_data = std::max(dim.max_elpmat_data, len + mat);
    dim.w[40] = dim.max_elpmat_data;
    prot(FreeLine() << i << " " << static_cast<long long>(dim.max_elpmat_data) << " "
                    << static_cast<long long>(len) << " " << static_cast<long long>(mat));
    sol.i[4] = static_cast<std::int32_t>(std::max<std::int64_t>(sol.i[4], len));
    // Written after ELEMNT, so the chain holds npar as the family left it, including any changes.
    if (SQPUT(&el.npar[1], sulmcap::kNpar, elgroup::kChainRecord, tapes.lnpar, 4) != 0) {
      prot("Fehler beim Schreiben der Elementgruppen");
      return failed();
    }
    // the group's data must lie inside the work vector
    const std::int64_t start = len > 0 ? dim.group_start : 1;
    if (len < 0 || len > INT32_MAX || start < 1 || start + len - 1 > dim.mtot ||
        SQPUT(a + start, static_cast<int>(len), elgroup::kChainRecord, tapes.lelem, 4) != 0) {
      prot("Fehler beim Schreiben der Elementgruppen");
      return failed();
    }
  }
  // 5.
  if (!SULM_HOOKS.nlempty) {
    fail("<LIBS> NLEMPTY");
    return failed();
  }
  if (SULM_HOOKS.nlempty(1, 1) != 0) return failed();
  // 6.
  con("end reading element data");
  return 0;
}
