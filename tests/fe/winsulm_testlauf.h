// WinSULM itself run from a test on a solver input in a folder of the
// test's own: its tape file (work vector and work files) in that folder,
// the console into "konsole.txt", no terminal.
#pragma once
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/prozess_testhilfe.h"

namespace sulmlauf {

// A whole file (a result file of WinSULM or a written input) as bytes.
inline std::string lesen(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::string s;
  char puffer[4096];
  while (in.read(puffer, sizeof puffer) || in.gcount() > 0) s.append(puffer, static_cast<std::size_t>(in.gcount()));
  return s;
}

// The 4-byte real at byte `at` of a result file (0 beyond its end).
inline float f32(const std::string& s, std::size_t at) {
  float f = 0;
  if (at + 4 <= s.size()) std::memcpy(&f, s.data() + at, 4);
  return f;
}

// The node table of a written solver input (".slm"): number and place of
// each node in the table's order.
struct Knoten {
  int nr = 0;
  double x = 0, y = 0;
};
inline std::vector<Knoten> knotentabelle(const std::filesystem::path& slm) {
  std::istringstream in(lesen(slm));
  std::vector<Knoten> k;
  bool tabelle = false;
  for (std::string z; std::getline(in, z);) {
    if (z.find("KNOTENKOORDINATEN") != std::string::npos) {
      tabelle = true;
      continue;
    }
    if (!tabelle) continue;
    int punkt = 0, c[6] = {};
    Knoten n;
    if (std::sscanf(z.c_str(), "%d ;%d;%d %d %d %d %d %d %lf %lf", &n.nr, &punkt, &c[0], &c[1], &c[2], &c[3], &c[4],
                    &c[5], &n.x, &n.y) != 10)
      break;
    k.push_back(n);
  }
  return k;
}

// The sum of the vertical support forces in the support-reaction file
// (".lag": six 4-byte reals a support node, the vertical force third); NaN
// when the file is empty or not whole nodes.
inline double vertikale_lagerkraefte(const std::filesystem::path& p) {
  const std::string s = lesen(p);
  if (s.empty() || s.size() % 24 != 0) return std::nan("");
  double summe = 0;
  for (std::size_t k = 0; k < s.size() / 24; ++k) summe += f32(s, 4 * (k * 6 + 2));
  return summe;
}

}  // namespace sulmlauf

#ifdef WINSULM_EXE

namespace sulmlauf {

// The run on <ordner>/<name>.slm; the program's exit code.
inline int rechnen(const std::filesystem::path& ordner, const std::string& name) {
  std::filesystem::create_directories(ordner / "tap");
  std::string tap = "; Arbeitsvektor : 2000000\n";
  for (int i = 1; i <= 13; ++i) tap += "\"" + (ordner / ("w" + std::to_string(i))).string() + "\"\n";
  std::ofstream(ordner / "tap" / "sulmtap.def") << tap;
  std::vector<std::string> env = {"sulm2011=" + (ordner / "tap").string()};
  for (auto& e : testprozess::eigene_umgebung()) env.push_back(e);
  return testprozess::ausfuehren({WINSULM_EXE, (ordner / name).string()}, env,
                                 {"/dev/null", (ordner / "konsole.txt").string(), ""});
}

}  // namespace sulmlauf

#endif
