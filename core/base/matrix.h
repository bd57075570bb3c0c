// Dense matrices held by the caller: set, copy, add, multiply, transpose,
// Gauss elimination, inversion and determinant.
//
// A matrix of L rows and N columns is L x N consecutive values stored column
// by column: element (i, j), both from 1, is value number i + L (j - 1). The
// pointer is element (1, 1). Unless a routine takes a leading dimension of its
// own (MGAUSS), the row count is the distance between columns.
// Each real routine exists twice (plain name and name ending in 8) with the
// same behaviour, except the singularity threshold of MGAUSS (1e-10) and
// MGAUSS8 (1e-25), which MINV/MINVW and MINV8/MINVW8 inherit.
// Zero or negative counts make a routine do nothing; the solvers then report
// status 1.
#pragma once
#include <cstdint>

namespace kbase {
inline constexpr double kGaussTol = 1e-10;   // MGAUSS, MINV, MINVW
inline constexpr double kGaussTol8 = 1e-25;  // MGAUSS8, MINV8, MINVW8
inline constexpr std::int64_t kMinvMaxOrder = 10;  // MINV/MINV8 work in 100 values
inline constexpr double kDetZero = 1e-30;    // MDET8: pivot that forces a row exchange
}  // namespace kbase

void MZER(const std::int64_t& L, const std::int64_t& N, double* A);
void MZER8(const std::int64_t& L, const std::int64_t& N, double* A);
void MZERI(const std::int64_t& L, const std::int64_t& N, std::int64_t* IA);
void MEIN(const std::int64_t& N, double* A);
void MEIN8(const std::int64_t& N, double* A);
void MCON(const double& C, const std::int64_t& L, const std::int64_t& N, double* A);
void MCON8(const double& C, const std::int64_t& L, const std::int64_t& N, double* A);
void MCONI(const std::int64_t& IC, const std::int64_t& L, const std::int64_t& N, std::int64_t* IA);
void MGLEI(const std::int64_t& L, const std::int64_t& N, const double* A, double* B);
void MGLEI8(const std::int64_t& L, const std::int64_t& N, const double* A, double* B);
void MADDM(const std::int64_t& L, const std::int64_t& N, const double* A, const double* B, double* C);
void MADDM8(const std::int64_t& L, const std::int64_t& N, const double* A, const double* B, double* C);
void MSUBM(const std::int64_t& L, const std::int64_t& N, const double* A, const double* B, double* C);
void MSUBM8(const std::int64_t& L, const std::int64_t& N, const double* A, const double* B, double* C);
// Column K of A (N rows) += V; M, the column count of A, is not used.
void MADDV(const double* V, const std::int64_t& K, const std::int64_t& N, const std::int64_t& M,
           double* A);
void MADDV8(const double* V, const std::int64_t& K, const std::int64_t& N, const std::int64_t& M,
            double* A);
// C (L x N) = A (L x M) B (M2 x N) when M = M2; otherwise C stays.
void MMUL(const std::int64_t& L, const std::int64_t& M, const double* A, const std::int64_t& M2,
          const std::int64_t& N, const double* B, double* C);
void MMUL8(const std::int64_t& L, const std::int64_t& M, const double* A, const std::int64_t& M2,
           const std::int64_t& N, const double* B, double* C);
// B (N x L) = transpose of A (L x N).
void MTRN(const std::int64_t& L, const std::int64_t& N, const double* A, double* B);
void MTRN8(const std::int64_t& L, const std::int64_t& N, const double* A, double* B);
// Solves A X = B for K right-hand sides; N = leading dimension of A, B and X,
// M = order (1 <= M <= N). A and B are overwritten. 0 done, 1 singular.
int MGAUSS(const std::int64_t& N, const std::int64_t& M, double* A, const std::int64_t& K, double* B,
           double* X);
int MGAUSS8(const std::int64_t& N, const std::int64_t& M, double* A, const std::int64_t& K,
            double* B, double* X);
// A (N x N, 1 <= N <= 10) = its inverse. 0 done, 1 singular or N out of range.
int MINV(const std::int64_t& N, double* A);
int MINV8(const std::int64_t& N, double* A);
// As MINV with the caller's N x N work arrays E and X (no limit on N).
int MINVW(const std::int64_t& N, double* A, double* E, double* X);
int MINVW8(const std::int64_t& N, double* A, double* E, double* X);
// Determinant of A (N x N); A unchanged; N <= 0 gives 1.
double MDET8(const double* A, const std::int64_t& N);
