// Fixed-width number fields of the solver's listing (the edit descriptors
// Iw, Fw.d, Ew.d and Gw.d) and the work-vector accessors of the model input.
#pragma once
#include <cstdint>
#include <string>

#include "solver/root/partition.h"

namespace detail::lf {

// Integer right-aligned in w columns; asterisks when it does not fit.
std::string fI(std::int64_t v, int w);
// Real with d decimals right-aligned in w columns; asterisks when too wide.
std::string fF(double v, int w, int d);
// Exponent form 0.ddddE+xx in w columns.
std::string fE(double v, int w, int d);
// General form: fixed with d significant digits and 4 trailing blanks when
// 0.1 <= |v| < 10^d, else the exponent form.
std::string fG(double v, int w, int d);
// Five blanks in front of a text (the listing's text lines).
inline std::string l5(const std::string& t) { return "     " + t; }

}  // namespace detail::lf

namespace detail::wv {

// An 8-byte real array starting at word w of the work vector a (a[w] is
// word w, the vector on an 8-byte boundary): real arrays start at even
// words (numpart::real_word).
inline double* real(std::int32_t* a, std::int64_t w) { return reinterpret_cast<double*>(a + w); }
inline std::int32_t* ints(std::int32_t* a, std::int64_t w) { return a + w; }
// Start of a real array of `words` words at or behind w: aligned when it
// holds anything (an empty array takes no padding).
inline std::int64_t rw(std::int64_t w, std::int64_t words = 1) { return words > 0 ? numpart::real_word(w) : w; }

}  // namespace detail::wv
