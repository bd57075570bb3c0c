// Inner parts of the Fortran formatter shared by its writer and reader: the
// parsed format and the number digits.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kbase::detail {

enum class Op {
  Int,       // I
  Fixed,     // F
  Exp,       // E
  ExpD,      // D
  Sci,       // ES
  Eng,       // EN
  General,   // G
  Logical,   // L
  Text,      // A
  Literal,   // '...', "...", nH...
  Skip,      // nX, TRn
  Back,      // TLn
  Tab,       // Tn
  Slash,     // /
  Colon,     // :
  Scale,     // kP
  SignPlus,  // SP
  SignNone,  // SS, S
  BlankNull, // BN
  BlankZero, // BZ
};

struct FmtOp {
  Op op = Op::Literal;
  int w = -1;  // -1: not given
  int d = -1;
  int e = -1;
  int n = 0;   // X, T, TL, TR, P, '/'
  std::string lit;
};

inline bool is_data(Op op) {
  return op == Op::Int || op == Op::Fixed || op == Op::Exp || op == Op::ExpD || op == Op::Sci ||
         op == Op::Eng || op == Op::General || op == Op::Logical || op == Op::Text;
}

// The descriptors that move within the record (X, TR, TL, T) or set the
// scale factor (P) act alike in writing and reading: applied to the record
// position and the scale, true when op was one of them.
inline bool apply_position(const FmtOp& op, std::size_t& pos, int& scale) {
  const auto n = static_cast<std::size_t>(op.n);
  switch (op.op) {
    case Op::Skip:
      pos += n;
      return true;
    case Op::Back:
      pos = pos >= n ? pos - n : 0;
      return true;
    case Op::Tab:
      pos = static_cast<std::size_t>(op.n - 1);
      return true;
    case Op::Scale:
      scale = op.n;
      return true;
    default:
      return false;
  }
}

// A format unrolled: one pass from the start, and the part that reversion
// repeats (from the last top-level group to the end).
struct Format {
  std::vector<FmtOp> first;
  std::vector<FmtOp> again;
};

// Parses "(...)"; throws FormatError.
Format parse_format(std::string_view fmt);

// The decimal digits of |v| rounded to n significant digits (n >= 1) and the
// decimal exponent e10 of the first digit (v = d.ddd x 10^e10). v != 0.
void sig_digits(double v, int n, std::string& digits, int& e10);

// "Infinity", "Inf", "NaN" in a field of w as gfortran writes them.
std::string edit_nonfinite(double v, int w, bool plus);

}  // namespace kbase::detail
