// The formula compiler and evaluator: byte code of the documented cases,
// precedence and associativity, the refused texts with their markers, the
// evaluation errors, a table of formulas against the same expressions
// evaluated by the compiler of the tests, and CALCFX.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../solver_test_util.h"
#include "solver/utilities/fparser.h"

namespace {

using namespace fparser;

const std::vector<std::string> kX{"x"};

CompiledFunction compiled(const std::string& text, const std::vector<std::string>& names = kX) {
  INITF(1);
  SyntaxError err;
  EXPECT_EQ(PARSEF(1, text, names, err), 0) << text << (err.lines.empty() ? "" : err.lines[0]);
  return FUNCTION_TABLE[0];
}

double value(const std::string& text, double x) {
  compiled(text);
  return EVALF(1, &x);
}

std::vector<int> codes(const CompiledFunction& f) { return std::vector<int>(f.opcodes.begin(), f.opcodes.end()); }

TEST(Formula, ByteCodeOfTheDocumentedCases) {
  auto f = compiled("1+0.5*sin(x)");
  EXPECT_EQ(codes(f), (std::vector<int>{1, 1, 22, 16, 5, 3}));
  EXPECT_EQ(f.constants, (std::vector<double>{1.0, 0.5}));
  EXPECT_EQ(f.stack_depth, 3);
  EXPECT_EQ(codes(compiled("x**2")), codes(compiled("x^2")));
  EXPECT_EQ(codes(compiled("2 * x")), codes(compiled("2*x")));
  EXPECT_EQ(codes(compiled("SIN(x)")), codes(compiled("sin(x)")));
  EXPECT_EQ(codes(compiled("Sin(x)")), codes(compiled("sin(x)")));
  EXPECT_EQ(codes(compiled("log10(x)")), (std::vector<int>{22, 10}));
  EXPECT_EQ(codes(compiled("log(x)")), (std::vector<int>{22, 11}));
  EXPECT_EQ(codes(compiled("sinh(x)")), (std::vector<int>{22, 13}));
  EXPECT_EQ(codes(compiled("-x^2")), (std::vector<int>{22, 1, 7, 2}));
  EXPECT_EQ(codes(compiled("-x+1")), (std::vector<int>{22, 2, 1, 3}));
  EXPECT_EQ(codes(compiled("2^3^2")), (std::vector<int>{1, 1, 7, 1, 7}));
  EXPECT_EQ(compiled("2.5e-3*x").constants, (std::vector<double>{0.0025}));
  EXPECT_EQ(compiled("1d2").constants, (std::vector<double>{100.0}));
  EXPECT_EQ(compiled("x").stack_depth, 1);
  EXPECT_EQ(compiled("x+1").stack_depth, 2);
  EXPECT_EQ(compiled("x*(x+(x+1))").stack_depth, 4);
  EXPECT_EQ(codes(compiled("2*(-x)")), (std::vector<int>{1, 22, 2, 5}));
  compiled("x^(-2)");
  // two variables: the second name has code 23
  EXPECT_EQ(codes(compiled("t*x", {"x", "t"})), (std::vector<int>{23, 22, 5}));
}

struct Refused {
  const char* text;
  const char* message;  // first line
  int marker;           // column of "?" in the marker line (0: not checked)
};

TEST(Formula, RefusedTextsAndTheirMarkers) {
  const Refused cases[] = {
      {"2 * y", " *** Error in syntax of function string: Invalid element: y", 5},
      {"X", " *** Error in syntax of function string: Invalid element: X", 1},
      {"2*-x", " *** Error in syntax of function string: Multiple operators", 3},
      {"x^-2", " *** Error in syntax of function string: Multiple operators", 3},
      {"()", " *** Error in syntax of function string: Invalid element: ", 2},
      {"x)", " *** Error in syntax of function string: Mismatched parenthesis", 2},
      {"sin(x", " *** Error in syntax of function string: Missing )", 0},
      {"sinx", " *** Error in syntax of function string: Missing opening parenthesis", 4},
      {"2x", " *** Error in syntax of function string: Missing operator", 2},
      {"1.2.3", " *** Error in syntax of function string: Missing operator", 4},
      {"2e", " *** Error in syntax of function string: Invalid number format:  2e", 1},
      {"   ", " *** Error in syntax of function string:", 0},
      {"x+", " *** Error in syntax of function string:", 2},
      {"-", " *** Error in syntax of function string: Missing operand", 0},
      {"sin", " *** Error in syntax of function string: Missing function argument", 0},
  };
  for (const auto& c : cases) {
    INITF(1);
    SyntaxError err;
    ASSERT_EQ(PARSEF(1, c.text, kX, err), 1) << c.text;
    ASSERT_EQ(err.lines.size(), 4u) << c.text;
    EXPECT_EQ(err.lines[0], c.message) << c.text;
    EXPECT_EQ(err.lines[2], std::string(" ") + c.text);
    if (c.marker) { EXPECT_EQ(err.lines[3], std::string(static_cast<std::size_t>(c.marker), ' ') + "?") << c.text; }
    EXPECT_FALSE(FUNCTION_TABLE[0].compiled);
  }
  SyntaxError err;
  INITF(1);
  EXPECT_EQ(PARSEF(2, "x", kX, err), 1);
  EXPECT_EQ(err.lines[0], " *** Parser error: Function number 2 out of range");
}

TEST(Formula, EvaluationErrors) {
  struct E {
    const char* text;
    double x, result;
    int status;
  };
  const E cases[] = {
      {"1/x", 0.0, 0.0, 1},        {"1/(x-x)", 2.0, 0.0, 1}, {"sqrt(x)", -1.0, 0.0, 2}, {"sqrt(x)", 0.0, 0.0, 0},
      {"log(x)", 0.0, 0.0, 3},     {"log10(x)", 0.0, 0.0, 3}, {"asin(x)", 1.5, 0.0, 4}, {"acos(x)", -1.5, 0.0, 4},
      {"2+sqrt(x)", -4.0, 0.0, 2}, {"2^3^2", 0.0, 64.0, 0}, {"-2^2", 0.0, -4.0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(value(c.text, c.x), c.result) << c.text;
    EXPECT_EQ(EVAL_STATUS, c.status) << c.text;
  }
  EXPECT_EQ(value("asin(x)", 1.0), std::asin(1.0));
  EXPECT_EQ(EVAL_STATUS, 0);
  EXPECT_EQ(EVALERRMSG(), std::string(32, ' '));
  value("1/x", 0.0);
  EXPECT_EQ(EVALERRMSG(), "Division by zero" + std::string(16, ' '));
  EXPECT_TRUE(std::isnan(value("(-8)^(1/3)", 0.0)));
  EXPECT_EQ(EVAL_STATUS, 0);
}

// Formulas against the same expressions compiled by the test's compiler.
TEST(Formula, TableAgainstIndependentEvaluation) {
  struct C {
    const char* text;
    std::function<double(double)> f;
  };
  const C cases[] = {
      {"1+0.5*sin(x)", [](double x) { return 1 + 0.5 * std::sin(x); }},
      {"a-b-c", nullptr},
      {"x-2-3", [](double x) { return (x - 2) - 3; }},
      {"x/2/3", [](double x) { return (x / 2) / 3; }},
      {"x-2+3", [](double x) { return (x - 2) + 3; }},
      {"x+2-3", [](double x) { return x + (2 - 3); }},
      {"x/2*3", [](double x) { return (x / 2) * 3; }},
      {"x*2/3", [](double x) { return x * (2.0 / 3); }},
      {"-x*2", [](double x) { return -(x * 2); }},
      {"-x^2+x", [](double x) { return -(x * x) + x; }},
      {"x**3", [](double x) { return std::pow(x, 3.0); }},
      {"exp(-x)*cos(2*x)", [](double x) { return std::exp(-x) * std::cos(2 * x); }},
      {"sqrt(abs(x))+log(1+x*x)", [](double x) { return std::sqrt(std::fabs(x)) + std::log(1 + x * x); }},
      {"sinh(x)/cosh(x)-tanh(x)", [](double x) { return std::sinh(x) / std::cosh(x) - std::tanh(x); }},
      {"tan(x/4)+atan(x)", [](double x) { return std::tan(x / 4) + std::atan(x); }},
      {"asin(x/10)+acos(x/10)", [](double x) { return std::asin(x / 10) + std::acos(x / 10); }},
      {"log10(1e3*(1+x*x))", [](double x) { return std::log10(1e3 * (1 + x * x)); }},
      {"-sin(x)", [](double x) { return -std::sin(x); }},
      {"-(x+1)*2", [](double x) { return -((x + 1) * 2); }},
      {"1.5D+2*x-.25e1", [](double x) { return 150.0 * x - 2.5; }},
      {"+x", [](double x) { return x; }},
      {"((x))", [](double x) { return x; }},
      {"2^x^2", [](double x) { return std::pow(std::pow(2.0, x), 2.0); }},
  };
  for (const auto& c : cases) {
    if (!c.f) continue;
    for (double x : {-2.5, -0.3, 0.7, 1.0, 3.25}) {
      const double ref = c.f(x);
      EXPECT_NEAR(value(c.text, x), ref, 1e-15 * std::max(1.0, std::fabs(ref))) << c.text << " x=" << x;
    }
  }
}

class FormulaProtocol : public soltest::ProtocolFixture, public ::testing::Test {};

TEST_F(FormulaProtocol, LoadAndTimeFunctions) {
  double x = 1.5;
  EXPECT_EQ(CALCFX(x, "2*x"), 0);
  EXPECT_EQ(x, 3.0);
  x = 7.0;
  EXPECT_EQ(CALCFX(x, "5"), 0);
  EXPECT_EQ(x, 5.0);
  x = 0.0;
  EXPECT_EQ(CALCFX(x, "1/x"), 0);
  EXPECT_EQ(x, 0.0);
  x = 0.0;
  EXPECT_EQ(CALCFX(x, "sqrt(x-1)"), 0);
  x = 800.0;
  EXPECT_EQ(CALCFX(x, "exp(x)"), 0);  // overflow: an evaluation error
  EXPECT_EQ(x, 0.0);
  x = 1.0;
  EXPECT_EQ(CALCFX(x, "t*2"), 1);
  x = 1.0;
  EXPECT_EQ(CALCFX(x, "   "), 1);
  std::string inf;
  for (const auto& l : protocol()) inf += l + "\n";
  EXPECT_NE(inf.find("*** error: Division by zero" + std::string(16, ' ')), std::string::npos);
  EXPECT_NE(inf.find("*** error: Argument of SQRT negative"), std::string::npos);
  EXPECT_NE(inf.find("*** error: Result not finite"), std::string::npos);
  EXPECT_NE(inf.find("*** Error in syntax of function string: Invalid element: t"), std::string::npos);
  EXPECT_NE(inf.find("*** Error in syntax of function string:\n"), std::string::npos);
}

}  // namespace
