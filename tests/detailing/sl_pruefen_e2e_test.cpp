// The schedule check, information and change commands in the running
// program, on a plan that a generator written in C built through the
// exported reinforcement interface: WinKALMO64 reads the plan, checks it,
// positions the generator's loose laying line, shows a position's data and
// renumbers; the field dump and the transcript tell what it did.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/drawdb/plansets.h"
#include "detailing/sl_positionen.h"
#include "reinforcement/stahlkatalog.h"
#include "tests/detailing/treiber_plan.h"
#include "tests/shell/winkalmo_lauf.h"

namespace {

namespace fs = std::filesystem;

class SlImProgramm : public stest::TreiberTest {
 protected:
  void SetUp() override {
    TreiberTest::SetUp();
    kstb::stahlliste_anmelden();
    ASSERT_EQ(kbew::stahl_cad_lesen(std::string(KALMO_TEST_DATA) + "/../installation/STAHL.CAD"), 0);
  }
  fs::path ordner = testhilfe::tmpdir("sl_pruefen_e2e");
  winkalmo::Lauf lauf(const std::string& name, const std::vector<std::string>& zeilen) const {
    return winkalmo::zeilen_auf_p("sl_" + name, ordner, zeilen);
  }
  static std::string meldungen(const winkalmo::Lauf& l) {
    // the end of the transcript
    std::string s;
    const std::size_t n = l.protokoll.size();
    for (std::size_t i = n > 80 ? n - 80 : 0; i < n; ++i) s += l.protokoll[i] + "\n";
    return s;
  }
};

// The rows of one element row in the dump (row, type, columns 2 ...).
std::vector<std::string> sl_reihe(const std::string& elem, std::int64_t row) {
  for (const auto& w : winkalmo::woerter(elem))
    if (w.size() > 11 && w[0] == std::to_string(row)) return w;
  return {};
}

TEST_F(SlImProgramm, CheckPositionInformationRenumber) {
  winkalmo::Lauf a = lauf("a", {"datei 1 P:\\BAU", "plneu 7 6 1 eg ]", "plsich", "ende"});
  ASSERT_EQ(a.code, 0) << meldungen(a);
  const std::string datei = (ordner / "BAU.P64").string();
  E_FELD.clear();
  P_FELD.clear();
  ASSERT_EQ(LELEM(datei, "EG"), 0);
  ASSERT_EQ(LPKTE(datei, "EG"), 0);
  // The generator's plan: a U of ⌀12 in a laying area at 0.15 (position 1),
  // a straight ⌀8 of own count 10 (position 2), a laying line of 7 bars left
  // without a position.
  const auto plan = treiber_plan();
  ASSERT_EQ(plan.ergebnis, 0);
  const auto& rows = plan.rows;
  ASSERT_EQ(SELEM(datei, "EG", 0), 0);
  ASSERT_EQ(SPKTE(datei, "EG", 0), 0);
  E_FELD.clear();
  P_FELD.clear();

  const std::string pick = " 0 0 0";
  winkalmo::Lauf b = lauf("b", {"datei 1 P:\\BAU", "plles", "SL_PRUEFEN",
                                // ⌀8 (row 2 of the catalogue), number 2, the laying line once
                                "SL_POSITIONIEREN 2 2 " + std::to_string(rows[3]) + pick + " 1", "SL_PRUEFEN",
                                "SL_INFO " + std::to_string(rows[2]) + pick + " ]", "SL_AENDERN 6 5", "elemdeb 1",
                                "plsich", "ende"});
  ASSERT_EQ(b.code, 0) << meldungen(b);
  std::vector<std::string> t;  // every text shown, in order
  for (const auto& z : b.protokoll)
    if (z.rfind("TEXT ", 0) == 0 && z.find(": ") != std::string::npos) t.push_back(z.substr(z.find(": ") + 2));
  const auto stelle = [&](const std::string& s) { return std::find(t.begin(), t.end(), s) - t.begin(); };
  const auto nicht_positioniert = stelle("Selektierte Elemente sind nicht positioniert");
  const auto keine_fehler = stelle("keine Fehler in SL gefunden");
  ASSERT_LT(nicht_positioniert, std::ptrdiff_t(t.size())) << meldungen(b);
  ASSERT_LT(keine_fehler, std::ptrdiff_t(t.size())) << meldungen(b);
  EXPECT_LT(nicht_positioniert, keine_fehler);
  bool info = false;
  for (const auto& s : t) info = info || s.rfind("Pos. = 2  Anzahl = 7  Dm = 8  Faktor = 1  VB = ", 0) == 0;
  EXPECT_TRUE(info) << meldungen(b);

  const std::string elem = winkalmo::datei(b.ordner / "winkalmo64" / "temp" / "ELEM.DEB");
  struct Soll {
    std::int64_t row;
    const char *position, *anzahl;
  };
  for (const Soll& s : {Soll{rows[0], "5", "21"}, Soll{rows[1], "5", "21"}, Soll{rows[2], "6", "7"},
                        Soll{rows[3], "6", "7"}}) {
    SCOPED_TRACE(s.row);
    const auto r = sl_reihe(elem, s.row);
    ASSERT_FALSE(r.empty()) << elem;
    EXPECT_EQ(r[7], s.position);
    EXPECT_EQ(r[11], s.anzahl);
  }
}

}  // namespace
