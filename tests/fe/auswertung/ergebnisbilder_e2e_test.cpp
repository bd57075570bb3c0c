// A slab continuous over a line support, as a user builds it: 16 x 8
// quadrilaterals of 0.5 m (8 m x 4 m, h 0.2 m), line supports along the
// four sides and across the middle (x = 4), 10 kN/m², saved; the running
// program computes it with WinSULM (FE command 6) and draws the deflection
// as numbers and as a graphic, the contour lines of m_x, the support
// reactions and the element values of m_x into the plan. Checked by the plan
// read back and looked at as a picture (fe_ergebnisbilder.png: the mesh at
// the left, the deflection beside it with its caption, the contour lines
// with their levels, the reactions; the numbers and the element values
// above).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "fe/auswertung/texte.h"
#include "plans/planlesen.h"
#include "plans/planspeichern.h"
#include "tests/fe/plattenmodell.h"
#include "tests/shell/winkalmo_lauf.h"

#if defined(WINSULM_EXE) && defined(WINKALMO64_EXE)

namespace {

namespace fs = std::filesystem;
using I8 = std::int64_t;

class ErgebnisBilder : public fetest::PlattenModellTest {
 protected:
  void SetUp() override {
    PlattenModellTest::SetUp();
    ordner = testhilfe::tmpdir("fe_ergebnisbilder");
    datei = testplan_lesen(ordner);
    plattenvorgaben();
    for (int j = 0; j < 8; ++j)
      for (int i = 0; i < 16; ++i)
        element({{i * 0.5, j * 0.5}, {(i + 1) * 0.5, j * 0.5}, {(i + 1) * 0.5, (j + 1) * 0.5}, {i * 0.5, (j + 1) * 0.5}});
    lager(0, 0, 8, 0, -1);
    lager(8, 0, 8, 4, -1);
    lager(8, 4, 0, 4, -1);
    lager(0, 4, 0, 0, -1);
    lager(4, 0, 4, 4, -1);
    last(4, {{0, 0}, {8, 0}, {8, 4}, {0, 4}}, 10.0);
    // An A3 sheet at 1:100 (42 m x 29.7 m) from (-1, -3).
    PLAN_MASSSTAEBE.blattformat = 4;
    PLAN_MASSSTAEBE.fenster[std::size_t(*kdb::planval.current_scale)] = {-1, 41, -3, 26.7, 0, 0};
    ASSERT_EQ(kplan::plan_schreiben(datei, "EG", 0, 0), 0);
    ASSERT_EQ(PLANLES(datei, "EG"), 0);
    vorher = E_FELD.anzahl;
  }
  // The program run on the plan: the lines typed ("@antwort ..." the answer
  // to a box, "@foto" the picture of the screen into `bild`, "@ ..." a line
  // of the script as it stands).
  winkalmo::Lauf lauf(const std::string& name, const std::string& bild, const std::vector<std::string>& zeilen) {
    std::string skript = "groesse 1600 1200\n";
    for (const std::string& z : zeilen) {
      if (z == "@foto") skript += "foto " + bild + "\n";
      else if (z.rfind("@antwort ", 0) == 0) skript += "antwort 502 " + z.substr(9) + "\n";
      else if (z.rfind("@ ", 0) == 0) skript += z.substr(2) + "\n";
      else skript += "zeile " + z + "\n";
    }
    const std::vector<std::string> umgebung = {
        "WINKALMO64_DRIVE_P=" + ordner.string(), "WINKALMO64_CLOCK=2026-12-14 10:20:30", "WINKALMO64_CLOCK_STEP=0",
        "WinSULM=" + fs::path(WINSULM_EXE).parent_path().string() + "/"};
    return winkalmo::starten(name, skript, {}, false, {}, umgebung);
  }
  // The first text shown on the message line that holds t (the transcript
  // may hold the 8-bit or the UTF-8 form), in the 8-bit form, from t on.
  static std::string gezeigt_in(const winkalmo::Lauf& l, const std::string& t) {
    for (const auto& z : l.protokoll)
      for (const std::string& f : {t, kbase::L1(t)})
        if (z.rfind("TEXT ", 0) == 0 && z.find(f) != std::string::npos)
          return kbase::L1(t) + z.substr(z.find(f) + f.size());
    return std::string();
  }
  fs::path ordner;
  std::string datei;
  I8 vorher = 0;
};

// A value edge as stored: its ends, its values.
struct Wertkante {
  double x1, y1, x2, y2, r1, r2;
};

bool im(double v, double a, double b) { return v > a - 1e-9 && v < b + 1e-9; }

TEST_F(ErgebnisBilder, SlabOverALineSupportInTheProgram) {
  const std::string bild = (fs::current_path() / "fe_ergebnisbilder.png").string();
  const winkalmo::Lauf l = lauf("fe_ergebnisbilder", bild,
                                {"datei 1 P:\\BAU", "plles", "FE_BERECHNUNG", "@antwort haken 1006 0",
                                 "@antwort haken 1008 0", "@antwort haken 1014 0", "@antwort ok",
                                 "AUSW_OEFFNEN 1 P:\\BAU%EG",
                                 // The deflection as numbers (w, factor 1000) above the slab, then
                                 // as a graphic at a point just right of the slab.
                                 "AW_VERFORMUNG_DARST 2 1", "AWDISP 14 16 1000 10 13.5", "AW_VERFORMUNG_DARST 1",
                                 "AWDISP 2 9 2",
                                 // Contour lines of m_x, ten divisions; the support reactions Az;
                                 // the element values of m_x.
                                 "AW_HOEHENLINIEN 1 1", "AWPLHOEH 2 24 2 1 10 21 -1.5", "AWLAGKR 2 34 2 1 3 31 -1.5",
                                 "AWPLHOEHU 2 24 16 21 13.5", "@foto", "plsich", "ende"});
  ASSERT_EQ(l.code, 0) << winkalmo::protokoll_ende(l);
  EXPECT_TRUE(fs::exists(bild));
  auto gezeigt = [&l](const std::string& t) { return gezeigt_in(l, t); };
  EXPECT_FALSE(gezeigt("Die Berechnung durch WinSULM wurde erfolgreich abgeschlossen.").empty())
      << winkalmo::protokoll_ende(l);
  EXPECT_FALSE(gezeigt("Das Bild läge über dem FE-Modell, Einfügepunkt daneben: 13.000 2.000").empty())
      << winkalmo::protokoll_ende(l);
  // The largest deflection the numbers report.
  const std::string kopf = kbase::L1("GZG, betragsmäßig größte Verformung (m): ");
  const std::string gemeldet = gezeigt("GZG, betragsmäßig größte Verformung (m): ");
  ASSERT_FALSE(gemeldet.empty()) << winkalmo::protokoll_ende(l);

  ASSERT_EQ(PLANLES(datei, "EG"), 0);
  std::vector<Wertkante> kanten, hoehen;
  std::vector<std::tuple<std::string, double, double, I8>> texte;  // text, point, group
  for (I8 r = vorher + 1; r <= E_FELD.anzahl; ++r) {
    const I8 t = E_FELD.typ(r);
    if (t == kdb::TYP_TEXT) {
      const I8 p = E_FELD.I(r, 9);
      texte.emplace_back(std::string(kbase::trim_right(T_FELD.text(E_FELD.I(r, 8)))), P_FELD.X(p), P_FELD.Y(p),
                         E_FELD.I(r, 13));
    }
    // Nothing the evaluation drew lies over the slab (0..8 x 0..4).
    const std::vector<I8> punkte = t == kdb::TYP_KANTE ? std::vector<I8>{E_FELD.I(r, 7), E_FELD.I(r, 8)}
                                   : t == kdb::TYP_TEXT || t == kdb::TYP_MARKE ? std::vector<I8>{E_FELD.I(r, t == kdb::TYP_TEXT ? 9 : 7)}
                                                                               : std::vector<I8>{};
    for (const I8 p : punkte)
      EXPECT_FALSE(im(P_FELD.X(p), 0, 8) && im(P_FELD.Y(p), 0, 4)) << r << " " << t << " " << P_FELD.X(p) << " " << P_FELD.Y(p);
    if (t != kdb::TYP_KANTE || E_FELD.I(r, 13) != 501) continue;
    const I8 a = E_FELD.I(r, 7), b = E_FELD.I(r, 8);
    const Wertkante k{P_FELD.X(a), P_FELD.Y(a), P_FELD.X(b), P_FELD.Y(b), E_FELD.R(r, 1), E_FELD.R(r, 2)};
    if (im(k.x1, 20, 28) && im(k.y1, 0, 4)) hoehen.push_back(k);
    kanten.push_back(k);
  }
  auto text_da = [&](const std::string& s) {
    return std::any_of(texte.begin(), texte.end(), [&](const auto& t) { return std::get<0>(t) == s; });
  };

  // Both deflection pictures name the largest deflection (the numbers under
  // their heading at (10, 13.5), the graphic, moved beside the slab to
  // 9..17 x 0..4, under itself): the value the numbers report, about
  // 0.00279 q a^4 / D of a square panel held on one side and simply
  // supported on three (D = E h^3 / 12 (1 - nu^2)).
  EXPECT_TRUE(text_da("Verformung, GZG, Lastfall 1"));
  std::vector<std::pair<double, double>> unter;
  for (const auto& [s, x, y, g] : texte)
    if (s.rfind(kopf, 0) == 0) {
      EXPECT_EQ(s, std::string(kbase::trim_right(gemeldet)));
      unter.emplace_back(x, y);
    }
  ASSERT_EQ(unter.size(), 2u);
  EXPECT_NEAR(unter[0].first, 10.0, 1e-9);
  EXPECT_LT(unter[0].second, 13.5);
  EXPECT_NEAR(unter[1].first, 9.0, 1e-9);
  EXPECT_LT(unter[1].second, 0.0);
  const double w = std::atof(gemeldet.c_str() + kopf.size());
  const double d = 30e6 * 0.008 / (12 * (1 - 0.04));
  RecordProperty("groesste_verformung", std::to_string(w));
  EXPECT_NEAR(w, 0.00279 * 10 * 256 / d, 0.03 * 0.00279 * 10 * 256 / d);

  // The contour lines (20..28 x 0..4) carry their levels: every label stands
  // on a line of its level; eight of the nine levels between the extremes
  // are labelled (the tenth may lack room); no segment of no length.
  std::set<std::string> beschriftet;
  for (const auto& [s, x, y, g] : texte) {
    if (g != 501 || !im(x, 20, 28) || !im(y, 0, 4) || s.find(' ') != std::string::npos) continue;
    const double stufe = std::atof(s.c_str());
    const bool auf_linie = std::any_of(hoehen.begin(), hoehen.end(), [&](const Wertkante& k) {
      const double lx = k.x2 - k.x1, ly = k.y2 - k.y1, n = lx * lx + ly * ly;
      const double u = n > 0 ? std::clamp(((x - k.x1) * lx + (y - k.y1) * ly) / n, 0.0, 1.0) : 0.0;
      return std::abs(k.r1 - stufe) < 0.005 && std::hypot(k.x1 + u * lx - x, k.y1 + u * ly - y) < 1e-6;
    });
    EXPECT_TRUE(auf_linie) << s << " " << x << " " << y;
    beschriftet.insert(s);
  }
  EXPECT_GE(beschriftet.size(), 8u);
  for (const auto& k : hoehen) EXPECT_GT(std::hypot(k.x2 - k.x1, k.y2 - k.y1), 1e-5);

  // The support moment once: of the element values (20..28 x 14..18) the
  // sides on the support (x = 24) are there once each, carrying the support
  // moment (the least value, -13.18 at the middle); and no value edge of the
  // plan joins the points of another with its values.
  std::vector<Wertkante> stuetze;
  for (const auto& k : kanten)
    if (std::abs(k.x1 - 24) < 1e-9 && std::abs(k.x2 - 24) < 1e-9 && im(k.y1, 14, 18)) stuetze.push_back(k);
  EXPECT_EQ(stuetze.size(), 8u);
  double kleinste = 0;
  for (const auto& k : stuetze) kleinste = std::min({kleinste, k.r1, k.r2});
  EXPECT_NEAR(kleinste, -13.18, 0.005);
  std::map<std::tuple<long, long, long, long, long, long>, int> gleich;
  for (const auto& k : kanten) {
    auto a = std::make_tuple(std::lround(k.x1 * 1e5), std::lround(k.y1 * 1e5), std::lround(k.r1 * 1e6));
    auto b = std::make_tuple(std::lround(k.x2 * 1e5), std::lround(k.y2 * 1e5), std::lround(k.r2 * 1e6));
    if (b < a) std::swap(a, b);
    ++gleich[std::tuple_cat(a, b)];
  }
  for (const auto& [k, n] : gleich) EXPECT_EQ(n, 1) << std::get<0>(k) << " " << std::get<1>(k);
  EXPECT_TRUE(text_da(kbase::L1("Höhenlinie für m_x in kNm/m, Lastfall 1 ,GZG")));
  EXPECT_TRUE(text_da(kbase::L1("Elementmomente m_x in kNm/m, Lastfall 1 ,GZG")));
}

// A plan reopened in a new run holds the pictures of the earlier one: the
// deflection above the slab (0..8 x 5..9), the contour lines of m_x right
// of it (9..17 x 0..4) and the support reactions beyond (20..28), with
// their headings below. A deflection picture asked over the slab in the
// new run keeps clear of them all and of the sheet's edges (-1..41 x
// -3..26.7): the place above the slab is taken, so it goes on past the
// deflection with the room of its own caption under it (0..8 x 10.8..14.8),
// a shorter move than past the two pictures on the right; left and below
// the sheet ends. Looked at as a picture
// (fe_ergebnisbilder_neu.png).
TEST_F(ErgebnisBilder, PictureOfANewRunKeepsClearOfThePicturesOfTheEarlierOne) {
  const winkalmo::Lauf erster = lauf("fe_ergebnisbilder_1", "",
                                     {"datei 1 P:\\BAU", "plles", "FE_BERECHNUNG", "@antwort haken 1006 0",
                                      "@antwort haken 1008 0", "@antwort haken 1014 0", "@antwort ok",
                                      "AUSW_OEFFNEN 1 P:\\BAU%EG", "AW_VERFORMUNG_DARST 1", "AWDISP 4 7",
                                      "AW_HOEHENLINIEN 1 1", "AWPLHOEH 2 13 2 1 10 10 -1.5",
                                      "AWLAGKR 2 24 2 1 3 21 -1.5", "plsich", "ende"});
  ASSERT_EQ(erster.code, 0) << winkalmo::protokoll_ende(erster);
  ASSERT_EQ(PLANLES(datei, "EG"), 0);
  const I8 frueher = E_FELD.anzahl;
  ASSERT_GT(frueher, vorher + 100);
  // The points of what row r draws: an edge's ends, a text's point.
  auto punkte = [](I8 r) {
    const I8 t = E_FELD.typ(r);
    std::vector<std::pair<double, double>> p;
    if (t == kdb::TYP_KANTE)
      for (int s : {7, 8}) p.emplace_back(P_FELD.X(E_FELD.I(r, s)), P_FELD.Y(E_FELD.I(r, s)));
    if (t == kdb::TYP_TEXT) p.emplace_back(P_FELD.X(E_FELD.I(r, 9)), P_FELD.Y(E_FELD.I(r, 9)));
    return p;
  };
  std::vector<std::pair<double, double>> alt;
  for (I8 r = vorher + 1; r <= frueher; ++r)
    for (const auto& p : punkte(r)) alt.push_back(p);

  const std::string bild = (fs::current_path() / "fe_ergebnisbilder_neu.png").string();
  const winkalmo::Lauf l = lauf("fe_ergebnisbilder_2", bild,
                                {"datei 1 P:\\BAU", "plles", "AUSW_OEFFNEN 1 P:\\BAU%EG", "AW_VERFORMUNG_DARST 1",
                                 "AWDISP 4 2", "@foto", "plsich", "ende"});
  ASSERT_EQ(l.code, 0) << winkalmo::protokoll_ende(l);
  EXPECT_FALSE(gezeigt_in(l, "Das Bild läge über dem FE-Modell, Einfügepunkt daneben: 4.000 12.800").empty())
      << winkalmo::protokoll_ende(l);
  ASSERT_EQ(PLANLES(datei, "EG"), 0);
  double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
  for (I8 r = frueher + 1; r <= E_FELD.anzahl; ++r)
    if (E_FELD.typ(r) == kdb::TYP_KANTE)
      for (const auto& [x, y] : punkte(r))
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  ASSERT_LT(x0, x1);
  // The new picture's lines on the sheet, none of the earlier pictures'
  // points nearer than 1 m (1 cm at 1:100) to them.
  EXPECT_TRUE(x0 >= -1 && x1 <= 41 && y0 >= -3 && y1 <= 26.7) << x0 << " " << x1 << " " << y0 << " " << y1;
  for (const auto& [x, y] : alt)
    EXPECT_FALSE(im(x, x0 - 0.999, x1 + 0.999) && im(y, y0 - 0.999, y1 + 0.999)) << x << " " << y;
}

// A user's plate typed into the program: 5 m x 4 m on an A3 sheet at 1:50
// (21 m x 14.85 m, the slab at its middle), meshed, on line supports along
// its sides, 5 kN/m², computed, in the new project file `projekt` on P:;
// `danach` the lines typed after.
std::vector<std::string> platte_a3(const std::string& projekt, const std::vector<std::string>& danach) {
  std::vector<std::string> z = {"datei 1 P:\\" + projekt,
                                "plneu 7 5 1 eg ]",
                                "fe_was_rechnen 1",
                                "netz_addieren_platte 3 4 0 0 5 0 5 4 0 4 ]",
                                "fel_addieren_platte 2 2 1 1 0 0 5 0 5 0 5 4 5 4 0 4 0 4 0 0 ]",
                                "last_addieren_platte 3 1 5 0 0 5 0 5 4 0 4 ]",
                                "@ taste ESC",
                                "fe_berechnung",
                                "@antwort ok",
                                "@ antwort 510 ok",
                                "@ antwort 508 ok"};
  z.insert(z.end(), danach.begin(), danach.end());
  return z;
}

// What the evaluation drew into the plan read back: the ends of its edges
// and the points of the deflection's captions.
struct Gezeichnet {
  std::vector<std::pair<double, double>> enden, unterschriften;
};
Gezeichnet gezeichnet() {
  Gezeichnet g;
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.typ(r) == kdb::TYP_KANTE)
      for (int s : {7, 8}) g.enden.emplace_back(P_FELD.X(E_FELD.I(r, s)), P_FELD.Y(E_FELD.I(r, s)));
    if (E_FELD.typ(r) == kdb::TYP_TEXT &&
        std::string(kbase::trim_right(T_FELD.text(E_FELD.I(r, 8)))) == "Verformung, GZG, Lastfall 1")
      g.unterschriften.emplace_back(P_FELD.X(E_FELD.I(r, 9)), P_FELD.Y(E_FELD.I(r, 9)));
  }
  return g;
}

// A picture asked over the model lands beside it after a fit of the view
// (plmax) as before one: the room is looked for on the A3 sheet at 1:50
// around the model, not in the window the fit leaves (the drawing's
// extent). The deflection asked at (7, 2.5) goes right of the slab
// (0..5 x 0..4), 0.5 m (1 cm) apart, to (8, 2.5): its grid on 5.5..10.5 x
// 0.5..4.5, its caption under it at the grid's left edge, nothing on the
// slab. Looked at as pictures (fe_bild_vor_plmax.png, fe_bild_nach_plmax.png:
// the screen after a fit shows the slab and the picture beside it).
TEST_F(ErgebnisBilder, APictureOverTheModelGoesBesideItAfterAFitAsBefore) {
  for (const std::string anpassen : {"", "plmax"}) {
    SCOPED_TRACE(anpassen);
    const std::string name = anpassen.empty() ? "fe_bild_vor_plmax" : "fe_bild_nach_plmax";
    const std::string bild = (fs::current_path() / (name + ".png")).string();
    std::vector<std::string> danach = {"AW_VERFORMUNG_DARST 1", "AWDISP 7 2.5", "plmax", "@foto", "plsich", "ende"};
    if (!anpassen.empty()) danach.insert(danach.begin(), anpassen);
    const winkalmo::Lauf l = lauf(name, bild, platte_a3(name, danach));
    ASSERT_EQ(l.code, 0) << winkalmo::protokoll_ende(l);
    EXPECT_FALSE(gezeigt_in(l, "Das Bild läge über dem FE-Modell, Einfügepunkt daneben: 8.000 2.500").empty())
        << winkalmo::protokoll_ende(l);
    ASSERT_EQ(PLANLES((ordner / (name + ".P64")).string(), "EG"), 0);
    const Gezeichnet g = gezeichnet();
    ASSERT_GT(g.enden.size(), 40u);
    for (const auto& [x, y] : g.enden) EXPECT_TRUE(im(x, 5.5, 10.5) && im(y, 0.5, 4.5)) << x << " " << y;
    ASSERT_EQ(g.unterschriften.size(), 1u);
    EXPECT_NEAR(g.unterschriften[0].first, 5.5, 1e-9);
    EXPECT_TRUE(im(g.unterschriften[0].second, -0.5, 0.5)) << g.unterschriften[0].second;
  }
}

// A full sheet after a fit: five deflections asked over the middle of the
// slab (2.5, 2). The A3 sheet at 1:50 around the slab (the fitted window's
// centre, about the slab's): -8..13 x -5.425..9.425; a picture of 5 x 4
// with the room of its caption (two lines of 1.6 x 2.5 mm: 0.4 m) under
// it, 0.5 m apart. The first goes below (2.5, -2.5), the second above
// (2.5, 6.9), the third right (8, 2), the fourth left (-3, 2): the sheet is
// full. The fifth goes beside the slab all the same, clear of the others,
// and the message line says that it runs over the sheet's edge: the
// shortest move is below, past the first and its caption (whose letters
// reach a little below the room kept, to about -5.0), so its frame lies
// on 0..5 and from about -5.5 down, past the sheet's bottom edge. Every
// edge lies in one of the five frames, every caption under its own.
// Looked at as a picture (fe_bild_blatt_voll.png).
TEST_F(ErgebnisBilder, WithTheSheetFullAPictureGoesBesideTheModelPastTheSheetEdge) {
  const std::string bild = (fs::current_path() / "fe_bild_blatt_voll.png").string();
  const winkalmo::Lauf l =
      lauf("fe_bild_blatt_voll", bild,
           platte_a3("VOLL", {"plmax", "AW_VERFORMUNG_DARST 1", "AWDISP 2.5 2", "AWDISP 2 2.5 2", "AWDISP 2 2.5 2",
                              "AWDISP 2 2.5 2", "AWDISP 2 2.5 2", "plmax", "@foto", "plsich", "ende"}));
  ASSERT_EQ(l.code, 0) << winkalmo::protokoll_ende(l);
  std::vector<std::pair<double, double>> mitten = {{2.5, -2.5}, {2.5, 6.9}, {8, 2}, {-3, 2}};
  for (const auto& [x, y] : mitten)
    EXPECT_FALSE(gezeigt_in(l, "Das Bild läge über dem FE-Modell, Einfügepunkt daneben: " + kausw::zahl(x, 3) + " " +
                                   kausw::zahl(y, 3))
                     .empty())
        << x << " " << y << winkalmo::protokoll_ende(l);
  EXPECT_FALSE(gezeigt_in(l, "Bild neben dem FE-Modell ragt über den Blattrand").empty()) << winkalmo::protokoll_ende(l);
  EXPECT_TRUE(gezeigt_in(l, "Kein Platz neben dem FE-Modell").empty());

  ASSERT_EQ(PLANLES((ordner / "VOLL.P64").string(), "EG"), 0);
  const Gezeichnet g = gezeichnet();
  auto in_rahmen = [&mitten](double x, double y) {
    std::size_t i = 0;
    while (i < mitten.size() && !(im(x, mitten[i].first - 2.5, mitten[i].first + 2.5) &&
                                  im(y, mitten[i].second - 2, mitten[i].second + 2)))
      ++i;
    return i;
  };
  // The fifth: the edges outside the first four frames.
  double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
  for (const auto& [x, y] : g.enden)
    if (in_rahmen(x, y) == mitten.size())
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  EXPECT_NEAR(x0, 0.0, 1e-9);
  EXPECT_NEAR(x1, 5.0, 1e-9);
  EXPECT_NEAR(y1 - y0, 4.0, 1e-9);
  EXPECT_TRUE(y1 < -5.425 && y1 > -5.6) << y1;
  mitten.emplace_back(0.5 * (x0 + x1), 0.5 * (y0 + y1));
  std::vector<int> je_bild(mitten.size() + 1), unter(mitten.size());
  for (const auto& [x, y] : g.enden) ++je_bild[in_rahmen(x, y)];
  for (const auto& [x, y] : g.unterschriften)
    for (std::size_t i = 0; i < mitten.size(); ++i)
      if (std::abs(x - (mitten[i].first - 2.5)) < 1e-9 && im(y, mitten[i].second - 2.4, mitten[i].second - 2)) ++unter[i];
  EXPECT_GT(je_bild[0], 40);
  EXPECT_EQ(je_bild.back(), 0);
  for (std::size_t i = 0; i < mitten.size(); ++i) {
    EXPECT_EQ(je_bild[i], je_bild[0]) << i;
    EXPECT_EQ(unter[i], 1) << i;
  }
}

// The element values of m_y traced at levels of their own: after the
// contour lines of m_x with four divisions (20..28 x 0..4),
// "AW_HOEHENLINIEN 1 2" (m_y) and the element values (20..28 x 14..18)
// take ten divisions of m_y's extremes (those the message line names), not
// the m_x levels; after the contour lines of m_y with four divisions
// (32..40 x 0..4) the element values of m_y (32..40 x 14..18) take the
// levels of those lines. Checked by the plan read back: every label of an
// element-value picture one of the levels expected.
TEST_F(ErgebnisBilder, ElementValuesOfAnotherQuantityTakeLevelsOfTheirOwn) {
  const winkalmo::Lauf l = lauf("fe_stufen_je_groesse", "",
                                {"datei 1 P:\\BAU", "plles", "FE_BERECHNUNG", "@antwort haken 1006 0",
                                 "@antwort haken 1008 0", "@antwort haken 1014 0", "@antwort ok",
                                 "AUSW_OEFFNEN 1 P:\\BAU%EG", "AW_HOEHENLINIEN 1 1", "AWPLHOEH 24 2 1 4 21 -1.5",
                                 "AW_HOEHENLINIEN 1 2", "AWPLHOEHU 2 24 16 21 13.5", "AWPLHOEH 2 36 2 1 4 33 -1.5",
                                 "AWPLHOEHU 2 36 16 33 13.5", "plsich", "ende"});
  ASSERT_EQ(l.code, 0) << winkalmo::protokoll_ende(l);
  // The extremes the first element-value picture names.
  const std::string min = "min.Moment: ", max = "   max.Moment: ";
  std::vector<double> zehn;
  for (const auto& z : l.protokoll) {
    const std::size_t a = z.find(min), b = z.find(max);
    if (z.rfind("TEXT ", 0) != 0 || a == std::string::npos || b == std::string::npos || !zehn.empty()) continue;
    const double v0 = std::atof(z.c_str() + a + min.size()), v1 = std::atof(z.c_str() + b + max.size());
    for (int k = 0; k <= 10; ++k) zehn.push_back(v0 + k * (v1 - v0) / 10);
  }
  ASSERT_FALSE(zehn.empty()) << winkalmo::protokoll_ende(l);
  ASSERT_EQ(PLANLES(datei, "EG"), 0);
  // The levels of the contour lines on x0..x0 + 8 x 0..4; the labels on
  // x0..x0 + 8 x 14..18.
  auto stufen = [this](double x0) {
    std::vector<double> s;
    for (I8 r = vorher + 1; r <= E_FELD.anzahl; ++r)
      if (E_FELD.typ(r) == kdb::TYP_KANTE && E_FELD.I(r, 13) == 501 && im(P_FELD.X(E_FELD.I(r, 7)), x0, x0 + 8) &&
          im(P_FELD.Y(E_FELD.I(r, 7)), 0, 4) &&
          std::none_of(s.begin(), s.end(), [r](double w) { return w == E_FELD.R(r, 1); }))
        s.push_back(E_FELD.R(r, 1));
    return s;
  };
  auto beschriftungen = [this](double x0) {
    std::vector<std::string> b;
    for (I8 r = vorher + 1; r <= E_FELD.anzahl; ++r) {
      if (E_FELD.typ(r) != kdb::TYP_TEXT || E_FELD.I(r, 13) != 501) continue;
      const I8 p = E_FELD.I(r, 9);
      const std::string t(kbase::trim_right(T_FELD.text(E_FELD.I(r, 8))));
      if (im(P_FELD.X(p), x0, x0 + 8) && im(P_FELD.Y(p), 14, 18) && t.find(' ') == std::string::npos) b.push_back(t);
    }
    return b;
  };
  const std::vector<double> mx = stufen(20), my = stufen(32);
  // Four divisions: three levels inside the extremes.
  ASSERT_EQ(mx.size(), 3u);
  ASSERT_EQ(my.size(), 3u);
  struct Fall {
    double x0;
    std::vector<double> soll, nicht;  // the levels expected, those of another quantity
  };
  for (const Fall& f : {Fall{20, zehn, mx}, Fall{32, my, mx}}) {
    SCOPED_TRACE(f.x0);
    const std::vector<std::string> b = beschriftungen(f.x0);
    EXPECT_GE(std::set<std::string>(b.begin(), b.end()).size(), f.soll.size() > 5 ? 5u : 2u);
    for (const std::string& t : b) {
      const double w = std::atof(t.c_str());
      auto bei = [w](const std::vector<double>& s) {
        return std::any_of(s.begin(), s.end(), [w](double v) { return std::abs(v - w) < 0.011; });
      };
      EXPECT_TRUE(bei(f.soll)) << t;
      EXPECT_FALSE(bei(f.nicht)) << t;
    }
  }
}

}  // namespace

#endif
