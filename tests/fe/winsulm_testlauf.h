// WinSULM itself run from a test on a solver input in a folder of the
// test's own: its tape file (work vector and work files) in that folder,
// the console into "konsole.txt", no terminal.
#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/prozess_testhilfe.h"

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
