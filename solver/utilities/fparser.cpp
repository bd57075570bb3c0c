#include "solver/utilities/fparser.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "solver/root/protocol.h"

namespace fparser {

std::vector<CompiledFunction> FUNCTION_TABLE;
int EVAL_STATUS = 0;

namespace {

const char* const kOperatorChars = "+-*/^";
const char* const kFunctionNames = "abs  exp  log10log  sqrt sinh cosh tanh sin  cos  tan  asin acos atan ";
// The messages of the statuses 1 to 4: one text of four 32-character fields.
constexpr std::string_view EVAL_MESSAGES =
    "Division by zero                "
    "Argument of SQRT negative       "
    "Argument of LOG negative        "
    "Argument of ASIN or ACOS illegal";
static_assert(EVAL_MESSAGES.size() == 4 * 32);

std::vector<int> INPUT_COLUMN;

// 1-based character access; blank beyond the end.
char at(std::string_view t, int j) { return j >= 1 && j <= static_cast<int>(t.size()) ? t[j - 1] : ' '; }
int trimmed(std::string_view t) {
  int n = static_cast<int>(t.size());
  while (n > 0 && t[n - 1] == ' ') --n;
  return n;
}
bool is_op(char c) { return c != '\0' && std::string_view(kOperatorChars).find(c) != std::string_view::npos; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
std::string LOWCASE(std::string_view t) {
  std::string s(t);
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}
std::string_view sub(std::string_view t, int b, int e) {
  if (b < 1) b = 1;
  if (e > static_cast<int>(t.size())) e = static_cast<int>(t.size());
  if (e < b) return {};
  return t.substr(static_cast<std::size_t>(b - 1), static_cast<std::size_t>(e - b + 1));
}
int name_length(int code) { return trimmed(std::string_view(kFunctionNames + 5 * (code - 8), 5)); }

struct Stop {};

void REPLACE(std::string_view old, std::string_view nw, std::string& text) {
  const int n = trimmed(text), k = static_cast<int>(old.size());
  for (int j = 1; j <= n - k + 1; ++j)
    if (sub(text, j, j + k - 1) == old) text.replace(static_cast<std::size_t>(j - 1), static_cast<std::size_t>(k), nw);
}

void REMOVESPACES(std::string& text) {
  const int L = trimmed(text);
  INPUT_COLUMN.assign(static_cast<std::size_t>(L), 0);
  for (int k = 1; k <= L; ++k) INPUT_COLUMN[static_cast<std::size_t>(k - 1)] = k;
  int k = 1;
  while (trimmed(sub(text, k, L)) > 0 && k <= L) {
    if (text[static_cast<std::size_t>(k - 1)] == ' ') {
      for (int m = k; m < L; ++m) {
        text[static_cast<std::size_t>(m - 1)] = text[static_cast<std::size_t>(m)];
        INPUT_COLUMN[static_cast<std::size_t>(m - 1)] = INPUT_COLUMN[static_cast<std::size_t>(m)];
      }
      text[static_cast<std::size_t>(L - 1)] = ' ';
      INPUT_COLUMN[static_cast<std::size_t>(L - 1)] = 0;
    } else {
      ++k;
    }
  }
}

[[noreturn]] void PARSEERRMSG(int j, std::string_view input, const std::string* message, SyntaxError& err) {
  err.lines.clear();
  err.lines.push_back(message ? " *** Error in syntax of function string: " + *message
                              : std::string(" *** Error in syntax of function string:"));
  err.lines.emplace_back("");
  err.lines.push_back(" " + std::string(input));
  // beyond the columns of the working text the marker stands behind the text
  int col = j >= 1 && j <= static_cast<int>(INPUT_COLUMN.size()) ? INPUT_COLUMN[static_cast<std::size_t>(j - 1)]
                                                                   : trimmed(input) + 1;
  err.lines.push_back(std::string(static_cast<std::size_t>(col), ' ') + "?");
  throw Stop{};
}

void CHECKSYNTAX(std::string_view T, std::string_view input, const std::vector<std::string>& names, SyntaxError& err) {
  const int L = trimmed(T);
  int j = 1, P = 0;
  auto fail = [&](int pos, const char* m) {
    if (!m) PARSEERRMSG(pos, input, nullptr, err);
    const std::string s(m);
    PARSEERRMSG(pos, input, &s, err);
  };
  auto fail_s = [&](int pos, const std::string& s) { PARSEERRMSG(pos, input, &s, err); };
  for (;;) {
    if (j > L) fail(j, nullptr);
    char c = at(T, j);
    if (c == '-' || c == '+') {
      ++j;
      if (j > L) fail(j, "Missing operand");
      c = at(T, j);
      if (is_op(c)) fail(j, "Multiple operators");
    }
    const int f = MATHFUNCTIONINDEX(sub(T, j, L));
    if (f > 0) {
      j += name_length(f);
      if (j > L) fail(j, "Missing function argument");
      c = at(T, j);
      if (c != '(') fail(j, "Missing opening parenthesis");
    }
    if (c == '(') {
      ++P;
      ++j;
      continue;
    }
    int first = 1, next = 1;
    if (is_digit(c) || c == '.') {
      bool error = false;
      REALNUM(sub(T, j, L), &first, &next, &error);
      if (error) fail_s(j, "Invalid number format:  " + std::string(sub(T, j, j + next - 2)));
    } else if (VARIABLEINDEX(sub(T, j, L), names, &first, &next) == 0) {
      fail_s(j, "Invalid element: " + std::string(sub(T, j + first - 1, j + next - 2)));
    }
    j = j + next - 1;
    if (j > L) break;
    bool done = false;
    while (at(T, j) == ')') {
      --P;
      if (P < 0) fail(j, "Mismatched parenthesis");
      ++j;
      if (j > L) {
        done = true;
        break;
      }
    }
    if (done) break;
    if (is_op(at(T, j))) {
      if (j == L) fail(j, nullptr);
      if (is_op(at(T, j + 1))) fail(j + 1, "Multiple operators");
    } else {
      fail(j, "Missing operator");
    }
    ++j;
  }
  if (P > 0) fail(j, "Missing )");
}

void ADDCOMPILEDBYTE(CompiledFunction& f, int code) {
  ++f.opcode_count;
  if (!f.opcodes.empty()) f.opcodes[static_cast<std::size_t>(f.opcode_count - 1)] = static_cast<std::int8_t>(code);
}

int MATHITEMINDEX(CompiledFunction& f, std::string_view item, const std::vector<std::string>& names) {
  if (is_digit(at(item, 1)) || at(item, 1) == '.') {
    ++f.constant_count;
    if (!f.constants.empty()) f.constants[static_cast<std::size_t>(f.constant_count - 1)] = REALNUM(item);
    return OP_CONST;
  }
  const int k = VARIABLEINDEX(item, names);
  return k > 0 ? 21 + k : 0;
}

bool COMPLETELYENCLOSED(std::string_view T, int b, int e) {
  if (at(T, b) != '(' || at(T, e) != ')' || e <= b) return false;
  int d = 0;
  for (int k = b + 1; k <= e - 1; ++k) {
    if (T[static_cast<std::size_t>(k - 1)] == '(') ++d;
    if (T[static_cast<std::size_t>(k - 1)] == ')') --d;
    if (d < 0) return false;
  }
  return d == 0;
}

bool ISBINARYOP(int j, std::string_view T) {
  const char c = at(T, j);
  if (c == '*' || c == '/' || c == '^') return true;
  if (j == 1) return false;
  const char p = at(T, j - 1);
  if (is_op(p) || p == '(') return false;
  if (is_digit(at(T, j + 1)) && (p == 'e' || p == 'E' || p == 'd' || p == 'D')) {
    int k = j - 2;
    bool digit = false, dot = false;
    bool ok_end = false;
    while (k >= 1) {
      const char q = at(T, k);
      if (is_digit(q)) {
        digit = true;
      } else if (q == '.' && !dot) {
        dot = true;
      } else {
        ok_end = is_op(q) || q == '(' || k == 1;
        break;
      }
      if (k <= 1) {
        ok_end = true;
        break;
      }
      --k;
    }
    if (digit && ok_end) return false;
  }
  return true;
}

void COMPILESUBSTR(CompiledFunction& f, std::string_view T, int b, int e, const std::vector<std::string>& names) {
  // 1.
  if (at(T, b) == '+') {
    COMPILESUBSTR(f, T, b + 1, e, names);
    return;
  }
  // 2.
  if (COMPLETELYENCLOSED(T, b, e)) {
    COMPILESUBSTR(f, T, b + 1, e - 1, names);
    return;
  }
  // 3.
  auto first_paren = [&](int from) {
    for (int k = from; k <= e; ++k)
      if (at(T, k) == '(') return k;
    return 0;
  };
  if (is_letter(at(T, b))) {
    const int fc = MATHFUNCTIONINDEX(sub(T, b, e));
    const int p = fc > 0 ? first_paren(b) : 0;
    if (fc > 0 && p > 0 && COMPLETELYENCLOSED(T, p, e)) {
      COMPILESUBSTR(f, T, p + 1, e - 1, names);
      ADDCOMPILEDBYTE(f, fc);
      return;
    }
  } else if (at(T, b) == '-') {
    if (COMPLETELYENCLOSED(T, b + 1, e)) {
      COMPILESUBSTR(f, T, b + 2, e - 1, names);
      ADDCOMPILEDBYTE(f, OP_NEG);
      return;
    }
    if (is_letter(at(T, b + 1))) {
      const int fc = MATHFUNCTIONINDEX(sub(T, b + 1, e));
      const int p = fc > 0 ? first_paren(b + 1) : 0;
      if (fc > 0 && p > 0 && COMPLETELYENCLOSED(T, p, e)) {
        COMPILESUBSTR(f, T, p + 1, e - 1, names);
        ADDCOMPILEDBYTE(f, fc);
        ADDCOMPILEDBYTE(f, OP_NEG);
        return;
      }
    }
  }
  // 4.
  for (const char op : std::string_view(kOperatorChars)) {
    int d = 0;
    for (int j = e; j >= b; --j) {
      const char c = at(T, j);
      if (c == ')') ++d;
      if (c == '(') --d;
      if (d == 0 && c == op && ISBINARYOP(j, T)) {
        if ((op == '*' || op == '/' || op == '^') && at(T, b) == '-') {
          COMPILESUBSTR(f, T, b + 1, e, names);
          ADDCOMPILEDBYTE(f, OP_NEG);
        } else {
          COMPILESUBSTR(f, T, b, j - 1, names);
          COMPILESUBSTR(f, T, j + 1, e, names);
          ADDCOMPILEDBYTE(f, OPERATORINDEX(op));
          --f.stack_level;
        }
        return;
      }
    }
  }
  // 5.
  const int b2 = at(T, b) == '-' ? b + 1 : b;
  ADDCOMPILEDBYTE(f, MATHITEMINDEX(f, sub(T, b2, e), names));
  ++f.stack_level;
  if (f.stack_level > f.stack_depth) ++f.stack_depth;
  if (b2 > b) ADDCOMPILEDBYTE(f, OP_NEG);
}

void COMPILE(CompiledFunction& f, std::string_view T, const std::vector<std::string>& names) {
  f = CompiledFunction{};
  COMPILESUBSTR(f, T, 1, trimmed(T), names);
  CompiledFunction g;
  g.opcodes.assign(static_cast<std::size_t>(f.opcode_count), 0);
  g.constants.assign(static_cast<std::size_t>(f.constant_count), 0.0);
  g.value_stack.assign(static_cast<std::size_t>(f.stack_depth), 0.0);
  COMPILESUBSTR(g, T, 1, trimmed(T), names);
  g.compiled = true;
  f = std::move(g);
}

}  // namespace

void INITF(int n) { FUNCTION_TABLE.assign(static_cast<std::size_t>(std::max(n, 0)), CompiledFunction{}); }

int PARSEF(int i, std::string_view text, const std::vector<std::string>& names, SyntaxError& error) {
  error.lines.clear();
  if (i < 1 || i > static_cast<int>(FUNCTION_TABLE.size())) {
    error.lines.push_back(" *** Parser error: Function number " + std::to_string(i) + " out of range");
    return 1;
  }
  std::string work(text);
  REPLACE("**", "^ ", work);
  REMOVESPACES(work);
  try {
    CHECKSYNTAX(work, text, names, error);
  } catch (const Stop&) {
    INPUT_COLUMN.clear();
    FUNCTION_TABLE[static_cast<std::size_t>(i - 1)] = CompiledFunction{};
    return 1;
  }
  INPUT_COLUMN.clear();
  COMPILE(FUNCTION_TABLE[static_cast<std::size_t>(i - 1)], work, names);
  return 0;
}

double EVALF(int i, const double* values) {
  CompiledFunction& f = FUNCTION_TABLE[static_cast<std::size_t>(i - 1)];
  double* S = f.value_stack.data() - 1;  // S[1..depth]
  int s = 0, c = 0;
  auto stop = [](int status) {
    EVAL_STATUS = status;
    return 0.0;
  };
  for (int k = 0; k < f.opcode_count; ++k) {
    const int op = f.opcodes[static_cast<std::size_t>(k)];
    switch (op) {
      case OP_CONST: S[++s] = f.constants[static_cast<std::size_t>(c++)]; break;
      case OP_NEG: S[s] = -S[s]; break;
      case OP_ADD: S[s - 1] += S[s]; --s; break;
      case OP_SUB: S[s - 1] -= S[s]; --s; break;
      case OP_MUL: S[s - 1] *= S[s]; --s; break;
      case OP_DIV:
        if (S[s] == 0.0) return stop(1);
        S[s - 1] /= S[s];
        --s;
        break;
      case OP_POW: S[s - 1] = std::pow(S[s - 1], S[s]); --s; break;
      case OP_ABS: S[s] = std::fabs(S[s]); break;
      case OP_EXP: S[s] = std::exp(S[s]); break;
      case OP_LOG10:
        if (S[s] <= 0.0) return stop(3);
        S[s] = std::log10(S[s]);
        break;
      case OP_LOG:
        if (S[s] <= 0.0) return stop(3);
        S[s] = std::log(S[s]);
        break;
      case OP_SQRT:
        if (S[s] < 0.0) return stop(2);
        S[s] = std::sqrt(S[s]);
        break;
      case OP_SINH: S[s] = std::sinh(S[s]); break;
      case OP_COSH: S[s] = std::cosh(S[s]); break;
      case OP_TANH: S[s] = std::tanh(S[s]); break;
      case OP_SIN: S[s] = std::sin(S[s]); break;
      case OP_COS: S[s] = std::cos(S[s]); break;
      case OP_TAN: S[s] = std::tan(S[s]); break;
      case OP_ASIN:
        if (S[s] < -1.0 || S[s] > 1.0) return stop(4);
        S[s] = std::asin(S[s]);
        break;
      case OP_ACOS:
        if (S[s] < -1.0 || S[s] > 1.0) return stop(4);
        S[s] = std::acos(S[s]);
        break;
      case OP_ATAN: S[s] = std::atan(S[s]); break;
      default: S[++s] = values[op - 22]; break;
    }
  }
  EVAL_STATUS = 0;
  return f.stack_depth > 0 ? S[1] : 0.0;
}

std::string EVALERRMSG() {
  if (EVAL_STATUS < 1 || EVAL_STATUS > 4) return std::string(32, ' ');
  return std::string(EVAL_MESSAGES.substr(32 * static_cast<std::size_t>(EVAL_STATUS - 1), 32));
}

double REALNUM(std::string_view text, int* first_out, int* next_out, bool* error) {
  enum { begin, mantissa, point, letter, exponent } state = begin;
  bool mdigit = false, edigit = false, exp_taken = false;
  int first = 1, next = 1;
  const int n = trimmed(text);
  int k = 1;
  for (; k <= n; ++k) {
    const char c = text[static_cast<std::size_t>(k - 1)];
    if (c == ' ' && state == begin) {
      ++first;
      continue;
    }
    if (c == '+' || c == '-') {
      if (state == begin) state = mantissa;
      else if (state == letter) state = exponent, exp_taken = true;
      else break;
    } else if (is_digit(c)) {
      if (state == begin) state = mantissa;
      else if (state == letter) state = exponent, exp_taken = true;
      if (state == exponent) edigit = true;
      else mdigit = true;
    } else if (c == '.') {
      if (state == begin) state = point;
      else if (state == mantissa) state = point;
      else break;
    } else if (c == 'e' || c == 'E' || c == 'd' || c == 'D') {
      if (state == mantissa || state == point) state = letter, exp_taken = true;
      else break;
    } else {
      break;
    }
  }
  next = k;
  if (first_out) *first_out = first;
  if (next_out) *next_out = next;
  bool bad = first > next - 1 || !mdigit || (exp_taken && !edigit);
  double v = 0.0;
  if (!bad) {
    std::string s(sub(text, first, next - 1));
    for (char& ch : s)
      if (ch == 'd' || ch == 'D') ch = 'e';
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    if (!end || *end != '\0') bad = true;
  }
  if (error) *error = bad;
  return bad ? 0.0 : v;
}

int MATHFUNCTIONINDEX(std::string_view text) {
  for (int code = 8; code <= 21; ++code) {
    const std::string_view name(kFunctionNames + 5 * (code - 8), 5);
    const int k = std::min(name_length(code), static_cast<int>(text.size()));
    std::string t = LOWCASE(text.substr(0, static_cast<std::size_t>(k)));
    t.resize(5, ' ');
    if (t == name) return code;
  }
  return 0;
}

int VARIABLEINDEX(std::string_view text, const std::vector<std::string>& names, int* first_out, int* next_out) {
  const int n = trimmed(text);
  int first = 1;
  while (first <= n && text[static_cast<std::size_t>(first - 1)] == ' ') ++first;
  int next = first;
  while (next <= n && std::string_view("+-*/^) ").find(text[static_cast<std::size_t>(next - 1)]) == std::string_view::npos)
    ++next;
  if (first_out) *first_out = first;
  if (next_out) *next_out = next;
  const std::string_view item = sub(text, first, next - 1);
  for (std::size_t k = 0; k < names.size(); ++k)
    if (std::string_view(names[k]).substr(0, static_cast<std::size_t>(trimmed(names[k]))) == item && !item.empty())
      return static_cast<int>(k + 1);
  return 0;
}

int OPERATORINDEX(char c) {
  const char* p = std::char_traits<char>::find(kOperatorChars, 5, c);
  return p ? 3 + static_cast<int>(p - kOperatorChars) : 0;
}

}  // namespace fparser

int CALCFX(double& x, std::string_view text) {
  using namespace fparser;
  static const std::vector<std::string> names{"x"};
  const double values[1] = {x};
  std::string buffer(text.substr(0, std::min<std::size_t>(text.size(), 512)));
  buffer.resize(512, ' ');
  INITF(1);
  SyntaxError err;
  if (PARSEF(1, buffer.substr(0, static_cast<std::size_t>(std::max(1, trimmed(buffer)))), names, err) != 0) {
    // the report goes to the console and, so that the failed run can be
    // traced, to the protocol; the run then ends as failed
    for (const auto& l : err.lines) {
      detail::con_raw(l);
      detail::prot_raw(l);
    }
    x = 0.0;
    return 1;
  }
  x = EVALF(1, values);
  if (EVAL_STATUS == 0 && !std::isfinite(x)) {
    EVAL_STATUS = 5;
    x = 0.0;
    detail::prot_raw(" *** error: Result not finite");
    return 0;
  }
  if (EVAL_STATUS > 0) detail::prot_raw(" *** error: " + EVALERRMSG());
  return 0;
}
