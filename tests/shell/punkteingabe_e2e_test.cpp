// Points typed as coordinates in the running WinKALMO64: a coordinate
// beyond the plan's range (-1e10 .. 1e10) is refused as a number prompt
// refuses a value beyond its limits, and asked again; it never reaches the
// point field.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/shell/winkalmo_lauf.h"

using namespace winkalmo;
namespace fs = std::filesystem;

namespace {

TEST(Punkteingabe, CoordinatesBeyondThePlansRangeAreRefusedAndAskedAgain) {
  struct Fall {
    const char* zeile;    // the typed edge: start point, end point
    const char* antwort;  // typed at the prompt that asks again ("]" cancels)
    double x, y;          // the end point stored (NaN: none)
  };
  const double keiner = std::nan("");
  const Fall faelle[] = {
      {"kante 1 0 0 1e15 0", "5", 5.0, 0.0},        // x absolute, the y typed stays
      {"kante 1 0 0 0 -2e10", "]", keiner, keiner},  // y absolute, cancelled
      {"kante 1 0 0 r2e10 0", "6", 6.0, 0.0},       // x relative to the start point
      {"kante 1 1 1 l3e10 w0", "7 7", 7.0, 7.0},    // polar: the point is asked again
      {"kante 1 0 0 -1e10 1e10", nullptr, -1e10, 1e10},  // the limits themselves are taken
  };
  const fs::path ordner = testhilfe::tmpdir("punkteingabe");
  std::vector<std::string> zeilen = {"datei 1 P:\\BAU", "plneu 9 3 1 eg ]"};
  for (const Fall& f : faelle) {
    zeilen.push_back(f.zeile);
    if (f.antwort) zeilen.push_back(f.antwort);
  }
  zeilen.push_back("pktedeb");
  zeilen.push_back("abbruch 2");
  const Lauf l = zeilen_auf_p("punkteingabe", ordner, zeilen);
  EXPECT_EQ(l.code, 0);
  const std::string pkte = datei(l.ordner / "winkalmo64" / "temp" / "PKTE.DEB");
  EXPECT_EQ(pkte.find('*'), std::string::npos) << pkte;
  // The stored points: x and y of each row of the listing.
  std::vector<std::pair<double, double>> punkte;
  for (const auto& w : woerter(pkte))
    if (w.size() == 8 && w[1] == "10") punkte.emplace_back(std::stod(w[6]), std::stod(w[7]));
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.zeile);
    EXPECT_EQ(gezeigt_bei(l, f.zeile, "Eingabe außerhalb der zul. Grenzen", true), f.antwort != nullptr);
    if (std::isnan(f.x)) continue;
    bool da = false;
    for (const auto& [x, y] : punkte) da = da || (x == f.x && y == f.y);
    EXPECT_TRUE(da) << pkte;
  }
  for (const auto& [x, y] : punkte) {
    EXPECT_LE(std::fabs(x), 1e10) << pkte;
    EXPECT_LE(std::fabs(y), 1e10) << pkte;
  }
}

}  // namespace
