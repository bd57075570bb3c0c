// The entity lines of a DXF file as the ezdxf check script prints them,
// and comparisons of their numbers, for the end-to-end tests of the
// construction commands.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "tests/prozess_testhilfe.h"

namespace dxfzeilen {

// The DXF file NAME.DXF in the folder read by ezdxf (tests/dxf/pruefen.py):
// its entity lines, written beside it as NAME.txt.
inline std::string lesen(const std::filesystem::path& ordner, const std::string& name) {
  const std::filesystem::path d = ordner / (name + ".DXF");
  EXPECT_TRUE(std::filesystem::exists(d));
  const std::string aus = (ordner / (name + ".txt")).string();
  const std::string pruefen = std::string(KALMO_TEST_DATA) + "/dxf/pruefen.py";
  EXPECT_EQ(testprozess::ausfuehren({"/usr/bin/python3", pruefen, d.string()}, testprozess::eigene_umgebung(),
                                    {"/dev/null", aus, ""}, true),
            0);
  std::ifstream in(aus, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The numbers of the entity lines of a type from column `ab` on (after the
// type, layer, line type, colour and lineweight).
inline std::vector<std::vector<double>> entitaeten(const std::string& e, const std::string& typ, std::size_t ab = 5) {
  std::vector<std::vector<double>> r;
  std::istringstream in(e);
  for (std::string z; std::getline(in, z);) {
    std::istringstream w(z);
    std::vector<std::string> t;
    for (std::string s; w >> s;) t.push_back(s);
    if (t.empty() || t[0] != typ) continue;
    std::vector<double> v;
    for (std::size_t i = ab; i < t.size(); ++i) v.push_back(std::atof(t[i].c_str()));
    r.push_back(v);
  }
  return r;
}

inline bool nahe(const std::vector<double>& a, const std::vector<double>& b, double tol = 1e-6) {
  if (a.size() < b.size()) return false;
  for (std::size_t i = 0; i < b.size(); ++i)
    if (std::abs(a[i] - b[i]) > tol) return false;
  return true;
}

inline bool hat(const std::vector<std::vector<double>>& menge, const std::vector<double>& v) {
  return std::any_of(menge.begin(), menge.end(), [&](const auto& m) { return nahe(m, v); });
}

// A line in either direction.
inline bool hat_linie(const std::vector<std::vector<double>>& linien, double x1, double y1, double x2, double y2) {
  return hat(linien, {x1, y1, x2, y2}) || hat(linien, {x2, y2, x1, y1});
}

}  // namespace dxfzeilen
