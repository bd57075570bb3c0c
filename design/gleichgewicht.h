// Equilibrium of a reinforced standard section with given steel layers:
// the cracked equilibrium walk, the cracking, yield and ultimate moments,
// the fine equilibrium iteration and the moment-curvature line. Units and
// signs as the force routine's; curvatures per mille per m unless said.
//
// Codes: 0 done; 11 no equilibrium (N beyond the squash or tension capacity,
// a moment beyond the resistance, the strain range or the cycle limit
// exhausted); 544, 545 no yield or ultimate plane; 1234 aborted.
#pragma once
#include <cstdint>

namespace kstb {
inline constexpr std::int64_t kZyklenGrenze = 20000000;
inline constexpr std::int64_t kKeinFliessen = 544;
inline constexpr std::int64_t kKeinBruch = 545;
// Code of the last STB_MRISS walk (0, 11 or 1234): the routine itself has
// no code, the routines built on it pass this one on.
std::int64_t mriss_fehler();
}  // namespace kstb

void STB_ITERATION_GG_GERISSEN(const std::int64_t& typ, const double& n_ed, const double& m_ed, const double& bw,
                               const double& h, const double& bo, const double& ho, const double& bu, const double& hu,
                               const std::int64_t& n, const double* as, const double* d, double& e0, double& e1,
                               double* fs, double* fc, double* zc, double& ni, double& mi, double& ms, double& kappa,
                               double& ea, double& ei, std::int64_t& ierr);
void STB_MRISS(const std::int64_t& typ, const std::int64_t& n, const double* as, const double* d, const double& bw,
               const double& h, const double& bo, const double& ho, const double& bu, const double& hu,
               const double& n_ed, double& mcr, double& kappa_cr, double& e_unten, double& e_oben, double& zs,
               double& ea_i, double& ei_i);
void STB_MFLIESS(const std::int64_t& typ, const std::int64_t& n, const double* as, const double* d, const double& bw,
                 const double& h, const double& bo, const double& ho, const double& bu, const double& hu,
                 const double& n_ed, double& m, double& kappa, double& e1, double& e0, std::int64_t& ierr);
void STB_MBRUCH(const std::int64_t& typ, const std::int64_t& n, const double* as, const double* d, const double& bw,
                const double& h, const double& bo, const double& ho, const double& bu, const double& hu,
                const double& n_ed, double& m, double& kappa, double& e1, double& e0, std::int64_t& ierr);
void STB_ITERATION_GLEICHGEWICHT(const std::int64_t& typ, const double& n_ed, const double& m_ed, const double& bw,
                                 const double& h, const double& bo, const double& ho, const double& bu,
                                 const double& hu, const std::int64_t& n, const double* as, const double* d,
                                 double& e0, double& e1, double* fs, double* fc, double* zc, double& ni, double& mi,
                                 double& ms, double& kappa, double& eps_s, double& zi, double& ea, double& ei,
                                 std::int64_t& ierr, std::int64_t& gerissen);
// Table of `zeilen` (in: capacity R) rows by 4 columns, column-major:
// moment, curvature, e1, e0; closed by a row of zeros.
void STB_MKAPPA_LINIE_RECHNEN(const std::int64_t& typ, const double& n_ed, const double& bw, const double& h,
                              const double& bo, const double& ho, const double& bu, const double& hu,
                              const std::int64_t& n, const double* as, const double* d, double* tabelle,
                              std::int64_t& zeilen, std::int64_t& ierr);
void STB_KAPPA(const double& m, const double& mcr, const double& kappa_cr, const double& my, const double& kappa_y,
               const double& mu, const double& kappa_u, double& kappa);
void STB_ITERATION_KAPPA(const std::int64_t& typ, const double& n_ed, const double& m_ed, const double& bw,
                         const double& h, const double& bo, const double& ho, const double& bu, const double& hu,
                         const std::int64_t& n, const double* as, const double* d, double& kappa, double& ea,
                         double& ei, std::int64_t& ierr, std::int64_t& gerissen);
