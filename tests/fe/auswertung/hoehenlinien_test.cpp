// Contour lines of the required reinforcement (FE commands 26, 27): the
// segments of one triangle (against matplotlib's tricontour), the node
// averages of the design results file, the levels, the ways the command
// ends on a bad file, and the labels that replace crossed segments.
#include "fe/auswertung/hoehenlinien.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planhooks.h"
#include "core/system/fe_modell.h"
#include "fe/berechnung/berechnung.h"
#include "fe/modell/befehle.h"
#include "fe/modell/start.h"
#include "tests/fe/fetest.h"
#include "tests/testordner.h"

namespace hoehentest {

using I8 = std::int64_t;
using Seg = kfe::HoehenSegment;

// Segments without the zero-length ones and without repeats (either
// direction), sorted, rounded to 1e-9.
std::vector<std::array<double, 5>> bereinigt(const std::vector<Seg>& s) {
  const auto r = [](double v) { return std::round(v * 1e9) / 1e9 + 0.0; };
  std::vector<std::array<double, 5>> a;
  for (const auto& g : s) {
    std::array<double, 5> e{r(g.x1), r(g.y1), r(g.x2), r(g.y2), r(g.stufe)};
    if (e[0] == e[2] && e[1] == e[3]) continue;
    if (std::pair(e[0], e[1]) > std::pair(e[2], e[3])) std::swap(e[0], e[2]), std::swap(e[1], e[3]);
    a.push_back(e);
  }
  std::sort(a.begin(), a.end());
  a.erase(std::unique(a.begin(), a.end()), a.end());
  return a;
}

struct Dreieck {
  std::array<double, 3> x, y, v;
  std::vector<double> stufen;  // without the unused entry 0
};

std::vector<Seg> segmente(const Dreieck& d) {
  std::vector<double> s{0.0};
  s.insert(s.end(), d.stufen.begin(), d.stufen.end());
  return kfe::dreieck_hoehenlinien(s.data(), I8(d.stufen.size()), d.x.data(), d.y.data(), d.v.data());
}

// The case of the description: corner values 0, 1, 2 and level 1 give a
// zero-length segment at corner 2 and twice the segment from corner 2 to
// the middle of side 3; equal corner values give none.
TEST(FeHoehenlinienDreieck, DurchEineEcke) {
  const Dreieck d{{0, 2, 0}, {0, 0, 2}, {0, 1, 2}, {1.0}};
  const auto s = segmente(d);
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ((std::array{s[0].x1, s[0].y1, s[0].x2, s[0].y2}), (std::array<double, 4>{2, 0, 2, 0}));
  EXPECT_EQ((std::array{s[1].x1, s[1].y1, s[1].x2, s[1].y2}), (std::array<double, 4>{2, 0, 0, 1}));
  EXPECT_EQ((std::array{s[2].x1, s[2].y1, s[2].x2, s[2].y2}), (std::array<double, 4>{2, 0, 0, 1}));
  for (const auto& g : s) EXPECT_EQ(g.stufe, 1.0);
  EXPECT_TRUE(segmente({{0, 2, 0}, {0, 0, 2}, {1, 1, 1}, {1.0}}).empty());
  // Levels outside the values cross nothing; both side ends count.
  EXPECT_TRUE(segmente({{0, 2, 0}, {0, 0, 2}, {0, 1, 2}, {-0.5, 2.5}}).empty());
  EXPECT_EQ(segmente({{0, 2, 0}, {0, 0, 2}, {0, 1, 2}, {0.0}}).size(), 1u);  // corner 1 only: one point
}

// After dropping zero-length and repeated segments, the segments equal
// matplotlib's tricontour on the same triangle and levels.
TEST(FeHoehenlinienDreieck, WieTricontour) {
  const std::vector<Dreieck> faelle = {
      {{0, 2, 0}, {0, 0, 2}, {0, 1, 2}, {1.0}},
      {{0.5, 3.0, 1.0}, {-1.0, 0.2, 2.5}, {0.3, 2.7, 1.4}, {0.5, 1.0, 1.4, 2.0, 2.5}},
      {{0, 1, 1}, {0, 0, 1}, {5.0, -1.0, 2.0}, {-0.5, 0.0, 1.0, 4.0}},
      {{2, 0, 1}, {1, 1, 3}, {1.0, 1.0, 3.0}, {1.5, 2.0, 2.9}},
  };
  const std::string ein = testhilfe::prozessordner() + "tricontour.txt", aus = ein + ".aus";
  {
    std::ofstream f(ein);
    f.precision(17);
    for (const auto& d : faelle) {
      f << "T";
      for (int i = 0; i < 3; ++i) f << " " << d.x[i] << " " << d.y[i] << " " << d.v[i];
      f << " L";
      for (double s : d.stufen) f << " " << s;
      f << "\n";
    }
  }
  const int rc = testprozess::ausfuehren(
      {"/usr/bin/python3", std::string(KALMO_TEST_DATA) + "/fe/data/tricontour.py", ein, aus},
      testprozess::eigene_umgebung(), {"/dev/null", aus + ".log", aus + ".log"}, true);
  if (rc == 3) GTEST_SKIP() << "python3-matplotlib fehlt (scripts/packages.txt)";
  ASSERT_EQ(rc, 0);
  std::ifstream in(aus);
  for (const auto& d : faelle) {
    SCOPED_TRACE(d.v[0]);
    std::string s;
    std::size_t n = 0;
    ASSERT_TRUE(in >> s >> n);
    std::vector<Seg> peer(n);
    for (auto& g : peer) in >> g.x1 >> g.y1 >> g.x2 >> g.y2 >> g.stufe;
    EXPECT_EQ(bereinigt(segmente(d)), bereinigt(peer));
  }
}

// Levels on a corner value and one step of the last digit either side, at
// small and large value scales and at zero: the reused buffer is emptied first and gets
// the segments that every side worked out for every level gives, bit for
// bit (the levels passed over as out of range cross nothing).
TEST(FeHoehenlinienDreieck, StufenAnDenEcken) {
  const auto jede_seite = [](const std::vector<double>& st, const Dreieck& d) {
    std::vector<Seg> a;
    for (std::size_t j = 1; j < st.size(); ++j) {
      bool da[3] = {};
      double px[3] = {}, py[3] = {};
      for (int s = 0; s < 3; ++s) {
        const int e = (s + 1) % 3;
        const double dv = d.v[e] - d.v[s];
        const double t = std::abs(dv) < 1e-6 ? -1.0 : (st[j] - d.v[s]) / dv;
        if (t < 0.0 || t > 1.0) continue;
        da[s] = true, px[s] = d.x[s] + t * (d.x[e] - d.x[s]), py[s] = d.y[s] + t * (d.y[e] - d.y[s]);
      }
      constexpr int paare[3][2] = {{0, 1}, {0, 2}, {1, 2}};
      for (const auto& pq : paare)
        if (da[pq[0]] && da[pq[1]]) a.push_back({px[pq[0]], py[pq[0]], px[pq[1]], py[pq[1]], st[j]});
    }
    return a;
  };
  const std::vector<Dreieck> faelle = {
      {{0, 2, 0}, {0, 0, 2}, {0.0, -622.6, -680.1}, {}},  // the level a hair below 0 still cuts at 0
      {{0, 2, 0}, {0, 0, 2}, {0.1, 0.7, 0.3}, {}},
      {{0.5, 3.0, 1.0}, {-1.0, 0.2, 2.5}, {-1234.5678, 987.654321, 3.0e-3}, {}},
      {{0, 1, 1}, {0, 0, 1}, {1.0e6 + 0.1, 1.0e6 + 0.3, 1.0e6 - 7.7}, {}},
      {{2, 0, 1}, {1, 1, 3}, {-3.3e-5, 2.9e-5, 4.0e-6}, {}},
  };
  std::vector<Seg> puffer(5, Seg{9, 9, 9, 9, 9});
  for (const auto& d : faelle) {
    SCOPED_TRACE(d.v[0]);
    std::vector<double> st{0.0};
    for (double w : d.v)
      st.insert(st.end(), {std::nextafter(w, -1e300), w, std::nextafter(w, 1e300), w * (1 + 1e-15), w * (1 - 1e-15)});
    const auto soll = jede_seite(st, d);
    kfe::dreieck_hoehenlinien(st.data(), I8(st.size() - 1), d.x.data(), d.y.data(), d.v.data(), puffer);
    ASSERT_EQ(puffer.size(), soll.size());
    EXPECT_GE(soll.size(), 3u);
    EXPECT_EQ(std::memcmp(puffer.data(), soll.data(), soll.size() * sizeof(Seg)), 0);
  }
}

// An element (four corners and their mean at the centre, or a triangle) that
// no level reaches by the range of all its values gives no segment in any
// of its triangles; a level on any of its values, the centre's included,
// or a NaN among them, is never passed over. Levels on the values, a step of
// the last digit either side and at the margin, at several value scales.
TEST(FeHoehenlinienDreieck, ElementOhneStufe) {
  const std::vector<std::array<double, 4>> ecken = {
      {0.1, 0.7, 0.3, 0.2},          {-622.6, 0.0, -680.1, -1.0}, {1.0e6 + 0.1, 1.0e6 + 0.3, 1.0e6 - 7.7, 1.0e6},
      {-3.3e-5, 2.9e-5, 4.0e-6, 0.0}, {2.0, 2.0, 2.0, 2.0},       {1.0, NAN, 3.0, 4.0},
  };
  const double x[4] = {0, 1, 1, 0}, y[4] = {0, 0, 1, 1};
  int ohne = 0, mit = 0;
  for (const auto& e : ecken) {
    SCOPED_TRACE(e[0]);
    double mv = 0;
    for (double w : e) mv += w / 4.0;
    const double werte[5] = {e[0], e[1], e[2], e[3], mv};
    const auto b = kfe::hoehen_bereich(werte, 5);
    std::vector<double> kandidaten;
    for (double w : werte)
      for (double f : {1.0, 1.0 + 1e-12, 1.0 - 1e-12, 1.0 + 3e-12, 1.0 - 3e-12, 1.0 + 1e-10, 1.0 - 1e-10})
        kandidaten.insert(kandidaten.end(), {std::nextafter(w * f, -1e300), w * f, std::nextafter(w * f, 1e300)});
    kandidaten.insert(kandidaten.end(), {b.vmin - 1.0, b.vmax + 1.0, b.vmin - b.rand, b.vmax + b.rand});
    for (double h : kandidaten) {
      const double st[2] = {0.0, h};
      if (!kfe::keine_stufe(st, 1, b)) {
        ++mit;
        continue;
      }
      ++ohne;
      EXPECT_TRUE(b.zahlen);
      for (int w : {0, 1, 2, 3, 4}) EXPECT_NE(h, werte[w]);
      for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        const double tx[4] = {x[i], x[j], 0.5, x[i]}, ty[4] = {y[i], y[j], 0.5, y[i]};
        const double tv[4] = {e[std::size_t(i)], e[std::size_t(j)], mv, e[std::size_t(i)]};
        EXPECT_TRUE(kfe::dreieck_hoehenlinien(st, 1, tx, ty, tv).empty()) << h;
      }
      const double dv[4] = {e[0], e[1], e[2], e[0]};
      EXPECT_TRUE(kfe::keine_stufe(st, 1, kfe::hoehen_bereich(dv, 3)));
      EXPECT_TRUE(kfe::dreieck_hoehenlinien(st, 1, x, y, dv).empty()) << h;
    }
  }
  EXPECT_GT(ohne, 10);
  EXPECT_GT(mit, 100);
}

// A design results file: stamp, header, result set 1 with the inner
// records (zero) and the corner records of each element.
struct Lfu {
  std::array<I8, 7> stempel{};
  I8 saetze = 1, punkte = 2;
  // per element in row order: its inner record count and corner values
  std::vector<std::pair<int, std::vector<std::array<float, 4>>>> elemente;
  void schreiben(const std::string& pfad) const {
    std::vector<std::array<unsigned char, 104>> r;
    const auto satz = [&r](const void* d, std::size_t n) {
      r.emplace_back();
      r.back().fill(0);
      std::memcpy(r.back().data(), d, n);
    };
    satz(stempel.data(), sizeof(I8) * 7);
    I8 d = 0;
    for (const auto& [innen, ecken] : elemente) d += innen + I8(ecken.size());
    const I8 kopf[5] = {d, saetze, punkte, 3, 2};
    satz(kopf, sizeof kopf);
    for (const auto& [innen, ecken] : elemente) {
      const float null[13] = {};
      for (int i = 0; i < innen; ++i) satz(null, sizeof null);
      for (const auto& e : ecken) satz(e.data(), sizeof(float) * 4);
    }
    std::ofstream f(pfad, std::ios::binary);
    for (const auto& s : r) f.write(reinterpret_cast<const char*>(s.data()), 104);
  }
};

class FeHoehenlinien : public fetest::FeTest {
 protected:
  std::string basis;
  void SetUp() override {
    FeTest::SetUp();
    kfe::befehle_anmelden();
    kfe::netzelemente_anmelden();
    kfe::hoehenlinien_anmelden();
    FE_MODELL.FE_MODELLART = 0;
    basis = testhilfe::prozessordner() + "hoehen%EG";
    std::filesystem::remove(basis + ".lfu");
    kfe::letzte_berechnung() = basis;
    // Text boxes centred on the point: 0.05 m a character, 0.1 m high.
    kdb::psvc.gqtxx = [](std::string_view t, double x, double y, double* cx, double* cy) -> int {
      const double w = 0.025 * static_cast<double>(t.size()), h = 0.05;
      const double bx[4] = {x - w, x + w, x + w, x - w}, by[4] = {y - h, y - h, y + h, y + h};
      for (int k = 0; k < 4; ++k) cx[k] = bx[k], cy[k] = by[k];
      return 0;
    };
    // Two plate quadrilaterals side by side, sharing the side x = 1.
    for (double x0 : {0.0, 1.0}) {
      ecken({{x0, 0}, {x0 + 1, 0}, {x0 + 1, 1}, {x0, 1}});
      I8 n = 0;
      ASSERT_EQ(FEDEIN(n), 0);
    }
  }
  void TearDown() override {
    kfe::letzte_berechnung().clear();
    kdb::psvc.gqtxx = nullptr;
    FeTest::TearDown();
  }
  // The file of the two elements: component `k` (0..3) at a corner is
  // a + x for the first element, b + x for the second, the others 0.
  Lfu lfu(int k, float a, float b) const {
    Lfu l;
    std::copy(FE_GLOBALS.FE_STEMPEL.begin(), FE_GLOBALS.FE_STEMPEL.end(), l.stempel.begin());
    for (I8 r : zeilen(kdb::TYP_FE_ELEMENT)) {
      std::vector<std::array<float, 4>> e;
      for (int c = 7; c <= 10; ++c) {
        const I8 p = E_FELD.I(r, c);
        if (p <= 0) continue;
        std::array<float, 4> w{};
        w[std::size_t(k)] = (r == zeilen(kdb::TYP_FE_ELEMENT)[0] ? a : b) + float(P_FELD.X(p));
        e.push_back(w);
      }
      l.elemente.push_back({4, e});
    }
    return l;
  }
  static int fe(I8 k, const std::string& zeile) {
    dtest::zeile(zeile);
    return SUBPLAT(k);
  }
  static std::vector<I8> segmentzeilen() {
    std::vector<I8> s;
    for (I8 r : zeilen(20))
      if (kfe::ist_hoehensegment(r)) s.push_back(r);
    return s;
  }
  static double ex(I8 r, int i) { return P_FELD.X(E_FELD.I(r, 7 + i)); }
};

// Node values are the averages of the corner values (the shared side gets
// the mean of both elements): with 1 + x and 3 + x the nodes carry 1, 3, 5
// and the value grows linearly in x, so every contour of "10-er Teilung"
// (14 levels of max/14) is a vertical segment at the x of its level.
TEST_F(FeHoehenlinien, MittelUndZehnerTeilung) {
  struct Fall {
    I8 komponente;
    int wert;
  };
  for (const Fall f : {Fall{1, 0}, Fall{4, 3}, Fall{5, 2}, Fall{6, 1}}) {
    SCOPED_TRACE(f.komponente);
    for (I8 r : segmentzeilen()) LOEELEM(r, 1);
    lfu(f.wert, 1.0f, 3.0f).schreiben(basis + ".lfu");
    ASSERT_EQ(fe(26, std::to_string(f.komponente) + " 1"), 0);
    const auto s = segmentzeilen();
    ASSERT_FALSE(s.empty());
    std::map<double, int> stufen;
    I8 objekt = -1;
    for (I8 r : s) {
      const double h = E_FELD.R(r, 1);
      EXPECT_EQ(E_FELD.R(r, 2), h);
      const double k = h * 14.0 / 5.0;
      EXPECT_NEAR(k, std::round(k), 1e-9);
      ++stufen[std::round(k)];
      const double x = h <= 3.0 ? (h - 1.0) / 2.0 : 1.0 + (h - 3.0) / 2.0;
      EXPECT_NEAR(ex(r, 0), x, 1e-9);
      EXPECT_NEAR(ex(r, 1), x, 1e-9);
      if (objekt < 0) objekt = E_FELD.I(r, 12);
      EXPECT_EQ(E_FELD.I(r, 12), objekt);
    }
    // Levels 1 and 2 lie below the smallest node value 1 (5/14, 10/14).
    EXPECT_EQ(stufen.begin()->first, 3.0);
    EXPECT_EQ(stufen.rbegin()->first, 14.0);  // the highest touches the maximum
    EXPECT_EQ(kfe::HOEHEN_WAHL.anzahl, 14);
    EXPECT_EQ(kfe::HOEHEN_WAHL.komponente, f.komponente);
  }
}

// "Eingabe": typed levels until a cancel; a cancel at the first level
// draws nothing and ends normally.
TEST_F(FeHoehenlinien, EingabeStufen) {
  lfu(0, 1.0f, 3.0f).schreiben(basis + ".lfu");
  dtest::antworten.push_back(dtest::abbruch());
  ASSERT_EQ(fe(26, "1 2 2.0 4.5"), 0);
  EXPECT_EQ(kfe::HOEHEN_WAHL.anzahl, 2);
  std::map<double, double> x;
  for (I8 r : segmentzeilen()) {
    EXPECT_NEAR(ex(r, 0), E_FELD.R(r, 1) == 2.0 ? 0.5 : 1.75, 1e-9);
    x[E_FELD.R(r, 1)] = ex(r, 0);
  }
  EXPECT_EQ(x.size(), 2u);
  for (I8 r : segmentzeilen()) LOEELEM(r, 1);
  dtest::antworten.push_back(dtest::abbruch());
  ASSERT_EQ(fe(26, "1 2"), 0);
  EXPECT_TRUE(segmentzeilen().empty());
  EXPECT_EQ(kfe::HOEHEN_WAHL.anzahl, 0);
}

// A file that cannot be used ends the command with its message and status
// 1 (no second try, no prompt), and nothing is drawn.
TEST_F(FeHoehenlinien, UnbrauchbareDatei) {
  struct Fall {
    const char* name;
    void (*aendern)(Lfu&);
    const char* meldung;
  };
  const Fall faelle[] = {
      {"fehlt", nullptr, "Kann Überlagerungsdatei *.lfu nicht öffnen"},
      {"stempel", [](Lfu& l) { l.stempel[6] += 1; }, "Falsches Datum, neu rechnen"},
      {"keine Lastfälle", [](Lfu& l) { l.saetze = 0; }, "Es gibt nur soviele Lastfälle: 0"},
      {"drei Punkte", [](Lfu& l) { l.punkte = 3; }, "ERROR <KALMO> PEHOEH"},
      {"alles null", [](Lfu& l) { l = Lfu{l.stempel, 1, 2, {{4, {{}, {}, {}, {}}}, {4, {{}, {}, {}, {}}}}}; },
       "ERROR <KALMO> PEHOEH"},
      {"zu kurz", [](Lfu& l) { l.elemente.pop_back(); }, "ERROR <KALMO> PEHOEH"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    std::filesystem::remove(basis + ".lfu");
    if (f.aendern) {
      Lfu l = lfu(0, 1.0f, 3.0f);
      f.aendern(l);
      l.schreiben(basis + ".lfu");
    }
    EXPECT_EQ(fe(26, "1 1"), 1);
    EXPECT_TRUE(gezeigt(kbase::L1(f.meldung)));
    EXPECT_TRUE(segmentzeilen().empty());
  }
}

// The file is the one of the last calculation when there is one, else the
// plan's own base name.
TEST_F(FeHoehenlinien, Basisname) {
  EXPECT_EQ(kfe::hoehen_basisname(), basis);
  kfe::letzte_berechnung().clear();
  EXPECT_EQ(kfe::hoehen_basisname(), kfe::fe_basisname());
}

// A pick line across a segment puts the level text at its midpoint,
// turned with it (vertical segments read upwards), and the segment goes;
// a line that crosses nothing changes nothing.
TEST_F(FeHoehenlinien, Beschriften) {
  lfu(0, 1.0f, 3.0f).schreiben(basis + ".lfu");
  dtest::antworten.push_back(dtest::abbruch());
  ASSERT_EQ(fe(26, "1 2 4.5"), 0);
  const auto vorher = segmentzeilen();
  ASSERT_FALSE(vorher.empty());
  dtest::antworten.push_back(dtest::abbruch());
  ASSERT_EQ(fe(27, "0.1 0.1 0.4 0.1 1.6 0.1 1.9 0.1"), 0);
  const auto nachher = segmentzeilen();
  EXPECT_LT(nachher.size(), vorher.size());
  const auto t = zeilen(70);
  ASSERT_EQ(t.size(), 1u);
  bool gefunden = false;
  for (const auto& e : ztest::dxf)
    if (e.art == "TEXT" && e.text == "4.5") {
      gefunden = true;
      EXPECT_NEAR(e.werte[0], 1.75, 1e-9);
      EXPECT_NEAR(std::fmod(e.werte[2] + 360.0, 180.0), 90.0, 1e-9);
    }
  EXPECT_TRUE(gefunden);
}

}  // namespace hoehentest
