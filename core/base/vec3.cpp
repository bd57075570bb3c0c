// Spatial vectors and 3 x 3 matrices (see vec3.h).
#include "core/base/vec3.h"

#include <algorithm>
#include <cmath>

#include "core/base/geom2d.h"
#include "core/base/matrix.h"

namespace {

using i64 = std::int64_t;

// Element (i, j) of a 3 x 3 matrix.
inline double& m3(double* m, int i, int j) { return m[(i - 1) + 3 * (j - 1)]; }
inline double m3(const double* m, int i, int j) { return m[(i - 1) + 3 * (j - 1)]; }

void set_rows(double* m, double r11, double r12, double r13, double r21, double r22, double r23,
              double r31, double r32, double r33) {
  m3(m, 1, 1) = r11;
  m3(m, 1, 2) = r12;
  m3(m, 1, 3) = r13;
  m3(m, 2, 1) = r21;
  m3(m, 2, 2) = r22;
  m3(m, 2, 3) = r23;
  m3(m, 3, 1) = r31;
  m3(m, 3, 2) = r32;
  m3(m, 3, 3) = r33;
}

// V = M V, through the matrix product with a copy of V as right operand.
void apply(const double* m, double* v) {
  const double copy[3] = {v[0], v[1], v[2]};
  MMUL(3, 3, m, 3, 1, copy, v);
}

// A rotation by an angle below the rotation tolerance, either way, is none.
bool turns(double phi) { return std::fabs(phi) >= kbase::kRotZero; }

double length(const double* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

}  // namespace

void V3_BETRAG(const double* V, double& B) { B = length(V); }

void V3_EINHEIT(double* V) {
  const double b = length(V);
  if (b == 0.0) return;
  for (int i = 0; i < 3; ++i) V[i] /= b;
}

void V3_SMULTI(const double* V, const double& S, double* R) {
  const double s = S;
  for (int i = 0; i < 3; ++i) R[i] = s * V[i];
}

void V3_SDIVI(const double* V, const double& S, double* R) {
  const double s = S;
  for (int i = 0; i < 3; ++i) R[i] = (s == 0.0) ? 0.0 : V[i] / s;
}

void V3_SPRODUKT(const double* A, const double* B, double& S) {
  S = A[0] * B[0] + A[1] * B[1] + A[2] * B[2];
}

void V3_VPRODUKT(const double* A, const double* B, double* C) {
  const double c1 = A[1] * B[2] - A[2] * B[1];
  const double c2 = A[2] * B[0] - A[0] * B[2];
  const double c3 = A[0] * B[1] - A[1] * B[0];
  C[0] = c1;
  C[1] = c2;
  C[2] = c3;
}

void V3_WINKEL(const double* A, const double* B, double& W) {
  const double la = length(A);
  const double lb = length(B);
  if (la <= 0.0 || lb <= 0.0) {
    W = 0.0;
    return;
  }
  const double q = (A[0] * B[0] + A[1] * B[1] + A[2] * B[2]) / (la * lb);
  W = std::acos(std::clamp(q, -1.0, 1.0));
}

void V3_VEK_EIN(const i64& K, double* E) {
  const i64 k = K;
  E[0] = (k != 2 && k != 3) ? 1.0 : 0.0;
  E[1] = (k == 2) ? 1.0 : 0.0;
  E[2] = (k == 3) ? 1.0 : 0.0;
}

void V3_DET(const double* M, double& D) {
  D = m3(M, 1, 1) * (m3(M, 2, 2) * m3(M, 3, 3) - m3(M, 2, 3) * m3(M, 3, 2)) +
      m3(M, 1, 2) * (m3(M, 2, 3) * m3(M, 3, 1) - m3(M, 2, 1) * m3(M, 3, 3)) +
      m3(M, 1, 3) * (m3(M, 2, 1) * m3(M, 3, 2) - m3(M, 2, 2) * m3(M, 3, 1));
}

void V3_MAT_SCAL(const double& S1, const double& S2, const double& S3, double* M) {
  set_rows(M, S1, 0, 0, 0, S2, 0, 0, 0, S3);
}

void V3_MAT_PHI_X(const double& PHI, double* M) {
  const double c = std::cos(PHI), s = std::sin(PHI);
  set_rows(M, 1, 0, 0, 0, c, s, 0, -s, c);
}

void V3_MAT_PHI_Y(const double& PHI, double* M) {
  const double c = std::cos(PHI), s = std::sin(PHI);
  set_rows(M, c, 0, s, 0, 1, 0, -s, 0, c);
}

void V3_MAT_PHI_Z(const double& PHI, double* M) {
  const double c = std::cos(PHI), s = std::sin(PHI);
  set_rows(M, c, s, 0, -s, c, 0, 0, 0, 1);
}

void V3_MAT_PHI_XYZ(const double& PHIX, const double& PHIY, const double& PHIZ, double* M) {
  double mx[9], my[9], mz[9], mxy[9];
  V3_MAT_PHI_X(PHIX, mx);
  V3_MAT_PHI_Y(PHIY, my);
  V3_MAT_PHI_Z(PHIZ, mz);
  MMUL(3, 3, mx, 3, 3, my, mxy);
  MMUL(3, 3, mxy, 3, 3, mz, M);
}

void V3_ROT_X(const double& PHI, double* V) {
  if (!turns(PHI)) return;
  double m[9];
  V3_MAT_PHI_X(PHI, m);
  apply(m, V);
}

void V3_ROT_Y(const double& PHI, double* V) {
  if (!turns(PHI)) return;
  double m[9];
  V3_MAT_PHI_Y(PHI, m);
  apply(m, V);
}

void V3_ROT_Z(const double& PHI, double* V) {
  if (!turns(PHI)) return;
  double m[9];
  V3_MAT_PHI_Z(PHI, m);
  apply(m, V);
}

void V3_ROT_XYZ(const double& PHIX, const double& PHIY, const double& PHIZ, double* V) {
  const double px = PHIX, py = PHIY, pz = PHIZ;
  V3_ROT_X(px, V);
  V3_ROT_Y(py, V);
  V3_ROT_Z(pz, V);
}

void V3_SKALIEREN(const double& S1, const double& S2, const double& S3, double* V) {
  double m[9];
  V3_MAT_SCAL(S1, S2, S3, m);
  apply(m, V);
}
