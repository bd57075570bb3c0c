// The DKT/DKQ plate through whole runs of the solver on inputs laid out as
// the main program writes them: closed-form plate solutions, the element
// result records, the model database keys and the refused inputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include "plate_model.h"

namespace {

using platetest::Mesh;
using platetest::Model;

constexpr double kPi = 3.14159265358979323846;

class PlateRun : public platetest::SolverRun {
 public:
  // Deflection (uz, freedom 3) at node n of load case rec.
  double w(const Model& m, int n, int rec = 1) {
    auto v = platetest::node_values(base_, rec, static_cast<int>(m.nodes.size()));
    const std::size_t k = 6 * static_cast<std::size_t>(n - 1) + 2;
    return k < v.size() ? v[k] : std::nan("");
  }
  std::string mom() { return soltest::read_file(base_ + ".mom"); }
  // Field f (0-based) of the type-13 records at the corners that lie on node
  // n, averaged over the elements around it (load case rec, plate group
  // first, 36-byte records).
  double corner_field(const Model& m, int n, int f, int rec = 1) {
    const std::string s = mom();
    std::size_t per = 0;
    for (const auto& e : m.elements) per += static_cast<std::size_t>(npoints(m, e));
    std::size_t r = (static_cast<std::size_t>(rec) - 1) * per;
    double sum = 0;
    int count = 0;
    for (const auto& e : m.elements) {
      const int nip = npoints(m, e) - e.count;
      for (int k = 0; k < e.count; ++k)
        if (e.nodes[k] == n) {
          sum += platetest::f32(s, 36 * (r + static_cast<std::size_t>(nip + k)) + 4 * static_cast<std::size_t>(f));
          ++count;
        }
      r += static_cast<std::size_t>(npoints(m, e));
    }
    return count ? sum / count : std::nan("");
  }
  static int npoints(const Model& m, const platetest::Element& e) {
    return e.count == 3 ? m.nint + 5 : m.nint * m.nint + 4;
  }
};

double plate_D(double E, double t, double nu) { return E * t * t * t / 12.0 / (1 - nu * nu); }

const char* name(Mesh m) { return m == Mesh::quad ? "DKQ" : m == Mesh::tri ? "DKT" : "mixed"; }

// The square plates of the plate tables (a = 8 m, t = 0.2 m, nu = 0.3) with
// DKT and DKQ meshes: centre deflection and moments.
TEST_F(PlateRun, SquarePlatesMatchTheClosedForms) {
  const double a = 8.0, q = 10.0, P = 100.0, t = 0.2;
  struct Case {
    int edge, n;
    bool point;
    double cw, tw;        // w = cw q a^4 / D (P a^2 / D), tolerance
    double cm, tm;        // moment coefficient (0: none), tolerance
    bool mid_edge;        // moment at the middle of an edge, else the centre
  };
  const Case cases[] = {
      {1, 16, false, 0.00406, 0.005, 0.0479, 0.02, false},
      // (0.00126532: the series value of 0.00126; the 16 x 16 DKQ mesh is
      // 1.1 % too soft, the 32 x 32 mesh 0.3 %)
      {2, 16, false, 0.00126532, 0.012, 0.0, 0.0, false},
      {2, 32, false, 0.00126532, 0.01, -0.0513, 0.03, true},
      {1, 16, true, 0.01160, 0.01, 0.0, 0.0, false},
  };
  for (Mesh mesh : {Mesh::quad, Mesh::tri})
    for (const Case& c : cases) {
      Model m = platetest::rectangle(c.n, c.n, a, a, mesh, c.edge);
      const int centre = platetest::node_at(m, a / 2, a / 2);
      if (c.point) m.loads.push_back({centre, 3, 1, P});
      else platetest::area_load(m, q);
      ASSERT_EQ(run(m), 0) << tail_text();
      const double D = plate_D(m.E, t, m.nu);
      const double w0 = c.point ? c.cw * P * a * a / D : c.cw * q * a * a * a * a / D;
      SCOPED_TRACE(std::string(name(mesh)) + " edge " + std::to_string(c.edge) + " n " + std::to_string(c.n));
      EXPECT_LT(w(m, centre), 0.0);  // the loads act against the deflection freedom
      EXPECT_NEAR(std::fabs(w(m, centre)) / w0, 1.0, c.tw);
      if (c.cm != 0.0) {
        const int node = c.mid_edge ? platetest::node_at(m, a / 2, 0.0) : centre;
        // field 2: -myy (across the edge y = 0, and at the centre)
        EXPECT_NEAR(std::fabs(corner_field(m, node, 1)) / std::fabs(c.cm * q * a * a), 1.0, c.tm);
      }
    }
}

}  // namespace

namespace {

// Circular plates on a distorted mixed mesh (radius 5 m).
TEST_F(PlateRun, CircularPlatesOnADistortedMixedMesh) {
  const double R = 5.0, q = 10.0, t = 0.2;
  for (int edge : {1, 2}) {
    Model m = platetest::disk(16, R, edge);
    platetest::area_load(m, q);
    ASSERT_EQ(run(m), 0) << tail_text();
    const double D = plate_D(m.E, t, m.nu);
    const double nu = m.nu;
    const double w0 = edge == 1 ? (5 + nu) * q * std::pow(R, 4) / (64 * (1 + nu) * D) : q * std::pow(R, 4) / (64 * D);
    EXPECT_NEAR(std::fabs(w(m, platetest::node_at(m, 0.0, 0.0))) / w0, 1.0, 0.01) << "edge " << edge;
  }
}

// A free plate on an elastic foundation under a uniform load sinks by q/k
// without bending, with quadrilaterals and with triangles.
TEST_F(PlateRun, FreePlateOnFoundationSinksEvenly) {
  const double q = 10.0, k = 5000.0, a = 8.0;
  for (Mesh mesh : {Mesh::quad, Mesh::tri}) {
    Model m = platetest::rectangle(8, 8, a, a, mesh, 0);
    m.ks = k;
    platetest::area_load(m, q);
    ASSERT_EQ(run(m), 0) << tail_text();
    auto v = platetest::node_values(base_, 1, static_cast<int>(m.nodes.size()));
    ASSERT_EQ(v.size(), 6 * m.nodes.size());
    for (std::size_t n = 0; n < m.nodes.size(); ++n) {
      EXPECT_NEAR(v[6 * n + 2], -q / k, 1e-6 * q / k) << n;  // 4-byte values of the file
      EXPECT_NEAR(v[6 * n + 3], 0.0, 1e-9);
      EXPECT_NEAR(v[6 * n + 4], 0.0, 1e-9);
    }
    const std::string s = mom();
    ASSERT_FALSE(s.empty());
    for (std::size_t r = 0; r + 36 <= s.size(); r += 36) {
      for (int f = 0; f < 3; ++f) ASSERT_NEAR(platetest::f32(s, r + 4 * static_cast<std::size_t>(f)), 0.0, 1e-9 * q * a * a);
      ASSERT_NEAR(platetest::f32(s, r + 24), -q, 1e-6 * q);  // soil pressure k w
    }
  }
}

// Navier's double sine series of a simply supported orthotropic plate on a
// foundation (D1, D2, 2H = D1 + D2 of the element's bending law).
double navier(double a, double b, double D1, double D2, double k, double q, double x, double y) {
  double w = 0;
  for (int i = 1; i < 200; i += 2)
    for (int j = 1; j < 200; j += 2) {
      const double al = i * kPi / a, be = j * kPi / b;
      const double den = D1 * std::pow(al, 4) + (D1 + D2) * al * al * be * be + D2 * std::pow(be, 4) + k;
      w += 16 * q / (kPi * kPi * i * j) * std::sin(al * x) * std::sin(be * y) / den;
    }
  return w;
}

TEST_F(PlateRun, OrthotropicPlateOnFoundationFollowsTheSineSeries) {
  const double a = 8.0, q = 10.0, k = 500.0;
  for (Mesh mesh : {Mesh::quad, Mesh::tri}) {
    Model m = platetest::rectangle(16, 16, a, a, mesh, 1);
    m.ks = k;
    for (auto& e : m.elements) e.t2 = 0.15;
    platetest::area_load(m, q);
    ASSERT_EQ(run(m), 0) << tail_text();
    const double D1 = plate_D(m.E, 0.2, m.nu), D2 = plate_D(m.E, 0.15, m.nu);
    for (auto [x, y] : {std::pair{a / 2, a / 2}, std::pair{a / 4, a / 2}, std::pair{a / 2, a / 4}}) {
      const double w0 = navier(a, a, D1, D2, k, q, x, y);
      EXPECT_NEAR(std::fabs(w(m, platetest::node_at(m, x, y))) / w0, 1.0, 0.005) << name(mesh) << " " << x << " " << y;
    }
  }
}

// A large plate on a foundation under a central point load: w = P / (8
// sqrt(k D)); one quarter with the symmetry conditions on its two inner
// edges.
TEST_F(PlateRun, LargePlateOnFoundationUnderAPointLoad) {
  const double P = 100.0, k = 50000.0, a = 4.0;
  Model m = platetest::rectangle(24, 24, a, a, Mesh::quad, 0);
  for (auto& n : m.nodes) {
    if (n.x == 0.0) n.code[2] = -1;  // dw/dx = 0
    if (n.y == 0.0) n.code[1] = -1;  // dw/dy = 0
  }
  m.ks = k;
  m.loads.push_back({1, 3, 1, P / 4});
  ASSERT_EQ(run(m), 0) << tail_text();
  const double D = plate_D(m.E, 0.2, m.nu);
  EXPECT_NEAR(std::fabs(w(m, 1)) / (P / (8 * std::sqrt(k * D))), 1.0, 0.02);
}

// Every load case without foundation: the vertical support reactions
// balance the loads (area load, self weight, point load).
TEST_F(PlateRun, SupportReactionsBalanceTheLoads) {
  const double a = 8.0, q = 10.0, P = 37.0, gamma = 25.0, t = 0.2;
  for (Mesh mesh : {Mesh::quad, Mesh::tri}) {
    Model m = platetest::rectangle(8, 8, a, a, mesh, 1);
    m.nlstep = 2;
    m.gamma = gamma;
    platetest::area_load(m, q, 1);
    for (int e = 1; e <= static_cast<int>(m.elements.size()); ++e) m.eloads.push_back({e, 2, 4, gamma});
    m.loads.push_back({platetest::node_at(m, 3.0, 5.0), 3, 2, P});
    ASSERT_EQ(run(m), 0) << tail_text();
    const std::string lag = soltest::read_file(base_ + ".lag");
    int nsupp = 0;
    for (const auto& n : m.nodes) nsupp += n.code[0] != 0;
    ASSERT_EQ(lag.size(), 2u * nsupp * 6 * 4);
    double sum[2] = {0, 0};
    for (int c = 0; c < 2; ++c)
      for (int s = 0; s < nsupp; ++s) sum[c] += platetest::f32(lag, 4 * (static_cast<std::size_t>(c * nsupp + s) * 6 + 2));
    EXPECT_NEAR(sum[0] / (q * a * a), 1.0, 1e-6) << name(mesh);
    EXPECT_NEAR(sum[1] / (gamma * t * a * a + P), 1.0, 1e-6) << name(mesh);
  }
}

// A uniform imposed curvature (type-1 element loads, two on every element
// that add up, the second on a history of its own in the same step) on
// quadrilaterals, triangles and the distorted mixed mesh of a disk: held at
// one node the plate bends freely without moments, clamped it stays flat
// and carries the moments D (kx + nu ky), D (nu kx + ky) (see
// expect_imposed_curvature_closed_form for the signs).
TEST_F(PlateRun, ImposedCurvatureBendsAFreePlateAndStressesAClampedOne) {
  const platetest::ImposedCurvature c;
  struct Case {
    const char* mesh;
    std::function<Model(int edge)> make;
    double x0, y0;
  };
  const Case cases[] = {
      {"DKQ", [](int edge) { return platetest::rectangle(4, 3, 4.0, 3.0, Mesh::quad, edge); }, 2.0, 1.0},
      {"DKT", [](int edge) { return platetest::rectangle(4, 3, 4.0, 3.0, Mesh::tri, edge); }, 2.0, 1.0},
      {"disk", [](int edge) { return platetest::disk(4, 2.0, edge); }, 0.0, 0.0},
  };
  for (const Case& k : cases)
    for (bool clamped : {false, true}) {
      SCOPED_TRACE(std::string(k.mesh) + (clamped ? " clamped" : " free"));
      Model m = k.make(clamped ? 2 : 0);
      for (auto& n : m.nodes) {  // the coordinates as the input file holds them
        n.x = std::round(n.x * 1000) / 1000;
        n.y = std::round(n.y * 1000) / 1000;
      }
      m.E = c.E;
      m.nu = c.nu;
      for (auto& e : m.elements) e.t1 = e.t2 = c.t;
      const int held = platetest::node_at(m, k.x0, k.y0);
      if (!clamped) {
        const auto& n = m.nodes[static_cast<std::size_t>(held - 1)];
        ASSERT_NEAR(n.x, k.x0, 1e-9);
        ASSERT_NEAR(n.y, k.y0, 1e-9);
        for (int& code : m.nodes[static_cast<std::size_t>(held - 1)].code) code = -1;
      }
      m.nlstep = 2;  // the second history has the factor 0 in step 1
      for (int e = 1; e <= static_cast<int>(m.elements.size()); ++e) {
        m.eloads.push_back({e, 1, 1, 0.25 * c.L1, 0.75 * c.L2});
        m.eloads.push_back({e, 1, 1, 0.75 * c.L1, 0.25 * c.L2});
        m.eloads.push_back({e, 2, 1, 5 * c.L1, 5 * c.L2});
      }
      ASSERT_EQ(run(m), 0) << tail_text();
      std::vector<std::pair<double, double>> xy;
      for (const auto& n : m.nodes) xy.emplace_back(n.x, n.y);
      std::size_t points = 0;
      for (const auto& e : m.elements) points += static_cast<std::size_t>(npoints(m, e));
      const std::string s = mom();
      ASSERT_EQ(s.size(), 2 * 36 * points);
      platetest::expect_imposed_curvature_closed_form(c, clamped, k.x0, k.y0, xy,
                                                      platetest::node_values(base_, 1, static_cast<int>(xy.size())),
                                                      s.substr(0, 36 * points), points);
    }
}

// Morley's 30 degree skew plate, simply supported: centre deflection
// 4.08e-4 q L^4 / D at 32 x 32. The triangles hold w only (2.4 % off); the
// quadrilaterals, which converge more slowly at the obtuse corners (4 %
// with w held only), also hold the slope along the two edges parallel to x.
TEST_F(PlateRun, MorleySkewPlate) {
  const double L = 32.0, q = 10.0;
  for (Mesh mesh : {Mesh::tri, Mesh::quad}) {
    const Model grid = platetest::skew(32, L, 30.0, 1);
    Model m = platetest::rectangle(32, 32, 1.0, 1.0, mesh, 1);
    m.nodes = grid.nodes;
    if (mesh == Mesh::quad)
      for (auto& n : m.nodes)
        if (n.y == 0.0 || n.y > L * 0.49) n.code[2] = -1;
    platetest::area_load(m, q);
    ASSERT_EQ(run(m), 0) << tail_text();
    const double D = plate_D(m.E, 0.2, m.nu);
    const double cx = (L + L * std::cos(kPi / 6)) / 2, cy = L * std::sin(kPi / 6) / 2;
    EXPECT_NEAR(std::fabs(w(m, platetest::node_at(m, cx, cy))) / (4.08e-4 * q * std::pow(L, 4) / D), 1.0, 0.03)
        << name(mesh);
  }
}

}  // namespace

namespace {

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  auto p = text.find(from);
  EXPECT_NE(p, std::string::npos) << from;
  if (p != std::string::npos) text.replace(p, from.size(), to);
  return text;
}

// The type-13 records: nine 4-byte values a result point, integration
// points first, then the corners; principal values of +m; one shear pair
// an element (only for the 2-point rules).
TEST_F(PlateRun, ElementResultRecords) {
  for (int nint : {1, 2}) {
    Model m = platetest::rectangle(4, 4, 4.0, 4.0, Mesh::mixed, 1);
    m.nint = nint;
    platetest::area_load(m, 10.0);
    ASSERT_EQ(run(m), 0) << tail_text();
    std::size_t records = 0;
    for (const auto& e : m.elements) records += static_cast<std::size_t>(npoints(m, e));
    EXPECT_EQ(records, nint == 1 ? 8u * 5 + 16u * 6 : 8u * 8 + 16u * 7);
    const std::string s = mom();
    ASSERT_EQ(s.size(), records * 36);
    std::size_t r = 0;
    bool shear = false;
    for (const auto& e : m.elements) {
      const int np = npoints(m, e);
      const float qx = platetest::f32(s, 36 * r + 28), qy = platetest::f32(s, 36 * r + 32);
      for (int l = 0; l < np; ++l, ++r) {
        const std::size_t o = 36 * r;
        const double mx = -platetest::f32(s, o), my = -platetest::f32(s, o + 4), mxy = -platetest::f32(s, o + 8);
        const double mean = (mx + my) / 2, rad = std::hypot((mx - my) / 2, mxy);
        EXPECT_NEAR(platetest::f32(s, o + 12), mean + rad, 1e-4);
        EXPECT_NEAR(platetest::f32(s, o + 16), mean - rad, 1e-4);
        EXPECT_EQ(platetest::f32(s, o + 24), 0.0f);  // no foundation
        EXPECT_EQ(platetest::f32(s, o + 28), qx);
        EXPECT_EQ(platetest::f32(s, o + 32), qy);
      }
      if (nint == 1) { EXPECT_TRUE(qx == 0.0f && qy == 0.0f); }
      shear = shear || qx != 0.0f || qy != 0.0f;
    }
    EXPECT_EQ(shear, nint == 2);
  }
}

// The group in the model database: header, thicknesses, materials, node
// counts, nodes, coordinates, material sets, freedom codes, angles.
TEST_F(PlateRun, GroupKeysInTheModelDatabase) {
  Model m = platetest::rectangle(2, 1, 2.0, 1.0, Mesh::mixed, 1);
  m.ks = 800.0;
  m.gamma = 25.0;
  m.elements[0].angle = 30.0;
  m.elements[1].t2 = 0.15;
  ASSERT_EQ(run(m), 0) << tail_text();
  ASSERT_EQ(FMOPEN(base_ + ".sul", 9, 170, 512, "OLD"), 0);
  ASSERT_EQ(FMINIT(0, 9), 0);
  auto geti = [](int k) {
    std::vector<std::int32_t> v(static_cast<std::size_t>(std::max(dfms.h[9].C(k), 0)));
    if (!v.empty()) { EXPECT_EQ(FMGETI(v.data(), static_cast<int>(v.size()), k, 9), 0); }
    return v;
  };
  auto getd = [](int k) {
    std::vector<double> v(static_cast<std::size_t>(std::max(dfms.h[9].C(k), 0)));
    if (!v.empty()) { EXPECT_EQ(FMGETD(v.data(), static_cast<int>(v.size()), k, 9), 0); }
    return v;
  };
  const int b = geti(3).at(0);
  const auto head = geti(b);
  const auto thick = getd(b + 1), mat = getd(b + 2);
  const auto counts = geti(b + 3), nodes = geti(b + 4);
  const auto xy = getd(b + 5);
  const auto sets = geti(b + 6), eltdisp = geti(b + 7), angles = geti(b + 8);
  FMCLOS(9);
  ASSERT_EQ(head.size(), 30u);
  EXPECT_EQ(head[0], 13);
  EXPECT_EQ(head[1], 3);
  EXPECT_EQ(head[8], 4);  // values a material set
  EXPECT_EQ(thick, (std::vector<double>{0.2, 0.2, 0.2, 0.15, 0.2, 0.2}));
  ASSERT_EQ(mat.size(), 12u);
  EXPECT_EQ(std::vector<double>(mat.begin(), mat.begin() + 4), (std::vector<double>{30e6, 0.3, 800.0, 25.0}));
  EXPECT_EQ(counts, (std::vector<std::int32_t>{4, 3, 3}));
  EXPECT_EQ(nodes, (std::vector<std::int32_t>{1, 2, 5, 4, 2, 3, 5, 0, 3, 6, 5, 0}));
  ASSERT_EQ(xy.size(), 24u);
  EXPECT_EQ(std::vector<double>(xy.begin() + 8, xy.begin() + 14), (std::vector<double>{1, 0, 2, 0, 1, 1}));
  EXPECT_EQ(sets, (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(eltdisp, (std::vector<std::int32_t>{3, 4, 5}));
  ASSERT_EQ(angles.size(), 6u);
  float a0;
  std::memcpy(&a0, &angles[0], 4);
  EXPECT_EQ(a0, 30.0f);
}

// Inputs the family refuses, with the message on the protocol.
TEST_F(PlateRun, BrokenGroupsAreRefused) {
  Model m = platetest::rectangle(2, 1, 2.0, 1.0, Mesh::mixed, 1);
  platetest::area_load(m, 10.0);
  const std::string good = platetest::slm(m);
  // element lines as written: "      1    4      1    0     0.200     0.200      1      2      5      4"
  const std::string e1 = "      1    4      1    0     0.200     0.200      1      2      5      4";
  const std::string e2 = "      2    3      2    0     0.200     0.200      2      3      5";
  struct Case {
    std::string from, to, message;
  };
  const Case cases[] = {
      {e1, "      1    4      1    0     0.200     0.200      1      2      0      4", " ERROR Element 1: Knoten 0"},
      {e1, "      1    4      1    0     0.200     0.200      1      4      5      2",
       " ERROR Element 1: Knoten im Uhrzeigersinn"},
      {e2, "      2    3      2    0     0.200     0.200      2      5      3", " ERROR Element 2: Knoten im Uhrzeigersinn"},
      {e2, "      2    3      2    0     0.200     0.200      2      3      3", " ERROR Element 2: Knoten im Uhrzeigersinn"},
      {e1 + "      0.00      0.00\n",
       "      2    4      1    0     0.200     0.200      1      2      5      4      0.00      0.00\n",
       " ERROR Elementzeile fuer Element 1 fehlt"},
      {" ; nint : 2 ;", " ; nint : 4 ;", " Elementgruppe 1: npar(6) = 4"},
      {" ; nint : 2 ;", " ; nint : 3 ;", " Elementgruppe 1: npar(6) = 3 nicht zulaessig fuer Dreiecke"},
      {" ; model : 1 ;", " ; model : 2 ;", " Materialmodel 2 nicht definiert"},
      {" ; Element :     1    1    3", " ; Element :     1    1    2", " ERROR falscher Lasttyp fuer DKT Element: 2"},
  };
  for (const Case& c : cases) {
    soltest::write_file(base_ + ".slm", replaced(good, c.from, c.to));
    int status = 99;
    detail::sulmio::set_console_capture(&console_);
    SULM(status, base_ + ".slm");
    detail::sulmio::set_console_capture(nullptr);
    EXPECT_EQ(status, -1) << c.message;
    const std::string inf = soltest::read_file(base_ + ".inf");
    EXPECT_NE(inf.find(c.message), std::string::npos) << c.message << "\n" << tail_text();
    EXPECT_NE(inf.find(" <DKT> DKT0"), std::string::npos) << c.message;
  }
}

}  // namespace

#ifdef WINSULM_EXE
#include "../winsulm_process.h"

namespace {

// The hand-written slab through the program itself: exit code 0, all
// result files, supports and springs that balance both load cases, 36-byte
// records (the three springs' after the plates').
TEST(PlateProcess, SlabRunsEndToEnd) {
  soltest::WinsulmFolder dir;
  dir.put_data("decke", "plate.slm");
  const int code = dir.run("decke");
  ASSERT_NE(code, testprozess::kNichtGestartet);
  ASSERT_NE(code, testprozess::kNichtBeendet);
  const std::string inf = soltest::read_file(dir.file("decke.inf"));
  ASSERT_EQ(code, 0) << inf.substr(inf.size() > 2000 ? inf.size() - 2000 : 0);
  for (const char* ext : {"ver", "lag", "mom", "sul", "inf", "aus"})
    EXPECT_TRUE(std::filesystem::exists(dir.file(std::string("decke.") + ext))) << ext;
  // seven supports, six values each, two load cases
  const std::string lag = soltest::read_file(dir.file("decke.lag"));
  ASSERT_EQ(lag.size(), 2u * 7 * 6 * 4);
  const std::string mom = soltest::read_file(dir.file("decke.mom"));
  const std::size_t per = 6 * 8 + 12 * 7 + 3;  // plate result points, springs
  ASSERT_EQ(mom.size(), 2u * per * 36);
  double sum[2] = {0, 0};
  for (int c = 0; c < 2; ++c) {
    for (int s = 0; s < 7; ++s) sum[c] += platetest::f32(lag, 4 * (static_cast<std::size_t>(c * 7 + s) * 6 + 2));
    for (std::size_t k = 0; k < 3; ++k) sum[c] -= 1.5 * platetest::f32(mom, 36 * (c * per + per - 3 + k));
  }
  EXPECT_NEAR(sum[0], 25.0 * 0.22 * 27.0, 1e-3);
  EXPECT_NEAR(sum[1], 5.0 * 27.0 + 50.0, 1e-3);
}

// The slab's eigenvalue run through the program: exit code 0, one record a
// mode in the displacement file, the frequency table, the Sturm check and
// the modal evaluation in the listing.
TEST(PlateProcess, SlabModesEndToEnd) {
  soltest::WinsulmFolder dir(400000);
  dir.put_data("decke", "plate_modes.slm");
  const int code = dir.run("decke");
  ASSERT_NE(code, testprozess::kNichtGestartet);
  const std::string inf = soltest::read_file(dir.file("decke.inf"));
  ASSERT_EQ(code, 0) << inf.substr(inf.size() > 2000 ? inf.size() - 2000 : 0);
  // 20 nodes, 7 with w held: 13 x 3 + 7 x 2 = 53 equations, 4-byte values,
  // records of whole 4096-byte blocks
  EXPECT_EQ(soltest::read_file(dir.file("decke.ver")).size(), 4u * 4096);
  const std::string aus = soltest::read_file(dir.file("decke.aus"));
  for (const char* t : {"Eigen     Omega  Frequenz   Periode", " Es wurden die    4 kleinsten Eigenwerte gefunden",
                        " Beschleunigungen SRSS und CQC Regel", "fac"})
    EXPECT_NE(aus.find(t), std::string::npos) << t;
}

}  // namespace
#endif
