// Rotation matrix of a member and the block-diagonal transformations of
// element matrices and vectors between local and global axes: the
// arithmetic that the solver's beam routines and the main program's result
// plots share (each reports its own failures).
//
// T is 3 x 3, column by column (T(i, j) at (j - 1) * 3 + i - 1); row 1 is
// the local x axis in global components, row 2 local y, row 3 local z. Tb is
// the block-diagonal matrix with T in every 3 x 3 block of n freedoms.
#pragma once

namespace kbase::rot {

inline double& t(double* T, int i, int j) { return T[(j - 1) * 3 + i - 1]; }
inline double t(const double* T, int i, int j) { return T[(j - 1) * 3 + i - 1]; }

// Row `out` of T = row a x row b.
void cross_rows(double* T, int out, int a, int b);
double row_length(const double* T, int i);
// Divides the three rows of T by their lengths.
void normalise(double* T, const double* len);

// Unnormalised axes of the member from p1 to p2 with the direction point
// pd on the positive local y side: row 1 = p2 - p1, row 3 = row 1 x
// (pd - p1), row 2 = row 3 x row 1; len gets the three row lengths.
void member_axes(const double* p1, const double* p2, const double* pd, double* T, double* len);

// Kp (packed upper triangle, row by row) = Tb^T K Tb; K is nedof x nedof
// with leading dimension ndofmax, work holds nedof values.
void to_global_packed(int nedof, int ndofmax, const double* K, double* work, const double* T, double* Kp);
// K = Tb K Tb^T (upper triangle; the rest of the nedof x ndofmax values
// cleared); work holds nedof x ndofmax values.
void to_local(int nedof, int ndofmax, double* K, double* work, const double* T);
// v = Tb^T v (local to global) and v = Tb v (global to local); work n values.
void to_global_vector(int n, double* v, double* work, const double* T);
void to_local_vector(int n, double* v, double* work, const double* T);

}  // namespace kbase::rot
