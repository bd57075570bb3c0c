// The contour commands typed in the running program on the main road (the
// square slab of 6 m, 12 x 12 quadrilaterals, 10 kN/m², computed by
// WinSULM): m_x in the plan view with ten divisions, the lifted surface
// seen obliquely, the element values, and the spring command on a model
// without springs; checked by the plan read back (value edges of group 501
// carrying (1, 0, 0), the titles), the transcript and the DXF file read by
// ezdxf, and looked at as a picture (aw_hoehen.png: the contour lines
// beside the slab's mesh, the lifted mesh right of them, the element
// outlines above).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "core/system/fe_modell.h"
#include "fe/berechnung/sulm_platte.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/lasten.h"
#include "plans/planlesen.h"
#include "plans/planspeichern.h"
#include "tests/fe/plattenmodell.h"
#include "tests/fe/winsulm_testlauf.h"
#include "tests/shell/winkalmo_lauf.h"

#if defined(WINSULM_EXE) && defined(WINKALMO64_EXE)

namespace awh_e2e {

namespace fs = std::filesystem;
using I8 = std::int64_t;

class AwHoehenImProgramm : public fetest::PlattenModellTest {};

TEST_F(AwHoehenImProgramm, ContoursTypedOnTheMainRoad) {
  const fs::path ordner = testhilfe::tmpdir("aw_hoehen");
  const std::string datei = testplan_lesen(ordner);
  plattenvorgaben();
  hauptstrasse();
  ASSERT_EQ(SCHREIBE_SULM_EINGABE((ordner / "BAU%EG").string(), 0.02), 0);
  ASSERT_EQ(sulmlauf::rechnen(ordner, "BAU%EG"), 0);
  PLAN_MASSSTAEBE.fenster[std::size_t(*kdb::planval.current_scale)] = {-1, 25, -1, 22, 0, 0};
  ASSERT_EQ(kplan::plan_schreiben(datei, "EG", 0, 0), 0);
  ASSERT_EQ(PLANLES(datei, "EG"), 0);
  const I8 vorher = E_FELD.anzahl;

  const std::vector<std::string> umgebung = {"WINKALMO64_DRIVE_P=" + ordner.string(),
                                             "WINKALMO64_CLOCK=2026-12-14 10:20:30", "WINKALMO64_CLOCK_STEP=0"};
  const std::string bild = (fs::current_path() / "aw_hoehen.png").string();
  std::string skript = "groesse 1280 1000\n";
  for (const std::string& z : std::vector<std::string>{
           "datei 1 P:\\BAU", "plles", "AUSW_OEFFNEN 1 P:\\BAU%EG", "AWPLHOEH 11 4", "AW_PLFEDKR",
           "AW_HOEHENLINIEN 1 1", "AW_STANDPUNKT 0 0 0", "AWPLHOEH 2 11 4 1 10 11 7.6", "AW_HOEHENLINIEN 2 1",
           "AW_STANDPUNKT -1 -1 0.5", "AWPLHOEH 2 20 4", "AW_STANDPUNKT 0 0 0", "AWPLHOEHU 2 11 15 11 18.6", "@foto",
           "dxfaus 1 1 P:\\HOEHEN", "plsich", "ende"})
    skript += z == "@foto" ? "foto " + bild + "\n" : "zeile " + z + "\n";
  const winkalmo::Lauf l = winkalmo::starten("aw_hoehen", skript, {}, false, {}, umgebung);
  ASSERT_EQ(l.code, 0) << winkalmo::protokoll_ende(l);
  EXPECT_TRUE(fs::exists(bild));
  // Shown on the message line (the transcript may hold the 8-bit or the
  // UTF-8 form of a text).
  auto gezeigt = [&l](const std::string& t) {
    return std::any_of(l.protokoll.begin(), l.protokoll.end(), [&t](const std::string& z) {
      return z.rfind("TEXT ", 0) == 0 && (z.find(t) != std::string::npos || z.find(kbase::L1(t)) != std::string::npos);
    });
  };
  EXPECT_TRUE(gezeigt("erst Art der Höhenlinie einstellen")) << winkalmo::protokoll_ende(l);
  EXPECT_TRUE(gezeigt("Es sind keine Federn vorhanden")) << winkalmo::protokoll_ende(l);
  EXPECT_TRUE(gezeigt("min.Moment: ")) << winkalmo::protokoll_ende(l);

  // The plan as saved: the value edges of group 501 carry (1, 0, 0); the
  // contour picture lies at (8..14, 1..7), beside the slab's mesh, the
  // element values' at (8..14, 12..18), the lifted mesh right of them; the
  // two titles.
  ASSERT_EQ(PLANLES(datei, "EG"), 0);
  I8 hoehen = 0, elemente = 0, fremde = 0, raeumlich = 0;
  std::vector<std::string> texte;
  for (I8 r = vorher + 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.typ(r) == 70) texte.push_back(std::string(kbase::trim_right(T_FELD.text(E_FELD.I(r, 8)))));
    if (E_FELD.typ(r) != kdb::TYP_KANTE || E_FELD.I(r, 13) != 501) continue;
    if (E_FELD.I(r, 9) != 1 || E_FELD.I(r, 10) != 0 || E_FELD.I(r, 11) != 0) ++fremde;
    const double x = P_FELD.X(E_FELD.I(r, 7)), y = P_FELD.Y(E_FELD.I(r, 7));
    if (x > 7.99 && x < 14.01 && y > 0.99 && y < 7.01) ++hoehen;
    else if (x > 7.99 && x < 14.01 && y > 11.99 && y < 18.01) ++elemente;
    else if (x > 15.5) ++raeumlich;
  }
  // Each side of the lifted mesh once (2 x 12 x 13); of the element values
  // the sides on the slab's two lines of symmetry carry the same values from
  // both elements and are drawn once too.
  EXPECT_EQ(fremde, 0);
  EXPECT_GT(hoehen, 100);
  EXPECT_EQ(elemente, 144 * 4 - 2 * 12);
  EXPECT_EQ(raeumlich, 2 * 12 * 13);
  for (const char* t : {"Höhenlinie für m_x in kNm/m, Lastfall 1 ,GZG", "Elementmomente m_x in kNm/m, Lastfall 1 ,GZG"})
    EXPECT_EQ(std::count(texte.begin(), texte.end(), kbase::L1(t)), 1) << t;

  // The DXF file: ezdxf reads it, its audit finds nothing to mend, it holds
  // the titles and the edges.
  const std::string py =
      "import sys, ezdxf\n"
      "from ezdxf import recover\n"
      "d, a = recover.readfile(sys.argv[1])\n"
      "msp = d.modelspace()\n"
      "print(len(a.errors))\n"
      "print(sum(1 for e in msp.query('TEXT') if e.dxf.text.startswith('H')))\n"
      "print(sum(1 for e in msp.query('LINE') if 7.99 < e.dxf.start.x < 14.01 and 11.99 < e.dxf.start.y < 18.01))\n";
  const std::string aus = (ordner / "dxf.txt").string();
  ASSERT_EQ(testprozess::ausfuehren({"/usr/bin/python3", "-c", py, (ordner / "HOEHEN.DXF").string()},
                                    testprozess::eigene_umgebung(), {"/dev/null", aus, ""}, true),
            0);
  EXPECT_EQ(winkalmo::datei(aus), "0\n1\n552\n");
}

// The wall 6 x 3 m, t 0.2, with an opening (2..3.5 x 1..2), 0.5 m
// quadrilaterals (or each of them halved into two triangles), held along
// x = 0, a couple of 300 kNm at its free end (x = 6, a line load from -200
// to 200 kN/m in x: sigma_x about -+1000 kN/m² at the edges), computed by
// WinSULM; in the running program sigma_x as contour lines of the averaged
// values in ten divisions (beside the wall) and of the element values
// (above them), whose command is answered with the picture's place and the
// title's point alone: it takes the levels just chosen. In both pictures
// every inner level of the ten divisions has its lines; the labels stand
// on lines of their levels and at least eight levels are labelled; the
// element values' lines are their own (they break at the element sides, so
// that they are more segments than the averaged ones' of the same levels).
// A plane triangle has one stress (constant strain): its element values
// are its outline at that value, without lines. Looked at as pictures
// (aw_hoehen_wand.png, aw_hoehen_wand_dreiecke.png).
class AwHoehenWand : public AwHoehenImProgramm, public ::testing::WithParamInterface<bool> {};

TEST_P(AwHoehenWand, WallWithAnOpeningElementValueContours) {
  const bool dreiecke = GetParam();
  const std::string name = dreiecke ? "aw_hoehen_wand_dreiecke" : "aw_hoehen_wand";
  const fs::path ordner = testhilfe::tmpdir(name);
  const std::string datei = testplan_lesen(ordner);
  plattenvorgaben();
  FE_MODELL.FE_MODELLART = 1;
  FE_GLOBALS.vorgabe[kfe::V_HX] = FE_GLOBALS.vorgabe[kfe::V_HY] = 0.2;
  for (int j = 0; j < 6; ++j)
    for (int i = 0; i < 12; ++i)
      if (i < 4 || i > 6 || j < 2 || j > 3) {
        const std::pair<double, double> a{i * 0.5, j * 0.5}, b{(i + 1) * 0.5, j * 0.5},
            c{(i + 1) * 0.5, (j + 1) * 0.5}, d{i * 0.5, (j + 1) * 0.5};
        if (!dreiecke) {
          element({a, b, c, d});
        } else {
          element({a, b, c});
          element({a, c, d});
        }
      }
  lager(0, 0, 0, 3, -1, -1);
  // The couple as a line load along the free end, -200 to 200 kN/m in x.
  auto& a = FEP_AKTUELL;
  a = {};
  a.art = 2, a.richtung = 1, a.lastfall = 1, a.wert1 = -200.0, a.wert2 = 200.0, a.anzahl = 2;
  a.x[1] = 6, a.y[1] = 0, a.x[2] = 6, a.y[2] = 3;
  I8 lastzeile = 0;
  ASSERT_EQ(FEPEIN(lastzeile), 0);
  ASSERT_EQ(SCHREIBE_SULM_EINGABE((ordner / "BAU%EG").string(), 0.02), 0);
  ASSERT_EQ(sulmlauf::rechnen(ordner, "BAU%EG"), 0);
  PLAN_MASSSTAEBE.fenster[std::size_t(*kdb::planval.current_scale)] = {-1, 15, -2, 10, 0, 0};
  ASSERT_EQ(kplan::plan_schreiben(datei, "EG", 0, 0), 0);
  ASSERT_EQ(PLANLES(datei, "EG"), 0);
  const I8 vorher = E_FELD.anzahl;

  const std::vector<std::string> umgebung = {"WINKALMO64_DRIVE_P=" + ordner.string(),
                                             "WINKALMO64_CLOCK=2026-12-14 10:20:30", "WINKALMO64_CLOCK_STEP=0"};
  const std::string bild = (fs::current_path() / (name + ".png")).string();
  std::string skript = "groesse 1280 1000\n";
  for (const std::string& z :
       std::vector<std::string>{"datei 1 P:\\BAU", "plles", "AUSW_OEFFNEN 1 P:\\BAU%EG", "AW_HL_SPANNUNG 1 1",
                                "AWPLHOEH 10 1.5 1 10 10 -1", "AWPLHOEHU 2 10 6 10 3.8", "@foto", "plsich", "ende"})
    skript += z == "@foto" ? "foto " + bild + "\n" : "zeile " + z + "\n";
  const winkalmo::Lauf l = winkalmo::starten(name, skript, {}, false, {}, umgebung);
  ASSERT_EQ(l.code, 0) << winkalmo::protokoll_ende(l);
  EXPECT_TRUE(fs::exists(bild));
  // The extremes the element values report on the message line.
  double vmin = 0, vmax = 0;
  for (const auto& z : l.protokoll)
    if (z.rfind("TEXT ", 0) == 0 && z.find("min.Spannung: ") != std::string::npos)
      std::sscanf(z.c_str() + z.find("min.Spannung: "), "min.Spannung: %lf max.Spannung: %lf", &vmin, &vmax);
  ASSERT_LT(vmin, -1.0) << winkalmo::protokoll_ende(l);
  ASSERT_GT(vmax, 1.0);

  // The plan as saved: the value edges and the labels of group 501 of the
  // two pictures (averaged 7..13 x 0..3, element values 7..13 x 4.5..7.5).
  ASSERT_EQ(PLANLES(datei, "EG"), 0);
  struct Bild {
    double y0, y1;
    std::vector<std::array<double, 6>> kanten;          // ends, values
    std::vector<std::array<double, 5>> striche;         // contour segments: ends, level
    std::vector<std::array<double, 3>> beschriftungen;  // point, level
    I8 umrisse = 0;
  };
  Bild bilder[2] = {{-0.01, 3.01, {}, {}, {}, 0}, {4.49, 7.51, {}, {}, {}, 0}};
  std::vector<std::string> texte;
  for (I8 r = vorher + 1; r <= E_FELD.anzahl; ++r) {
    const I8 t = E_FELD.typ(r);
    if (t == kdb::TYP_TEXT) texte.push_back(std::string(kbase::trim_right(T_FELD.text(E_FELD.I(r, 8)))));
    if (E_FELD.I(r, 13) != 501) continue;
    const I8 p = E_FELD.I(r, t == kdb::TYP_TEXT ? 9 : 7);
    const double x = P_FELD.X(p), y = P_FELD.Y(p);
    for (Bild& b : bilder) {
      if (x < 6.99 || x > 13.01 || y < b.y0 || y > b.y1) continue;
      if (t == kdb::TYP_TEXT) {
        const std::string s = texte.back();
        if (s.find(' ') == std::string::npos) b.beschriftungen.push_back({x, y, std::atof(s.c_str())});
      } else if (t == kdb::TYP_KANTE) {
        const I8 q = E_FELD.I(r, 8);
        b.kanten.push_back({x, y, P_FELD.X(q), P_FELD.Y(q), E_FELD.R(r, 1), E_FELD.R(r, 2)});
      }
    }
  }
  // The levels of the averaged values: ten divisions of their extremes,
  // the extremes themselves only touched (no segment).
  std::set<double> gewaehlt;
  for (const auto& k : bilder[0].kanten) gewaehlt.insert(k[4]);
  ASSERT_EQ(gewaehlt.size(), 9u);
  const std::vector<double> stufen(gewaehlt.begin(), gewaehlt.end());
  for (std::size_t k = 2; k < stufen.size(); ++k)
    EXPECT_NEAR(stufen[k] - stufen[k - 1], stufen[1] - stufen[0], 1e-9 * std::abs(stufen[8]));
  // The level (1..9) a value is, within `genau`; 0 for none.
  auto stufe = [&](double w, double genau) {
    for (std::size_t k = 0; k < stufen.size(); ++k)
      if (std::abs(w - stufen[k]) <= genau) return int(k) + 1;
    return 0;
  };
  // A contour segment carries one of these levels at both ends, the
  // outlines the element's values.
  for (Bild& b : bilder)
    for (const auto& k : b.kanten) {
      if (k[4] == k[5] && stufe(k[4], 0.0) > 0) b.striche.push_back({k[0], k[1], k[2], k[3], k[4]});
      else ++b.umrisse;
    }
  for (const char* titel : {"Höhenlinie für sigma_x in kN/m², Lastfall 1 ,GZG", "Spannung sigma_x in kN/m², Lastfall 1 ,GZG"})
    EXPECT_EQ(std::count(texte.begin(), texte.end(), kbase::L1(titel)), 1) << titel;
  EXPECT_EQ(bilder[0].umrisse, 0);
  EXPECT_GT(bilder[1].umrisse, 4 * 66 / 2);
  if (dreiecke) {
    // A plane triangle carries one stress (constant strain): its outline one
    // value all round, no level within it.
    EXPECT_TRUE(bilder[1].striche.empty());
    EXPECT_TRUE(bilder[1].beschriftungen.empty());
    for (const auto& k : bilder[1].kanten) EXPECT_EQ(k[4], k[5]);
  }
  for (int i = 0; i < (dreiecke ? 1 : 2); ++i) {
    SCOPED_TRACE(i == 0 ? "averaged values" : "element values");
    const Bild& b = bilder[i];
    // Every inner level has its segments.
    std::set<int> getroffen;
    for (const auto& s : b.striche) getroffen.insert(stufe(s[4], 0.0));
    EXPECT_EQ(getroffen.size(), 9u);
    // Every label on a segment of its level; eight levels and more named.
    std::set<int> beschriftet;
    for (const auto& [x, y, w] : b.beschriftungen) {
      const bool auf_linie = std::any_of(b.striche.begin(), b.striche.end(), [&](const auto& s) {
        const double lx = s[2] - s[0], ly = s[3] - s[1], n = lx * lx + ly * ly;
        const double u = std::clamp(((x - s[0]) * lx + (y - s[1]) * ly) / n, 0.0, 1.0);
        return std::abs(s[4] - w) < 0.0051 && std::hypot(s[0] + u * lx - x, s[1] + u * ly - y) < 1e-6;
      });
      EXPECT_TRUE(auf_linie) << w << " at " << x << " " << y;
      beschriftet.insert(stufe(w, 0.0051));
    }
    EXPECT_GE(beschriftet.size(), 8u);
    RecordProperty(i == 0 ? "striche_gemittelt" : "striche_elemente", static_cast<int>(b.striche.size()));
    RecordProperty(i == 0 ? "beschriftungen_gemittelt" : "beschriftungen_elemente", static_cast<int>(b.beschriftungen.size()));
  }
  if (!dreiecke) {
    EXPECT_GT(bilder[1].striche.size(), bilder[0].striche.size());
  }
}

INSTANTIATE_TEST_SUITE_P(Netze, AwHoehenWand, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Dreiecke" : "Vierecke"; });

}  // namespace awh_e2e

#endif
