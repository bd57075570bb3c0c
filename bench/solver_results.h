// Displacements read back from the result files of a WinSULM run and of a
// CalculiX run, for the benchmarks that set the two programs side by side
// and the FE tests that check WinSULM's deflections.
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

// Displacement of a node in direction dir (1 to the model's freedoms a node:
// 1, 2 of a membrane, 1 the deflection of a plate) from WinSULM's ".ver"
// file of the run <base>, first load case: the equation from the model
// database's ID table (key 8; the sizes from key 1: word 1 the nodes, word
// 21 the freedoms a node). NaN when unreadable or when the model has not
// numnp nodes.
inline double sulm_displacement(const std::string& base, int node, int dir, int numnp) {
  if (FMOPEN(base + ".sul", 9, 170, 512, "OLD") != 0 || FMINIT(0, 9) != 0) return NAN;
  std::vector<std::int32_t> head(100), id;
  bool ok = FMGETI(head.data(), 100, 1, 9) == 0 && head[0] == numnp && head[20] >= dir && dir >= 1 && node >= 1 &&
            node <= numnp;
  if (ok) {
    id.resize(static_cast<std::size_t>(head[20]) * static_cast<std::size_t>(numnp));
    ok = FMGETI(id.data(), static_cast<std::int64_t>(id.size()), 8, 9) == 0;
  }
  FMCLOS(9);
  if (!ok) return NAN;
  const int eq = id[static_cast<std::size_t>(head[20] * (node - 1) + dir - 1)];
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
