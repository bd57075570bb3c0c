// The main program's rotation matrix of a member (or of a plate element's
// plane) and the block-diagonal transformations between local and global
// axes, for the result plots. Integer arguments are 8 bytes; failures go to
// the error file (GKSERR: the message, then the routine's name). Results 0
// done, 1 failed. T is 3 x 3, column by column; row 1 local x, row 2
// local y, row 3 local z in global components.
#pragma once
#include <cstdint>

// T from point 1, point 2 and point m of the point array (x, y, z each):
// local x from point 1 to point 2, point m on the positive local y side.
int RTRANS(std::int64_t m, const double* xyz, double* T);
// Kp (packed upper triangle, row by row) = Tb^T K Tb for nedof freedoms of
// K (leading dimension ndofmax); work nedof values.
int RTRLG(std::int64_t nedof, std::int64_t ndofmax, const double* K, double* work, const double* T, double* Kp);
// K = Tb K Tb^T (upper triangle); work nedof x ndofmax values.
int RTRGL(std::int64_t nedof, std::int64_t ndofmax, double* K, double* work, const double* T);
// v = Tb^T v (local to global) and v = Tb v (global to local), n values.
int RTRLGV(std::int64_t n, double* v, double* work, const double* T);
int RTRGLV(std::int64_t n, double* v, double* work, const double* T);
