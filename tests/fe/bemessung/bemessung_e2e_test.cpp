// FE command 6 typed into the running WinKALMO64 on the main road (6 m
// square, 12 x 12 quadrilaterals, h 0.20) with self weight 25 kN/m³ (load
// case 1, permanent) and 5 kN/m² (load case 2, category 2, leading), design
// code 3: computed by WinSULM, designed, the report shown in dialog 508, the
// reinforcement read back into the plan's elements and the bottom x
// reinforcement contoured (the picture under Xvfb).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/lebytes.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/fields.h"
#include "core/system/fe_modell.h"
#include "drawing/texte.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/lastfaelle.h"
#include "fe/modell/netzelement.h"
#include "plans/planlesen.h"
#include "plans/planspeichern.h"
#include "tests/fe/lagertest.h"
#include "tests/fe/winsulm_stub.h"
#include "tests/shell/winkalmo_lauf.h"

#ifdef WINSULM_EXE

namespace bemlauf_programm {

namespace fs = std::filesystem;
using I8 = std::int64_t;

class BemLaufImProgramm : public fetest::FeTest {
 protected:
  std::string projekt;
  // The main road's plan "EG" of project BAU in `ordner`, saved.
  void hauptstrasse(const fs::path& ordner) {
    projekt = testplan_lesen(ordner);
    kfe::lager_anmelden();
    kfe::lasten_anmelden();
    fetest::plattenvorgaben();
    FE_GLOBALS.vorgabe[kfe::V_EIGENGEWICHT] = 25.0;
    const I8 kategorie[] = {1, 2}, leit[] = {0, 1};
    ASSERT_EQ(kfe::lastfall_daten_speichern(2, kategorie, leit), 0);
    FE_MODELL.FE_NORM = 3;
    const I8 scale = *kdb::planval.current_scale;
    PLAN_MASSSTAEBE.fenster[std::size_t(scale)] = {-0.5, 6.5, -0.5, 6.5, 0, 0};
    const double a = 6.0, h = 0.5;
    for (int j = 0; j < 12; ++j)
      for (int i = 0; i < 12; ++i)
        element({{i * h, j * h}, {(i + 1) * h, j * h}, {(i + 1) * h, (j + 1) * h}, {i * h, (j + 1) * h}});
    fetest::linienlager(0, 0, a, 0, -1);
    fetest::linienlager(a, 0, a, a, -1);
    fetest::linienlager(a, a, 0, a, -1);
    fetest::linienlager(0, a, 0, 0, -1);
    fetest::plattenlast(4, {{0, 0}, {a, 0}, {a, a}, {0, a}}, 5.0, 2);
    ASSERT_EQ(kplan::plan_schreiben(projekt, "EG", 0, 0), 0);
  }
};

TEST_F(BemLaufImProgramm, HauptstrasseBemessenUndBewehrungEingelesen) {
  const fs::path ordner = testhilfe::tmpdir("fe_bemessung_e2e");
  hauptstrasse(ordner);
  if (HasFatalFailure()) return;

  fs::create_directories("/work/wt/png/bem-lauf");
  const fs::path bild = fs::current_path() / "fe_bemessung_hauptstrasse.png";
  const bool xvfb = std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
  const std::vector<std::string> umgebung = {
      "WINKALMO64_DRIVE_P=" + ordner.string(), "WINKALMO64_CLOCK=2026-12-14 12:00:00", "WINKALMO64_CLOCK_STEP=0",
      "WinSULM=" + fs::path(WINSULM_EXE).parent_path().string() + "/", "KALMO_FENSTER=1200x1000"};
  const std::string skript =
      "zeile datei 1 P:\\BAU\nzeile plles\nzeile FE_BERECHNUNG\n"
      "antwort 502 haken 1004 1\nantwort 502 haken 1006 1\nantwort 502 haken 1008 1\nantwort 502 haken 1014 0\n"
      "antwort 502 ok\nantwort 508 ok\n"
      "zeile PE_HOEHL\nzeile 2\nzeile 1\nfoto " + bild.string() + "\nzeile abbruch 2\n";
  const winkalmo::Lauf l = winkalmo::starten("fe_bemessung", skript, {}, xvfb, {}, umgebung);
  ASSERT_EQ(l.code, 0) << winkalmo::protokoll_ende(l);
  EXPECT_FALSE(winkalmo::enthaelt(l, "FEHLER: Fehler bei der Bemessung!")) << winkalmo::protokoll_ende(l, 80);
  EXPECT_TRUE(winkalmo::enthaelt(l, "DIALOG 508 auf: FE-INFO")) << winkalmo::protokoll_ende(l, 80);
  // The report's lines are the list's items.
  const auto gezeigt = [&l](const std::string& text) {
    return std::any_of(l.protokoll.begin(), l.protokoll.end(), [&](const std::string& z) {
      return z.rfind("    ", 0) == 0 && z.find(text) != std::string::npos;
    });
  };
  for (const char* t : {"Bemesse Platten (Bemess_Platte_Ueberlagerung2)", "Bemessung Platten normal beendet"})
    EXPECT_TRUE(gezeigt(t)) << t << "\n" << winkalmo::protokoll_ende(l, 80);
  if (xvfb) {
    EXPECT_TRUE(fs::exists(bild));
    std::error_code ec;
    fs::copy_file(bild, "/work/wt/png/bem-lauf/fe_bemessung_hauptstrasse.png", fs::copy_options::overwrite_existing, ec);
  }

  // The plan saved after the read-back: values 15 to 18 of every plate
  // element are the largest of items 1 to 4 over its four integration
  // points in the design results, element after element (8 records each).
  const std::string lfu = stubtest::lesen(ordner / "BAU%EG.lfu");
  ASSERT_EQ(lfu.size(), std::size_t(2 + 144 * 8) * 104);
  const auto r4 = [&lfu](I8 satz, int item) {
    return double(kbase::get_f32(reinterpret_cast<const unsigned char*>(lfu.data()) + (satz - 1) * 104 + 4 * (item - 1)));
  };
  ASSERT_EQ(PLANLES(projekt, "EG"), 0);
  I8 satz = 2, elemente = 0;
  double groesste = 0.0;
  for (I8 z = 1; z <= E_FELD.anzahl; ++z) {
    if (E_FELD.typ(z) != kdb::TYP_FE_ELEMENT) continue;
    ASSERT_EQ(FEDLES(z), 0);
    ++elemente;
    for (int item = 1; item <= 4; ++item) {
      double m = r4(satz + 1, item);
      for (I8 p = 2; p <= 4; ++p) m = std::max(m, r4(satz + p, item));
      EXPECT_NEAR(FED_AKTUELL.daten[std::size_t(14 + item)], m, 1e-5 * std::max(1.0, m)) << z << " " << item;
      groesste = std::max(groesste, m);
    }
    satz += 8;
  }
  EXPECT_EQ(elemente, 144);
  EXPECT_GT(groesste, 0.5);
}

// The bottom reinforcement of the designed slab as values (FE evaluation
// command 4, "Bewehrung" of command 56 at integration point 1) beside the
// slab: each element's x value above its centre and left, its y value
// turned, right of it and below, each point marked by a small ring; the
// picture on the screen and the plot (a PDF) looked at.
TEST_F(BemLaufImProgramm, BewehrungswerteLesbarNebeneinander) {
  const fs::path ordner = testhilfe::tmpdir("fe_bemessung_werte");
  hauptstrasse(ordner);
  if (HasFatalFailure()) return;
  const fs::path bild = fs::current_path() / "fe_bewehrungswerte.png", pdf = fs::current_path() / "fe_bewehrungswerte.pdf";
  const std::vector<std::string> umgebung = {
      "WINKALMO64_DRIVE_P=" + ordner.string(), "WINKALMO64_CLOCK=2026-12-14 12:00:00", "WINKALMO64_CLOCK_STEP=0",
      "WinSULM=" + fs::path(WINSULM_EXE).parent_path().string() + "/", "KALMO_FENSTER=1200x1000"};
  const std::string skript =
      "groesse 1600 1200\nzeile datei 1 P:\\BAU\nzeile plles\nzeile FE_BERECHNUNG\n"
      "antwort 502 haken 1004 1\nantwort 502 haken 1006 1\nantwort 502 haken 1008 1\nantwort 502 haken 1014 0\n"
      "antwort 502 ok\nantwort 508 ok\n"
      "zeile AUSW_OEFFNEN 1 P:\\BAU%EG\nzeile AW_AUSWAHL_MOMENTE 5 1 0 2\nzeile AWSPAN 10 3 10 -1\n"
      "zeile plmax\nrad 960 360 120\nrad 960 360 120\nfoto " + bild.string() + "\nzeile plsich\n"
      "zeile plotten 1 1 1 2\nantwort drucken " + pdf.string() + "\nzeile abbruch 2\n";
  const winkalmo::Lauf l = winkalmo::starten("fe_bemessung_werte", skript, {}, false, {}, umgebung);
  ASSERT_EQ(l.code, 0) << winkalmo::protokoll_ende(l);
  EXPECT_TRUE(fs::exists(pdf));
  // The plan read back: every labelled point's circle in the thinnest
  // width (a thicker one prints as a filled dot), one horizontal and one
  // turned value per element.
  ASSERT_EQ(PLANLES(projekt, "EG"), 0);
  I8 kreise = 0, waagrecht = 0, gedreht = 0;
  for (I8 z = 1; z <= E_FELD.anzahl; ++z) {
    if (E_FELD.typ(z) == kdb::TYP_KREIS) {
      std::int64_t breite = 0;
      GETATTRIB(z, 3, breite);
      EXPECT_EQ(breite, 1) << z;
      ++kreise;
    }
    if (E_FELD.typ(z) == kdb::TYP_TEXT &&
        kbase::trim_right(T_FELD.text(E_FELD.I(z, 8))).find(' ') == std::string_view::npos) {
      ASSERT_EQ(TXRECH(z), 0);
      (TEXTDATEN.winkel == 90.0 ? gedreht : waagrecht) += 1;
    }
  }
  EXPECT_EQ(kreise, 144);
  EXPECT_EQ(waagrecht, 144);
  EXPECT_EQ(gedreht, 144);
}

// The solver's element results damaged after its run (the first value a
// NaN, as a failing disk or a broken copy leaves it): the design refuses
// the file with the message naming it before it designs anything, the
// calculation command says the design failed, no design result is written
// and the plan's elements get no reinforcement.
TEST_F(BemLaufImProgramm, BeschaedigteSpannungsdateiAbgelehnt) {
  const fs::path ordner = testhilfe::tmpdir("fe_bemessung_e2e_kaputt");
  hauptstrasse(ordner);
  if (HasFatalFailure()) return;
  const fs::path solver = ordner / "solver";
  stubtest::schreiben(solver / "WinSULM",
                      std::string("#!/bin/sh\n\"") + WINSULM_EXE + "\" \"$@\" || exit $?\n" +
                          "printf '\\377\\377\\377\\177' | dd of=\"$1.mom\" conv=notrunc status=none\n",
                      stubtest::kAusfuehrbar);
  const std::vector<std::string> umgebung = {"WINKALMO64_DRIVE_P=" + ordner.string(),
                                             "WINKALMO64_CLOCK=2026-12-14 12:00:00", "WINKALMO64_CLOCK_STEP=0",
                                             "WinSULM=" + solver.string() + "/"};
  const std::string skript =
      "zeile datei 1 P:\\BAU\nzeile plles\nzeile FE_BERECHNUNG\n"
      "antwort 502 haken 1004 1\nantwort 502 haken 1006 1\nantwort 502 haken 1008 1\nantwort 502 haken 1014 0\n"
      "antwort 502 ok\nzeile abbruch 2\n";
  const winkalmo::Lauf l = winkalmo::starten("fe_bemessung_kaputt", skript, {}, false, {}, umgebung);
  ASSERT_EQ(l.code, 0) << winkalmo::protokoll_ende(l);
  // The message line as far as it shows (the error file has the reason).
  EXPECT_TRUE(std::any_of(l.protokoll.begin(), l.protokoll.end(), [](const std::string& z) {
    return z.rfind("TEXT 443: Fehler beim Lesen der Spannungsdatei P:\\BAU%EG.mom: ", 0) == 0;
  })) << winkalmo::protokoll_ende(l, 80);
  EXPECT_TRUE(winkalmo::enthaelt(l, "FEHLER: Fehler bei der Bemessung!")) << winkalmo::protokoll_ende(l, 80);
  EXPECT_FALSE(winkalmo::enthaelt(l, "DIALOG 508 auf: FE-INFO"));
  for (const char* e : {"lfu", "blu", "vfu", "BemessInfo"}) EXPECT_FALSE(fs::exists(ordner / ("BAU%EG." + std::string(e)))) << e;
  ASSERT_EQ(PLANLES(projekt, "EG"), 0);
  I8 elemente = 0;
  for (I8 z = 1; z <= E_FELD.anzahl; ++z) {
    if (E_FELD.typ(z) != kdb::TYP_FE_ELEMENT) continue;
    ASSERT_EQ(FEDLES(z), 0);
    ++elemente;
    for (int item = 15; item <= 18; ++item) EXPECT_EQ(FED_AKTUELL.daten[std::size_t(item)], 0.0) << z << " " << item;
  }
  EXPECT_EQ(elemente, 144);
}

}  // namespace bemlauf_programm

#endif
