/*
 * Makes the 3 x 3 axes of a member from its node coordinates and applies such a matrix to element
 * matrices and vectors. `RTRANS` builds T; the other routines check their counts first and leave
 * the arithmetic to the block rotation, so a refused count changes no array.
 */
#include "fe/auswertung/rtrans.h"

#include "core/base/blockrot.h"
#include "core/system/errorfile.h"

namespace {

// The block table of the transformations holds 60 freedoms.
constexpr std::int64_t kMaxFreedoms = 60;

int count_check(std::int64_t n, const char* text, const char* name) {
  // Accepts 0 to 60 in steps of 3: 6 gives 2.0 on both sides, 7 gives 2.33 against 2 and is
  // refused. The bound also keeps the later narrowing to int exact.
  if (n >= 0 && n <= kMaxFreedoms && static_cast<double>(n) / 3.0 == static_cast<double>(n / 3)) return 0;
  GKSERR(text);
  GKSERR(name);
  return 1;
}

}  // namespace

int RTRANS(std::int64_t m, const double* xyz, double* T) {
  double len[3];
  if (m < 1) {
    GKSERR("RTRANS");
    return 1;
  }
  // The axes come from the first, second and last node, three coordinates each; with m = 4 the
  // last starts at xyz + 9.
  kbase::rot::member_axes(xyz, xyz + 3, xyz + 3 * (m - 1), T, len);
  // Must come before `normalise`, as a vanishing length gives no direction.
  if (len[0] <= 1e-5 || len[2] <= 1e-5) {
    GKSERR("RTRANS");
    return 1;
  }
  kbase::rot::normalise(T, len);
  return 0;
}

int RTRLG(std::int64_t nedof, std::int64_t ndofmax, const double* K, double* work, const double* T, double* Kp) {
  if (count_check(nedof, "FEHLER in RTRLG, nedof ist KEIN Vielfaches von 3!", "RTRLG") != 0 ||
      count_check(ndofmax, "FEHLER in RTRLG, ndofmax ist KEIN Vielfaches von 3!", "RTRLG") != 0)
    return 1;
  kbase::rot::to_global_packed(static_cast<int>(nedof), static_cast<int>(ndofmax), K, work, T, Kp);
  return 0;
}

int RTRGL(std::int64_t nedof, std::int64_t ndofmax, double* K, double* work, const double* T) {
  if (count_check(nedof, "FEHLER in RTRLG, ndofe ist KEIN Vielfaches von 3!", "RTRGL") != 0 ||
      count_check(ndofmax, "FEHLER in RTRLG, ndofmax ist KEIN Vielfaches von 3!", "RTRGL") != 0)
    return 1;
  // K is both input and result here, whereas `RTRLG` leaves K alone and fills Kp.
  kbase::rot::to_local(static_cast<int>(nedof), static_cast<int>(ndofmax), K, work, T);
  return 0;
}

int RTRLGV(std::int64_t n, double* v, double* work, const double* T) {
  if (count_check(n, "FEHLER in RTRLG, ndofe ist KEIN Vielfaches von 3!", "RTRLGV") != 0) return 1;
  kbase::rot::to_global_vector(static_cast<int>(n), v, work, T);
  return 0;
}

int RTRGLV(std::int64_t n, double* v, double* work, const double* T) {
  if (count_check(n, "FEHLER in RTRLG, ndofe ist KEIN Vielfaches von 3!", "RTRGLV") != 0) return 1;
  kbase::rot::to_local_vector(static_cast<int>(n), v, work, T);
  return 0;
}
