// The bar lists: the page-end query and the printer job it leaves, the pages
// of the bending list and the compact list, their rows and summaries, and the
// bending-shape sketch, on a recording printer and in a plan at 1:50.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/plankopf.h"
#include "core/system/system_blocks.h"
#include "detailing/ml_optimieren.h"
#include "detailing/sl_listen.h"
#include "detailing/sl_positionen.h"
#include "detailing/stahlliste.h"
#include "dialogue/kommandozeile.h"
#include "graphics/segmente.h"
#include "platform/ausgabe.h"
#include "reinforcement/meshes/liste.h"
#include "reinforcement/meshes/mattenkatalog.h"
#include "reinforcement/meshes/mattenliste_daten.h"
#include "reinforcement/stahlkatalog.h"
#include "tests/reinforcement/bars/stabtest.h"
#include "tests/reinforcement/mattentest.h"

namespace {

// A printer that keeps what a print job did: "seite" per page begun, "ende"
// per page ended, "fertig" or "abbruch" at the end; texts per page. With
// `ganz` false its document does not reach its file.
struct Drucker : kshell::Ausgabegeraet {
  std::vector<std::string>* ablauf = nullptr;
  bool ganz = true;
  void clip(const kraster::Rechteck&) override {}
  void linie(int, int, int, int, std::uint32_t, int) override {}
  void flaeche(const std::vector<kraster::Punkt>&, const kraster::Pinsel&) override {}
  void bild(const std::vector<kraster::Punkt>&, const std::vector<std::uint32_t>&, int, int, double, double, int,
            int, double) override {}
  void text(const kshell::TextAuftrag&) override {}
  int dpi_x() const override { return 100; }
  int dpi_y() const override { return 100; }
  int seite_breite() const override { return 827; }
  int seite_hoehe() const override { return 1169; }
  bool seite_beginnen() override {
    ablauf->push_back("seite");
    return true;
  }
  bool dokument_beenden() override {
    ablauf->push_back("fertig");
    return ganz;
  }
  void abbrechen() override { ablauf->push_back("abbruch"); }
};

class Listen : public stest::Zeichnen {
 protected:
  std::vector<std::string> ablauf;
  LISTEN_LAYOUT_t layout = LISTEN_LAYOUT;
  std::int64_t massstab = CSYSI4.massstab;
  static constexpr std::int64_t kDrucker = 4;

  void SetUp() override {
    Zeichnen::SetUp();
    kstb::stahlliste_anmelden();
    ASSERT_EQ(kbew::stahl_cad_lesen(std::string(KALMO_TEST_DATA) + "/../installation/STAHL.CAD"), 0);
    LISTE_INIT();
    LISTENSEITE_ANTWORT = 1;
    STAHLLISTE.leeren();
    STAHLLISTE.faktor = 1.0;
    STAHLLISTE.k = 0;
    STAHLLISTE.gesamtgewicht = 0.0;
  }
  void TearDown() override {
    kshell::D.geraet.reset();
    LISTEN_LAYOUT = layout;
    CSYSI4.massstab = massstab;
    KOMMANDOZEILE.setzen("");
    Zeichnen::TearDown();
  }
  // A printer job: the recording device behind workstation 4, the screen
  // at scale 10 as the output command leaves it.
  void drucker(bool ganz = true) {
    auto d = std::make_unique<Drucker>();
    d->ablauf = &ablauf;
    d->ganz = ganz;
    kshell::D.geraet = std::move(d);
    CSYSI4.massstab = 10;
  }
  // Pages the job leaves: those begun, when it was finished.
  int gedruckt() const {
    if (std::find(ablauf.begin(), ablauf.end(), "abbruch") != ablauf.end()) return -1;
    if (std::find(ablauf.begin(), ablauf.end(), "fertig") == ablauf.end()) return -2;
    return int(std::count(ablauf.begin(), ablauf.end(), "seite"));
  }
  // n rows of ⌀12 at 4.00 m, 21 bars, diameters spread over d summary rows.
  static void tabelle(std::int64_t n, std::int64_t d = 1) {
    auto& s = STAHLLISTE;
    for (std::int64_t p = 1; p <= n; ++p) {
      const std::int64_t i = s.zeile_von(double(p));
      s.T(i, SL_ANZAHL) = 21;
      s.T(i, SL_DM) = 12;
      s.T(i, SL_DBR_HAKEN) = 4.8;
      s.T(i, SL_DBR_BIEGUNG) = 24;
      s.L1[std::size_t(i)] = 4.0;
      s.L2[std::size_t(i)] = 84.0;
      s.G[std::size_t(i)] = 74.632;
    }
    s.k = d;
    if (std::int64_t(s.summe.size()) <= d) s.summe.resize(std::size_t(d + 1));
    for (std::int64_t m = 1; m <= d; ++m) s.summe[std::size_t(m)] = {0.0, double(60 + m), 0.1 * m, 10.0 * m, 1000.0 + m};
    s.gesamtgewicht = 5000.5;
  }
  // A positioned U 0.5/3.0/0.5 at height y, or a straight bar of length L.
  std::int64_t u(std::int64_t pos, double d, std::int64_t eigene, double y = 0.0) {
    const std::int64_t bf = form({linie(0, y + 0.5, 0, y), linie(0, y, 3, y), linie(3, y, 3, y + 0.5)},
                                 kbew::SA_FESTE_LAENGE, 0.5, kbew::SA_FESTE_LAENGE, 0.5);
    setzen(bf, pos, d, eigene);
    return bf;
  }
  std::int64_t stab(std::int64_t pos, double d, double L, std::int64_t eigene, double y = 10.0) {
    const std::int64_t bf = form({linie(0, y - 1, 0, y + 1), linie(-1, y, L + 1, y), linie(L, y - 1, L, y + 1)},
                                 kbew::SA_KEINER, 0.0, kbew::SA_KEINER, 0.0);
    setzen(bf, pos, d, eigene);
    return bf;
  }
  static void setzen(std::int64_t bf, std::int64_t pos, double d, std::int64_t eigene) {
    positionieren(bf, pos, d, 1);
    E_FELD.I(E_FELD.I(E_FELD.I(bf, 4), 4), 3) = eigene;
  }
  // The texts drawn, row by row from the top.
  static std::vector<std::string> zeilen() { return ztest::textzeilen(); }
  static std::vector<std::string> texte() {
    std::vector<std::string> t;
    for (const auto& e : ztest::dxf)
      if (e.art == "TEXT") t.push_back(std::string(kbase::trim_right(e.text)));
    return t;
  }
  static std::int64_t anzahl(const std::vector<std::string>& t, const std::string& s) {
    return std::count(t.begin(), t.end(), s);
  }
  static std::int64_t beginnt(const std::vector<std::string>& t, const std::string& s) {
    return std::count_if(t.begin(), t.end(), [&](const std::string& x) { return x.rfind(s, 0) == 0; });
  }
};

// A list of n printer pages, each page ended with the query; the answers
// typed ahead. The job keeps the pages printed; the next list starts at
// "nein". A job whose file was not written whole fails its last page end.
TEST_F(Listen, PageEndAnswers) {
  struct Fall {
    const char* name;
    std::int64_t seiten;
    const char* antworten;
    int ergebnis;   // of the last page end
    int gedruckt;   // pages in the finished job, -1 abandoned
    bool ganz = true;  // the job reaches its file
  };
  const Fall faelle[] = {
      {"all pages on the first query", 3, "3", 0, 3},
      {"all pages, the file not written whole", 3, "3", 1, 3, false},
      {"no on page 1 of 2, this page on 2", 2, "1 2", 0, 1},
      {"this page, then no on the last", 2, "2 1", 0, 1},
      {"no on every page", 2, "1 1", 0, -1},
      {"escape on the first page", 2, "]", 1, -1},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    ablauf.clear();
    drucker(f.ganz);
    ASSERT_EQ(kstb::druckseite_einrichten(22, kDrucker, 8), 0);
    KOMMANDOZEILE.setzen(f.antworten);
    int ergebnis = 0;
    for (std::int64_t s = 1; s <= f.seiten && ergebnis == 0; ++s) {
      const double x[2] = {1, 18}, y[2] = {1, 27};
      LISTE_LINIE(2, x, y, 1, 1, 1);
      ergebnis = LISTENSEITE_ENDE(s < f.seiten ? 1 : 0);
    }
    EXPECT_EQ(ergebnis, f.ergebnis);
    EXPECT_EQ(gedruckt(), f.gedruckt);
    EXPECT_EQ(LISTENSEITE_ANTWORT, 1);
    EXPECT_EQ(GKS_SEGMENTTABELLE.offen.name, 0);
    EXPECT_FALSE(kgks::segment_vorhanden(400099));
    kshell::D.geraet.reset();
  }
}

// A mesh list whose cutting plan fails on a printer page (a row larger
// than any stock mesh) drops the page that was open: no segment left, the
// job abandoned without output.
TEST_F(Listen, FailedCuttingPlanDropsItsPage) {
  const MATTENLISTE_t alt = MATTENLISTE;
  auto& ml = MATTENLISTE;
  ml = MATTENLISTE_t{};
  ml.ML_GESAMTFAKTOR = 1.0;
  ml.eintraege.push_back({7.0, 1.0, 40.0, 9.0, 3.0});
  ml.ML_EINTRAEGE = 1;
  ml.ML_TYP_NR = {40};
  ml.ML_TYPEN = 1;
  drucker();
  ASSERT_EQ(kstb::druckseite_einrichten(22, kDrucker, 8), 0);
  EXPECT_EQ(ML_OPTIMIEREN(2, 1.0, 20.0, 3, 4), 1);
  EXPECT_EQ(GKS_SEGMENTTABELLE.offen.name, 0);
  EXPECT_FALSE(kgks::segment_vorhanden(400099));
  EXPECT_EQ(gedruckt(), -1) << "the job abandoned, nothing printed";
  MATTENLISTE = alt;
}

// Printed pages of both lists by row count (every page printed).
TEST_F(Listen, PrintedPages) {
  struct Fall {
    const char* name;
    bool biegeliste;
    std::int64_t zeilen, durchmesser;
    int seiten;
  };
  const Fall faelle[] = {
      {"compact: 50 rows and 3 summary rows on one page", false, 50, 3, 1},
      {"compact: 54 rows, the summary on a second page", false, 54, 3, 2},
      {"compact: 60 rows fill the first page", false, 60, 3, 2},
      {"compact: 61 rows", false, 61, 3, 2},
      {"bending list: 10 rows and the summary", true, 10, 1, 2},
      {"bending list: 11 rows", true, 11, 1, 3},
      {"bending list: no rows, the summary alone", true, 0, 0, 1},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    ablauf.clear();
    STAHLLISTE.leeren();
    tabelle(f.zeilen, f.durchmesser);
    drucker();
    KOMMANDOZEILE.setzen("3");
    const int r = f.biegeliste ? BIEGELISTE_AUSGEBEN(1, 22, kDrucker, 8) : STAHLLISTE_AUSGEBEN(1, 22, kDrucker, 8);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(gedruckt(), f.seiten);
    EXPECT_EQ(LISTENSEITE_ANTWORT, 1);
    kshell::D.geraet.reset();
  }
}

// An empty compact list closes its printer job (nothing printed), and the
// next printed list opens a new one.
TEST_F(Listen, EmptyCompactListClosesTheJob) {
  drucker();
  EXPECT_EQ(STAHLLISTE_AUSGEBEN(1, 22, kDrucker, 8), 0);
  EXPECT_EQ(gedruckt(), -1);
  EXPECT_EQ(GKS_SEGMENTTABELLE.offen.name, 0);
  ablauf.clear();
  tabelle(2);
  drucker();
  KOMMANDOZEILE.setzen("2");
  EXPECT_EQ(STAHLLISTE_AUSGEBEN(1, 22, kDrucker, 8), 0);
  EXPECT_EQ(gedruckt(), 1);
}

// The rows in the plan: every value of a row, the count with the whole-list
// factor, the pages side by side, every summary row (also past 15).
TEST_F(Listen, RowsAndSummaryInThePlan) {
  tabelle(1, 16);
  STAHLLISTE.faktor = 2.0;
  LISTEN_LAYOUT.SEITE_URSPRUNG = {10.0, 20.0};
  ztest::dxf.clear();
  EXPECT_EQ(BIEGELISTE_AUSGEBEN(-99, 0, 0, 0), 0);
  auto t = texte();
  for (const char* s : {"1", "42", "12", "4.00", "4.8", "24", "84.00", "74.63", "5000.500"})
    EXPECT_EQ(anzahl(t, s), 1) << s;
  EXPECT_EQ(anzahl(t, "FAKTOR: 2"), 1);
  // 16 diameters, each with its total weight.
  for (int m = 1; m <= 16; ++m) EXPECT_EQ(anzahl(t, std::to_string(1000 + m) + ".000"), 1) << m;
  EXPECT_EQ(beginnt(t, "Seite"), 2);
  // The table page's frame at the corner, the summary page 20.5 x 0.5 m right.
  double xmax = -1e9;
  for (const auto& e : ztest::dxf)
    if (e.art == "TEXT") xmax = std::max(xmax, e.werte[0]);
  EXPECT_GT(xmax, 10.0 + 20.5 * 0.5);
  EXPECT_LT(xmax, 10.0 + 20.5 * 0.5 + 19.0 * 0.5);

  ztest::dxf.clear();
  LISTEN_LAYOUT.SEITE_X0 = 0.0;
  LISTEN_LAYOUT.TABELLE_Y0 = 0.0;
  EXPECT_EQ(STAHLLISTE_AUSGEBEN(-99, 0, 0, 0), 0);
  t = texte();
  for (const char* s : {"1", "42", "12", "4.000", "84.000", "74.632", "5000.500", "Gesamtgewicht mit Faktor 2"})
    EXPECT_EQ(anzahl(t, s), 1) << s;
  for (int m = 1; m <= 16; ++m) EXPECT_EQ(anzahl(t, std::to_string(1000 + m) + ".000"), 1) << m;
  EXPECT_EQ(beginnt(t, "Seite"), 0);
}

// The plan of the examples built and listed: a U of ⌀12 in a laying area of
// 21 bars, a straight ⌀8 of own count 10; with the whole-list factor 2.
TEST_F(Listen, ExamplePlanListed) {
  u(1, 12.0, 0);
  flaeche(0.15, 1);
  stab(2, 8.0, 2.4, 10);
  SL_ANZAHLEN_AKTUALISIEREN(0);
  struct Fall {
    double faktor;
    std::vector<std::string> zeilen;
  };
  const Fall faelle[] = {
      {1.0, {"1 21 12 4.000 84.000 74.632", "2 10 8 2.400 24.000 9.477", "8 0.395 24.000 9.477",
             "12 0.888 84.000 74.632", "Gesamtgewicht mit Faktor 1 84.109"}},
      {2.0, {"1 42 12 4.000 168.000 149.265", "2 20 8 2.400 48.000 18.954", "Gesamtgewicht mit Faktor 2 168.219"}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.faktor);
    STAHLLISTE.faktor = f.faktor;
    ASSERT_EQ(SL_ERSTELLEN(1), 0);
    ztest::dxf.clear();
    LISTEN_LAYOUT.SEITE_X0 = 0.0;
    LISTEN_LAYOUT.TABELLE_Y0 = -5.0;
    ASSERT_EQ(STAHLLISTE_AUSGEBEN(-99, 0, 0, 0), 0);
    const auto z = zeilen();
    for (const auto& soll : f.zeilen) EXPECT_EQ(std::count(z.begin(), z.end(), soll), 1) << soll;
    // The summary: ⌀8 before ⌀12.
    const auto d8 = std::find(z.begin(), z.end(), "8 0.395 24.000 9.477");
    const auto d12 = std::find(z.begin(), z.end(), "12 0.888 84.000 74.632");
    if (f.faktor == 1.0) {
      EXPECT_LT(d8, d12);
    }
  }
  // The bending list's row of position 1.
  STAHLLISTE.faktor = 1.0;
  ASSERT_EQ(SL_ERSTELLEN(1), 0);
  ztest::dxf.clear();
  LISTEN_LAYOUT.SEITE_URSPRUNG = {0.0, -5.0};
  ASSERT_EQ(BIEGELISTE_AUSGEBEN(-99, 0, 0, 0), 0);
  const auto z = zeilen();
  // The row's texts, the sketch's leg texts between its columns.
  const auto zeile = std::find_if(z.begin(), z.end(), [](const std::string& t) { return t.rfind("1 21 ", 0) == 0; });
  ASSERT_NE(zeile, z.end()) << testing::PrintToString(z);
  EXPECT_EQ(zeile->substr(0, 19), "1 21 12 4.00 4.8 24");
  EXPECT_EQ(zeile->substr(zeile->size() - 11), "84.00 74.63");
}

// The sketch's bend angles by the plan preset, x-length names, and a tall
// shape laid flat.
TEST_F(Listen, SketchAnglesAndNames) {
  const std::int64_t u = form({linie(0, 0.5, 0, 0), linie(0, 0, 3, 0), linie(3, 0, 3, 0.5)},
                              kbew::SA_FESTE_LAENGE, 0.5, kbew::SA_FESTE_LAENGE, 0.5);
  // A bend of 135 degrees and one of 45.
  const std::int64_t v135 = form({linie(-1, 0, 1, 0), linie(1, 0, 2, 1)}, kbew::SA_FESTE_LAENGE, 1.0,
                                 kbew::SA_FESTE_LAENGE, 1.0);
  const std::int64_t v45 = form({linie(-1, 0, 1, 0), linie(1, 0, 0, 1)}, kbew::SA_FESTE_LAENGE, 1.0,
                                kbew::SA_FESTE_LAENGE, 1.0);
  struct Fall {
    const char* name;
    std::int64_t form, modus;
    const char* winkel;
    std::int64_t anzahl;
  };
  const Fall faelle[] = {
      {"U, all angles", u, 1, "90\xB0", 2},
      {"U, angles other than n*90", u, 2, "90\xB0", 0},
      {"135, other than n*45", v135, 3, "135\xB0", 0},
      {"135, other than n*45 or above 90", v135, 4, "135\xB0", 1},
      {"45, other than n*45 or above 90", v45, 4, "45\xB0", 0},
      {"45, all angles", v45, 1, "45\xB0", 1},
      {"45, no angles", v45, 0, "45\xB0", 0},
  };
  LISTEN_LAYOUT.LISTE_MODUS = 1;
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    kdb::kopf_setzen_i8(183, f.modus);
    ASSERT_EQ(BFLES(f.form), 0);
    ASSERT_EQ(BF_GEOMETRIE(f.form), 0);
    ztest::dxf.clear();
    BIEGEFORM_SKIZZE(4.0, 1.0, 0.0, 0.0, 0.002, 0.1);
    EXPECT_EQ(anzahl(texte(), f.winkel), f.anzahl) << testing::PrintToString(texte());
  }
  // Legs 2 and 3 named as x-lengths 2 and 1; the first leg keeps its length.
  kdb::kopf_setzen_i8(183, 0);
  ASSERT_EQ(BFLES(u), 0);
  ASSERT_EQ(BF_GEOMETRIE(u), 0);
  auto& z = kbew::BF_ZUSTAND;
  z.x[1] = 2, z.x[6] = 3, z.x[7] = 2;
  ztest::dxf.clear();
  BIEGEFORM_SKIZZE(4.0, 1.0, 0.0, 0.0, 0.002, 0.1);
  const auto t = texte();
  EXPECT_EQ(anzahl(t, "x1"), 1);
  EXPECT_EQ(anzahl(t, "x2"), 1);
  EXPECT_EQ(anzahl(t, "50"), 1) << testing::PrintToString(t);

  // A vertical bar lies flat across the box width; at H = 1.1 W it stays.
  struct Lage {
    double w, h;
    bool flach;
  };
  for (const Lage& g : {Lage{0.0, 2.0, true}, Lage{1.0, 1.1, false}}) {
    const std::int64_t b = form({linie(-1, 0, 1, 0), linie(0, -1, 0, 1), linie(-1, 0, 1, 0)}, kbew::SA_KEINER, 0.0,
                                kbew::SA_KEINER, 0.0);
    ASSERT_EQ(BFLES(b), 0);
    ASSERT_EQ(BF_GEOMETRIE(b), 0);
    z.n = 3;
    z.px[1] = 0.0, z.py[1] = 0.0, z.px[2] = g.w, z.py[2] = g.h, z.px[3] = g.w, z.py[3] = g.h;
    z.art[1] = z.art[2] = 1;
    ztest::dxf.clear();
    BIEGEFORM_SKIZZE(4.0, 1.0, 10.0, 20.0, 0.002, 0.1);
    double xmin = 1e9, xmax = -1e9, ymin = 1e9, ymax = -1e9;
    for (const auto& e : ztest::dxf)
      if (e.art == "LINE")
        for (int k = 0; k < 4; k += 2) {
          xmin = std::min(xmin, e.werte[std::size_t(k)]), xmax = std::max(xmax, e.werte[std::size_t(k)]);
          ymin = std::min(ymin, e.werte[std::size_t(k + 1)]), ymax = std::max(ymax, e.werte[std::size_t(k + 1)]);
        }
    if (g.flach) {
      EXPECT_NEAR(xmax - xmin, 4.0, 1e-9);
      EXPECT_NEAR(ymax - ymin, 0.0, 1e-9);
    } else {
      EXPECT_NEAR(ymax - ymin, 1.0, 1e-9);
      EXPECT_NEAR(xmax - xmin, 1.0 / 1.1, 1e-9);
    }
  }
}

// An X-length table of 400 bars goes on over two X-length pages, and the
// next table (30 bars) begins at the foot of a column; no text leaves its
// page.
TEST_F(Listen, LongXLengthTableContinues) {
  for (const auto& [pos, bars] : {std::pair{7, 400}, std::pair{8, 30}}) {
    const std::int64_t bf = u(pos, 12.0, 1, 3.0 * pos);
    ASSERT_EQ(BFLES(bf), 0);
    auto& z = kbew::BF_ZUSTAND;
    z.x[1] = 1, z.x[2] = 4.0, z.x[3] = 2.0, z.x[4] = 3.0, z.x[5] = -bars, z.x[6] = 2, z.x[10] = 1.0, z.x[14] = 2.0;
    std::int64_t row = bf;
    ASSERT_EQ(BFEIN(row), 0);
    ASSERT_EQ(BFLES(bf), 0);
    ASSERT_EQ(BF_GEOMETRIE(bf), 0);
    ASSERT_EQ(z.xn, bars);
    const std::int64_t i = STAHLLISTE.zeile_von(pos);
    STAHLLISTE.T(i, SL_ZEILE) = double(bf);
    STAHLLISTE.T(i, SL_XLAENGEN) = 1;
    STAHLLISTE.T(i, SL_DM) = 12;
  }
  ztest::dxf.clear();
  LISTEN_LAYOUT.SEITE_URSPRUNG = {0.0, 0.0};
  ASSERT_EQ(BIEGELISTE_AUSGEBEN(-99, 0, 0, 0), 0);
  const auto t = texte();
  EXPECT_EQ(anzahl(t, "X-Liste Pos. 7"), 2);
  EXPECT_EQ(beginnt(t, "Seite"), 4);
  EXPECT_EQ(anzahl(t, "400"), 1);
  // Pages of 19 x 28 list units at 1:50, 20.5 units apart; the fourth ends
  // at 3 * 10.25 + 9.5; the bottom of every page is at -14.
  EXPECT_EQ(anzahl(t, "X-Liste Pos. 8"), 1);
  for (const auto& e : ztest::dxf)
    if (e.art == "TEXT") {
      EXPECT_LT(e.werte[0], 3 * 10.25 + 9.5) << e.text;
      EXPECT_GT(e.werte[1], -14.0) << e.text;
    }
}

// Printed through the page-end query: a cancel ends the bending list with
// 1 and abandons the job; "alle Seiten" prints the rest, and the next list
// offers "nein" again.
TEST_F(Listen, CancelAndAllPagesInALongList) {
  tabelle(25);
  drucker();
  KOMMANDOZEILE.setzen("2 ]");
  EXPECT_EQ(BIEGELISTE_AUSGEBEN(1, 22, kDrucker, 8), 1);
  EXPECT_EQ(gedruckt(), -1);
  EXPECT_EQ(LISTENSEITE_ANTWORT, 1);
  ablauf.clear();
  drucker();
  KOMMANDOZEILE.setzen("1 3");
  EXPECT_EQ(BIEGELISTE_AUSGEBEN(1, 22, kDrucker, 8), 0);
  EXPECT_EQ(gedruckt(), 3);  // pages 2 and 3 of the table, the summary
  EXPECT_EQ(LISTENSEITE_ANTWORT, 1);
}

// The small bending list: 7 positions in 3 columns give columns of 3, 3
// and 1 cells; more columns than positions one cell each.
TEST_F(Listen, SmallListColumns) {
  for (std::int64_t p = 1; p <= 7; ++p) stab(p, 8.0, 1.0 + 0.1 * double(p), 2, 3.0 * double(p));
  SL_ANZAHLEN_AKTUALISIEREN(0);
  struct Fall {
    std::int64_t spalten;
    std::vector<int> zellen;
  };
  for (const Fall& f : {Fall{3, {3, 3, 1}}, Fall{10, {1, 1, 1, 1, 1, 1, 1}}}) {
    SCOPED_TRACE(f.spalten);
    ztest::dxf.clear();
    ASSERT_EQ(BIEGELISTE_KLEIN(f.spalten, 100.0, 50.0), 0);
    std::map<long, int> spalte;
    for (const auto& e : ztest::dxf)
      if (e.art == "CIRCLE") ++spalte[std::lround(e.werte[0] * 1000)];
    std::vector<int> n;
    for (const auto& [x, k] : spalte) n.push_back(k);
    EXPECT_EQ(n, f.zellen);
    EXPECT_EQ(anzahl(texte(), "2\xF8" "8"), 7);
    EXPECT_EQ(anzahl(texte(), "l = 1.700"), 1);
  }
}


// The stirrup-mesh table in the plan: title, column titles and one row per
// bent-mesh position (count times the mesh list's factor, the type's name,
// "TYP" and the number for a type the catalogue lacks, the length); the
// sketch of each shape in its row.
TEST_F(Listen, StirrupMeshTable) {
  const MATTEN_KATALOG_t katalog = MATTEN_KATALOG;
  const kmatten::MattenDienste dienste = kmatten::DIENSTE;
  mtest::installationsdateien();
  ASSERT_EQ(MATTEN_KATALOG_INIT(1, "matten.mt"), 0);
  const std::int64_t a = u(4, 40.0, 0), b = u(6, 77.0, 0, 5.0);
  for (const auto& [r, n] : {std::pair{a, 3}, std::pair{b, 2}}) {
    E_FELD.I(r, 1) = kdb::TYP_BIEGEMATTE;
    E_FELD.I(r, 11) = n;
  }
  ASSERT_EQ(SL_ERSTELLEN(2), 0);
  ASSERT_EQ(STAHLLISTE.n, 2);
  auto& l = LISTEN_LAYOUT;
  l.LISTE_MODUS = 1;
  l.LISTE_FAKTOR = 0.5;
  l.ML_FAKTOR = 2.0;
  ztest::dxf.clear();
  BUEGELMATTEN_TABELLE(10.0, 20.0, 1, 2);
  const auto z = zeilen();
  ASSERT_GE(z.size(), 4u);
  EXPECT_EQ(z[0], kbase::L1("BÜGELMATTEN"));
  EXPECT_EQ(z[1], "Pos Anz Typ l(m) Biegeform");
  const auto t = texte();
  EXPECT_EQ(anzahl(t, "Q188A"), 1);
  EXPECT_EQ(anzahl(t, "TYP77"), 1);
  EXPECT_EQ(anzahl(t, "6"), 2) << "position 6 and the count 3 x 2";
  EXPECT_EQ(anzahl(t, "4"), 2) << "position 4 and the count 2 x 2";
  EXPECT_EQ(anzahl(t, "4.00"), 2);
  // Table 7e = 8.7 x 0.5 wide from x = 10; the sketches lie in column 5.
  for (const auto& e : ztest::dxf) {
    if (e.art != "TEXT") continue;
    EXPECT_GE(e.werte[0], 10.0);
    EXPECT_LE(e.werte[0], 10.0 + 8.7 * 0.5);
  }
  MATTEN_KATALOG = katalog;
  kmatten::DIENSTE = dienste;
}

}  // namespace
