// Bending design of the standard sections with axial force: the strain plane
// of the force routine is stepped from the ultimate plane (top edge at the
// ultimate concrete strain, layer 1 at 25 per mille) in steps of 0.01 per
// mille until the internal forces carry N and M; where Ms moves one way along
// the steps, the grid of steps is searched by bisection for the plane the
// step walk reaches. Layer 1 is the tension layer, layer 2 the compression
// layer; a negative moment designs the section turned upside down. Units and
// signs as the force routine's.
//
// Error codes: 0 done; 1234 aborted (Escape or a vanishing section);
// 11 no design (the iteration limit reached, or a design that needs layer
// 2 on a section with one layer).
#pragma once
#include <cstdint>

#include "design/gittersuche.h"  // bemessung_jeder_schritt

namespace kstb {
inline constexpr std::int64_t kKeinGleichgewicht = 11;
// Planes of the walk per design (also those the grid search passes over).
inline constexpr std::int64_t kBemessungsGrenze = 400000;
}  // namespace kstb

void STB_BIEGEBEM(const std::int64_t& mode, const std::int64_t& typ, double& xi, double& e0, double& e1,
                  const double& n_ed, const double& m_ed, const double& bw, const double& h, const double& bo,
                  const double& ho, const double& bu, const double& hu, const std::int64_t& n, double* as,
                  const double* d, double* fs, double* fc, double* zc, double& zi, double& n_int, double& m_int,
                  double& ms_int, std::int64_t& ierr);
void STB_BEMB(const std::int64_t& typ, double& xi, const double& n_ed, const double& m_ed, const double& bw,
              const double& h, const double& bo, const double& ho, const double& bu, const double& hu,
              const std::int64_t& n, double* as, const double* d, std::int64_t& ierr);
void STB_BEMBSYM(const std::int64_t& typ, double& e0, double& e1, const double& n_ed, const double& m_ed,
                 const double& bw, const double& h, const double& bo, const double& ho, const double& bu,
                 const double& hu, const std::int64_t& n, double* as, const double* d, double* fs, double* fc,
                 double* zc, double& zi, double& n_int, double& m_int, double& ms_int, std::int64_t& ierr);
void STB_BBSYM(const std::int64_t& typ, const double& n_ed, const double& m_ed, const double& bw, const double& h,
               const double& bo, const double& ho, const double& bu, const double& hu, const std::int64_t& n,
               double* as, const double* d, std::int64_t& ierr);
void STB_REINERZUG(const double& m, const double& n, double& z1, double& z2, double& f1, double& f2);
void STB_SKRAFT(const double& m, const double& n, const double& unbenutzt, double& z, const double& hebel, double& f);
