// Section values of the kernel: gross values of the five standard shapes,
// transformed (ideal) values with steel layers, and the transformed values
// of a standard shape or an arbitrary polygon with bars, uncracked or with
// the tension zone cut off. Lengths m, areas of steel cm², depths measured
// downwards from the top edge.
//
// Standard section types: 1 rectangle (bw, h), 2 flange at the top (bw, h,
// bo, ho), 3 flange at the bottom (bw, h, bu, hu), 4 I section, 5 box (bw
// outer width, bo and bu the web thicknesses, ho and hu the slabs).
#pragma once
#include <array>
#include <cstdint>

// The kernel's work block: the last section handed over, its values, the
// last transformed values, and the per-layer cracking values of STB_MRISS.
struct STB_KERNWERTE_t {
  double h = 0, bw = 0, ho = 0, bo = 0, hu = 0, bu = 0;
  std::int64_t typ = 0;
  // Per layer [1..6], written by the cracking-moment routine: steel strain
  // and stress of the uncracked section at Mcr, and of the cracked one.
  std::array<double, 7> eps_riss{};    // strain before cracking, per mille
  std::array<double, 7> sigma_vor{};   // stress before cracking, MN/m²
  std::array<double, 7> eps_nach{};    // strain after cracking, per mille
  std::array<double, 7> sigma_riss{};  // stress after cracking, MN/m²
  double e_oben_riss = 0, e_unten_riss = 0, kappa_riss = 0, m_riss = 0, n_riss = 0;
  double i = 0, zs = 0, a = 0, w_oben = 0, w_unten = 0, s = 0;
  double zi = 0, ai = 0, ii = 0;
};
extern STB_KERNWERTE_t STB_KERNWERTE;

void STB_I_QUERSCHNITT(const std::int64_t& typ, const double& bw, const double& h, const double& bo,
                       const double& ho, const double& bu, const double& hu, double& zs, double& a, double& i,
                       double& s);
// Arrays as pointers to element 1.
void STB_I_IDEELL_LAGEN(const std::int64_t& n, const double* as, const double* d, const double& alfa_e,
                        const double& zs, const double& a, const double& i, double& zi, double& ai, double& ii);
// mode 1 (and above 2) uncracked, 2 cracked with the neutral axis at depth
// x, 0 or less the concrete outline alone. S comes back as 0.
void I_QUER_IDEELL(const std::int64_t& mode, const std::int64_t& typ, const double& bw, const double& h,
                   const double& bo, const double& ho, const double& bu, const double& hu, const std::int64_t& n,
                   const double* d, const double* as, const double& alfa_e, const double& x, double& zi,
                   double& ai, double& ii, double& s);
// Values of a polygon with bars (record of 11, element 1 first: A, xc, yc,
// -, -, Ix, Iy, Ixy, smaller and larger principal moment, angle in degrees);
// mode 2 keeps what lies left of the line from (lx1, ly1) to (lx2, ly2).
void STB_I_POLYGON_IDEELL(const std::int64_t& mode, const std::int64_t& np, const double* x, const double* y,
                          const std::int64_t& nb, const double* xb, const double* yb, const double* ab,
                          const double& alfa_e, const double* lx, const double* ly, double* werte);

namespace kstb {
// The section turned upside down (for a negative moment): type 2 becomes 3
// with the bottom flange of the top one, 3 becomes 2, type 4 exchanges its
// flanges; other types keep their dimensions.
void querschnitt_spiegeln(std::int64_t& typ, double& bo, double& ho, double& bu, double& hu);
}  // namespace kstb
