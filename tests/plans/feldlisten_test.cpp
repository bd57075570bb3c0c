// The field listings: their exact layout, and their use to compare a plan
// before and after a change that is undone.
#include <filesystem>

#include "core/drawdb/undo.h"
#include "plans/feldlisten.h"
#include "plans_support.h"

using namespace plantest;

namespace {
std::string lesen(const std::string& f) {
  std::ifstream in(f, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}
}  // namespace

TEST_F(PlansTest, ListingsHaveTheirFixedColumns) {
  ::setenv("XDG_DATA_HOME", (dir + "/data").c_str(), 1);
  PROJEKTPFADE.projektdatei = "C:\\P.P64";
  kdb::plan_name_setzen("EG");
  const std::int64_t p1 = dbtest::point(1.5, -2.25);
  const std::int64_t p2 = dbtest::point(3, 4);
  dbtest::element(30, {{2, 100001}, {6, 7}, {7, p1}, {8, p2}, {12, 3}});
  E_FELD.R(1, 1) = 0.123456;
  dbtest::text_line("Grundriss");

  antworte({"1"});
  ASSERT_EQ(ELEM_DEB(), 0);
  const std::string e = lesen(dir + "/data/winkalmo64/temp/ELEM.DEB");
  const std::string kopf =
      "  INDX ETYP                 EATT                EKEN                ECON                EBZU"
      "                ELEV                  E1                  E2                  E3                  E4"
      "                  E5                EOBJ                EGRP                  EX                  EY\n";
  std::string zeile = "     1   30 " + std::string(14, ' ') + "100001" + std::string(19, ' ') + "0" +
                      std::string(19, ' ') + "0" + std::string(19, ' ') + "0" + std::string(19, ' ') + "7" +
                      std::string(19, ' ') + "1" + std::string(19, ' ') + "2";
  for (int c = 9; c <= 11; ++c) zeile += std::string(19, ' ') + "0";
  zeile += std::string(19, ' ') + "3" + std::string(19, ' ') + "0";
  zeile += "             0.12346             0.00000\n";
  EXPECT_EQ(e, "max_elem =        400000\nmelem =           400000\nnelem =                1\n"
               "felem =                " + std::to_string(E_FELD.frei) + "\n" + kopf + zeile);

  ASSERT_EQ(PKTE_DEB(), 0);
  const std::string p = lesen(dir + "/data/winkalmo64/temp/PKTE.DEB");
  EXPECT_NE(p.find("  INDX PTYP                 PATT                PKEN                PBZU                PFOL"
                   "                  PX                  PY\n"),
            std::string::npos);
  EXPECT_NE(p.find("\n     1   10                    1"), std::string::npos);
  EXPECT_NE(p.find("             1.50000            -2.25000\n"), std::string::npos);

  ASSERT_EQ(TXT_DEB(), 0);
  const std::string t = lesen(dir + "/data/winkalmo64/temp/TXT.DEB");
  EXPECT_EQ(t.substr(t.find("  ind")), "  ind  text\n    1  Grundriss" + std::string(71, ' ') + "\n");
  // Each listing names the file where it really went.
  ASSERT_GE(g_info->size(), 3u);
  EXPECT_EQ((*g_info)[g_info->size() - 3], "Elementfeld steht in " + dir + "/data/winkalmo64/temp/ELEM.DEB");
  EXPECT_EQ((*g_info)[g_info->size() - 2], "Punktfeld steht in " + dir + "/data/winkalmo64/temp/PKTE.DEB");
  EXPECT_EQ(g_info->back(), "Textfeld steht in " + dir + "/data/winkalmo64/temp/TXT.DEB");

  // Only the selected ones: none here gives the counts and one header.
  antworte({"2"});
  ASSERT_EQ(ELEM_DEB(), 0);
  const std::string s = lesen(dir + "/data/winkalmo64/temp/ELEM.DEB");
  EXPECT_EQ(s.substr(s.find("  INDX")), kopf);
  ::unsetenv("XDG_DATA_HOME");
}

TEST_F(PlansTest, UndoGivesThePlanAsBeforeByItsListings) {
  projekt_oeffnen();
  plan_eg();
  dbtest::element(30, {{7, dbtest::point(1, 2)}, {8, dbtest::point(3, 4)}});
  dbtest::text_line("A");
  const std::string e = kplan::elem_liste(1), p = kplan::pkte_liste(), t = kplan::txt_liste();
  PLZUSTAND();
  dbtest::element(30, {{7, dbtest::point(5, 6)}, {8, dbtest::point(7, 8)}});
  dbtest::text_line("B");
  EXPECT_NE(kplan::elem_liste(1), e);
  ASSERT_EQ(PLZURUECK(), 0);
  EXPECT_EQ(kplan::elem_liste(1), e);
  EXPECT_EQ(kplan::pkte_liste(), p);
  EXPECT_EQ(kplan::txt_liste(), t);
}
