// Internal forces of a standard section with steel layers under a linear
// strain plane: e0 at the top edge, e1 at the depth of layer 1 (per mille,
// compression negative); depths from the top edge in m, layer areas cm²,
// forces kN (tension positive), moments kNm (positive with the top edge
// compressed), EA MN, ES MN·m, EI MN·m². Arrays are pointers to element 1.
#pragma once
#include <cstdint>

namespace kstb {
// Aborted by the user (Escape pending) or a section dimension not above 1e-4.
inline constexpr std::int64_t kAbbruch = 1234;
// Calls of STB_KRAEFTE since the counter was last cleared (for the
// benchmarks and the tests of the walks).
extern std::int64_t kraefte_aufrufe;
}  // namespace kstb

// Fc and zc hold 4 values each (compression, tension, 0, sum); Fs n values.
void STB_KRAEFTE(const std::int64_t& typ, const double& e0, const double& e1, const double& bw, const double& h,
                 const double& bo, const double& ho, const double& bu, const double& hu, const std::int64_t& n,
                 const double* as, const double* d, double& xi, double* fs, double* fc, double* zc, double& nsum,
                 double& m, double& ms, double& zs, double& zi, double& ea, double& ei, std::int64_t& ierr);
void STB_BETONKRAEFTE(const std::int64_t& typ, const double& e0, const double& e1, const double& bw, const double& h,
                      const double& bo, const double& ho, const double& bu, const double& hu, double& xi,
                      const double& zs, const double& d1, double* fc, double* zc, double& ea, double& es,
                      double& ei);
void STB_STAHLKRAEFTE(const double& e0, const double& e1, const std::int64_t& n, const double* as, const double* d,
                      const double& zs, double* fs, double& fsum, double& msum, double& ms, double& ea, double& es,
                      double& ei);
// One strip of width b from max(0, z_unten) to min(z_oben1, z_oben2).
void STB_BKRAFT(const std::int64_t& gesetz, const double& b, const double& z_oben1, const double& d1, const double& zs,
                const double& e0, const double& e1, const double& z_unten, const double& z_oben2, double& f,
                double& zf, double& ea, double& es, double& ei);
