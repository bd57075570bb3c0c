// Load tributary areas typed into the running WinKALMO64: the mean line
// loads of balconies, strips and a triangle narrower than a new plan's
// catch width, in the plan's text field as the program lists it.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "tests/shell/winkalmo_lauf.h"

using namespace winkalmo;
namespace fs = std::filesystem;

namespace {

// The texts of the text field listing (TXT.DEB), in their order.
std::vector<std::string> planTexte(const Lauf& l) {
  std::istringstream in(datei(l.ordner / "winkalmo64" / "temp" / "TXT.DEB"));
  std::vector<std::string> t;
  bool liste = false;
  for (std::string z; std::getline(in, z);) {
    if (liste && z.size() > 7) t.emplace_back(kbase::trim_right(z.substr(7)));
    liste = liste || z.find("ind  text") != std::string::npos;
  }
  return t;
}

// g = 6 and q = 2.75 kN/m2, mean loads only: each polygon on a line of its
// own after the first, as a user types one after the other; "]" at the
// next load ends the command.
Lauf lasteinzug(const std::string& name, const std::string& plan, const std::vector<std::string>& polygone) {
  std::vector<std::string> zeilen = {"datei 1 P:\\BAU", plan, "LASTEINZUGSFLAECHEN 1 1 2"};
  for (const auto& p : polygone) zeilen.push_back("6 2.75 " + p);
  zeilen.insert(zeilen.end(), {"]", "TXTDEB", "ende"});
  return zeilen_auf_p(name, testhilfe::tmpdir(name), zeilen);
}

const std::string kOffen = "Fläche ist nicht geschlossen";

TEST(LasteinzugImProgramm, TypedPolygonsGiveTheHandValuesAt1To100) {
  const Lauf l = lasteinzug("lasteinzug_100", "plneu 9 3 1 eg ]",
                            {"0 0 5 0 5 1 0 1 0 0", "10 0 16 0 16 0.6 10 0.6 10 0", "20 0 21.2 0 20.6 0.6 20 0",
                             "30 0 36 0 36 1.2 30 1.2 30 0"});
  ASSERT_EQ(l.code, 0) << protokoll_ende(l);
  EXPECT_EQ(planTexte(l),
            (std::vector<std::string>{"6.00/2.75/8.75", "3.60/1.65/5.25", "1.80/0.83/2.63", "7.20/3.30/10.50"}));
  // No corner was left over for a load prompt, no polygon left open.
  EXPECT_FALSE(gezeigt(l, "Eingabe außerhalb der zul. Grenzen:  0.00  100000.00")) << protokoll_ende(l);
  EXPECT_FALSE(gezeigt(l, kOffen)) << protokoll_ende(l);
}

TEST(LasteinzugImProgramm, NarrowStripAt1To50AndAPolygonLeftOpen) {
  const Lauf l = lasteinzug("lasteinzug_50", "plneu 7 3 1 eg ]", {"0 0 6 0 6 0.19 0 0.19 0 0", "0 5 5 5 5 6 ]"});
  ASSERT_EQ(l.code, 0) << protokoll_ende(l);
  EXPECT_EQ(planTexte(l), std::vector<std::string>{"1.14/0.52/1.66"});
  EXPECT_TRUE(gezeigt(l, kOffen)) << protokoll_ende(l);
}

// A load typed as -0 is zero and refused by the lower limit, which the
// refusal names as it is (0.001, not 0.00 which zero would seem to meet);
// the constant command names its limits with their signs.
TEST(LasteinzugImProgramm, RefusedLoadNamesItsLimitAsItIs) {
  const Lauf l = zeilen_auf_p("lasteinzug_grenze", testhilfe::tmpdir("lasteinzug_grenze"),
                              {"datei 1 P:\\BAU", "plneu 9 3 1 eg ]", "LASTEINZUGSFLAECHEN 1 1 2", "-0",
                               "6 2.75 0 0 4 0 4 3 0 3 0 0 ]", "konstante 5", "2e30", "7", "TXTDEB", "ende"});
  ASSERT_EQ(l.code, 0) << protokoll_ende(l);
  EXPECT_TRUE(gezeigt(l, "Eingabe außerhalb der zul. Grenzen:  0.001  100000.00")) << protokoll_ende(l);
  EXPECT_TRUE(gezeigt(l, "Eingabe außerhalb der zul. Grenzen:  -1E+30  1E+30")) << protokoll_ende(l);
  EXPECT_EQ(planTexte(l), std::vector<std::string>{"18.00/8.25/26.25"});
}

}  // namespace
