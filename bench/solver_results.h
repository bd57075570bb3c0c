// Displacements read back from the result files of a WinSULM run and of a
// CalculiX run, for the benchmarks that set the two programs side by side.
#pragma once
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_folder.h"
#include "solver/libs/recfile.h"

namespace benchutil {

// Displacement of a node in direction dir (1, 2) from WinSULM's ".ver"
// file of the run <base> (the equation from the model database's ID
// table of a model with two freedoms a node); NaN when unreadable.
inline double sulm_displacement(const std::string& base, int node, int dir, int numnp) {
  if (FMOPEN(base + ".sul", 9, 170, 512, "OLD") != 0 || FMINIT(0, 9) != 0) return NAN;
  std::vector<std::int32_t> id(static_cast<std::size_t>(2 * numnp));
  const bool ok = FMGETI(id.data(), static_cast<std::int64_t>(id.size()), 8, 9) == 0;
  FMCLOS(9);
  if (!ok) return NAN;
  const int eq = id[static_cast<std::size_t>(2 * (node - 1) + dir - 1)];
  return eq == 0 ? 0.0 : ver_value(base + ".ver", eq);
}

// Displacement of a node in direction dir (1, 2) from a CalculiX ".dat"
// listing (*NODE PRINT of U); NaN when the node is not listed.
inline double ccx_displacement(const std::string& dat, int node, int dir) {
  std::ifstream in(dat);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream ls(line);
    int nd = 0;
    double u[2] = {NAN, NAN};
    if (ls >> nd >> u[0] >> u[1] && nd == node) return u[dir - 1];
  }
  return NAN;
}

}  // namespace benchutil
