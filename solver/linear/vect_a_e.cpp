#include "solver/linear/vect_a_e.h"

#include "solver/root/protocol.h"

namespace {
template <class T>
void copy(T* A, const T* B, std::int32_t n) {
  for (std::int32_t i = 0; i < n; ++i) A[i] = B[i];
}
}  // namespace

int DVECT_A_EQ_B(double* A, const double* B, std::int32_t n) {
  detail::trace("<LINEAR> VECT_A_E");
  copy(A, B, n);
  return 0;
}
int RVECT_A_EQ_B(float* A, const float* B, std::int32_t n) {
  detail::trace("<LINEAR> RVECT_A_EQ_B");
  copy(A, B, n);
  return 0;
}
int IVECT_A_EQ_B(std::int32_t* A, const std::int32_t* B, std::int32_t n) {
  detail::trace("<LINEAR> IVECT_A_EQ_B");
  copy(A, B, n);
  return 0;
}
