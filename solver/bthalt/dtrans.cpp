// Rotation matrix of a member and the block-diagonal transformations of
// element matrices and vectors between local and global axes.
#include <cmath>

#include "solver/bthalt/bthii.h"
#include "solver/root/listfmt.h"
#include "solver/root/protocol.h"

using detail::FreeLine;

namespace {

inline double& t(double* T, int i, int j) { return T[(j - 1) * 3 + i - 1]; }
inline double t(const double* T, int i, int j) { return T[(j - 1) * 3 + i - 1]; }
inline int block(int i) { return 3 * ((i - 1) / 3); }

void node1_lines(const double* xyz) {
  using detail::lf::fF;
  detail::prot_raw("          X - Koordinate = " + fF(xyz[0], 10, 5));
  detail::prot_raw("          Y - Koordinate = " + fF(xyz[1], 10, 5));
  detail::prot_raw("          Z - Koordinate = " + fF(xyz[2], 10, 5));
}

// Divides the three rows of T by their lengths.
void normalise(double* T, const double* len) {
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) t(T, i, j) /= len[i - 1];
}

double row_length(const double* T, int i) {
  return std::sqrt(t(T, i, 1) * t(T, i, 1) + t(T, i, 2) * t(T, i, 2) + t(T, i, 3) * t(T, i, 3));
}

void cross_rows(double* T, int out, int a, int b) {
  const double x = t(T, a, 2) * t(T, b, 3) - t(T, a, 3) * t(T, b, 2);
  const double y = t(T, a, 3) * t(T, b, 1) - t(T, a, 1) * t(T, b, 3);
  const double z = t(T, a, 1) * t(T, b, 2) - t(T, a, 2) * t(T, b, 1);
  t(T, out, 1) = x;
  t(T, out, 2) = y;
  t(T, out, 3) = z;
}

int count_check(int n, const char* text, const char* tag) {
  if (n % 3 == 0 && n >= 0 && n <= 60) return 0;
  detail::prot_raw(std::string(" ") + text);
  return detail::fail(tag);
}

}  // namespace

int DTRANS(int m, const double* xyz, double* T) {
  for (int j = 1; j <= 3; ++j) {
    t(T, 1, j) = xyz[3 + j - 1] - xyz[j - 1];
    t(T, 2, j) = xyz[3 * m + j - 1] - xyz[j - 1];
  }
  cross_rows(T, 3, 1, 2);
  cross_rows(T, 2, 3, 1);
  const double len[3] = {row_length(T, 1), row_length(T, 2), row_length(T, 3)};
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
  normalise(T, len);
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
  cross_rows(T, 3, 1, 2);
  cross_rows(T, 2, 3, 1);
  const double len[3] = {row_length(T, 1), row_length(T, 2), row_length(T, 3)};
  if (len[0] < 1.0e-5) {
    detail::prot_raw(" FEHLER in DTRANSR, Berechnung der Transformationsmatrix:");
    detail::prot_raw(" Stabendknoten entspricht dem Stabanfangsknoten !");
    node1_lines(xyz);
    return detail::fail("<BTHII> DTRANSR");
  }
  normalise(T, len);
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
  auto k = [&](int i, int j) { return K[(j - 1) * ndofmax + i - 1]; };
  for (int i = 1; i <= nedof; ++i) {
    const int bi = block(i), l = i - bi;
    for (int j = 1; j <= nedof; ++j)
      work[j - 1] = k(j, bi + 1) * t(T, 1, l) + k(j, bi + 2) * t(T, 2, l) + k(j, bi + 3) * t(T, 3, l);
    int pos = i;
    for (int j = 1; j <= i; ++j) {
      const int bj = block(j), lj = j - bj;
      Kp[pos - 1] = t(T, 1, lj) * work[bj] + t(T, 2, lj) * work[bj + 1] + t(T, 3, lj) * work[bj + 2];
      pos += nedof - j;
    }
  }
  return 0;
}

int DTRGL(int nedof, int ndofmax, double* K, double* work, const double* T) {
  if (count_check(nedof, "FEHLER in DTRLG, ndofe ist KEIN Vielfaches von 3 !", "<BTHII> DTRGL") != 0) return 1;
  if (count_check(ndofmax, "FEHLER in DTRLG, ndofmax ist KEIN Vielfaches von 3 !", "<BTHII> DTRGL") != 0) return 1;
  auto k = [&](int i, int j) -> double& { return K[(j - 1) * ndofmax + i - 1]; };
  auto b = [&](int i, int j) -> double& { return work[(j - 1) * ndofmax + i - 1]; };
  for (int i = 0; i < nedof * ndofmax; ++i) work[i] = 0.0;
  for (int i = 1; i <= nedof; ++i)
    for (int j = 1; j <= nedof; ++j) {
      const int bi = block(i);
      double s = 0.0;
      for (int q = 1; q <= 3; ++q) s += t(T, i - bi, q) * k(bi + q, j);
      b(i, j) = s;
    }
  for (int i = 0; i < nedof * ndofmax; ++i) K[i] = 0.0;
  for (int i = 1; i <= nedof; ++i)
    for (int j = i; j <= nedof; ++j) {
      const int bj = block(j);
      double s = 0.0;
      for (int q = 1; q <= 3; ++q) s += b(i, bj + q) * t(T, j - bj, q);
      k(i, j) = s;
    }
  return 0;
}

int DTRLGV(int n, double* v, double* work, const double* T) {
  if (count_check(n, "FEHLER in DTRLG, ndofe ist KEIN Vielfaches von 3 !", "<BTHII> DTRLGV") != 0) return 1;
  for (int b = 0; b < n; b += 3)
    for (int j = 1; j <= 3; ++j) work[b + j - 1] = t(T, 1, j) * v[b] + t(T, 2, j) * v[b + 1] + t(T, 3, j) * v[b + 2];
  for (int i = 0; i < n; ++i) v[i] = work[i];
  return 0;
}

int DTRGLV(int n, double* v, double* work, const double* T) {
  if (count_check(n, "FEHLER in DTRLG, ndofe ist KEIN Vielfaches von 3 !", "<BTHII> DTRGLV") != 0) return 1;
  for (int b = 0; b < n; b += 3)
    for (int j = 1; j <= 3; ++j) work[b + j - 1] = t(T, j, 1) * v[b] + t(T, j, 2) * v[b + 1] + t(T, j, 3) * v[b + 2];
  for (int i = 0; i < n; ++i) v[i] = work[i];
  return 0;
}
