// What the stress-cross tests read back from the plan: the arms (edges with
// their end points and the value they carry) and the texts written.
#pragma once
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/fields.h"
#include "dialogue/meldezeile.h"
#include "tests/drawing/zeichentest.h"

namespace awkreuz {

struct Arm {
  double x1, y1, x2, y2, wert;
  double mx() const { return (x1 + x2) / 2; }
  double my() const { return (y1 + y2) / 2; }
  double laenge() const { return std::hypot(x2 - x1, y2 - y1); }
};

// Every edge row of the plan in row order.
inline std::vector<Arm> arme() {
  std::vector<Arm> a;
  for (std::int64_t k = 1; k <= E_FELD.anzahl; ++k) {
    if (E_FELD.typ(k) != kdb::TYP_KANTE) continue;
    const std::int64_t p1 = E_FELD.I(k, 7), p2 = E_FELD.I(k, 8);
    a.push_back({P_FELD.X(p1), P_FELD.Y(p1), P_FELD.X(p2), P_FELD.Y(p2), E_FELD.R(k, 1)});
  }
  return a;
}

// The texts drawn, trailing blanks cut.
inline std::vector<std::string> texte() {
  std::vector<std::string> t;
  for (const auto& e : ztest::dxf)
    if (e.art == "TEXT") t.push_back(std::string(kbase::trim_right(e.text)));
  return t;
}

// The error file as it stands.
inline std::string fehlerdatei() {
  std::ifstream in(kdialog::fehlerdatei_pfad());
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace awkreuz
