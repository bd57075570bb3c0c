// Fixed-width number fields of the solver's listing (the edit descriptors
// Iw, Fw.d, Ew.d and Gw.d) and the work-vector accessors of the model input.
#pragma once
#include <cstdint>
#include <string>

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
// word w). The run driver aligns the vector so that odd words lie on 8-byte
// boundaries; real arrays therefore start at odd words (see rw).
inline double* real(std::int32_t* a, std::int64_t w) { return reinterpret_cast<double*>(a + w); }
inline std::int32_t* ints(std::int32_t* a, std::int64_t w) { return a + w; }
// The first word at or behind w at which an 8-byte real may start.
inline std::int64_t rw(std::int64_t w) { return (w % 2 != 0) ? w : w + 1; }

}  // namespace detail::wv
