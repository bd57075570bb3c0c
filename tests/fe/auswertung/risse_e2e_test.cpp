// Crack patterns of models cracked by WinSULM, typed in the running
// program: a concrete panel of smeared cracks (model 3) pulled in three
// steps, a masonry panel (model 16) sliding in its second step, and a
// layered reinforced strip (model 3) under an end moment, with the system
// lines, the outline and the reset between them; an axisymmetric ring of
// models 3 and 4 pulled along its axis. The lines in the saved
// plan are compared with those a reader of the result records expects
// (one per cracked point and direction, at the point's position); the
// evaluation's record count per step with the file WinSULM wrote; the
// DXF file read back by ezdxf. The picture under Xvfb was looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/setters.h"
#include "core/system/errorfile.h"
#include "fe/auswertung/kommando.h"
#include "fe/auswertung/oeffnen.h"
#include "fe/auswertung/zustand.h"
#include "plans/planlesen.h"
#include "plans/planspeichern.h"
#include "tests/drawing/zeichentest.h"
#include "tests/fe/auswertung/dxf_lesen.h"
#include "tests/fe/winsulm_testlauf.h"
#include "tests/prozess_testhilfe.h"
#include "tests/shell/winkalmo_lauf.h"

#if defined(WINSULM_EXE) && defined(WINKALMO64_EXE)

namespace {

namespace fs = std::filesystem;
using I8 = std::int64_t;
using Linie = std::tuple<double, double, double, double>;

const char* const kRissStempel = "13 12 2026 10 0 0 0";

std::string riss_zahl(double v) {
  char b[40];
  std::snprintf(b, sizeof b, "%.15g", v);
  return b;
}

// The head of a plane model (isys 4, two freedoms) in load steps with
// Newton iteration.
std::string riss_scheiben_kopf(int knoten, int gruppen, const std::vector<double>& faktoren, int lasten) {
  std::string s = std::string("; CODE : ") + kRissStempel + "\n; modex : 1\n; opt_band : 0\n; nproto : 1\n; plot_graf : 0\n"
                  "; Titelzeilen : 1\n\"Scheibe\"\n; istady : 1\n; iteration : 1\n; nonlin_k : 1\n"
                  "; n_nolistiff : 0\n; istore_lin_k : 0\n";
  s += "; numnp : " + std::to_string(knoten) + "\n; numeg : " + std::to_string(gruppen) +
       "\n; nlstep : " + std::to_string(faktoren.size()) +
       "\n; MAXNDF : 2\n; Richtg_vorz : 1.0 1.0\n; isys : 4\n; nrefsm : 2\n; nprdis : 1\n; pr_disp : 1\n"
       "; pr_nsteps : 0\n; id_disp : 1 2 0\n; isolver : 1\n; epse epsf ftol dtol : 0.001 0.001 0.0 1e-14\n"
       "; method : 1\n; ls : 0\n; update : 1\n; maxupd : 0\n; condmx : 1.0E5\n; itemax : 40\n; stol : 0.5\n"
       "; nlhistory : 1\n; nload : " + std::to_string(lasten) +
       "\n; eload : 0\n; dispcontrol : 0\n; ncondisp : 0\n; time_flag : 0\n"
       "; Knoten Nr, Randbedingungen x y, Koordinaten x y z :\n";
  return s;
}

std::string riss_geschichte(const std::vector<double>& faktoren) {
  std::string s = "; frei : 0\n; Doppelknoten : 0\n; Lastgeschichte 1 : 1 1 0";
  for (double f : faktoren) s += " " + riss_zahl(f);
  return s + "\n; Knotenlasten Knoten Richtung Geschichte Wert :\n";
}

// A group of 4-node plane elements (thickness 1; by default one plane-stress
// element on nodes 1-4), its kind (word 4: 0 axisymmetric, 2 plane stress)
// and its material set.
std::string riss_scheiben_gruppe(int modell, const std::vector<double>& satz, int art = 2,
                                 const std::vector<std::string>& elemente = {"1 2 3 4"}) {
  std::string s = "; Elementgruppe :    2\n; npar(2..20) : " + std::to_string(elemente.size()) + " 1 " +
                  std::to_string(art) + " 4 2 " + std::to_string(modell) + " 1 0 1 1 0 0 0 0 1 0 0 0 0\n ; eltdisp  :  1 2\n1";
  for (std::size_t i = 0; i < satz.size(); ++i) s += (i > 0 && i % 10 == 0 ? "\n" : " ") + riss_zahl(satz[i]);
  s += "\n";
  for (std::size_t e = 0; e < elemente.size(); ++e) s += std::to_string(e + 1) + " 4 1 0 1 " + elemente[e] + "\n";
  return s;
}

// A: the unit panel held at node 1, in y at node 2 and in x at node 4,
// pulled along x to 0.9, 1.1 and 1.6 of its cracking load; concrete of
// model 3 and smeared steel (2 %, model 2) on the same nodes.
std::string riss_panel_beton() {
  const std::vector<double> f = {0.9, 1.1, 1.6};
  const double P = 3000.0 / 3e7 * (3e7 + 0.02 * 2e8);
  std::string s = riss_scheiben_kopf(4, 2, f, 2) + "1 -1 -1 0 0 0.0\n2 0 -1 1 0 0.0\n3 0 0 1 1 0.0\n4 -1 0 0 1 0.0\n" +
                  riss_geschichte(f) + "2 1 1 " + riss_zahl(P / 2) + "\n3 1 1 " + riss_zahl(P / 2) + "\n";
  s += riss_scheiben_gruppe(3, {3000, 0.002, 100, 3e7, -30000, -0.002, 50});
  s += riss_scheiben_gruppe(2, {2e8, 0.0025, 0.01, 20, 18.5, 0.15, 0.02, 0, 2e8, 0.0025, 0.01, 20, 18.5, 0.15, 0,
                           1.5707963267948966});
  return s;
}

// B: the unit panel of masonry (model 16) under the precompression and the
// shear f, in two steps just below and above the factor at which the bed
// joint slides.
std::string riss_panel_mauerwerk() {
  const double gleiten = 0.3 * (1 + 0.6 * 0.5) / ((1 + 0.6 * 0.5) - 0.6);
  const std::vector<double> f = {0.99 * gleiten, 1.01 * gleiten};
  std::string s = riss_scheiben_kopf(4, 1, f, 4) + "1 -1 -1 0 0 0.0\n2 0 -1 1 0 0.0\n3 0 0 1 1 0.0\n4 0 0 0 1 0.0\n" +
                  riss_geschichte(f) + "2 1 1 -0.5\n3 1 1 0.5\n4 1 1 0.5\n4 2 1 -1\n";
  s += riss_scheiben_gruppe(16, {500, 1000, 0, 1, 1, 1, 1, 1, 1, 10, 8, 0.6, 0.3, 0.1, 2.0, 1e-3, 0.1, 1.0, 0.5, 2, 1, 0});
  return s;
}

// D: an axisymmetric ring (radius 1 to 3, height 1) of two elements, the
// inner of concrete model 3, the outer of model 4, both with smeared steel
// (model 2, 2 % axial, none radial or around) and a soft elastic group
// (model 1, a set of three values) on their nodes, held axially at its base
// and pulled axially at its top to 0.9, 1.1 and 1.6 of its cracking load.
// The top nodes carry the consistent ring loads of a uniform axial stress
// (radius times shape function over the face, per radian).
std::string riss_ring() {
  const std::vector<double> f = {0.9, 1.1, 1.6};
  const double s = 3000.0 / 3e7 * (3e7 + 4e6 + 1e5);
  std::string t = riss_scheiben_kopf(6, 4, f, 3) +
                  "1 0 -1 1 0 0.0\n2 0 -1 2 0 0.0\n3 0 0 2 1 0.0\n4 0 0 1 1 0.0\n5 0 -1 3 0 0.0\n6 0 0 3 1 0.0\n" +
                  riss_geschichte(f) + "4 2 1 " + riss_zahl(s * 2 / 3) + "\n3 2 1 " + riss_zahl(s * 2) + "\n6 2 1 " +
                  riss_zahl(s * 4 / 3) + "\n";
  t += riss_scheiben_gruppe(3, {3000, 0.002, 100, 3e7, -30000, -0.002, 50}, 0);
  t += riss_scheiben_gruppe(4, {3000, 3e7, 100, 0.002, -30000, -0.002, -0.0035, -0.006}, 0, {"2 5 6 3"});
  t += riss_scheiben_gruppe(2,
                            {2e8, 0.0025, 0.01, 20, 18.5, 0.15, 0, 0, 2e8, 0.0025, 0.01, 20, 18.5, 0.15, 0.02,
                             1.5707963267948966, 2e8, 0.0025, 0.01, 20, 18.5, 0.15, 0, 0},
                            0, {"1 2 3 4", "2 5 6 3"});
  t += riss_scheiben_gruppe(1, {1e5, 0, 0}, 0, {"1 2 3 4", "2 5 6 3"});
  return t;
}

std::string riss_fi(long v, int w) {
  std::string t = std::to_string(v);
  return std::string(static_cast<std::size_t>(std::max<int>(w - static_cast<int>(t.size()), 0)), ' ') + t;
}

// C: a strip 2 m x 0.5 m of 4 x 1 layered quadrilaterals (21 concrete
// layers over 0.2 m, one steel layer 5 cm²/m at 3 cm above the bottom),
// clamped at x = 0, under the end moment 30 kNm/m in three steps.
std::string riss_streifen() {
  std::string s = std::string(" ; CODE : ") + kRissStempel +
                  "\n ; modex     : 1\n ; opt_band  : 1\n ; nproto    : 1\n ; plot_graf : 0\n ; n_hed     : 1\n"
                  " \" Schichtplatte\"\n ; ISTADY : 1\n ; ITERATION : 1\n ; NONLIN_K : 1\n ; n_nolistiff : 0\n"
                  " ; istore_lin_k : 0\n ; numnp :    14\n ; numeg : 1\n ; nlstep :     3\n ; MAXNDF: 6\n"
                  " ; Richtg_vorz : 1.0 1.0 -1.0 1.0 1.0 1.0\n ; isys: 3 ; nrefsm: 1\n"
                  " ; nprdis: 1 ; pr_disp: 0 ; pr_nsteps : 0\n ; id_disp(): 1 2 3\n ; isolver: 1\n"
                  " ; epse: 1e-08 ; epsf: 100.0 ; ftol: 1e-8 ; dtol: 1e-8\n"
                  " ; method: 1 ; ls: 0 ; update: 1 ; maxupd: 1 ; condmx: 1.e7 ; itemax: 30 ; stol: 0.5\n"
                  " ; nlhistory:     1 ; nload:     2 ; eload:     0\n ; dispcontrol: 0 ; ncondisp: 0\n"
                  " ; time_flag : 0\n";
  int n = 0;
  for (int j = 0; j <= 1; ++j)
    for (int i = 0; i <= 4; ++i) {
      const int c = i == 0 ? -1 : 0;
      s += riss_fi(++n, 5) + riss_fi(c, 4) + riss_fi(c, 4) + riss_fi(c, 4) + riss_fi(c, 4) + riss_fi(c, 4) + riss_fi(1, 4) + " " + riss_zahl(0.5 * i) + " " +
           riss_zahl(0.5 * j) + " 0\n";
    }
  for (int i = 0; i < 4; ++i) s += riss_fi(++n, 5) + "   0   0   0   0   1   1 " + riss_zahl(0.5 * i + 0.25) + " 0.25 0\n";
  s += " ; frei : 0\n ; Doppelknoten : 0\n ; Lastgeschichte :   1 1 0 " + riss_zahl(1.0 / 3) + " " + riss_zahl(2.0 / 3) + " 1\n";
  s += "    5    5    1 -7.5\n   10    5    1 -7.5\n";
  s += " ; DKLAY Elemente : 19 ; nume : 4 ; nummat : 1 ; nzh : 21 ; mxnods : 5\n"
       " ; nint : 2 ; model : 3 ; indnl : 1 ; dummy : 0 ; maxStLagen : 1\n"
       " ; pr_group : 0 ; neloads : 0 ; dummy : 0 ; Mxy : 0 ; dummy : 0\n"
       " ; pr_group_mom : 1 ; dummy : 0 ; dummy : 0 ; dummy : 0 ; dummy : 0\n 1 2 3 4 5 6\n"
       "    1 25000 31000000 0 0.0021 0.0035 200000000 500000 1 -0.07 0.0005 0 0\n";
  for (int e = 1; e <= 4; ++e)
    s += riss_fi(e, 6) + riss_fi(5, 3) + "  1  0 -0.1 0.1" + riss_fi(e, 6) + riss_fi(e + 1, 6) + riss_fi(e + 6, 6) + riss_fi(e + 5, 6) +
         riss_fi(10 + e, 6) + " 0 90\n";
  return s;
}

// The result file as the records lie: L bytes each.
struct RissMom {
  std::string b;
  I8 L = 0;
  float real(I8 satz, std::size_t at) const { return sulmlauf::f32(b, static_cast<std::size_t>((satz - 1) * L) + at); }
  std::int32_t ganz(I8 satz, std::size_t at) const {
    std::int32_t v = 0;
    std::memcpy(&v, b.data() + (satz - 1) * L + static_cast<I8>(at), 4);
    return v;
  }
  std::int16_t kurz(I8 satz, std::size_t at) const {
    std::int16_t v = 0;
    std::memcpy(&v, b.data() + (satz - 1) * L + static_cast<I8>(at), 2);
    return v;
  }
  std::string text(I8 satz, std::size_t at) const {
    return b.substr(static_cast<std::size_t>((satz - 1) * L) + at, 10);
  }
};

Linie riss_strich(double x, double y, double dx, double dy) {
  auto r = [](double v) { return std::round(v * 1e6) / 1e6 + 0.0; };
  std::pair<double, double> a{r(x + dx), r(y + dy)}, b{r(x - dx), r(y - dy)};
  if (b < a) std::swap(a, b);
  return {a.first, a.second, b.first, b.second};
}

constexpr double kRissGauss = 0.5773502691896258;
constexpr double kRissGrad = 0.017453292519943295;

// The lines of a smeared-crack record at (x, y): the angle at byte
// `winkel`, the two crack texts from byte `text`, the two principal strains
// from byte `dehnung`.
void riss_erwartet(const RissMom& m, I8 satz, std::size_t winkel, std::size_t text, std::size_t dehnung, double x,
                   double y, double w, double eps_min, std::vector<Linie>& aus) {
  const double th = m.real(satz, winkel);
  if (m.text(satz, text) == "   cracked" && m.real(satz, dehnung) >= eps_min)
    aus.push_back(riss_strich(x, y, w * std::cos((th - 90) * kRissGrad), w * std::sin((th - 90) * kRissGrad)));
  if (m.text(satz, text + 10) == "   cracked" && m.real(satz, dehnung + 4) >= eps_min)
    aus.push_back(riss_strich(x, y, w * std::cos(th * kRissGrad), w * std::sin(th * kRissGrad)));
}

class AwRissProgramm : public ztest::ZeichenTest {
 protected:
  fs::path ordner_;
  std::string plan_;
  void SetUp() override {
    ZeichenTest::SetUp();
    ordner_ = testhilfe::tmpdir("ausw_risse");
    plan_ = (ordner_ / "BAU.P64").string();
  }
  void TearDown() override {
    kausw::dateien_schliessen();
    AUSW_FREIGEBEN();
    AUSW_ZUSTAND = {};
    AUSW_MODELL = {};
    AUSW_GRUPPEN = {};
    ZeichenTest::TearDown();
  }
  // Writes the model, runs WinSULM, and opens the result in this process:
  // the evaluation's records a step times its record length times the
  // steps is the file WinSULM wrote. The file with its record length.
  RissMom rechnen(const std::string& name, const std::string& slm, I8 schritte) {
    std::ofstream(ordner_ / (name + ".slm"), std::ios::binary) << slm;
    std::ofstream(ordner_ / (name + ".slmz"), std::ios::binary) << " ; CODE : " << kRissStempel << "\n";
    EXPECT_EQ(sulmlauf::rechnen(ordner_, name), 0) << sulmlauf::lesen(ordner_ / "konsole.txt");
    AUSW_ZUSTAND = {};
    AUSW_INIT();
    FEHLERDATEI_START();
    EXPECT_EQ(AUSW_OEFFNEN((ordner_ / name).string()), 0) << sulmlauf::lesen(kdialog::fehlerdatei_pfad());
    const auto& z = AUSW_ZUSTAND;
    RissMom m{sulmlauf::lesen(ordner_ / (name + ".mom")), z.mom_recl};
    EXPECT_EQ(z.nlstep(), schritte);
    EXPECT_GT(z.nelemt(), 0);
    EXPECT_EQ(static_cast<I8>(m.b.size()), z.nlstep() * z.nelemt() * z.mom_recl) << name;
    kausw::dateien_schliessen();
    AUSW_FREIGEBEN();
    return m;
  }
  // The crack lines (edges of length 2 w) of a picture in the saved plan,
  // shifted back from the insertion point (px, py) by the model's centre
  // (cx, cy); only those within (bx, by) of the centre.
  static std::vector<Linie> risse(double w, double px, double py, double cx, double cy, double bx, double by) {
    std::vector<Linie> r;
    for (I8 z : zeilen(kdb::TYP_KANTE)) {
      const I8 a = E_FELD.I(z, 7), b = E_FELD.I(z, 8);
      if (a < 1 || b < 1) continue;
      const double x1 = P_FELD.X(a) - px + cx, y1 = P_FELD.Y(a) - py + cy, x2 = P_FELD.X(b) - px + cx,
                   y2 = P_FELD.Y(b) - py + cy;
      if (std::fabs(std::hypot(x2 - x1, y2 - y1) - 2 * w) > 1e-6) continue;
      if (std::fabs(x1 - cx) > bx || std::fabs(y1 - cy) > by) continue;
      r.push_back(riss_strich((x1 + x2) / 2, (y1 + y2) / 2, (x1 - x2) / 2, (y1 - y2) / 2));
    }
    std::sort(r.begin(), r.end());
    return r;
  }
  // The typed lines in the running program on a fresh plan (window 0.5 to
  // 6.5 both ways), between loading and saving it; "@foto" takes the
  // picture into `foto`.
  winkalmo::Lauf zeichnen(const std::vector<std::string>& befehle, const std::string& foto) {
    fs::remove(plan_);
    fs::copy_file(fs::path(KALMO_TEST_DATA) / "shell" / "data" / "BAU.P64", plan_);
    EXPECT_EQ(PLANLES(plan_, "EG"), 0);
    PLAN_MASSSTAEBE.fenster[std::size_t(*kdb::planval.current_scale)] = {0.5, 6.5, 0.5, 6.5, 0, 0};
    EXPECT_EQ(kplan::plan_schreiben(plan_, "EG", 0, 0), 0);
    std::string skript = "groesse 1280 1000\nzeile datei 1 P:\\BAU\nzeile plles\n";
    for (const std::string& z : befehle) skript += z == "@foto" ? "foto " + foto + "\n" : "zeile " + z + "\n";
    skript += "zeile plsich\nzeile ende\n";
    const std::vector<std::string> umgebung = {"WINKALMO64_DRIVE_P=" + ordner_.string(),
                                               "WINKALMO64_CLOCK=2026-12-14 10:20:30", "WINKALMO64_CLOCK_STEP=0"};
    const bool xvfb = std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
    return winkalmo::starten("ausw_risse", skript, {}, xvfb, {}, umgebung);
  }
};

// The Gauss points of the 4-node plane element (corner 1 at xi = eta = 1,
// node order 1 2 3 4 counter-clockwise from (0, 0) of the unit square), in
// record order: x = (1 - xi) / 2, y = (1 - eta) / 2.
std::array<std::pair<double, double>, 4> riss_scheiben_punkte() {
  std::array<std::pair<double, double>, 4> p;
  int k = 0;
  for (double xi : {-kRissGauss, kRissGauss})
    for (double eta : {-kRissGauss, kRissGauss}) p[static_cast<std::size_t>(k++)] = {(1 - xi) / 2, (1 - eta) / 2};
  return p;
}

TEST_F(AwRissProgramm, CracksOfPanelsAndLayeredStripTyped) {
  const double eps_min = 0.00005;
  // A: step 3, group 1 (records 1-4 of the step, 8 a step).
  const RissMom a = rechnen("A", riss_panel_beton(), 3);
  ASSERT_GT(a.L, 0);
  std::vector<Linie> erwartet_a;
  const double wa = std::sqrt(2.0) / 50;
  {
    const auto p = riss_scheiben_punkte();
    const I8 R = static_cast<I8>(a.b.size()) / a.L / 3;
    ASSERT_EQ(R, 8);
    for (I8 k = 1; k <= 4; ++k) {
      const auto [x, y] = p[static_cast<std::size_t>(k - 1)];
      riss_erwartet(a, 2 * R + k, 20, 24, 52, x, y, wa, eps_min, erwartet_a);
    }
  }
  EXPECT_EQ(erwartet_a.size(), 4u);  // every point cracked across x
  // B: step 2, four points sliding (code 41: the line at 15 degrees).
  const RissMom b = rechnen("B", riss_panel_mauerwerk(), 2);
  ASSERT_GT(b.L, 0);
  std::vector<Linie> erwartet_b;
  {
    const auto p = riss_scheiben_punkte();
    for (I8 k = 1; k <= 4; ++k) {
      const I8 satz = 4 + k, k1 = b.ganz(satz, 24);
      const auto [x, y] = p[static_cast<std::size_t>(k - 1)];
      const double fa = b.real(satz, 0), fb = b.real(satz, 4);
      if (k1 == 92 || (k1 == 10 && fa >= 0)) erwartet_b.push_back(riss_strich(x, y, 0, wa));
      if (k1 == 91 || (k1 == 10 && fb >= 0)) erwartet_b.push_back(riss_strich(x, y, wa, 0));
      if (k1 == 41 || k1 == 42 || k1 == 90) erwartet_b.push_back(riss_strich(x, y, 0.9659258 * wa, 0.2588190 * wa));
    }
  }
  EXPECT_EQ(erwartet_b.size(), 4u);
  // C: step 3, layer 1 (the bottom face): 21 + 1 + 1 records a point.
  const RissMom c = rechnen("C", riss_streifen(), 3);
  ASSERT_GT(c.L, 0);
  std::vector<Linie> erwartet_c;
  const double wc = std::sqrt(4.25) / 50;
  {
    const I8 R = static_cast<I8>(c.b.size()) / c.L / 3;
    EXPECT_EQ(R, 4 * 4 * 23);
    for (int e = 0; e < 4; ++e) {
      int q = 0;
      for (double xi : {-kRissGauss, kRissGauss})
        for (double eta : {-kRissGauss, kRissGauss}) {
          const I8 satz = 2 * R + 92 * e + 23 * q++ + 1;
          const double x = 0.5 * e + 0.25 * (1 + xi), y = 0.25 * (1 + eta), th = c.real(satz, 20);
          if (c.kurz(satz, 32) >= 4 && c.real(satz, 24) >= eps_min)
            erwartet_c.push_back(riss_strich(x, y, wc * std::cos((th - 90) * kRissGrad), wc * std::sin((th - 90) * kRissGrad)));
          if (c.kurz(satz, 34) >= 4 && c.real(satz, 28) >= eps_min)
            erwartet_c.push_back(riss_strich(x, y, wc * std::cos(th * kRissGrad), wc * std::sin(th * kRissGrad)));
        }
    }
  }
  EXPECT_GE(erwartet_c.size(), 16u);

  // The plan: A at (2, 2) with its system lines, B at (5, 2) with its
  // outline, C at (3, 5) after the reset.
  const std::string foto = (fs::current_path() / "ausw_risse.png").string();
  const winkalmo::Lauf l = zeichnen({"AUSW_OEFFNEN 1 P:\\A", "AW_MIN_DEHNUNG 0.00005", "AWCRACK 3 2 2 2", "AW_SYSTEM 2 1",
                                     "AUSW_OEFFNEN 1 P:\\B", "AWCRACK 2 2 5 2", "AWUMRISS 1", "MUELL",
                                     "AUSW_OEFFNEN 1 P:\\C", "AWCRACK 3 2 3 5 1", "AW_SYSTEM 1", "@foto",
                                     "dxfaus 1 1 P:\\RISSE"},
                                    foto);
  ASSERT_EQ(l.code, 0) << winkalmo::protokoll_ende(l);
  EXPECT_TRUE(fs::exists(foto));

  // The crack lines of each picture in the saved plan.
  ASSERT_EQ(PLANLES(plan_, "EG"), 0);
  for (auto* v : {&erwartet_a, &erwartet_b, &erwartet_c}) std::sort(v->begin(), v->end());
  EXPECT_EQ(risse(wa, 2, 2, 0.5, 0.5, 1.2, 1.2), erwartet_a);
  EXPECT_EQ(risse(wa, 5, 2, 0.5, 0.5, 1.2, 1.2), erwartet_b);
  EXPECT_EQ(risse(wc, 3, 5, 1.0, 0.25, 1.5, 0.7), erwartet_c);

  // The DXF file: read without complaint; the strip's crack lines there.
  const std::string bericht = awdxf::pruefen(ordner_, "RISSE");
  ASSERT_FALSE(bericht.empty());
  std::istringstream in(bericht);
  std::string zeile;
  std::getline(in, zeile);
  EXPECT_NE(zeile.find("recover 0 0 audit 0 0"), std::string::npos) << zeile;
  std::size_t linien = 0;
  while (std::getline(in, zeile)) {
    if (zeile.rfind("LINE ", 0) != 0) continue;
    std::istringstream w(zeile);
    std::string t;
    for (int i = 0; i < 5; ++i) w >> t;
    double x1, y1, x2, y2;
    if (w >> x1 >> y1 >> x2 >> y2 && std::fabs(std::hypot(x2 - x1, y2 - y1) - 2 * wc) < 1e-6 &&
        std::fabs(x1 - 3) < 1.5 && std::fabs(y1 - 5) < 0.5)
      ++linien;
  }
  EXPECT_EQ(linien, erwartet_c.size());
}

// The axisymmetric ring: step 3 of both concrete groups (4 records each,
// 24 a step with the steel and elastic groups' 8 each), read where the solver writes an
// axisymmetric point's strains (behind the hoop direction's crack text and
// state word). Every point has cracked across the axial pull, none around.
TEST_F(AwRissProgramm, CracksOfAxisymmetricRingTyped) {
  const double eps_min = 0.00005;
  const RissMom d = rechnen("D", riss_ring(), 3);
  ASSERT_GT(d.L, 0);
  EXPECT_EQ(d.L, 78);
  const I8 R = static_cast<I8>(d.b.size()) / d.L / 3;
  ASSERT_EQ(R, 24);
  const double w = std::sqrt(5.0) / 50;
  std::vector<Linie> erwartet;
  const auto p = riss_scheiben_punkte();
  for (I8 gruppe = 0; gruppe < 2; ++gruppe)
    for (I8 k = 1; k <= 4; ++k) {
      const I8 satz = 2 * R + 4 * gruppe + k;
      // the hoop direction's crack text behind the two of the plane
      EXPECT_EQ(d.text(satz, 48), " uncracked") << satz;
      const auto [x, y] = p[static_cast<std::size_t>(k - 1)];
      riss_erwartet(d, satz, 24, 28, 70, 1.0 + static_cast<double>(gruppe) + x, y, w, eps_min, erwartet);
    }
  ASSERT_EQ(erwartet.size(), 8u);
  for (const Linie& l : erwartet) EXPECT_NEAR(std::get<1>(l), std::get<3>(l), 1e-5);  // across the axis

  const std::string foto = (fs::current_path() / "ausw_risse_ring.png").string();
  const winkalmo::Lauf l = zeichnen({"AUSW_OEFFNEN 1 P:\\D", "AW_MIN_DEHNUNG 0.00005", "AWCRACK 3 2 3 3", "AW_SYSTEM 2 1",
                                     "@foto"},
                                    foto);
  ASSERT_EQ(l.code, 0) << winkalmo::protokoll_ende(l);
  EXPECT_TRUE(fs::exists(foto));
  ASSERT_EQ(PLANLES(plan_, "EG"), 0);
  std::sort(erwartet.begin(), erwartet.end());
  EXPECT_EQ(risse(w, 3, 3, 2.0, 0.5, 1.2, 0.7), erwartet);
}

}  // namespace

#endif
