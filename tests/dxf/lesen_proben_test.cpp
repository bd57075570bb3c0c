// Public DXF samples written by other programs (kept outside the project:
// ../shared/dxf-samples, or KALMO_DXF_SAMPLES): each ASCII file is read to
// its end or to the error end, and the model space's lines, circles and
// arcs arrive where ezdxf puts them.
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/drawdb/planhooks.h"
#include "tests/dxf/lesetest.h"

namespace {

using namespace lesetest;
namespace fs = std::filesystem;

class Probe : public Lesen, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    Lesen::SetUp();
    kdb::psvc.gqtxx = &textmass;  // multiline texts measure themselves
  }
  void TearDown() override {
    kdb::psvc.gqtxx = nullptr;
    Lesen::TearDown();
  }
};

// (a, b) equal to 1e-6, relative to their size.
bool gleich(double a, double b) { return std::fabs(a - b) <= 1e-6 * (1.0 + std::fabs(a)); }

TEST_P(Probe, ReadsToItsEndAndTheModelSpaceArrivesAtEzdxfsCoordinates) {
  const fs::path ordner = dxftest::proben();
  if (ordner.empty()) GTEST_SKIP() << "no DXF samples (../shared/dxf-samples)";
  const fs::path f = ordner / GetParam();
  const std::string text = winkalmo::datei(f);
  ASSERT_FALSE(text.empty());
  kdxf::Ende ende = lesen(text);
  EXPECT_NE(ende, kdxf::Ende::gruppe) << DXF_ZEILENZAEHLER;
  const auto dir = testhilfe::tmpdir("dxf_probe");
  std::istringstream ez(dxftest::ausgabe({dxftest::kPython, dxftest::kSkripte + "proben.py", f.string()}, dir));
  int gefunden = 0, gesucht = 0;
  for (std::string z; std::getline(ez, z);) {
    std::istringstream w(z);
    std::string art;
    std::vector<double> v;
    w >> art;
    for (double d; w >> d;) v.push_back(d);
    ++gesucht;
    bool da = false;
    for (const auto& e : dxf) {
      const auto& p = e.werte;
      if (art == "LINE" && e.art == "LINE")
        da = (gleich(p[0], v[0]) && gleich(p[1], v[1]) && gleich(p[2], v[2]) && gleich(p[3], v[3])) ||
             (gleich(p[0], v[2]) && gleich(p[1], v[3]) && gleich(p[2], v[0]) && gleich(p[3], v[1]));
      else if (art == "CIRCLE" && e.art == "CIRCLE")
        da = gleich(p[0], v[0]) && gleich(p[1], v[1]) && gleich(std::hypot(p[2] - p[0], p[3] - p[1]), v[2]);
      else if (art == "ARC" && e.art == "ARC")
        da = gleich(p[0], v[0]) && gleich(p[1], v[1]) && gleich(p[2], v[2]) && gleich(p[3], v[3]) &&
             gleich(p[4], v[4]) && gleich(p[5], v[5]);
      if (da) break;
    }
    gefunden += da ? 1 : 0;
    EXPECT_TRUE(da) << GetParam() << ": " << z;
  }
  EXPECT_GT(gesucht, 10);
  EXPECT_EQ(gefunden, gesucht) << "read to line " << DXF_ZEILENZAEHLER << ", end " << int(ende);
}

INSTANTIATE_TEST_SUITE_P(Proben, Probe,
                         ::testing::Values("sample_AC1009_ascii.dxf", "sample_AC1015_ascii.dxf",
                                           "sample_AC1018_ascii.dxf", "sample_AC1021_ascii.dxf",
                                           "sample_AC1024_ascii.dxf", "sample_AC1032_ascii.dxf"));

}  // namespace
