// Folded-plate (facet) elements in the placed result picture: the local
// axes x, y, z at every element's centre with a diamond (which face is top),
// and the two reinforcement directions from the model store. Everything
// drawn is one object of edges and texts. 0 done, 1 failed.
#pragma once
#include <cstdint>

// The model arrays as the evaluation holds them (entry k at [k]).
int FA_OBENUNTEN(const double* x, const double* y, const double* z, const std::int64_t* gpoint,
                 const std::int64_t* ipoint, const std::int64_t* inz, const std::int64_t* gruppen);
int FA_BEWRICHTUNG(const double* x, const double* y, const double* z, const std::int64_t* gpoint,
                   const std::int64_t* ipoint, const std::int64_t* inz, const std::int64_t* gruppen);

namespace kausw {
// The frame of a facet element of n = 3 or 4 nodes (p: n points x, y, z):
// the axes e1, e2, e3 (rows of T, column by column as RTRANS), and the
// centre in local coordinates. 1 when the element is degenerate.
struct Facette {
  double T[9]{};
  double p1[3]{};
  double uc = 0.0, vc = 0.0;
  // The model point of the local point (u, v, w).
  void punkt(double u, double v, double w, double& x, double& y, double& z) const;
};
int facette(const double* p, std::int64_t n, Facette& f);
}  // namespace kausw
