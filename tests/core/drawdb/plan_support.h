// Test support for plans on disk: a temporary project file per test, a plan
// holding rows of every element type, and a field-by-field snapshot.
#pragma once
#include <unistd.h>

#include <bit>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/base/units.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/planhooks.h"
#include "core/drawdb/plankopf.h"
#include "core/drawdb/plansets.h"
#include "core/drawdb/undo.h"
#include "drawdb_support.h"

namespace plantest {

// Leads the captureless gksinfo callback to the running test's info vector; null between tests.
inline std::vector<std::string>* g_info = nullptr;

// Gives each test its own directory and resets the global plan state, so that nothing carries over
// from an earlier test. The base class is set up first and torn down last.
class PlanFileTest : public dbtest::DrawdbTest {
 protected:
  void SetUp() override {
    DrawdbTest::SetUp();
    std::string tmpl = (std::filesystem::temp_directory_path() / "kalmo-plan-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so it needs a writable copy that ends in a null
    // character.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    ASSERT_NE(::mkdtemp(buf.data()), nullptr);
    dir = buf.data();
    file = dir + "/PROJEKT.P64";
    kdb::psvc = {};
    g_info = &info;
    kdb::psvc.gksinfo = [](std::string_view t) { g_info->emplace_back(t); };
    kdb::psvc.jetzt = [](std::int64_t (&t)[7]) {
      // A fixed clock keeps time stamps the same on every run.
      const std::int64_t v[7] = {13, 12, 2026, 9, 30, 15, 42};
      for (int i = 0; i < 7; ++i) t[i] = v[i];
    };
    ATT_VOREINSTELLUNG = {};
    // Must follow the reset above, which would otherwise wipe the defaults set here.
    ATT_VOREINST_INIT();
    PLANVOREINSTELLUNG = {};
    PLAN_MASSSTAEBE = {};
    PLAN_ZEITSTEMPEL = {};
    FOLIENLISTE = {};
    PARAMETERFELD = {};
    PLANKOPF = {};
    MATTEN_KATALOG = {};
    MATTEN_VERLEGEART = 0;
    kdb::kopf_bindungen_zuruecksetzen();
    kdb::undo_leeren();
    kdb::plan_name_setzen("ERDGESCHOSS");
  }
  void TearDown() override {
    // The callbacks go before g_info becomes null, since gksinfo writes through that pointer.
    kdb::psvc = {};
    g_info = nullptr;
    kbase::unit_close_all();
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of TearDown.
    std::filesystem::remove_all(dir, ec);
    DrawdbTest::TearDown();
  }
  std::string dir, file;
  std::vector<std::string> info;
};

// Every element type code with a continuation row behind most of them, odd
// values in every column (large integers, negative layers, real patterns in
// integer columns), points and text lines.
inline void build_plan() {
  const std::int64_t types[] = {10,  20,  30,  40,  50,  60,  70,  80,  90,  100, 110, 115, 120, 130,
                                140, 150, 160, 170, 180, 190, 210, 220, 230, 310, 320, 330, 340, 350,
                                360, 370, 380, 390, 400, 410, 420, 510, 520, 530, 540, 999};
  std::int64_t k = 0;
  for (std::int64_t t : types) {
    ++k;
    const std::int64_t p1 = dbtest::point(0.1 * k, -0.2 * k), p2 = dbtest::point(1e6 + k, 1.0 / k);
    const std::int64_t tl = dbtest::text_line("Text " + std::to_string(k) + " ÄÖÜ");
    // Most values depend on k, so a mixed-up row shows as a difference; columns 7 to 9 hold the
    // row numbers of this element's own points and text line.
    const std::int64_t n = dbtest::element(t, {{3, 5}, {5, k}, {6, -k}, {7, p1}, {8, p2}, {9, tl}, {12, k % 3}, {13, 7}});
    E_FELD.I(n, 2) = 1234567890 + k;
    E_FELD.I(n, 10) = std::bit_cast<std::int64_t>(2.5 * k);
    // Too large for 32 bits, so a narrowing on the way to disk and back would show.
    E_FELD.I(n, 11) = -9000000000000LL - k;
    E_FELD.R(n, 1) = 1.0 / 3.0 * k;
    E_FELD.R(n, 2) = -1e-300 * k;
    // Every fourth element stays without a continuation row, which is 10 of the 40.
    if (k % 4 != 0) {
      const std::int64_t c = dbtest::continuation(n, t, {{2, 42}, {7, p2}, {11, 99}});
      E_FELD.R(c, 1) = 7.25;
    }
  }
}

// Copy of the rows within the counts, flattened row by row: 13 integers and 2 reals per element, 5
// integers and 2 reals per point. expect_same works out row and column from these widths, so both
// must change together.
struct Snapshot {
  std::int64_t ne = 0, np = 0, nt = 0;
  std::vector<std::int64_t> ei, pi;
  std::vector<double> er, pr;
  std::string tx;
};

inline Snapshot snapshot() {
  Snapshot s;
  s.ne = E_FELD.anzahl;
  s.np = P_FELD.anzahl;
  s.nt = T_FELD.anzahl;
  for (std::int64_t r = 1; r <= s.ne; ++r) {
    for (int c = 1; c <= 13; ++c) s.ei.push_back(E_FELD.I(r, c));
    for (int c = 1; c <= 2; ++c) s.er.push_back(E_FELD.R(r, c));
  }
  for (std::int64_t r = 1; r <= s.np; ++r) {
    for (int c = 1; c <= 5; ++c) s.pi.push_back(P_FELD.I(r, c));
    s.pr.push_back(P_FELD.X(r));
    s.pr.push_back(P_FELD.Y(r));
  }
  for (std::int64_t r = 1; r <= s.nt; ++r) s.tx.append(T_FELD.text(r));
  return s;
}

// Field by field, with the first difference named.
inline void expect_same(const Snapshot& a, const Snapshot& b) {
  // The counts come first because the loops index b by the sizes of a.
  ASSERT_EQ(a.ne, b.ne);
  ASSERT_EQ(a.np, b.np);
  ASSERT_EQ(a.nt, b.nt);
  // Index 27 is reported as row 27 / 13 + 1 = 3 and column 27 % 13 + 1 = 2.
  for (std::size_t i = 0; i < a.ei.size(); ++i)
    ASSERT_EQ(a.ei[i], b.ei[i]) << "element row " << i / 13 + 1 << " column " << i % 13 + 1;
  // Reals are compared as bit patterns, so -0.0 differs from 0.0 and a NaN equals its exact copy.
  for (std::size_t i = 0; i < a.er.size(); ++i)
    ASSERT_EQ(std::bit_cast<std::int64_t>(a.er[i]), std::bit_cast<std::int64_t>(b.er[i]))
        << "element row " << i / 2 + 1 << " real column " << i % 2 + 1;
  for (std::size_t i = 0; i < a.pi.size(); ++i) ASSERT_EQ(a.pi[i], b.pi[i]) << "point " << i / 5 + 1;
  for (std::size_t i = 0; i < a.pr.size(); ++i)
    ASSERT_EQ(std::bit_cast<std::int64_t>(a.pr[i]), std::bit_cast<std::int64_t>(b.pr[i])) << "point " << i / 2 + 1;
  ASSERT_EQ(a.tx, b.tx);
}

}  // namespace plantest
