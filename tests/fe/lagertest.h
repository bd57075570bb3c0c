// Shared set-up of the tests of FE supports, loads and wall lines: a plate
// model with a mesh of 2 x 2 quadrilaterals of 1 m (corners (0,0)..(2,2)),
// the FE classes and commands entered as the program enters them.
#pragma once
#include <string>
#include <vector>

#include "core/drawdb/attrword.h"
#include "core/drawdb/fields.h"
#include "core/system/fe_modell.h"
#include "fe/befehle.h"
#include "fe/lager.h"
#include "fe/lasten.h"
#include "fe/wandlinien.h"
#include "graphics/primitive.h"
#include "tests/fe/fetest.h"

namespace fetest {

class FeModellTest : public FeTest {
 protected:
  void SetUp() override {
    FeTest::SetUp();
    kfe::befehle_anmelden();
    kfe::netzelemente_anmelden();
    kfe::lager_anmelden();
    kfe::lasten_anmelden();
    kfe::wandlinien_anmelden();
    FE_MODELL.FE_MODELLART = 0;
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j) netz.push_back(element({{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}}));
  }
  std::vector<std::int64_t> netz;  // rows of the four quadrilaterals
  // FE command k with the typed line.
  static int fe(std::int64_t k, const std::string& zeile) {
    dtest::zeile(zeile);
    ztest::dxf.clear();
    return SUBPLAT(k);
  }
  // The recorded DXF entities of one kind (and of n points for polylines).
  static std::vector<ztest::Entitaet> entitaeten(const std::string& art, std::size_t punkte = 0) {
    std::vector<ztest::Entitaet> e;
    for (const auto& d : ztest::dxf)
      if (d.art == art && (punkte == 0 || d.werte.size() == 2 * punkte)) e.push_back(d);
    return e;
  }
  static std::vector<std::string> dxf_texte() {
    std::vector<std::string> t;
    for (const auto& d : entitaeten("TEXT")) t.push_back(d.text);
    return t;
  }
  // The character height the draw routines of row n find.
  static double zeichenhoehe(std::int64_t n) {
    SETATT(n);
    gint f = 0;
    double h = 0;
    GQCHH(f, h);
    return h;
  }
};

}  // namespace fetest
