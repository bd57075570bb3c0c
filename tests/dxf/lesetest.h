// Shared set-up of the DXF reader's tests: small files written as groups,
// read as the input command reads them (without its dialogues) into the
// drawing tests' plan, the elements seen as they draw themselves.
#pragma once
#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/base/fixtext.h"
#include "dxf/lesen.h"
#include "plans/folien.h"
#include "tests/drawing/zeichentest.h"
#include "tests/dxf/dxftest.h"

namespace lesetest {

using ztest::dxf;

inline constexpr double kPi = 3.14159265358979323846;

// Groups as a DXF text: code line, value line.
inline std::string gruppen(const std::vector<std::pair<int, std::string>>& g) {
  std::string s;
  for (const auto& [c, v] : g) s += std::to_string(c) + "\n" + v + "\n";
  return s;
}

// The entities of an ENTITIES section, then EOF.
inline std::string entitaeten(const std::vector<std::pair<int, std::string>>& g) {
  return gruppen({{0, "SECTION"}, {2, "ENTITIES"}}) + gruppen(g) + gruppen({{0, "ENDSEC"}, {0, "EOF"}});
}

// Block definitions (name and groups), then the entities.
inline std::string mit_bloecken(const std::vector<std::pair<std::string, std::vector<std::pair<int, std::string>>>>& b,
                                const std::vector<std::pair<int, std::string>>& e) {
  std::string s = gruppen({{0, "SECTION"}, {2, "BLOCKS"}});
  for (const auto& [name, inhalt] : b)
    s += gruppen({{0, "BLOCK"}, {8, "0"}, {2, name}, {70, "0"}, {10, "0"}, {20, "0"}, {3, name}}) + gruppen(inhalt) +
         gruppen({{0, "ENDBLK"}, {8, "0"}});
  return s + gruppen({{0, "ENDSEC"}}) + entitaeten(e);
}

// A fixture of lesefixture.py (with the size n where the topic takes one),
// made once per run of the tests.
inline const std::string& fixture(const std::string& version, const std::string& thema, int n = 0) {
  static std::map<std::string, std::string> fertig;
  const std::string name = version + "_" + thema + (n > 0 ? "_" + std::to_string(n) : "");
  auto& t = fertig[name];
  if (t.empty()) {
    const auto dir = testhilfe::tmpdir("dxf_fixture_" + name);
    const auto f = dir / (name + ".dxf");
    std::vector<std::string> aufruf = {dxftest::kPython, dxftest::kSkripte + "lesefixture.py", version, f.string(),
                                       thema};
    if (n > 0) aufruf.push_back(std::to_string(n));
    dxftest::ausgabe(aufruf, dir);
    t = winkalmo::datei(f);
  }
  return t;
}

inline void nahe(const std::vector<double>& ist, const std::vector<double>& soll) {
  ASSERT_EQ(ist.size(), soll.size());
  for (std::size_t i = 0; i < ist.size(); ++i) EXPECT_NEAR(ist[i], soll[i], 1e-9) << i;
}

// The text extent query of the graphics kernel as the tests take it: 0.1 a
// character (with expansion 1).
inline int textmass(std::string_view t, double, double, double* cx, double* cy) {
  for (int k = 0; k < 4; ++k) cx[k] = cy[k] = 0.0;
  cx[1] = 0.1 * double(kbase::trim_right(t).size());
  return 0;
}

class Lesen : public ztest::ZeichenTest {
 protected:
  void SetUp() override {
    ZeichenTest::SetUp();
    FOLIENINIT();  // no program layers of an earlier file
    DXF_BEMASSUNGSMODUS = 2;  // the value at program start
    DXF_FAKTOR = 1.0;
    DXF_MITTE = {};
    DXF_EINFUEGEPUNKT = {};
    DXF_BEREICH = 2;
    DXF_STARTFOLIE = 900;
    DXF_FILLMODE = 1;
    DXF_VERSION = 0;
    kdxf::DXF_UTF8 = false;
  }
  // Colour index 1 red ... 7 white (the program's first colours).
  static void farben() { dxftest::farbtabelle(); }
  // Reads a DXF text as the input command does, without its dialogues.
  static kdxf::Ende lesen(std::string text) {
    kdxf::lesen_beginnen();
    farben();
    DXF_ZEILEN.laden(std::move(text));
    DXF_ZEILEN_GELESEN = DXF_ZEILEN.anzahl();
    dxf.clear();
    return kdxf::abschnitte_lesen(false);
  }
  static std::vector<ztest::Entitaet> art(const std::string& a) {
    std::vector<ztest::Entitaet> v;
    for (const auto& e : dxf)
      if (e.art == a) v.push_back(e);
    return v;
  }
};

}  // namespace lesetest
