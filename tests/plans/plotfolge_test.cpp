// The order in which the plot sends the elements: fills by hatch style,
// lines, linear elements by ascending width factor, the other classes, texts
// last; hidden layers, hatches of style 9, widths outside 1..9 and marks (the
// screen's squares on the points, of every text on a free place too) are not
// plotted; Esc stops before the next row.
#include <vector>

#include "core/drawdb/attrword.h"
#include "plans/plotten.h"
#include "plans_support.h"
#include "tests/core/drawdb/drawdb_support.h"

using namespace plantest;

TEST_F(PlansTest, PlotSendsTheClassesInTheirOrder) {
  auto mit_ziffer = [](std::int64_t typ, int ziffer, std::int64_t wert) {
    const std::int64_t r = dbtest::element(typ, {});
    INTSET(E_FELD.I(r, 2), ziffer, wert);
    return r;
  };
  const auto alt_wf = CIIVOR.WF;
  for (int d = 1; d <= 9; ++d) CIIVOR.WF[static_cast<std::size_t>(d)] = 10.0 - d;  // 9 the thinnest
  CIIVOR.WF[4] = CIIVOR.WF[5];  // equal factors: the lower digit first
  const std::int64_t text = dbtest::element(70, {});
  const std::int64_t kante_dick = mit_ziffer(20, 2, 1);
  mit_ziffer(60, 1, 9);  // style 9: not plotted
  const std::int64_t schraffur3 = mit_ziffer(60, 1, 3);
  const std::int64_t schraffur7 = mit_ziffer(60, 1, 7);
  const std::int64_t kreis_duenn = mit_ziffer(50, 2, 9);
  const std::int64_t kante5 = mit_ziffer(20, 2, 5);
  const std::int64_t kante4 = mit_ziffer(20, 2, 4);
  const std::int64_t linie = dbtest::element(30, {});
  dbtest::element(10, {});  // a mark: a screen aid
  const std::int64_t masz = dbtest::element(40, {});
  dbtest::element(30, {{6, -3}});  // hidden layer
  dbtest::element(999, {});        // no class of the plot
  std::vector<std::int64_t> folge;
  ASSERT_TRUE(kplan::plot_durchlaufen(nullptr, [&](std::int64_t r) { folge.push_back(r); }));
  EXPECT_EQ(folge, (std::vector<std::int64_t>{schraffur7, schraffur3, linie, kreis_duenn, kante4, kante5,
                                              kante_dick, masz, text}));
  // Esc before the third row looked at: nothing more is sent.
  int gefragt = 0;
  folge.clear();
  EXPECT_FALSE(kplan::plot_durchlaufen([&] { return ++gefragt > 2; }, [&](std::int64_t r) { folge.push_back(r); }));
  EXPECT_TRUE(folge.empty());
  CIIVOR.WF = alt_wf;
}
