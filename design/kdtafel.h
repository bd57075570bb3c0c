// Bending design of rectangles and T sections by the kd tables (C12 to C50):
// the quick design of the bending module and the FE design.
#pragma once
#include <cstdint>
#include <string_view>

// 0 designed (or nothing to design); 1 a class outside the tables (message,
// outputs untouched) or a moment beyond the tables or compression steel too
// far from the edge (areas -9999, message or protocol lines on the unit).
int KDTAB(const std::int64_t& unbenutzt, const std::int64_t& klasse, const std::int64_t& typ, const double& bw,
          const double& h, const double& bf, const double& hf, const double& a1, const double& a2, const double& m,
          const double& n, double& as_unten, double& as_oben, double& x, double& z, const std::int64_t& element,
          const std::int64_t& einheit);

namespace kstb {
// Row j (1..25) of the main table for a class column: xi, zeta, ks, kd.
bool kd_zeile(std::int64_t klasse, int j, double& xi, double& zeta, double& ks, double& kd);

// What a refusal of the kd tables names in its three lines: M (kNm), N
// (kN), kd, d (cm), b (m), the axis distances of the tension and the
// compression layer (cm).
struct KdVerweigerung {
  double m = 0, n = 0, kd = 0, d = 0, b = 0, a_zug = 0, a_druck = 0;
};
// KDTAB without its lines: a refusal (areas -9999, result 1) hands its
// values back in `v` for a caller that reports it once for many sections.
// A class outside the tables still says "kdTab: Falscher Beton".
int kdtab_still(std::int64_t klasse, std::int64_t typ, double bw, double h, double bf, double hf, double a1,
                double a2, double m, double n, double& as_unten, double& as_oben, double& x, double& z,
                KdVerweigerung& v);
// The three lines of a refusal on the unit: "kd-Bemessung nicht möglich,
// Element" with the element's number and `ort` (8-bit, may be empty), the
// moment and axial force, kd, d, b, d1, d2. 1 when a line cannot be
// written.
int kd_verweigerung_schreiben(int einheit, std::int64_t element, std::string_view ort, const KdVerweigerung& v);
}  // namespace kstb
