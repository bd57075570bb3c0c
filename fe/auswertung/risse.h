// The crack pattern of a load step of a nonlinear calculation: at every
// result point of a cracking plane element or layered plate a short line
// across the direction in which the concrete has cracked, read from the
// element result file (.mom) on unit 2.
#pragma once
#include <cstdint>

// Draws the cracks of load step `schritt` of the groups to plot into the
// placed picture, one object. 0 drawn (also when nothing cracked), 1 failed
// ("<AUSW> CRACK " in the error file; lines drawn before stay).
int CRACK(const std::int64_t& schritt);
// Command 5: the load step, the element result file, the groups, the
// picture, the cracks.
int AWCRACK();

namespace kausw {
// The Gauss-Legendre abscissae of order n (1..6) in ascending order into g;
// their count (0 for an order outside 1..6).
int gauss_abszissen(std::int64_t n, double* g);
// The orders along xi and eta of a plane element of layout code `code`
// for the group's integration order f (an order below 1 gives no points).
void gauss_ordnungen(std::int64_t code, std::int64_t f, std::int64_t& along_xi, std::int64_t& along_eta);
}  // namespace kausw
