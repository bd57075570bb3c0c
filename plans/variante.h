// The variant parameter names of a plan (PARAMETERFELD, 30 names of 50
// characters) and their dataset "VA_" in the project file; the application
// of parameter values to the variant elements, and the commands that set a
// parameter and list the names.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/drawdb/planblocks.h"

int LVAR(std::string_view file, std::string_view plan);
int SVAR(std::string_view file, std::string_view plan);
int DVAR(std::string_view file, std::string_view plan);

// Applies the values (slot k in werte[k-1]) to the variant elements (type
// 100) after row s, in ascending order key: f = 0 all parameters, the
// elements deleted afterwards; f >= 1 parameter f only, the elements kept
// and the elements using moved points marked. f < 0: 1.
int PARAMETER_ANWENDEN(std::int64_t f, const std::array<double, kdb::kParamsMax>& werte, std::int64_t s);
// Commands: set a parameter's value (group 6, 5), list the names (10, 3).
int PARAMETER_SETZEN();
int VAR_DEB();

namespace kplan {
// What the variant routines need of the drawing elements and the bar
// schedule, filled by their owners at start-up.
struct varianten_dienste_t {
  // 1 when a parameter name is an arithmetic expression.
  int (*ist_ausdruck)(const std::string& text) = nullptr;
  // Substitutes the values for the names and evaluates; 0 done, 1 invalid.
  int (*param_rechnen)(const std::vector<std::string>& namen, const std::vector<double>& werte,
                       std::string& ausdruck, double& ergebnis) = nullptr;
  // Highest schedule position of the plan; empty: 0.
  std::int64_t (*q_slpos)() = nullptr;
  // What a turn of their points by alpha degrees about (cx, cy) leaves to
  // the own columns (angles, vectors, places) of the element rows, by the
  // rules of their classes, the points turned already; empty: nothing but
  // the points turns. What the rules could not carry over is said by the
  // second routine (a box and the error file).
  void (*winkel_drehen)(const std::vector<std::int64_t>& zeilen, double alpha, double cx, double cy) = nullptr;
  void (*nicht_uebernommene_melden)() = nullptr;
};
extern varianten_dienste_t VARIANTEN_DIENSTE;

// The listing of the parameter names as VAR_DEB writes it.
std::string var_liste();
}  // namespace kplan
