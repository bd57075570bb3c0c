// Element creation interface: argument checks, presets around one call,
// shared points of chains, type checks, command lines and new plans.
#include "core/drawdb/creators.h"

#include "core/base/fixtext.h"
#include "core/base/recfile_typed.h"
#include "core/drawdb/setters.h"
#include "plan_support.h"

namespace {

struct Seen {
  std::vector<std::int64_t> drawn;
  std::int64_t preset_at_store = 0;
  bool fail_store = false;
  std::string line;
  std::int64_t line_len = -1;
  int loops = 0;
};
Seen* s = nullptr;

// Stand-ins of the class store routines: a head row of the type with the
// class preset word, the points entered with PKTEIN.
std::int64_t store(std::int64_t type, std::int64_t* pnr, double* x, double* y, int npts) {
  std::int64_t w = 0;
  QV_ATT(type, w);
  s->preset_at_store = w;
  std::int64_t n = dbtest::element(type, {});
  E_FELD.I(n, 2) = w;
  for (int k = 0; k < npts; ++k) {
    PKTEIN(pnr[k], x[k], y[k]);
    E_FELD.I(n, 7 + k) = pnr[k];
  }
  return n;
}

class CreatorsTest : public plantest::PlanFileTest {
 protected:
  void SetUp() override {
    PlanFileTest::SetUp();
    s = &seen;
    TEXT_ANZEIGE = {5, 0, 1.0};
    auto& e = kdb::EINSPEICHERN;
    e = {};
    e.MAEIN = [](std::int64_t& row, std::int64_t& p, double& x, double& y) {
      row = store(10, &p, &x, &y, 1);
      return 0;
    };
    e.KAEIN = [](std::int64_t& row, std::int64_t* p, double* x, double* y) {
      row = store(20, p, x, y, 2);
      return 0;
    };
    e.KREIN = [](std::int64_t& row, std::int64_t* p, double* x, double* y, std::int64_t&) {
      if (s->fail_store) return 1;
      row = store(50, p, x, y, 1);
      return 0;
    };
    e.LIEIN = [](std::int64_t&, std::int64_t& row, std::int64_t* p, double* x, double* y) {
      row = store(30, p, x, y, 1);
      E_FELD.R(row, 1) = x[2];
      E_FELD.R(row, 2) = y[2];
      return 0;
    };
    e.SCHEIN = [](std::int64_t& row) {
      row = dbtest::element(60, {});
      for (std::int64_t k = 1; k <= CSCHI4.anzahl; ++k) CSCHI4.P(k) = 1000 + k;
      return 0;
    };
    e.TXEIN = [](std::int64_t& row, std::int64_t&, std::int64_t&, double&, double&, double&, std::string_view,
                 std::int64_t) {
      row = dbtest::element(70, {});
      return 0;
    };
    e.FEDEIN = [](std::int64_t& row) {
      row = dbtest::element(310, {});
      return 0;
    };
    for (int k : {1, 2, 3, 5, 6, 7, 31})
      kdb::KLASSEN[static_cast<std::size_t>(k)].aus = [](std::int64_t& row) {
        s->drawn.push_back(row);
        return 0;
      };
    kdb::psvc.kommandozeile_setzen = [](std::string_view t, std::int64_t pos, std::int64_t len) {
      EXPECT_EQ(pos, 1);
      EXPECT_EQ(t.size(), 10000u);
      s->line = std::string(t);
      s->line_len = len;
    };
    kdb::psvc.kommando_schleife = [](std::int64_t mode) {
      EXPECT_EQ(mode, 99);
      ++s->loops;
    };
  }
  void TearDown() override {
    kdb::EINSPEICHERN = {};
    s = nullptr;
    PlanFileTest::TearDown();
  }
  Seen seen;
};

TEST_F(CreatorsTest, ElementsAreStoredAndDrawn) {
  std::int64_t iel = -1, p = 0;
  double x = 1.0, y = 2.0;
  ASSERT_EQ(MARKE(iel, p, x, y), 0);
  EXPECT_EQ(E_FELD.typ(iel), 10);
  EXPECT_EQ(seen.drawn, std::vector<std::int64_t>{iel});
  EXPECT_EQ(E_FELD.I(iel, 2), ATT_VOREINSTELLUNG.wort[1]);

  // A line by a point that does not exist, or of kind 3, is refused.
  std::int64_t lp[2] = {p, 0};
  EXPECT_EQ(LINIE(iel, lp, 3, 1.0, 90.0), 1);
  std::int64_t bad[2] = {p + 7, 0};
  EXPECT_EQ(LINIE(iel, bad, 1, 1.0, 90.0), 1);
  ASSERT_EQ(LINIE(iel, lp, 1, 2.5, 90.0), 0);
  EXPECT_EQ(E_FELD.R(iel, 1), 2.5);
  EXPECT_DOUBLE_EQ(E_FELD.R(iel, 2), 90.0 * 0.01745329251994);

  std::int64_t pk[4] = {0, 0, 0, 0};
  double xs[4] = {0, 1, 1, 0}, ys[4] = {0, 0, 1, 1};
  const std::int64_t rows = E_FELD.anzahl;
  EXPECT_EQ(PELEMENT(iel, 5, pk, xs, ys), 1);
  const double cx[3] = {0, 1, 2}, cy[3] = {0, 1, 2};
  EXPECT_EQ(PELEMENT(iel, 3, pk, cx, cy), 1);  // collinear corners
  EXPECT_EQ(E_FELD.anzahl, rows);
  ASSERT_EQ(PELEMENT(iel, 4, pk, xs, ys), 0);
  EXPECT_EQ(FE_ELEMENT_SATZ.eckcode, 2);
  EXPECT_EQ(FE_ELEMENT_SATZ.x[5], 0.0);
}

TEST_F(CreatorsTest, ExplicitAttributesLastOneCall) {
  const std::int64_t before = ATT_VOREINSTELLUNG.wort[5];
  std::int64_t iel = 0, p[3] = {0, 0, 0};
  double x[4] = {0, 1, 0, 0}, y[3] = {0, 0, 0};
  ASSERT_EQ(KREIS1(iel, p, x, y, 1, 256, 1, 7), 0);
  std::int64_t c = 0, w = 0;
  Q_LCOLOR(c, seen.preset_at_store);
  Q_LWIDTH(w, seen.preset_at_store);
  EXPECT_EQ(c, 256);
  EXPECT_EQ(w, 7);
  EXPECT_EQ(E_FELD.I(iel, 2), seen.preset_at_store);
  EXPECT_EQ(ATT_VOREINSTELLUNG.wort[5], before);
  seen.fail_store = true;
  EXPECT_EQ(KREIS1(iel, p, x, y, 1, 5, 1, 2), 1);
  EXPECT_EQ(ATT_VOREINSTELLUNG.wort[5], before);
  EXPECT_EQ(KREIS1(iel, p, x, y, 7, 5, 1, 2), 1);
}

TEST_F(CreatorsTest, MarkAndEdgeWithValues) {
  const std::int64_t mark_before = ATT_VOREINSTELLUNG.wort[1];
  std::int64_t iel = 0, p = 0;
  double x = 1, y = 1;
  ASSERT_EQ(MARKE_MIT_ATT(iel, p, x, y, 42, 12, 4), 0);
  std::int64_t v = 0;
  INTGET(seen.preset_at_store, 1, v);
  EXPECT_EQ(v, 1);  // marker type 12 -> 1
  INTGET(seen.preset_at_store, 2, v);
  EXPECT_EQ(v, 4);  // the size also sets the marker line width
  INTGET(seen.preset_at_store, 3, v);
  EXPECT_EQ(v, 4);
  EXPECT_EQ(ATT_VOREINSTELLUNG.wort[1], mark_before);

  static std::vector<std::pair<double, bool>> prio;
  prio.clear();
  kdb::psvc.kanten_prioritaet = [](double& p, bool set) { prio.emplace_back(p, set); };
  std::int64_t pk[2] = {0, 0};
  double xs[2] = {0, 1}, ys[2] = {0, 0};
  const std::int64_t iw[3] = {9, 4, 5};
  const double rw[2] = {0.24, 0.5};
  ASSERT_EQ(KANTEW(iel, pk, xs, ys, iw, rw), 0);
  EXPECT_EQ(E_FELD.I(iel, 9), 9);
  EXPECT_EQ(E_FELD.I(iel, 11), 5);
  EXPECT_EQ(E_FELD.R(iel, 1), 0.24);
  ASSERT_EQ(prio.size(), 2u);
  EXPECT_EQ(prio[0].first, 0.99);
  EXPECT_TRUE(prio[0].second);
  EXPECT_FALSE(prio[1].second);
}

TEST_F(CreatorsTest, ClosedEdgeChainSharesItsPoints) {
  std::int64_t iel[3], p[4] = {55, 66, 77, 88};
  double x[4] = {0, 4, 4, 0}, y[4] = {0, 0, 3, 0};
  ASSERT_EQ(KANTE_POLY(4, iel, p, x, y), 0);
  EXPECT_EQ(seen.drawn.size(), 3u);
  EXPECT_EQ(E_FELD.I(iel[0], 8), E_FELD.I(iel[1], 7));
  EXPECT_EQ(E_FELD.I(iel[1], 8), E_FELD.I(iel[2], 7));
  EXPECT_EQ(E_FELD.I(iel[2], 8), E_FELD.I(iel[0], 7));  // closed
  EXPECT_EQ(P_FELD.anzahl, 3);
  EXPECT_EQ(KANTE_POLY(1, iel, p, x, y), 0);
  EXPECT_EQ(seen.drawn.size(), 3u);
}

TEST_F(CreatorsTest, HatchTextAndDimensionArguments) {
  std::vector<std::int64_t> p(5000, 0);
  std::vector<double> x(5000, 0.0), y(5000, 0.0);
  std::int64_t iel = 0;
  EXPECT_EQ(SCHRAFFUR(iel, 2, p.data(), x.data(), y.data()), 1);
  ASSERT_EQ(SCHRAFFUR(iel, 5000, p.data(), x.data(), y.data()), 0);
  EXPECT_EQ(CSCHI4.anzahl, 3999);
  EXPECT_EQ(p[3998], 1000 + 3999);
  EXPECT_EQ(p[3999], 0);

  std::int64_t tp = 0, ref = 4, t = 77;
  double tx = 0, ty = 0, a = 0;
  EXPECT_EQ(TEXTE(t, tp, tx, ty, a, ref, "Hallo"), 1);
  ref = 0;
  EXPECT_EQ(TEXTE(t, tp, tx, ty, a, ref, "     "), 0);
  EXPECT_EQ(t, 77);
  ASSERT_EQ(TEXTE(t, tp, tx, ty, a, ref, "Hallo"), 0);
  EXPECT_EQ(TEXT_ANZEIGE.art, 0);
  EXPECT_EQ(TEXT_ANZEIGE.kommastellen, 3);

  std::int64_t bp[2] = {0, 0};
  EXPECT_EQ(VERMAS(iel, bp, 1, 4, 0.0, 0), 1);
  EXPECT_EQ(VERMAS(iel, bp, 1, 8, 0.0, 0), 1);
  EXPECT_EQ(VERMAS_PKT(iel, bp, 5, 0.0, 0.0), 1);
  bp[0] = dbtest::point(0, 0);
  bp[1] = dbtest::point(1, 0);
  EXPECT_EQ(VERMAS(iel, bp, 0, 1, 0.0, 0), 1);  // kinds 1-3 need a line
  EXPECT_EQ(VERMAS(iel, bp, 0, 4, 0.0, 0), 1);  // no dimension class registered
}

TEST_F(CreatorsTest, TypeCheckMessages) {
  struct Case {
    std::int64_t soll, ist;
    int result;
    const char* message;
  };
  const Case cases[] = {{-110, 115, 0, nullptr},
                        {110, 115, 1, "Element ist nicht vom Typ Biegeform(BF)"},
                        {200, 210, 1, "Falscher Elementtyp"},
                        {-30, -30, 0, nullptr},
                        {40, 30, 1, "Element ist nicht vom Typ Bemaßung(BM)"},
                        {30, 30, 0, nullptr}};
  for (const auto& c : cases) {
    log.messages.clear();
    EXPECT_EQ(CHECK_TYP(c.soll, c.ist), c.result) << c.soll << " " << c.ist;
    if (c.message) {
      ASSERT_EQ(log.messages.size(), 1u);
      EXPECT_EQ(log.messages[0], kbase::L1(c.message));
    } else {
      EXPECT_TRUE(log.messages.empty());
    }
  }
  const std::int64_t a = dbtest::element(30, {}), b = dbtest::element(50, {}), c = dbtest::element(30, {});
  EXPECT_EQ(TYPMARK(-1), 1);
  EXPECT_EQ(TYPMARK(30), 0);
  EXPECT_TRUE(kdb::markiert(a));
  EXPECT_FALSE(kdb::markiert(b));
  EXPECT_TRUE(kdb::markiert(c));
}

TEST_F(CreatorsTest, CommandLineIsCutAtTheTypeAheadCapacity) {
  ASSERT_EQ(KOMMANDO(std::string(12000, 'X')), 0);
  EXPECT_EQ(seen.line_len, 10000);
  EXPECT_EQ(seen.line, std::string(10000, 'X'));
  ASSERT_EQ(KOMMANDO("   "), 0);
  EXPECT_EQ(seen.line_len, 0);
  EXPECT_EQ(seen.loops, 2);
}

TEST_F(CreatorsTest, NewPlanChecksItsArgumentsAndName) {
  kdb::projektdatei() = file;
  std::vector<double> one = {1.0};
  ASSERT_EQ(DB_SCHREIBEN_R8(file, kdb::plan_key("PL_", "VORHANDEN"), 1, 1, 1, 2703, one), 0);
  struct Bad {
    const char* name;
    double m;
    std::int64_t format, orientation;
  };
  for (const Bad b : {Bad{"NEU", 50.0, 5, 1}, Bad{"NEU", 50.0, 4, 2}, Bad{"NEU", 0.00005, 4, 1},
                      Bad{"   ", 50.0, 4, 1}, Bad{"NEU", 50.0, -1, 1},
                      Bad{"EIN_SEHR_LANGER_PLANNAME_UEBER_37_ZEICHEN", 50.0, 4, 1}}) {
    kdb::plan_name_setzen("ALT");
    EXPECT_EQ(PLANNEU(b.name, b.m, b.format, b.orientation), 1) << b.name << b.format;
    EXPECT_EQ(kdb::plan_name(), std::string(40, ' '));
  }
  EXPECT_EQ(PLANNEU("vorhanden", 50.0, 4, 1), 1);
  ASSERT_FALSE(log.messages.empty());
  EXPECT_EQ(log.messages.back(), "Planname schon vorhanden");

  ASSERT_EQ(PLANNEU("neu", 50.0, 4, 1), 0);
  EXPECT_EQ(kdb::plan_name().substr(0, 4), "NEU ");
  EXPECT_EQ(PLAN_MASSSTAEBE.blattformat, 5);
  double xmin, ymin, xmax, ymax, m;
  ASSERT_EQ(Q_WINDOW(xmin, ymin, xmax, ymax), 0);
  EXPECT_DOUBLE_EQ(xmax, 0.297 * 50);
  EXPECT_DOUBLE_EQ(ymax, 0.21 * 50);
  std::int64_t fmt, ori;
  ASSERT_EQ(Q_PLFORMAT(fmt, ori), 0);
  EXPECT_EQ(ori, 1);
  ASSERT_EQ(Q_ACTMAS(m), 0);
  EXPECT_EQ(m, 50.0);
  kdb::plan_name_setzen("");
  ASSERT_EQ(PLANNEU("hoch", 50.0, 4, 0), 0);
  ASSERT_EQ(Q_WINDOW(xmin, ymin, xmax, ymax), 0);
  EXPECT_DOUBLE_EQ(xmax, 0.21 * 50);
  EXPECT_DOUBLE_EQ(ymax, 0.297 * 50);
  kdb::svc.check = [](std::int64_t) { return 1; };
  xmin = -5;
  EXPECT_EQ(Q_WINDOW(xmin, ymin, xmax, ymax), 1);
  EXPECT_EQ(xmin, -5);
  EXPECT_EQ(PLANSPE(), 1);  // no plan commands registered
}

// A project file whose directory has no room for another plan refuses the
// new plan and says so (the calculation modules' positions end there).
TEST_F(CreatorsTest, NewPlanInAFullProjectFileSaysSo) {
  kdb::projektdatei() = file;
  std::vector<double> one = {1.0};
  for (std::int64_t k = 1; k <= kbase::db_capacity - kdb::kMinFreieEintraege; ++k)
    ASSERT_EQ(DB_SCHREIBEN_R8(file, "X" + std::to_string(k), 1, 1, 1, 2703, one), 0) << k;
  kdb::plan_name_setzen("");
  EXPECT_EQ(PLANNEU("voll", 50.0, 4, 1), 1);
  ASSERT_FALSE(log.messages.empty());
  EXPECT_EQ(log.messages.back(), "Datei voll");
  EXPECT_EQ(kdb::plan_name(), std::string(40, ' '));
}

}  // namespace
