// Shared set-up of the precast-slab tests: the steel tests' plan and
// scripted answers, the module's start values, and small helpers that make,
// draw and list slab elements.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "construction/fertigteil.h"
#include "core/drawdb/dataelem.h"
#include "core/drawdb/objects.h"
#include "tests/construction/stahltest.h"

namespace fertigtest {

using ztest::Entitaet;

class Filigran : public stahltest::StahlTest {
 protected:
  void SetUp() override {
    StahlTest::SetUp();
    FILIGRAN_INIT();
    FILIGRAN_ELEMENT = {};
  }
  void TearDown() override {
    FILIGRAN_INIT();
    FILIGRAN_ELEMENT = {};
    StahlTest::TearDown();
  }
  // A command of group 28 by the typed line; the prompt after the line is
  // cancelled.
  static int lauf(int nr, const std::string& zeile) {
    dtest::antworten = {dtest::abbruch()};
    return befehl(28, nr, zeile);
  }
  // The working copy: a rectangle b wide in x and l long in y, the main
  // direction y, unconfigured, as the division makes it.
  static void element_rechteck(double x0, double y0, double b, double l) {
    auto& E = FILIGRAN_ELEMENT;
    E = {};
    const double x[5] = {x0, x0 + b, x0 + b, x0, x0}, y[5] = {y0, y0, y0 + l, y0 + l, y0};
    E.i(platte_i::N_UMRISS) = 5;
    for (int k = 1; k <= 5; ++k) {
      E.x(k) = x[k - 1];
      E.y(k) = y[k - 1];
    }
    E.r(platte_r::WINKEL) = 3.141592653589793 / 2;
    E.r(platte_r::BREITE) = b;
    E.r(platte_r::LAENGE) = l;
    E.r(platte_r::FLAECHE) = b * l;
    E.r(platte_r::GEWICHT) = b * l * 2.5 * 5.0 / 100;
    E.r(platte_r::X_SCHWERPUNKT) = x0 + b / 2;
    E.r(platte_r::Y_SCHWERPUNKT) = y0 + l / 2;
    E.i(platte_i::ZULAGE_TYP) = 1;
    E.i(platte_i::GTR_HOEHE) = 14;
    E.i(platte_i::GTR_DM_OBERGURT) = 8;
    E.i(platte_i::GTR_DM_UNTERGURT) = 5;
    E.i(platte_i::GTR_DM_DIAGONALE) = 5;
  }
  // The working copy drawn alone; the entities recorded.
  static int zeichnen() {
    ztest::dxf.clear();
    return FILIGRAN_ELEMENT_ZEICHNEN();
  }
  static std::vector<Entitaet> von(const std::string& art) {
    std::vector<Entitaet> r;
    for (const auto& e : ztest::dxf)
      if (e.art == art) r.push_back(e);
    return r;
  }
  static std::vector<std::string> texte() {
    std::vector<std::string> t;
    for (const auto& e : von("TEXT")) t.push_back(e.text);
    return t;
  }
  static std::size_t linien() { return von("LINE").size(); }
  // The working copy stored and drawn as a new element of group 303.
  static int element_speichern(std::int64_t& o) {
    o = 0;
    std::int64_t g = kFiligranGruppe;
    OBJBEG(o);
    GRPBEG(g);
    const int rc = FILIGRAN_ELEMENT_ZEICHNEN() != 0 || FILIGRAN_ELEMENT_SCHREIBEN() != 0 ? 1 : 0;
    OBJEND();
    GRPEND();
    return rc;
  }
  // Object numbers of the slab elements in the plan, ascending.
  static std::vector<std::int64_t> objekte() {
    std::vector<std::int64_t> o;
    std::int64_t z = 0, ld = 0, m = 0, n = 0;
    for (;;) {
      DATFIND(z, kFiligranGruppe, 0, 1, 0, ld, m, n);
      if (z <= 0) break;
      o.push_back(E_FELD.I(z, 12));
    }
    std::sort(o.begin(), o.end());
    return o;
  }
  // The room 5.16 x 4.00 drawn and divided along y into 2.5 / 2.5 / 0.2
  // wide elements; their objects.
  static std::vector<std::int64_t> raum_teilen() {
    kante(0, 0, 5.16, 0);
    kante(5.16, 0, 5.16, 4);
    kante(5.16, 4, 0, 4);
    kante(0, 4, 0, 0);
    EXPECT_EQ(lauf(46, "0 0 5.16 0 5.16 4 0 4 0 0 0 0 0 4 1 1 2 2.5 1"), 0);
    return objekte();
  }
  // The typed pick of an element: its first row.
  static std::string pick(std::int64_t objekt) {
    std::int64_t z[1] = {0}, n = 1;
    OBJFIND(kFiligranGruppe, objekt, z, n);
    return std::to_string(z[0]) + " 0 0 0 ";
  }
  // Texts of group 303 in the plan.
  static std::vector<std::string> plantexte() {
    std::vector<std::string> t;
    for (auto z : zeilen(kdb::TYP_TEXT))
      if (E_FELD.I(z, 13) == kFiligranGruppe) t.push_back(std::string(kbase::trim_right(T_FELD.text(E_FELD.I(z, 8)))));
    return t;
  }
  // The element field filled with line rows up to `frei` free rows.
  void feld_fuellen(std::int64_t frei) {
    alt_anzahl = E_FELD.anzahl;
    for (std::int64_t r = E_FELD.anzahl + 1; r <= kdb::kElemRows - frei; ++r) E_FELD.I(r, 1) = 30;
    E_FELD.anzahl = kdb::kElemRows - frei;
  }
  void feld_leeren() {
    for (std::int64_t r = alt_anzahl + 1; r <= kdb::kElemRows; ++r) E_FELD.I(r, 1) = 0;
    E_FELD.anzahl = alt_anzahl;
    E_FELD.frei = std::min(E_FELD.frei, alt_anzahl);
  }
  std::int64_t alt_anzahl = 0;
};

}  // namespace fertigtest
