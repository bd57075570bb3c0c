// Rotation matrix of a member and the block-diagonal transformations of
// element matrices and vectors between local and global axes.
#include <cmath>

#include "core/base/blockrot.h"
#include "solver/bthalt/bthii.h"
#include "solver/root/listfmt.h"
#include "solver/root/protocol.h"

using detail::FreeLine;

namespace {

using kbase::rot::t;

void node1_lines(const double* xyz) {
  using detail::lf::fF;
  detail::prot_raw("          X - Koordinate = " + fF(xyz[0], 10, 5));
  detail::prot_raw("          Y - Koordinate = " + fF(xyz[1], 10, 5));
  detail::prot_raw("          Z - Koordinate = " + fF(xyz[2], 10, 5));
}

int count_check(int n, const char* text, const char* tag) {
  if (n % 3 == 0 && n >= 0 && n <= 60) return 0;
  detail::prot_raw(std::string(" ") + text);
  return detail::fail(tag);
}

}  // namespace

int DTRANS(int m, const double* xyz, double* T) {
  double len[3];
  kbase::rot::member_axes(xyz, xyz + 3, xyz + 3 * m, T, len);
  if (len[0] <= 1e-5) {
    detail::prot_raw(" FEHLER in DTRANS, Berechnung der Transformationsmatrix :");
    detail::prot_raw(" Stabendknoten entspricht dem Stabanfangsknoten !");
    node1_lines(xyz);
    return detail::fail("<BTHII> DTRANS");
  }
  if (len[2] <= 1e-5) {
    detail::prot_raw(" FEHLER in DTRANS, Berechnung der Transformationsmatrix :");
    detail::prot_raw(" Richtungsknoten liegt auf der Stabachse !");
    node1_lines(xyz);
    return detail::fail("<BTHII> DTRANS");
  }
  kbase::rot::normalise(T, len);
  return 0;
}

int DTRANSR(int count, const double* xyz, double beta, double* T) {
  (void)count;
  const double dx = xyz[3] - xyz[0], dy = xyz[4] - xyz[1], dz = xyz[5] - xyz[2];
  t(T, 1, 1) = dx, t(T, 1, 2) = dy, t(T, 1, 3) = dz;
  if (std::fabs(dx) >= 1.0e-8 || std::fabs(dy) >= 1.0e-8) {
    t(T, 2, 1) = -dy, t(T, 2, 2) = dx, t(T, 2, 3) = 0.0;
  } else {
    t(T, 2, 1) = 0.0, t(T, 2, 2) = 1.0, t(T, 2, 3) = 0.0;
  }
  kbase::rot::cross_rows(T, 3, 1, 2);
  kbase::rot::cross_rows(T, 2, 3, 1);
  const double len[3] = {kbase::rot::row_length(T, 1), kbase::rot::row_length(T, 2), kbase::rot::row_length(T, 3)};
  if (len[0] < 1.0e-5) {
    detail::prot_raw(" FEHLER in DTRANSR, Berechnung der Transformationsmatrix:");
    detail::prot_raw(" Stabendknoten entspricht dem Stabanfangsknoten !");
    node1_lines(xyz);
    return detail::fail("<BTHII> DTRANSR");
  }
  kbase::rot::normalise(T, len);
  const double c = std::cos(beta), s = std::sin(beta);
  for (int j = 1; j <= 3; ++j) {
    const double ey = t(T, 2, j), ez = t(T, 3, j);
    t(T, 2, j) = c * ey + s * ez;
    t(T, 3, j) = c * ez - s * ey;
  }
  return 0;
}

int DTRLG(int nedof, int ndofmax, const double* K, double* work, const double* T, double* Kp) {
  if (count_check(nedof, "FEHLER in DTRLG, nedof ist KEIN Vielfaches von 3 !", "<BTHII> DTRLG") != 0) return 1;
  if (count_check(ndofmax, "FEHLER in DTRLG, ndofmax ist KEIN Vielfaches von 3 !", "<BTHII> DTRLG") != 0) return 1;
  kbase::rot::to_global_packed(nedof, ndofmax, K, work, T, Kp);
  return 0;
}

int DTRGL(int nedof, int ndofmax, double* K, double* work, const double* T) {
  if (count_check(nedof, "FEHLER in DTRLG, ndofe ist KEIN Vielfaches von 3 !", "<BTHII> DTRGL") != 0) return 1;
  if (count_check(ndofmax, "FEHLER in DTRLG, ndofmax ist KEIN Vielfaches von 3 !", "<BTHII> DTRGL") != 0) return 1;
  kbase::rot::to_local(nedof, ndofmax, K, work, T);
  return 0;
}

int DTRLGV(int n, double* v, double* work, const double* T) {
  if (count_check(n, "FEHLER in DTRLG, ndofe ist KEIN Vielfaches von 3 !", "<BTHII> DTRLGV") != 0) return 1;
  kbase::rot::to_global_vector(n, v, work, T);
  return 0;
}

int DTRGLV(int n, double* v, double* work, const double* T) {
  if (count_check(n, "FEHLER in DTRLG, ndofe ist KEIN Vielfaches von 3 !", "<BTHII> DTRGLV") != 0) return 1;
  kbase::rot::to_local_vector(n, v, work, T);
  return 0;
}
