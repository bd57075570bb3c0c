#include "graphics/bildaufbau.h"

#include <gtest/gtest.h>

#include "schirmtest.h"

namespace {

using namespace schirmtest;

class Bildaufbau : public ::testing::Test {
 protected:
  void SetUp() override { starten(); }
  void TearDown() override { ende(); }
  static std::string bei(gint zeile, gint spalte) {
    gint x = 0, y = 0;
    GKTXPT(zeile, spalte, x, y);
    return text_bei(int(x), kH - 1 - int(y + 15));
  }
  static std::uint32_t farbe_bei(gint zeile, gint spalte) {
    gint x = 0, y = 0;
    GKTXPT(zeile, spalte, x, y);
    for (auto it = texte().rbegin(); it != texte().rend(); ++it)
      if (it->x == x && it->y == kH - 1 - int(y + 15)) return it->farbe;
    return 0;
  }
};

TEST_F(Bildaufbau, StartAndFullBuild) {
  EXPECT_EQ(GKS_ARBEITSPLATZ.wk[3].art, kArtSegmentspeicher);
  EXPECT_EQ(GKS_ARBEITSPLATZ.wk[1].art, kArtSchirm);
  gint R = 0, C = 0;
  GKTXGR(R, C);
  EXPECT_EQ(R, (1024 - 6) / 16);
  EXPECT_EQ(BILDZEILEN.eingabe, R - 1);
  EXPECT_EQ(BILDZEILEN.wahl, R - 2);
  EXPECT_EQ(BILDZEILEN.wahl_melde, R);
  EXPECT_EQ(BILDZEILEN.status[6], 6);
  EXPECT_EQ(kgks::GKS_NEUSTART, 1);
  // Scale 1 got its window and viewport; the graphics area is the drawing's.
  EXPECT_EQ(GKS_TRANSFORMATION.aktuell, 1);
  EXPECT_DOUBLE_EQ(GKS_TRANSFORMATION.fenster[1][1], 20);
  EXPECT_EQ(gkstest::pixel(1200, 500), farbe(973));
}

TEST_F(Bildaufbau, StatusPanelLabelsAndValues) {
  kgks::PLAN.statuswerte = [](kgks::Statuswerte& w) {
    w.projektdatei = "P:\\PROJEKT.P64";
    w.folie = "Folie_3";
    w.blattformat = "DIN A3";
    w.verbund_stab = 2;
    w.buendel = 3;
  };
  PLAN_MASSSTAEBE.nenner[1] = 50.0;
  STATUSAUS();
  // Labels stand at their columns where nothing before them reaches there.
  EXPECT_EQ(bei(1, 2), "Projektdatei:");
  EXPECT_EQ(farbe_bei(1, 2), farbe(977));
  EXPECT_EQ(bei(1, 82), kbase::L1("Maßstab 1:"));
  EXPECT_EQ(bei(4, 2), "Stabstahl  Beton");
  EXPECT_EQ(bei(5, 2), "Matten:    Beton");
  EXPECT_EQ(nach(1, "Projektdatei:"), "P:\\PROJEKT.P64");
  EXPECT_EQ(nach(1, "Maßstab 1:"), "50.0");
  EXPECT_EQ(nach(1, "Folie"), "Folie_3");
  EXPECT_EQ(nach(3, "Planname"), "TESTPLAN");
  EXPECT_EQ(nach(3, "Blattformat"), "DIN A3");
  EXPECT_EQ(nach(4, "Verbundber."), "VB_II");
  EXPECT_EQ(nach(4, "Stabbündel"), "3");
  for (const Text& t : zeilentexte(1))
    if (t.text == "50.0") {
      EXPECT_EQ(t.farbe, farbe(978));
    }
  EXPECT_EQ(zeilentexte(5).back().text, "0.000");
  // A new plan not named yet shows a blank name.
  kgks::PLAN.neuer_plan = [] { return gint(1); };
  texte().clear();
  STATUSAUS();
  EXPECT_EQ(nach(3, "Planname"), "Blattformat");
}

// Labels and values set in a proportional font wider than the cells: no
// text of a row reaches into the next one, and the texts keep their order.
TEST_F(Bildaufbau, StatusPanelTextsDoNotOverlapInAProportionalFont) {
  static auto breite = [](const std::string& t) {
    int w = 0;
    for (unsigned char c : t) w += (c == 'W' || c == 'M' || c == 'm' || c == 'w') ? 13 : (c == ' ' ? 4 : 9);
    return w;
  };
  kshell::HAKEN.systext_breite = [](int, const std::string& t) { return breite(t); };
  kgks::PLAN.statuswerte = [](kgks::Statuswerte& w) {
    w.projektdatei = "P:\\PROJEKTE\\WOHNHAUS MITTE.P64";
    w.variantendatei = "P:\\VARIANTEN\\WOHNHAUS.VAR";
    w.folie = "Wandansichten_12";
    w.norm = "EC2-GER 1/2011";
    w.blattformat = "DIN A0";
    w.beton_stab = w.beton_matte = "C30/37";
    w.stahl_stab = w.stahl_matte = "B500A";
    w.matte = "Q188A";
  };
  PLAN_MASSSTAEBE.nenner[1] = 100.0;
  STATUSAUS();
  for (gint z = 1; z <= 5; ++z) {
    const auto r = zeilentexte(z);
    ASSERT_GE(r.size(), 4u) << z;
    for (std::size_t i = 0; i + 1 < r.size(); ++i)
      EXPECT_LE(r[i].x + breite(r[i].text), r[i + 1].x)
          << "row " << z << ": \"" << r[i].text << "\" runs into \"" << r[i + 1].text << "\"";
  }
  EXPECT_EQ(nach(2, "Ursprung_dx"), "0.0000");
  EXPECT_EQ(nach(4, "Durchmesser"), "0.000");
  EXPECT_EQ(nach(2, "Stb-Norm"), "EC2-GER 1/2011");
}

// The hot areas "Zoom", "Rez" and "Pan" reach up into the panel's last
// rows. At 1280 and at 1000 pixels no panel text runs into them or into
// another text; a row that does not fit in front of them keeps its first
// fields, each label with its value.
TEST_F(Bildaufbau, StatusRowsStopBeforeTheHotAreas) {
  static auto breite = [](const std::string& t) {
    int w = 0;
    for (unsigned char c : t) w += (c == 'W' || c == 'M' || c == 'm' || c == 'w') ? 9 : (c == ' ' ? 3 : 6);
    return w;
  };
  kshell::HAKEN.systext_breite = [](int, const std::string& t) { return breite(t); };
  kgks::PLAN.statuswerte = [](kgks::Statuswerte& w) {
    w.beton_stab = w.beton_matte = "C30/37";
    w.stahl_stab = w.stahl_matte = "B500A";
    w.matte = "Q188A";
    w.stoss_laengs = 0.5;
  };
  const std::vector<std::string> reihe5 = {"Matten:    Beton", "Betonstahl",   "Mattenart",
                                           "Verbundber.",      "Mattenbreite", "Mattenhöhe",
                                           "erf./vorh.as",     "2E-Stoß quer", "2E-Stoß längs"};
  std::size_t paare_1280 = 0;
  for (const int w : {kW, 1000}) {
    SCOPED_TRACE(w);
    kshell::flaeche_einrichten(w, kH, 0, 0);
    std::int32_t m = 0;
    BILDINIT(m);
    ASSERT_EQ(m, 0);
    ASSERT_EQ(GKS_SCHALTFLAECHEN.anzahl, 3);
    texte().clear();
    STATUSAUS();
    const GKS_SCHALTFLAECHEN_t& s = GKS_SCHALTFLAECHEN;
    for (gint z = 1; z <= 6; ++z) {
      const auto r = zeilentexte(z);
      for (std::size_t i = 0; i < r.size(); ++i) {
        const int x1 = r[i].x + breite(r[i].text);
        if (i + 1 < r.size()) {
          EXPECT_LE(x1, r[i + 1].x) << "row " << z << " " << r[i].text;
        }
        for (std::int64_t k = 1; k <= s.anzahl; ++k) {
          // buffer rows of the hot area and of the text (16 high)
          const int oben = kH - 1 - int(s.y0[k] + s.hoehe[k]), unten = kH - 1 - int(s.y0[k]);
          const bool quer = r[i].y <= unten && r[i].y + 15 >= oben;
          EXPECT_FALSE(quer && x1 > int(s.x0[k]) && r[i].x < int(s.x0[k] + s.breite[k]))
              << "row " << z << ": \"" << r[i].text << "\" over \"" << s.text[k] << "\"";
        }
      }
    }
    // the blanked rows (background one cell a character) stop before them
    for (const Text& t : texte()) {
      if (!kbase::trim_right(t.text).empty()) continue;
      for (std::int64_t k = 1; k <= s.anzahl; ++k) {
        const int oben = kH - 1 - int(s.y0[k] + s.hoehe[k]), unten = kH - 1 - int(s.y0[k]);
        if (t.y <= unten && t.y + 15 >= oben) {
          EXPECT_LE(t.x + 8 * int(t.text.size()), int(s.x0[k]) + 1);
        }
      }
    }
    // row 5 reaches the hot areas: its first fields stay, each label with
    // its value right behind it
    const auto r = zeilentexte(5);
    ASSERT_EQ(r.size() % 2, 0u);
    ASSERT_GE(r.size(), 8u);
    for (std::size_t i = 0; i < r.size(); i += 2) EXPECT_EQ(r[i].text, kbase::L1(reihe5[i / 2])) << i;
    if (w == kW) {
      paare_1280 = r.size() / 2;
      EXPECT_EQ(nach(5, "2E-Stoß längs"), "0.500");
    } else {
      EXPECT_LT(r.size() / 2, paare_1280);
    }
  }
  EXPECT_EQ(paare_1280, reihe5.size());
}

// Narrower windows: every text of the panel ends inside it (none is cut by
// the window's edge in the middle of a word), the rows are blanked up to the
// panel's edge (so that no text of an earlier, wider layout stays), and the
// fields a user looks for first stay: the project file (its path shortened
// from the left, the file name whole), scale, layer, plan name and sheet.
TEST_F(Bildaufbau, NarrowWindowsShowFewerFieldsEachWhole) {
  static auto breite = [](const std::string& t) {
    int w = 0;
    for (unsigned char c : t) w += (c == 'W' || c == 'M' || c == 'm' || c == 'w') ? 9 : (c == ' ' ? 3 : 6);
    return w;
  };
  kshell::HAKEN.systext_breite = [](int, const std::string& t) { return breite(t); };
  kgks::PLAN.statuswerte = [](kgks::Statuswerte& w) {
    w.projektdatei = "P:\\PROJEKTE_2026\\WOHNHAUS_MUELLER_IN_MUSTERSTADT\\TRAGWERK\\HAUS.P64";
    w.folie = "Folie_1";
    w.norm = "EC2-GER 1/2011";
    w.blattformat = "A1";
    w.beton_stab = w.beton_matte = "C30/37";
    w.stahl_stab = w.stahl_matte = "B500A";
    w.matte = "Q188A";
  };
  PLAN_MASSSTAEBE.nenner[1] = 100.0;
  for (const int w : {1000, 900, 800, 640}) {
    SCOPED_TRACE(w);
    kshell::flaeche_einrichten(w, kH, 0, 0);
    std::int32_t m = 0;
    BILDINIT(m);
    ASSERT_EQ(m, 0);
    texte().clear();
    STATUSAUS();
    const int rechts = int(GKS_BILDSCHIRM.text_oben[1] - GKS_BILDSCHIRM.b);
    for (gint z = 1; z <= 5; ++z)
      for (const Text& t : zeilentexte(z))
        EXPECT_LE(t.x + breite(t.text), rechts + 1) << "row " << z << ": \"" << t.text << "\"";
    for (gint z = 1; z <= 4; ++z) {
      gint x = 0, y = 0;
      GKTXPT(z, 1, x, y);
      int bis = 0;
      for (const Text& t : texte())
        if (t.y == kH - 1 - int(y + 15) && kbase::trim_right(t.text).empty())
          bis = std::max(bis, t.x + 8 * int(t.text.size()));
      EXPECT_GE(bis, rechts - 8) << "row " << z << " blanked only up to " << bis;
    }
    const std::string pfad = nach(1, "Projektdatei:");
    EXPECT_TRUE(pfad.size() > 8 && pfad.compare(pfad.size() - 8, 8, "HAUS.P64") == 0) << pfad;
    EXPECT_EQ(nach(1, "Maßstab 1:"), "100.0");
    EXPECT_EQ(nach(1, "Folie"), "Folie_1");
    EXPECT_EQ(nach(3, "Planname"), "TESTPLAN");
    EXPECT_EQ(nach(3, "Blattformat"), "A1");
  }
}

TEST_F(Bildaufbau, NarrowStatusPanelWritesNoBlanks) {
  GKS_BILDSCHIRM.w = 100;  // C = 11
  texte().clear();
  STATUSAUS();
  for (const Text& t : texte()) EXPECT_FALSE(kbase::trim_right(t.text).empty());
}

TEST_F(Bildaufbau, ScaleWindowsFitTheExtentWithEqualScales) {
  const double W = ZOOMSTUFEN.breite, H = ZOOMSTUFEN.hoehe;
  // Tall window: anchored at the left, full height.
  SETFENSTER(2, 0, 1, 0, 10);
  const double* v = ZOOMSTUFEN.mass_viewport[2];
  EXPECT_DOUBLE_EQ(v[0], 0);
  EXPECT_NEAR(v[1], W * (1 / W) / (10 / H), 1e-12);
  EXPECT_DOUBLE_EQ(v[3], H);
  EXPECT_EQ(GKS_TRANSFORMATION.aktuell, 2);
  // Wide window: full width, centred in y.
  SETFENSTER(3, 0, 100, 0, 1);
  v = ZOOMSTUFEN.mass_viewport[3];
  const double a = 100 / W, b = 1 / H;
  EXPECT_DOUBLE_EQ(v[1], W);
  EXPECT_NEAR(v[2], (1 - b / a) * H * 0.5, 1e-12);
  EXPECT_NEAR(v[3] - v[2], H * b / a, 1e-12);
  EXPECT_DOUBLE_EQ(GKS_TRANSFORMATION.viewport[3][2], v[2]);
  // Equal scales: one world metre spans the same NDC length in x and y.
  EXPECT_NEAR(GKS_TRANSFORMATION.sx[3], GKS_TRANSFORMATION.sy[3], 1e-12);
  // An empty window changes nothing and is logged.
  SETFENSTER(3, 5, 5, 0, 1);
  EXPECT_DOUBLE_EQ(ZOOMSTUFEN.mass_viewport[3][1], W);
  EXPECT_FALSE(gkstest::fehlerzeilen().empty());
}

TEST_F(Bildaufbau, RebuildWithoutPlanClearsAndRedrawsNothing) {
  kdb::plan_name_setzen("");
  W_RECHTECK_FUELLEN(100, 200, 100, 200, 1);
  std::int32_t m = 1;
  BILDINIT(m);
  EXPECT_EQ(m, 1);
  EXPECT_EQ(kgks::GKS_NEUSTART, 2);
  EXPECT_EQ(gkstest::pixel(150, 150), farbe(981));
}

TEST_F(Bildaufbau, PlanDisplayDrawsFrameElementsGridAndMarkers) {
  static std::vector<std::string> folge;
  folge.clear();
  kgks::PLAN.rahmen = [](gint k) { folge.push_back("rahmen " + std::to_string(k)); };
  PLAN_MASSSTAEBE.raster_x = PLAN_MASSSTAEBE.raster_y = 1;
  PLAN_MASSSTAEBE.raster_an = 1;
  kgks::PLAN.selpktaus = [] { folge.push_back("marken"); };
  PLANAUS();
  EXPECT_EQ(folge, (std::vector<std::string>{"rahmen 0", "marken"}));
  EXPECT_EQ(kshell::Z.direkt, 0);
  // The grid points lie on whole metres.
  double xd = 0, yd = 0;
  GKWCDC(10, 5, xd, yd, 1, 1);
  EXPECT_NE(gkstest::pixel(kraster::R(xd), kraster::R(yd)), farbe(981));
  folge.clear();
  kdb::plan_name_setzen("");
  PLANAUS();
  PLANFENSTERAUS();
  EXPECT_TRUE(folge.empty());
}

TEST_F(Bildaufbau, TitleAtTheRightEndOfTheMessageLine) {
  kdialog::HAKEN.titel = [] { return std::string("WinKALMO64 27.03"); };
  texte().clear();
  std::int32_t m = 1;
  BILDINIT(m);
  gint R = 0, C = 0;
  GKTXGR(R, C);
  gint x = 0, y = 0;
  GKTXPN(R, C - 16, x, y);
  EXPECT_EQ(text_bei(int(x), kH - 1 - int(y + 15)), "WinKALMO64 27.03");
}

}  // namespace
