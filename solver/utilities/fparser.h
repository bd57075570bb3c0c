// Formula compiler and evaluator: a formula text in named variables
// becomes postfix byte code in a numbered slot of the function table, which
// the evaluator runs for given variable values. CALCFX evaluates the load
// and time functions of the solver input, f(x) in the one variable "x".
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fparser {

enum Op : std::int8_t {
  OP_CONST = 1, OP_NEG, OP_ADD, OP_SUB, OP_MUL, OP_DIV, OP_POW, OP_ABS, OP_EXP, OP_LOG10, OP_LOG, OP_SQRT,
  OP_SINH, OP_COSH, OP_TANH, OP_SIN, OP_COS, OP_TAN, OP_ASIN, OP_ACOS, OP_ATAN, OP_VAR
};

struct CompiledFunction {
  bool compiled = false;
  std::vector<std::int8_t> opcodes;
  int opcode_count = 0;
  std::vector<double> constants;
  int constant_count = 0;
  std::vector<double> value_stack;
  int stack_depth = 0;
  int stack_level = 0;
};

// The report of a refused formula: the message lines as the screen gets
// them (message line, empty line, the input text, the marker line).
struct SyntaxError {
  std::vector<std::string> lines;
};

extern std::vector<CompiledFunction> FUNCTION_TABLE;
extern int EVAL_STATUS;

void INITF(int n);
// Compiles text into slot i. Result 0, or 1 with the report in `error`
// (slot out of range, syntax error); the slot is then left empty.
int PARSEF(int i, std::string_view text, const std::vector<std::string>& names, SyntaxError& error);
double EVALF(int i, const double* values);
// The message of the last evaluation's status (32 characters).
std::string EVALERRMSG();

// Internal operations, open for the tests.
double REALNUM(std::string_view text, int* first = nullptr, int* next = nullptr, bool* error = nullptr);
int MATHFUNCTIONINDEX(std::string_view text);
int VARIABLEINDEX(std::string_view text, const std::vector<std::string>& names, int* first = nullptr,
                  int* next = nullptr);
int OPERATORINDEX(char c);

}  // namespace fparser

// f(x) of a load or time function: x in, value out (0 after an evaluation
// error, which writes "*** error: " and the message to the protocol; a
// value that is not finite counts as such an error). Result 0, or 1 after a
// syntax error, which goes to the console and the protocol.
int CALCFX(double& x, std::string_view text);
