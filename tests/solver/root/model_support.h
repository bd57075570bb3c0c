// Support of the model-input tests: a stand-in for the formula parser, a
// small element family of our own for the dispatcher, and a fixture that
// feeds input text to reader slot 1 with in-memory stores.
#pragma once
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../solver_test_util.h"
#include "fake_stores.h"
#include "solver/libs/freeformat.h"
#include "solver/libs/units.h"
#include "solver/root/blocks.h"
#include "solver/root/elements.h"
#include "solver/root/hooks.h"
#include "solver/root/listfmt.h"
#include "solver/root/protocol.h"

namespace modeltest {

// The formulas the tests use, evaluated as the formula routine would.
inline int calcfx(double& x, std::string_view f) {
  std::string s(f.substr(0, f.find_last_not_of(' ') + 1));
  if (s == "2*x") x = 2 * x;
  else if (s == "sin(x)") x = std::sin(x);
  else if (s == "x-1") x = x - 1;
  else if (s == "sqrt(x-2)") {
    if (x - 2 < 0) {
      detail::prot("*** error: Argument of SQRT negative");
      x = 0;
    } else {
      x = std::sqrt(x - 2);
    }
  } else {
    x = 0;
  }
  return 0;
}

// A test family (registered as type 16): per element its number and
// npar(5) node numbers. Phase 1 reads them behind nfree, takes 9 database
// keys and stores the node lists as the block's second key.
inline std::vector<int>& family_phases() { static std::vector<int> v; return v; }
inline int test_family(std::int32_t* a) {
  family_phases().push_back(el.ind);
  const int ne = el.npar[2], nn = el.npar[5];
  const std::int64_t words = static_cast<std::int64_t>(ne) * (1 + nn);
  if (detail::elgroup::set_group_extent(dim.nfree + words) != 0) return detail::fail("<TEST> FAMILY");
  if (el.ind != 1) return 0;
  sol.i[13] = std::max(sol.i[13], nn);
  sol.i[14] += ne;
  if (detail::elgroup::start_block(9) != 0) return detail::fail("<TEST> FAMILY");
  std::int32_t* p = a + dim.nfree;
  for (int e = 0; e < ne; ++e) {
    if (FRGETI(p[0], 1, ne, 1) != 0) return detail::fail("<TEST> FAMILY");
    if (FRGETVI(p + 1, nn, 1, sol.i[1], 1) != 0) return detail::fail("<TEST> FAMILY");
    p += 1 + nn;
  }
  if (sulmsys.modex <= 1 && words > 0 &&
      detail::fm_puti(a + dim.nfree, static_cast<int>(words), sol.group_key[static_cast<std::size_t>(el.group)] + 1,
                      tapes.h_sul) != 0)
    return detail::fail("<TEST> FAMILY");
  return 0;
}

// Fills the hook table: the program's own routines of the numerics, the
// test formulas, no history files (the record files stay as set).
inline void install_standins() {
  const sulm_hooks_t built = detail::built_hooks();
  SULM_HOOKS.iniperm = built.iniperm;
  SULM_HOOKS.izero = built.izero;
  SULM_HOOKS.dzero = built.dzero;
  SULM_HOOKS.nlinit = built.nlinit;
  SULM_HOOKS.nlempty = built.nlempty;
  SULM_HOOKS.calcfx = calcfx;
  SULM_HOOKS.nlfopen = [](std::string_view, std::string_view, int, int) { return 0; };
  ELEMENT_FAMILIES = element_families_t{};
  ELEMENT_FAMILIES.entry[16] = test_family;
  family_phases().clear();
}

// A work vector as the run driver's: word w at a()[w], the vector on an
// 8-byte boundary.
class WorkVector {
 public:
  explicit WorkVector(std::int64_t words) : buf_(static_cast<std::size_t>(words / 2 + 2), 0.0) {
    dim.mtot = words;
  }
  std::int32_t* a() { return reinterpret_cast<std::int32_t*>(buf_.data()); }

 private:
  std::vector<double> buf_;
};

// Reader slot 1 on a text, in-memory record files on handles 1 to 5, the
// shared blocks cleared, the protocol and listing in a temporary folder.
class InputFixture : public ::testing::Test, public soltest::ProtocolFixture {
 public:
  void SetUp() override {
    fakestore::install();
    install_standins();
    sulmsys = sulmsys_t{};
    sol = sol_t{};
    dim = dim_t{};
    load = load_t{};
    equiter = equiter_t{};
    dyvar = dyvar_t{};
    graf = graf_t{};
    el = el_t{};
    tapes.krest = {};
    for (int i = 1; i <= sulmcap::kRestartKeys; ++i) tapes.krest[static_cast<std::size_t>(i)] = i;
    tapes.base = dir_.file("model");
    for (int h : {1, 2, 3, 4, 5}) fakestore::fmopen(dir_.file("store" + std::to_string(h)), h, 0, 1024, "UNKNOWN");
    detail::sulmio::open_unit(tapes.lout, dir_.file("model.aus"), detail::sulmio::Form::formatted,
                              detail::sulmio::Access::sequential, 0, "replace");
  }
  void TearDown() override {
    SULM_HOOKS = sulm_hooks_t{};
    ELEMENT_FAMILIES = element_families_t{};
  }
  // Attaches the text to reader slot 1 (unit 3).
  void feed(const std::string& text) {
    static int n = 0;
    std::string f = dir_.file("in" + std::to_string(++n) + ".txt");
    soltest::write_file(f, text);
    ASSERT_EQ(FRSTART(f, 3, 1), 0);
  }
  std::vector<std::string> listing() {
    detail::sulmio::close_unit(tapes.lout);
    auto l = soltest::lines_of(soltest::read_file(dir_.file("model.aus")));
    detail::sulmio::open_unit(tapes.lout, dir_.file("model.aus"), detail::sulmio::Form::formatted,
                              detail::sulmio::Access::sequential, 0, "unknown");
    detail::sulmio::seek_end(tapes.lout);
    return l;
  }
  template <class T>
  std::vector<T> key(int h, int k) {
    auto& keys = fakestore::store(h).keys;
    auto it = keys.find(k);
    if (it == keys.end()) return {};
    std::vector<T> r(it->second.size() / sizeof(T));
    if (!r.empty()) std::memcpy(r.data(), it->second.data(), it->second.size());
    return r;
  }
  bool has_key(int h, int k) { return fakestore::store(h).keys.count(k) > 0; }
  // The last lines of the protocol.
  std::vector<std::string> tail(std::size_t n) {
    auto p = protocol();
    if (p.size() < n) return p;
    return std::vector<std::string>(p.end() - static_cast<long>(n), p.end());
  }
};

}  // namespace modeltest
