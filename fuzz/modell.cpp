// A whole solver run on a model file from outside, as WinSULM is started
// by the main program: input, numbering, assembly, solution, results.
#include <stdlib.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "fuzz/fuzzhilfe.h"
#include "solver/root/blocks.h"
#include "solver/root/entry.h"
#include "solver/root/hooks.h"

namespace {

// The work files and a small work vector (800 kB) in the scratch folder.
void einrichten() {
  const std::string tap = fuzzhilfe::ordner() + "/tap";
  std::filesystem::create_directories(tap);
  std::string s = "; Arbeitsvektor : 200000\n";
  for (int i = 1; i <= 13; ++i) s += "\"" + fuzzhilfe::ordner() + "/w" + std::to_string(i) + ".tmp\"\n";
  std::ofstream(tap + "/sulmtap.def") << s;
  setenv("sulm2011", tap.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (fuzzhilfe::ordner() + "/config").c_str(), 1);
}

// Each run starts from the blocks as a fresh process has them.
void bloecke_neu() {
  erro = erro_t{};
  sulmsys = sulmsys_t{};
  sol = sol_t{};
  tapes = tapes_t{};
  dim = dim_t{};
  work = work_t{};
  formfd = formfd_t{};
  strrec = strrec_t{};
  el = el_t{};
  dimelt = dimelt_t{};
  equiter = equiter_t{};
  dycon = dycon_t{};
  dyvar = dyvar_t{};
  load = load_t{};
  dispcon = dispcon_t{};
  arclen = arclen_t{};
  graf = graf_t{};
  meth4 = meth4_t{};
  SULM_HOOKS = detail::built_hooks();
}

}  // namespace

// After the program's own static set-up (its tables' constructors).
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  einrichten();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* d, std::size_t n) {
  const std::string f = fuzzhilfe::datei("modell.slm", d, n);
  bloecke_neu();
  std::string programm = "WinSULM", datei = f;
  char* argv[] = {programm.data(), datei.data(), nullptr};
  detail::winsulm_main(2, argv);
  return 0;
}
