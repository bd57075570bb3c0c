// The main program's rotation matrices and block transformations: members
// along the axes, a plate element's plane from its first, second and last
// node, round trips, and the failures in the error file.
#include "fe/auswertung/rtrans.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/system/errorfile.h"
#include "core/system/system_blocks.h"

namespace {

namespace fs = std::filesystem;

class Transformations : public ::testing::Test {
 protected:
  fs::path install;
  CSYSCH_t vorher;
  void SetUp() override {
    vorher = CSYSCH;
    install = fs::path("/tmp") / ("krt" + std::to_string(::getpid()));
    fs::remove_all(install);
    fs::create_directories(install / "temp");
    kshell::ordner_setzen(install.string() + "/");
    FEHLERDATEI_START();
  }
  // The folders of the test before: the tests after must not write their
  // error file into the folder removed here.
  void TearDown() override {
    CSYSCH = vorher;
    fs::remove_all(install);
  }
  // The error file's lines behind its three header lines.
  std::vector<std::string> errors() const {
    std::ifstream f(install / "temp" / "WinKALMO.err");
    std::vector<std::string> v;
    for (std::string z; std::getline(f, z);) v.push_back(z);
    return v.size() > 3 ? std::vector<std::string>(v.begin() + 3, v.end()) : std::vector<std::string>{};
  }
};

double T(const double* t, int i, int j) { return t[(j - 1) * 3 + i - 1]; }

// The direction point is point m of the array: the member's third point,
// the plate element's last node.
TEST_F(Transformations, RotationMatricesFromTheDirectionPoint) {
  struct Case {
    const char* name;
    int m;
    std::vector<double> xyz;
    double rows[3][3];
  };
  const double r = 1 / std::sqrt(2.0);
  const Case cases[] = {
      {"member along X", 3, {0, 0, 0, 5, 0, 0, 0, 1, 0}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
      {"member along Z", 3, {0, 0, 0, 0, 0, 3, 1, 0, 0}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}},
      {"quadrilateral turned by 45 degrees", 4, {0, 0, 0, 1, 1, 0, 0, 2, 0, -1, 1, 0}, {{r, r, 0}, {-r, r, 0}, {0, 0, 1}}},
      {"triangle seen from below", 3, {0, 0, 0, 2, 0, 0, 0, -1, 0}, {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}}},
  };
  for (const Case& c : cases) {
    double t[9];
    ASSERT_EQ(RTRANS(c.m, c.xyz.data(), t), 0) << c.name;
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) EXPECT_NEAR(T(t, i, j), c.rows[i - 1][j - 1], 1e-15) << c.name;
  }
  EXPECT_TRUE(errors().empty());
}

// A member of zero length, a direction point on the axis and a point
// number outside the array report only the routine's name.
TEST_F(Transformations, DegenerateAxesReportTheRoutine) {
  const std::vector<double> shortm = {1, 2, 3, 1, 2, 3.000001, 0, 0, 0};
  const std::vector<double> on_axis = {0, 0, 0, 4, 0, 0, 8, 0, 0};
  double t[9];
  EXPECT_EQ(RTRANS(3, shortm.data(), t), 1);
  EXPECT_EQ(RTRANS(3, on_axis.data(), t), 1);
  EXPECT_EQ(RTRANS(0, on_axis.data(), t), 1);
  EXPECT_EQ(errors(), (std::vector<std::string>{"RTRANS", "RTRANS", "RTRANS"}));
}

// Local to global and back: the vector returns, the matrix returns as its
// upper triangle; with T the identity the packed matrix is K's upper
// triangle row by row.
TEST_F(Transformations, TransformationsTurnBackAndForth) {
  const std::vector<double> xyz = {1, 2, 3, 4, -1, 5, 0, 7, 2};
  double t[9];
  ASSERT_EQ(RTRANS(3, xyz.data(), t), 0);
  double K[144], Kp[78], work[144];
  for (int j = 0; j < 12; ++j)
    for (int i = 0; i < 12; ++i) K[j * 12 + i] = 1.0 / (1 + i + j) + (i == j ? 3.0 : 0.0);
  double v[12], v0[12];
  for (int i = 0; i < 12; ++i) v[i] = v0[i] = std::sin(i + 1.0);
  ASSERT_EQ(RTRLGV(12, v, work, t), 0);
  ASSERT_EQ(RTRGLV(12, v, work, t), 0);
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(v[i], v0[i], 1e-14);
  ASSERT_EQ(RTRLG(12, 12, K, work, t, Kp), 0);
  double G[144] = {};
  int pos = 0;
  for (int i = 0; i < 12; ++i)
    for (int j = i; j < 12; ++j) G[j * 12 + i] = G[i * 12 + j] = Kp[pos++];
  ASSERT_EQ(RTRGL(12, 12, G, work, t), 0);
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 12; ++j) EXPECT_NEAR(G[j * 12 + i], j >= i ? K[j * 12 + i] : 0.0, 1e-13) << i << " " << j;
  const double id[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  ASSERT_EQ(RTRLG(12, 12, K, work, id, Kp), 0);
  pos = 0;
  for (int i = 0; i < 12; ++i)
    for (int j = i; j < 12; ++j) EXPECT_EQ(Kp[pos++], K[j * 12 + i]);
  EXPECT_TRUE(errors().empty());
}

// Counts that are no multiple of 3: the message, then the routine's name;
// nothing written to the output.
TEST_F(Transformations, CountsThatAreNoMultipleOfThree) {
  const double id[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  double K[144] = {}, work[144], Kp[78], v[12] = {};
  for (double& k : Kp) k = -1;
  EXPECT_EQ(RTRLG(10, 12, K, work, id, Kp), 1);
  for (double k : Kp) EXPECT_EQ(k, -1);
  EXPECT_EQ(RTRLG(12, 13, K, work, id, Kp), 1);
  EXPECT_EQ(RTRGL(11, 12, K, work, id), 1);
  EXPECT_EQ(RTRLGV(4, v, work, id), 1);
  EXPECT_EQ(RTRGLV(5, v, work, id), 1);
  EXPECT_EQ(errors(), (std::vector<std::string>{
                          "FEHLER in RTRLG, nedof ist KEIN Vielfaches von 3!", "RTRLG",
                          "FEHLER in RTRLG, ndofmax ist KEIN Vielfaches von 3!", "RTRLG",
                          "FEHLER in RTRLG, ndofe ist KEIN Vielfaches von 3!", "RTRGL",
                          "FEHLER in RTRLG, ndofe ist KEIN Vielfaches von 3!", "RTRLGV",
                          "FEHLER in RTRLG, ndofe ist KEIN Vielfaches von 3!", "RTRGLV"}));
}

}  // namespace
