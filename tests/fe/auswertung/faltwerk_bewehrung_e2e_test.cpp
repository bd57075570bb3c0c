// The folded-plate design numbers of a floor slab and the wall on its back
// edge, seen obliquely, drawn into a saved plan with the system lines,
// shown by the program (picture under Xvfb, looked at) and written to DXF,
// read back by ezdxf without complaint.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/setters.h"
#include "fe/auswertung/bildlage.h"
#include "fe/auswertung/faltwerk_bewehrung.h"
#include "fe/auswertung/systemlinien.h"
#include "fe/auswertung/zustand.h"
#include "plans/planlesen.h"
#include "plans/planspeichern.h"
#include "solver/libs/recfile.h"
#include "tests/drawing/zeichentest.h"
#include "tests/fe/auswertung/dxf_lesen.h"
#include "tests/prozess_testhilfe.h"
#include "tests/shell/winkalmo_lauf.h"

#ifdef WINKALMO64_EXE

namespace {

namespace fs = std::filesystem;
using I8 = std::int64_t;

// AUSW_ZUSTAND, AUSW_MODELL and AUSW_GRUPPEN are globals that the plot calls read directly, so a
// test that fills them has to leave them empty for the next one. Clearing happens in TearDown,
// which gtest runs even when an ASSERT has left the test body early.
class AwRissFaltwerkProgramm : public ztest::ZeichenTest {
 protected:
  void SetUp() override {
    ZeichenTest::SetUp();
    // Saved after the base class has set up and restored before it tears down, so the two pairs
    // stay nested.
    SAVE_ATTRIBUTES();
  }
  void TearDown() override {
    // Unit 1 is opened in the test body and has to be closed here, as a failed ASSERT would skip a
    // close at the end of the test.
    FMCLOS(1);
    RESTORE_ATTRIBUTES();
    AUSW_ZUSTAND = {};
    AUSW_MODELL = {};
    AUSW_GRUPPEN = {};
    ZeichenTest::TearDown();
  }
};

TEST_F(AwRissFaltwerkProgramm, SlabAndWallReinforcementShownAndInDxf) {
  const fs::path ordner = testhilfe::tmpdir("ausw_faltwerk_bewehrung");
  const std::string plan = (ordner / "BAU.P64").string();
  // The plan is written to later on, so the test works on a copy and the shared test data stay as
  // they are.
  fs::copy_file(fs::path(KALMO_TEST_DATA) / "shell" / "data" / "BAU.P64", plan);
  ASSERT_EQ(PLANLES(plan, "EG"), 0);
  // The window runs from 0 to 8 both ways, which puts the insertion point (4, 4) used below in its
  // middle.
  PLAN_MASSSTAEBE.fenster[std::size_t(*kdb::planval.current_scale)] = {0.0, 8.0, 0.0, 8.0, 0, 0};

  // Floor z = 0 of 2 x 1 quadrilaterals (4 m x 2 m), the wall y = 2 up to
  // z = 2 of two more; one group each, integration order 2.
  AUSW_ZUSTAND = {};
  AUSW_MODELL = {};
  AUSW_GRUPPEN = {};
  auto& s = AUSW_ZUSTAND;
  auto& m = AUSW_MODELL;
  // Nodes, elements and groups count from 1, and slot 0 of these arrays is a filler. Nodes 1 to 6
  // are the floor, 7 to 9 the top of the wall; the wall shares nodes 4 to 6 with the floor's back
  // edge.
  m.x = {0, 0, 2, 4, 0, 2, 4, 0, 2, 4};
  m.y = {0, 0, 0, 0, 2, 2, 2, 2, 2, 2};
  m.z = {0, 0, 0, 0, 0, 0, 0, 2, 2, 2};
  m.xp = m.x, m.yp = m.y;
  m.inz = {0, 1, 2, 5, 4, 2, 3, 6, 5, 4, 5, 8, 7, 5, 6, 9, 8};
  // The nodes of element e stand in inz from ipoint[e] up to ipoint[e + 1] - 1, so the last entry
  // closes the list. Element 3 has places 9 to 12: nodes 4, 5, 8, 7.
  m.ipoint = {0, 1, 5, 9, 13, 17};
  m.gpoint = {0, 1, 3, 5};
  m.groups_to_plot = {0, 1, 2};
  // First record of each group in the design file: 2 elements of 8 records make 16, so group 2
  // starts at 17 and the end mark is 33. This must match the file written below.
  m.numegrb = {0, 1, 17, 33};
  // Six entries per node, as MAXNDF says, plus the unused slot 0.
  m.id.assign(6 * 9 + 1, 0);
  s.db_kopf[1] = 9, s.db_kopf[5] = 1, s.db_kopf[9] = 2;
  s.MAXNDF = 6;
  s.ngroups_to_plot = 2;
  s.diagonale = std::sqrt(16.0 + 4.0 + 4.0);
  s.grundbew_x = s.grundbew_y = 1.0;
  m.group.resize(3);
  // Integration order 2 gives 2 x 2 = 4 points per element, the number of filled records per
  // element in the design file.
  for (int g : {1, 2}) AUSW_GRUPPEN.npar[g][1] = 18, AUSW_GRUPPEN.npar[g][6] = 2;
  // Directions 0 / 90 in the floor, 30 / 120 in the wall.
  const std::string sul = (ordner / "faltwerk.sul").string();
  ASSERT_EQ(FMOPEN(sul, 1, 180, 512, "UNKNOWN"), 0);
  ASSERT_EQ(FMINIT(1, 1), 0);
  const float r1[4] = {0, 0, 90, 90}, r2[4] = {30, 30, 120, 120};
  // The directions lie 8 keys after the group's own key in gruppen_schluessel (3 and 20),
  // direction 1 of both elements before direction 2.
  ASSERT_EQ(FMPUTR(r1, 4, 3 + 8, 1), 0);
  ASSERT_EQ(FMPUTR(r2, 4, 20 + 8, 1), 0);
  s.fm_datei = 1;
  m.gruppen_schluessel = {0, 3, 20};
  // The design file: per element 4 points (top reinforcement in items 1 and
  // 3) and 4 records passed over; one block of 32 records.
  const float oben[4][2] = {{4.2f, 2.5f}, {6.7f, 1.0f}, {3.1f, 9999.0f}, {1.8f, 5.0f}};
  // Two header records of 64 bytes come before the results: the stamp, then the number of records
  // in a block.
  std::string d(64 * 2, '\0');
  // 32 records are 4 elements of 8 records each.
  const I8 stempel[7] = {14, 12, 2026, 10, 0, 0, 0}, nrec = 32;
  std::memcpy(d.data(), stempel, sizeof stempel);
  std::memcpy(d.data() + 64, &nrec, 8);
  for (const auto& e : oben) {
    for (int k = 0; k < 8; ++k) {
      std::array<float, 16> p{};
      // Only the second point carries the full value in item 1, the others half of it. Element 1
      // therefore shows 4.2 - 1.0 = 3.2 only if the largest point is taken; a mean or the first
      // point would give another number.
      if (k < 4) p[0] = e[0] * (k == 1 ? 1.0f : 0.5f), p[2] = e[1];
      d.append(reinterpret_cast<const char*>(p.data()), 64);
    }
  }
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the plot opens it.
  std::ofstream(ordner / "faltwerk.lfu", std::ios::binary) << d;
  AUSW_DATEINAMEN.basis = kbase::pad((ordner / "faltwerk").string(), 1024);

  // Seen from the front left, above; the picture's centre at (4, 4).
  const double g = 0.01745329251994;
  s.xb = -g, s.yb = -g, s.zb = g;
  s.einfuegepunkt_x = 4, s.einfuegepunkt_y = 4;
  const double blick[3] = {s.xb, s.yb, s.zb};
  // PAPERW gets the arrays from node 1 on, hence the + 1 and the count 9, while SYLIN and
  // FA_BEWEHRUNG take them with slot 0. It comes first because SYLIN is handed the same xp and yp.
  ASSERT_EQ(PAPERW(-1, m.xp.data() + 1, m.yp.data() + 1, m.x.data() + 1, m.y.data() + 1, m.z.data() + 1, 9, blick),
            0);
  ASSERT_EQ(SYLIN(m.x.data(), m.y.data(), m.z.data(), m.xp.data(), m.yp.data(), m.gpoint.data(), m.ipoint.data(),
                  m.inz.data(), m.id.data(), m.uges.data(), m.groups_to_plot.data(), 0, nullptr, nullptr, 1),
            0);
  dtest::zeile("");
  // With a single load case the only question is the quantity, and 1 is the top reinforcement.
  dtest::antworten = {dtest::text("1")};
  ASSERT_EQ(FA_BEWEHRUNG(m.x.data(), m.y.data(), m.z.data(), m.gpoint.data(), m.ipoint.data(), m.inz.data(),
                         m.groups_to_plot.data(), m.numegrb.data()),
            0);
  // A multiset leaves the drawing order open but still counts duplicates. Four elements with two
  // directions would give eight numbers; element 2 has 6.7 and 1.0, and 1.0 less the basic 1.0
  // leaves nothing to write, so seven remain.
  std::multiset<std::string> texte;
  for (I8 r = 1; r <= E_FELD.anzahl; ++r)
    if (E_FELD.typ(r) == kdb::TYP_TEXT) texte.insert(std::string(kbase::trim_right(T_FELD.text(E_FELD.I(r, 8)))));
  // Beyond 1.0: 3.2, 1.5; 5.7; 2.1, "***"; 0.8, 4.0.
  EXPECT_EQ(texte, (std::multiset<std::string>{"3.2", "1.5", "5.7", "2.1", "***", "0.8", "4.0"}));
  // The program runs as a process of its own and sees only the file, so the plan has to be saved
  // before the start.
  ASSERT_EQ(kplan::plan_schreiben(plan, "EG", 0, 0), 0);

  const std::string foto = (fs::current_path() / "ausw_faltwerk_bewehrung.png").string();
  const bool xvfb = std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
  // Drive P: stands for the test's folder, which is how the script's P:\BAU and P:\FALTWERK meet
  // the files here. The clock is held still so that runs do not differ by the time of day.
  const std::vector<std::string> umgebung = {"WINKALMO64_DRIVE_P=" + ordner.string(),
                                             "WINKALMO64_CLOCK=2026-12-14 10:20:30", "WINKALMO64_CLOCK_STEP=0",
                                             "KALMO_FENSTER=1600x1200"};
  const winkalmo::Lauf l = winkalmo::starten(
      "ausw_faltwerk_bewehrung",
      "zeile datei 1 P:\\BAU\nzeile plles\nfoto " + foto + "\nzeile dxfaus 1 1 P:\\FALTWERK\nzeile abbruch 2\n", {},
      xvfb, {}, umgebung);
  EXPECT_EQ(l.code, 0);
  EXPECT_TRUE(fs::exists(foto));
  const std::string bericht = awdxf::pruefen(ordner, "FALTWERK");
  // An empty report leaves nothing to parse, so the test stops here; the checks before it only
  // record their failure.
  ASSERT_FALSE(bericht.empty());
  std::istringstream in(bericht);
  std::string zeile;
  std::getline(in, zeile);
  EXPECT_NE(zeile.find("recover 0 0 audit 0 0"), std::string::npos) << zeile;
  std::multiset<std::string> dxf_texte;
  while (std::getline(in, zeile))
    if (zeile.rfind("TEXT ", 0) == 0) {
      // Cut between the first and the last bar, so a bar inside the text itself would not shorten
      // it.
      const auto a = zeile.find('|'), b = zeile.rfind('|');
      const std::string t = zeile.substr(a + 1, b - a - 1);
      // Other texts in the DXF are passed over, but a number that is lost or written twice still
      // makes the multisets differ.
      if (texte.count(t) > 0) dxf_texte.insert(t);
    }
  EXPECT_EQ(dxf_texte, texte);
}

}  // namespace

#endif
