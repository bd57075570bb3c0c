// Shared set-up of the bar-element tests: the drawing tests' plan (here at
// 1:50) with the reinforcement wired as the program wires it and its
// start-up values, lines to build shapes on, and shapes stored and read as
// the commands store them.
#pragma once
#include <bit>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

#include "core/drawdb/dispatch.h"
#include "core/drawdb/plankopf.h"
#include "core/system/dialog_haken.h"
#include "dialogue/punkte.h"
#include "design/stb_zustand.h"
#include "drawing/einheiten.h"
#include "drawing/linien.h"
#include "reinforcement/bars/anmeldung.h"
#include "reinforcement/bars/auszug.h"
#include "reinforcement/bars/biegeform.h"
#include "reinforcement/bars/biegeform_zeichnen.h"
#include "reinforcement/bars/positionszeichen.h"
#include "reinforcement/bars/stab_anmeldung.h"
#include "reinforcement/bars/verlegeflaeche.h"
#include "reinforcement/bars/verlegelinie.h"
#include "shell/verdrahtung.h"
#include "tests/drawing/zeichentest.h"

namespace stest {

// The point edit asks its window through the dialogue's locator: the hooks
// that lead there for as long as the object lives.
struct Fensterhaken {
  kdialog::Haken alt = kdialog::HAKEN;
  Fensterhaken() {
    kdialog::HAKEN.bsloc = [](std::string_view prompt, std::int64_t echo, double x0, double y0, double& x,
                              double& y) { return BSLOC(prompt, x, y, x0, y0, echo); };
    kdialog::HAKEN.iniloc = [](double& x, double& y) { INILOC(x, y); };
  }
  ~Fensterhaken() { kdialog::HAKEN = alt; }
  Fensterhaken(const Fensterhaken&) = delete;
  Fensterhaken& operator=(const Fensterhaken&) = delete;
};

class StabTest : public ztest::ZeichenTest {
 protected:
  void SetUp() override {
    ztest::ZeichenTest::SetUp();
    PLAN_MASSSTAEBE.nenner[1] = 50.0;
    ATT_VOREINST_INIT();
    // A plan's header as reading one leaves it (undo restores the presets).
    PLANKOPF.zeilen = kdb::kKopfWorte;
    PLANKOPF.datenversion = kdb::kProgrammVersion;
    VL_ZUSTAND = {};
    VF_ZUSTAND = {};
    kbew::verlegung_anmelden();
    kshell::bewehrung_verdrahten();
    BEW_INIT();
    STB_ZUSTAND.norm = 3;
  }
  // A straight two-point line; its row.
  static std::int64_t linie(double x1, double y1, double x2, double y2) {
    std::int64_t p[3]{}, row = 0;
    double x[8]{0, x1, x2, 0}, y[8]{0, y1, y2, 0};
    EXPECT_EQ(LIEIN(2, row, p, x, y), 0);
    return row;
  }
  // A circular line about (xm, ym) of radius r.
  static std::int64_t kreislinie(double xm, double ym, double r) {
    std::int64_t p[3]{}, row = 0;
    double x[8]{0, xm, 0, r}, y[8]{0, ym, 0, 0};
    EXPECT_EQ(LIEIN(3, row, p, x, y), 0);
    return row;
  }
  // A new shape on the lines with the given leg kinds and values (the
  // presets of new shapes); its row, read and measured.
  static std::int64_t form(std::initializer_list<std::int64_t> linien, std::int64_t a_art, double a_wert,
                           std::int64_t e_art, double e_wert) {
    auto& z = kbew::BF_ZUSTAND;
    z.linien = static_cast<std::int64_t>(linien.size());
    int k = 1;
    for (auto l : linien) z.linie[static_cast<std::size_t>(k++)] = l;
    z.vor_anfang_art = a_art;
    z.vor_ende_art = e_art;
    z.vor_anfang_wert = a_wert;
    z.vor_ende_wert = e_wert;
    std::int64_t row = 0;
    EXPECT_EQ(BFEIN(row), 0);
    return row;
  }
  // Columns the bar schedule writes: position, diameter, factor, count.
  static void positionieren(std::int64_t row, std::int64_t pos, double dm, std::int64_t faktor = 1,
                            std::int64_t anzahl = 0) {
    E_FELD.I(row, 7) = pos;
    E_FELD.I(row, 8) = std::bit_cast<std::int64_t>(dm);
    E_FELD.I(row, 10) = faktor;
    E_FELD.I(row, 11) = anzahl;
  }
  // A laying area 3.0 x 2.0 (bars along the 3.0 m) of spacing or count v
  // for position pos.
  static std::int64_t flaeche(double v, std::int64_t pos) {
    auto& z = VF_ZUSTAND;
    z.linie[1] = linie(-1, 0, 4, 0);
    z.linie[2] = linie(3, -1, 3, 3);
    z.linie[3] = linie(-1, 2, 4, 2);
    z.linie[4] = linie(0, -1, 0, 3);
    z.anzahl_abstand = v, z.anfangsabstand = 0.0, z.endabstand = 0.0;
    std::int64_t row = 0;
    EXPECT_EQ(VFEIN(row), 0);
    E_FELD.I(row, 7) = pos;
    E_FELD.I(row, 8) = std::bit_cast<std::int64_t>(12.0);
    E_FELD.I(row, 10) = 1;
    kdb::element_zeichnen(row);  // its laying length is written when it is drawn
    return row;
  }
  // A new extract of shape bf with its texts; its row.
  static std::int64_t auszug(std::int64_t bf) {
    auto& a = kbew::AZ_ZUSTAND;
    a = kbew::AzZustand{};
    a.bf = bf;
    a.textflag = 1;
    std::int64_t row = 0;
    EXPECT_EQ(AZEIN(row), 0);
    return row;
  }
  static double laenge(std::int64_t row) {
    EXPECT_EQ(BFLES(row), 0);
    EXPECT_EQ(BF_GEOMETRIE(row), 0);
    return E_FELD.R(row, 1);
  }
  // The U of the examples: (0,0.5)-(0,0), (0,0)-(3,0), (3,0)-(3,0.5).
  static std::vector<std::int64_t> u_linien() {
    return {linie(0, 0.5, 0, 0), linie(0, 0, 3, 0), linie(3, 0, 3, 0.5)};
  }
  static std::vector<ztest::Entitaet> entitaeten(const std::string& art) {
    std::vector<ztest::Entitaet> e;
    for (const auto& d : ztest::dxf)
      if (d.art == art) e.push_back(d);
    return e;
  }
};

// With the metric unit characters, texts and DXF entities read back.
class Zeichnen : public StabTest {
 protected:
  void SetUp() override {
    StabTest::SetUp();
    CEINHEIT = {1, 0};
    EINHEITZEICHEN();
  }
  static double radius(const ztest::Entitaet& e) { return std::hypot(e.werte[2] - e.werte[0], e.werte[3] - e.werte[1]); }
  static std::vector<std::string> texte() {
    std::vector<std::string> t;
    for (const auto& e : ztest::dxf)
      if (e.art == "TEXT") t.push_back(e.text);
    return t;
  }
  static bool hat(const std::vector<std::string>& t, const std::string& s) {
    return std::find(t.begin(), t.end(), s) != t.end();
  }
  // Reads and draws a row through the class dispatch, the entities of this
  // draw only.
  static void zeichnen(std::int64_t row) {
    ztest::dxf.clear();
    kdb::element_zeichnen(row);
  }
};

}  // namespace stest
