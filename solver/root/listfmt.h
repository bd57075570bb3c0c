// Fixed-width number fields of the solver's listing (the edit descriptors
// Iw, Fw.d, Ew.d and Gw.d) and the work-vector accessors of the model input.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>

#include "solver/root/partition.h"

namespace detail::lf {

// Integer right-aligned in w columns; asterisks when it does not fit.
std::string fI(std::int64_t v, int w);
// A count of a header line (equations, matrix values, steps, iterations):
// right-aligned in w columns like Iw, but printed whole when it is wider,
// never as asterisks.
std::string fN(std::int64_t v, int w);
// Real with d decimals right-aligned in w columns; asterisks when too wide.
std::string fF(double v, int w, int d);
// Exponent form 0.ddddE+xx in w columns.
std::string fE(double v, int w, int d);
// General form: fixed with d significant digits and 4 trailing blanks when
// 0.1 <= |v| < 10^d, else the exponent form.
std::string fG(double v, int w, int d);
// Five blanks in front of a text (the listing's text lines).
inline std::string l5(const std::string& t) { return "     " + t; }
// A group-definition line of the listing: the label, `fillers` " ." pairs,
// the word label ("( npar(1) ) . . =") and the value as I5.
void echo_word(const std::string& label, int fillers, const char* word, int value);
// The group head of a family with the header words npar (1-based): the
// element definition (type, elements, type of analysis with `kinds` lines
// after "Eq. 0, Linear", nodes, integration points), and the material
// definition (model with its `models` lines, number of sets).
void echo_element_definition(const int* npar, const char* const* kinds, int nkinds);
void echo_material_definition(const int* npar, const char* const* models, int nmodels);
// The element-load definition of a group head: the title and
// `title_blanks` empty lines, the number of loads (npar(12)) and
// `count_blanks` empty lines, the iteration switch (npar(13)) with its two
// answers indented by `indent` blanks. The families differ in these.
void echo_load_definition(const int* npar, int title_blanks, int count_blanks, int indent);
// First line of a stress page of the current group (form feed, title,
// group number).
std::string stress_title();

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
// An 8-byte real at any word w (element-group blocks lay their real arrays
// out without padding, so they are copied byte by byte).
inline double getr(const std::int32_t* a, std::int64_t w) {
  double v;
  std::memcpy(&v, a + w, sizeof v);
  return v;
}
inline void setr(std::int32_t* a, std::int64_t w, double v) { std::memcpy(a + w, &v, sizeof v); }

}  // namespace detail::wv
