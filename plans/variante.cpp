#include "plans/variante.h"

#include <span>
#include <string>
#include <vector>

#include "core/base/recfile_typed.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/plansets.h"
#include "core/drawdb/services.h"

namespace {
int fehler(std::string_view routine) {
  kdb::gkserr(std::string("Fehler in ") + std::string(routine));
  return 1;
}
}  // namespace

int LVAR(std::string_view file, std::string_view plan) {
  const std::string key = kdb::plan_key("VA_", plan);
  if (key.empty()) return fehler("lvar");
  std::vector<char> namen(PARAMETERFELD.namen.size(), ' ');
  std::int64_t z = 0, s = 0, x = 0;
  if (DB_LESEN_CH(file, key, kdb::kParamNameLen, kdb::kParamsMax, z, s, x, namen) != 0) return fehler("lvar");
  if (z < 0 || z > kdb::kParamsMax) return fehler("lvar");
  std::copy(namen.begin(), namen.end(), PARAMETERFELD.namen.begin());
  PARAMETERFELD.anzahl = z;
  return 0;
}

int SVAR(std::string_view file, std::string_view plan) {
  const std::string key = kdb::plan_key("VA_", plan);
  if (key.empty()) return fehler("svar");
  std::vector<char> namen(PARAMETERFELD.namen.begin(), PARAMETERFELD.namen.end());
  const std::int64_t n = PARAMETERFELD.anzahl;
  if (DB_SCHREIBEN_CH(file, key, kdb::kParamNameLen, kdb::kParamsMax, n, 1, 0, namen) != 0)
    return fehler("svar");
  return 0;
}

int DVAR(std::string_view file, std::string_view plan) {
  const std::string key = kdb::plan_key("VA_", plan);
  if (key.empty()) return fehler("dvar");
  char c = ' ';
  if (DB_SCHREIBEN_CH(file, key, 1, 0, 0, 0, 0, std::span<char>(&c, 1)) != 0) return fehler("dvar");
  return 0;
}
