// The section sketches and cut labels drawn into a plan through the element
// classes as the drawing subsystem enters them: what the plan holds after
// each kind (edges, hatch along the outline, dimension values = the
// section's measures, reference lines, label texts).
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/drawdb/creators.h"
#include "design/querschnittsgeneratoren.h"
#include "design/querschnittspolygon.h"
#include "drawing/bemassung.h"
#include "drawing/schraffur.h"
#include "drawing/texte.h"
#include "plans/planlesen.h"
#include "plans/planspeichern.h"
#include "tests/drawing/zeichentest.h"
#include "tests/shell/winkalmo_lauf.h"

namespace {

class SkizzeImPlan : public ztest::ZeichenTest {
 protected:
  void SetUp() override {
    ZeichenTest::SetUp();
    BEMASSUNG_ZUSTAND = {};
  }
  void TearDown() override {
    BEMASSUNG_ZUSTAND = {};
    ZeichenTest::TearDown();
  }
  // The measured values of all dimensions in row order.
  static std::vector<double> masse() {
    std::vector<double> w;
    for (std::int64_t r : zeilen(kdb::TYP_BEMASSUNG)) {
      EXPECT_EQ(BMLES(r), 0);
      EXPECT_EQ(kzeichnen::bemassung_rechnen(0.25), 0);
      const auto& b = kzeichnen::BEMASSUNGS_BILD;
      w.push_back(std::round(b.wert * 1e6) / 1e6);
      strecken.push_back({b.ax, b.ay, b.cx, b.cy});
    }
    return w;
  }
  // The dimension lines as drawn (projected ends A and C).
  static inline std::vector<std::array<double, 4>> strecken;
  // Two dimensions on one straight line must not cover each other: the
  // reader could not tell which number belongs to which stretch.
  static void ueberdecken_sich_nicht() {
    for (std::size_t i = 0; i < strecken.size(); ++i)
      for (std::size_t j = i + 1; j < strecken.size(); ++j) {
        const auto& a = strecken[i];
        const auto& b = strecken[j];
        const double dx = a[2] - a[0], dy = a[3] - a[1], l = std::hypot(dx, dy);
        auto quer = [&](double x, double y) { return ((x - a[0]) * dy - (y - a[1]) * dx) / l; };
        if (std::abs(quer(b[0], b[1])) > 1e-9 || std::abs(quer(b[2], b[3])) > 1e-9) continue;
        auto laengs = [&](double x, double y) { return ((x - a[0]) * dx + (y - a[1]) * dy) / l; };
        const double u = laengs(b[0], b[1]), v = laengs(b[2], b[3]);
        const double ueber = std::min(l, std::max(u, v)) - std::max(0.0, std::min(u, v));
        EXPECT_LE(ueber, 1e-9) << "dimensions " << i + 1 << " and " << j + 1;
      }
  }
  // The hatch boundary as read back.
  static void rand_ist_umriss(const std::vector<double>& x, const std::vector<double>& y) {
    const auto s = zeilen(kdb::TYP_SCHRAFFUR);
    ASSERT_EQ(s.size(), 1u);
    ASSERT_EQ(SCHLES(s[0]), 0);
    // Kinds 1 to 5: the hatch runs over all n outline points (the closing
    // one too); box and I over all but the closing one.
    const std::int64_t n = static_cast<std::int64_t>(x.size()) - (x.size() >= 11 ? 1 : 0);
    ASSERT_EQ(CSCHI4.anzahl, n);
    for (std::int64_t k = 1; k <= n; ++k) {
      EXPECT_NEAR(CSCHI4.X(k), x[static_cast<std::size_t>(k - 1)], 1e-12) << k;
      EXPECT_NEAR(CSCHI4.Y(k), y[static_cast<std::size_t>(k - 1)], 1e-12) << k;
    }
  }
  static std::size_t anzahl(std::int64_t typ) { return zeilen(typ).size(); }
};

TEST_F(SkizzeImPlan, EachKindWithItsMeasures) {
  struct Fall {
    const char* name;
    int (*zeichnen)();
    std::vector<double> x, y;  // the outline the hatch must follow
    std::size_t kanten, linien;
    std::vector<double> masse;
  };
  const std::vector<Fall> faelle = {
      {"rectangle", [] { return QS_ZEICHNEN(1, 2, 1, 0.3, 0.5, 0, 0, 0.25); },
       {1, 1.3, 1.3, 1, 1}, {2, 2, 2.5, 2.5, 2}, 4, 2, {0.3, 0.5}},
      {"T on top", [] { return QS_ZEICHNEN(0, 0, 2, 0.3, 0.6, 1.0, 0.15, 0.25); },
       {0, 0.3, 0.3, 0.65, 0.65, -0.35, -0.35, 0, 0}, {0, 0, 0.45, 0.45, 0.6, 0.6, 0.45, 0.45, 0}, 8, 2,
       {0.3, 0.35, 0.35, 0.45, 0.15}},
      {"flange right", [] { return QS_ZEICHNEN(0, 0, 3, 0.3, 0.6, 0.8, 0.2, 0.25); },
       {0, 0.3, 0.3, 0.8, 0.8, 0, 0}, {0, 0, 0.4, 0.4, 0.6, 0.6, 0}, 6, 2, {0.3, 0.5, 0.4, 0.2}},
      {"T at the bottom", [] { return QS_ZEICHNEN(0, 0, 4, 0.3, 0.6, 1.0, 0.15, 0.25); },
       {0, 1, 1, 0.65, 0.65, 0.35, 0.35, 0, 0}, {0, 0, 0.15, 0.15, 0.6, 0.6, 0.15, 0.15, 0}, 8, 3,
       {1.0, 0.35, 0.35, 0.15, 0.45}},
      {"bottom flange right", [] { return QS_ZEICHNEN(0, 0, 5, 0.3, 0.6, 0.8, 0.2, 0.25); },
       {0, 0.8, 0.8, 0.3, 0.3, 0, 0}, {0, 0, 0.2, 0.2, 0.6, 0.6, 0}, 6, 3, {0.8, 0.5, 0.2, 0.4}},
      {"box", [] { return QS_ZEICHNEN2(0, 0, 1.0, 0.8, 0.2, 0.2, 0.15, 0.15, 0.25); },
       {0, 1, 1, 0, 0, 0.2, 0.2, 0.8, 0.8, 0.2, 0}, {0, 0, 0.8, 0.8, 0, 0.15, 0.65, 0.65, 0.15, 0.15, 0}, 8, 2,
       {0.2, 0.6, 0.2, 0.15, 0.5, 0.15}},
      {"I", [] { return QS_ZEICHNEN3(0, 0, 0.2, 1.0, 0.6, 0.15, 0.4, 0.2, 0.25); },
       {0, 0.4, 0.4, 0.3, 0.3, 0.5, 0.5, -0.1, -0.1, 0.1, 0.1, 0, 0},
       {0, 0, 0.2, 0.2, 0.85, 0.85, 1, 1, 0.85, 0.85, 0.2, 0.2, 0}, 12, 3,
       {0.2, 0.2, 0.2, 0.1, 0.2, 0.1, 0.2, 0.65, 0.15}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    E_FELD.clear();
    P_FELD.clear();
    ASSERT_EQ(f.zeichnen(), 0);
    EXPECT_EQ(anzahl(kdb::TYP_KANTE), f.kanten);
    EXPECT_EQ(anzahl(kdb::TYP_LINIE), f.linien);
    strecken.clear();
    EXPECT_EQ(masse(), f.masse);
    ueberdecken_sich_nicht();
    rand_ist_umriss(f.x, f.y);
    // Hatch, lines and dimensions share the edges' points: the plan holds
    // only the distinct corners.
    std::vector<std::pair<double, double>> ecken;
    for (std::size_t k = 0; k < f.x.size(); ++k) ecken.emplace_back(f.x[k], f.y[k]);
    std::sort(ecken.begin(), ecken.end());
    ecken.erase(std::unique(ecken.begin(), ecken.end()), ecken.end());
    EXPECT_EQ(punkte(), static_cast<std::int64_t>(ecken.size()));
  }
}

TEST_F(SkizzeImPlan, CutLabelsAreTextsAtTheChordEnds) {
  // Upright rectangle: the cuts through the centroid (0.15, 0.3) end on the
  // four sides; each end gets a text element there.
  std::vector<double> x = {0, 0.3, 0.3, 0, 0}, y = {0, 0, 0.6, 0.6, 0};
  QS_WERTE w;
  ASSERT_EQ(QUERSCHNITTSWERTE_POLYGON(1, 4, x.data(), y.data(), w), 0);
  const auto t = zeilen(kdb::TYP_TEXT);
  ASSERT_EQ(t.size(), 4u);
  std::vector<std::pair<double, double>> orte;
  for (std::int64_t r : t) {
    ASSERT_EQ(TXRECH(r), 0);
    const std::string_view text = TEXTDATEN.text_sv();
    EXPECT_EQ(text.substr(0, text.find_last_not_of(' ') + 1), "1");
    orte.emplace_back(std::round(TEXTDATEN.px * 1e6) / 1e6, std::round(TEXTDATEN.py * 1e6) / 1e6);
  }
  std::sort(orte.begin(), orte.end());
  const std::vector<std::pair<double, double>> soll = {{0, 0.3}, {0.15, 0}, {0.15, 0.6}, {0.3, 0.3}};
  EXPECT_EQ(orte, soll);
}

// The sketches in a plan the program made, saved and shown again: the
// picture of the plan (looked at: hatch inside the outlines, dimension texts
// readable beside their lines).
TEST_F(SkizzeImPlan, PictureOfTheSketchesInTheProgram) {
  namespace fs = std::filesystem;
  const fs::path ordner = testhilfe::tmpdir("skizzen_bild");
  auto lauf = [&](const std::string& name, const std::vector<std::string>& zeilen) {
    return winkalmo::zeilen_auf_p("qs_" + name, ordner, zeilen);
  };
  // A plan at 1:50 on A4 landscape, made and saved by the program.
  ASSERT_EQ(lauf("neu", {"datei 1 P:\\BAU", "plneu 7 6 1 eg ]", "plsich", "ende"}).code, 0);
  const std::string datei = (ordner / "BAU.P64").string();
  ASSERT_EQ(PLANLES(datei, "EG"), 0);
  ASSERT_EQ(QS_ZEICHNEN(-6, 2, 2, 0.3, 0.6, 1.0, 0.15, 0.25), 0);
  ASSERT_EQ(QS_ZEICHNEN(-3, 2, 4, 0.3, 0.6, 1.0, 0.15, 0.25), 0);
  ASSERT_EQ(QS_ZEICHNEN(0, 2, 1, 0.3, 0.5, 0, 0, 0.25), 0);
  ASSERT_EQ(QS_ZEICHNEN(3, 2, 3, 0.3, 0.6, 0.8, 0.2, 0.25), 0);
  ASSERT_EQ(QS_ZEICHNEN(-6, -2, 5, 0.3, 0.6, 0.8, 0.2, 0.25), 0);
  ASSERT_EQ(QS_ZEICHNEN2(-3, -2, 1.0, 0.8, 0.2, 0.2, 0.15, 0.15, 0.25), 0);
  ASSERT_EQ(QS_ZEICHNEN3(0.5, -2, 0.2, 1.0, 0.6, 0.15, 0.4, 0.2, 0.25), 0);
  ASSERT_EQ(kplan::plan_schreiben(datei, "EG", 0, 0), 0);
  const std::string bild = (ordner / "skizzen.png").string();
  const winkalmo::Lauf l = lauf("bild", {"groesse 2000 1400", "datei 1 P:\\BAU", "plles", "foto " + bild, "abbruch 2"});
  EXPECT_EQ(l.code, 0);
  EXPECT_TRUE(fs::exists(bild));
}

}  // namespace
