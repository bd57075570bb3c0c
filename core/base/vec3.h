// Spatial vectors and 3 x 3 matrices.
//
// A vector is three consecutive reals (x, y, z); a matrix nine consecutive
// reals stored column by column, element (i, j) at value i + 3 (j - 1).
// The axis matrices, c = cos PHI, s = sin PHI, row by row:
//   MX: (1,0,0) (0,c,s) (0,-s,c)   MY: (c,0,s) (0,1,0) (-s,0,c)
//   MZ: (c,s,0) (-s,c,0) (0,0,1)
// MX and MZ give the coordinates of a fixed vector in a system turned
// counterclockwise by PHI; MY turns the vector counterclockwise about y.
#pragma once
#include <cstdint>

void V3_BETRAG(const double* V, double& B);
// V divided by its length; a zero vector stays as it is.
void V3_EINHEIT(double* V);
void V3_SMULTI(const double* V, const double& S, double* R);
// R = V / S; a divisor of 0 gives the zero vector.
void V3_SDIVI(const double* V, const double& S, double* R);
void V3_SPRODUKT(const double* A, const double* B, double& S);
void V3_VPRODUKT(const double* A, const double* B, double* C);
// Angle between A and B in [0, pi]; 0 when either has no length.
void V3_WINKEL(const double* A, const double* B, double& W);
void V3_VEK_EIN(const std::int64_t& K, double* E);

void V3_DET(const double* M, double& D);
void V3_MAT_SCAL(const double& S1, const double& S2, const double& S3, double* M);
void V3_MAT_PHI_X(const double& PHI, double* M);
void V3_MAT_PHI_Y(const double& PHI, double* M);
void V3_MAT_PHI_Z(const double& PHI, double* M);
// M = MX(PHIX) MY(PHIY) MZ(PHIZ).
void V3_MAT_PHI_XYZ(const double& PHIX, const double& PHIY, const double& PHIZ, double* M);

// V = MX(PHI) V (MY, MZ); an angle below 1e-10 in magnitude changes nothing.
void V3_ROT_X(const double& PHI, double* V);
void V3_ROT_Y(const double& PHI, double* V);
void V3_ROT_Z(const double& PHI, double* V);
// V = MZ(PHIZ) MY(PHIY) MX(PHIX) V, each step skipped for a near-zero angle.
void V3_ROT_XYZ(const double& PHIX, const double& PHIY, const double& PHIZ, double* V);
// V = diag(S1, S2, S3) V.
void V3_SKALIEREN(const double& S1, const double& S2, const double& S3, double* V);
// The same, under the name the DXF reader's transforms use.
inline void V3_MAT_AUFBAU(const double& S1, const double& S2, const double& S3, double* V) {
  V3_SKALIEREN(S1, S2, S3, V);
}
