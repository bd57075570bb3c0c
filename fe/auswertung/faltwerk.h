// Folded-plate (facet) elements in the placed result picture: the local
// axes x, y, z at every element's centre with a diamond (which face is top),
// and the two reinforcement directions from the model store. Everything
// drawn is one object of edges and texts. 0 done, 1 failed.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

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
// n local points l of the facet (u, v, w each) into the placed picture
// (PAPERW mode 1 with the view point); its status.
int facette_papier(const Facette& f, int n, const double (*l)[3], double* xp, double* yp);

// The walk of the facet plots: one object begun, the edge preset (1, 1, 1)
// and the text preset of the facet numbers set; for each group of the list
// that is of type 18 and holds elements `gruppe`(g), then for each of its
// elements `element`(g, element in group, frame). A failing step (also a
// degenerate element) appends `tag` to the error file: 1.
int facetten(const char* tag, const double* x, const double* y, const double* z, const std::int64_t* gpoint,
             const std::int64_t* ipoint, const std::int64_t* inz, const std::int64_t* gruppen,
             const std::function<int(std::int64_t)>& gruppe,
             const std::function<int(std::int64_t, std::int64_t, const Facette&)>& element);

// The reinforcement directions of the m elements of group g from the model
// store (degrees; [0, m) direction 1, [m, 2m) direction 2). 0 read, 1 the
// store refused, 2 no memory for them.
int bewehrungsrichtungen(std::int64_t g, std::int64_t m, std::vector<double>& richtung);
}  // namespace kausw
