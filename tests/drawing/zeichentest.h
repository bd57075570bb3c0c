// Shared set-up of the drawing tests: empty fields, a plan "EG" in a project,
// the classes entered as the program enters them, scripted prompt answers
// (tests/dialogue), and a DXF writer that records every entity drawn.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/base/winpath.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/services.h"
#include "core/system/befehlstabelle.h"
#include "dialogue/kommandozeile.h"
#include "dialogue/meldezeile.h"
#include "drawing/anmeldung.h"
#include "drawing/gemeinsam.h"
#include "graphics/segmente.h"
#include "plans/projekt.h"
#include "tests/dialogue/dialogtest.h"
#include "tests/testordner.h"

namespace ztest {

struct Entitaet {
  std::string art;
  std::vector<double> werte;  // coordinates and values as written
  std::int64_t farbe = 0, folie = 0;
  std::string text;
};
inline std::vector<Entitaet> dxf;

// The recorded texts row by row: the texts of one height joined by blanks
// from left to right, rows from the top.
inline std::vector<std::string> textzeilen() {
  std::vector<std::pair<double, std::pair<double, std::string>>> e;
  for (const auto& d : dxf)
    if (d.art == "TEXT") {
      std::string t = d.text;
      while (!t.empty() && t.back() == ' ') t.pop_back();
      e.push_back({-std::round(d.werte[1] * 1e4), {d.werte[0], t}});
    }
  std::sort(e.begin(), e.end());
  std::vector<std::string> z;
  for (std::size_t i = 0; i < e.size(); ++i) {
    if (i == 0 || e[i].first != e[i - 1].first)
      z.push_back(e[i].second.second);
    else
      z.back() += " " + e[i].second.second;
  }
  return z;
}

inline void dxf_aufzeichnen() {
  auto& s = kzeichnen::DXF_SCHREIBER;
  s.line = [](double x1, double y1, double x2, double y2, std::int64_t, std::int64_t c, std::int64_t l, double) {
    dxf.push_back({"LINE", {x1, y1, x2, y2}, c, l, {}});
  };
  s.point = [](double x, double y, std::int64_t c, std::int64_t l) { dxf.push_back({"POINT", {x, y}, c, l, {}}); };
  s.circle = [](std::int64_t k, const double* x, const double* y, std::int64_t, std::int64_t c, std::int64_t l,
                double) {
    Entitaet e{k == 1 ? "CIRCLE" : "ARC", {}, c, l, {}};
    for (int i = 0; i < (k == 1 ? 2 : 3); ++i) {
      e.werte.push_back(x[i]);
      e.werte.push_back(y[i]);
    }
    dxf.push_back(e);
  };
  s.ellipse = [](std::int64_t k, double xc, double yc, double rx, double ry, double incl, double a, double b,
                 std::int64_t, std::int64_t c, std::int64_t l, double) {
    dxf.push_back({k == 1 ? "ELLIPSE" : "ELLIPSE_BOGEN", {xc, yc, rx, ry, incl, a, b}, c, l, {}});
  };
  s.polyline = [](std::int64_t n, const double* x, const double* y, std::int64_t, std::int64_t c, std::int64_t l,
                  double) {
    Entitaet e{"POLYLINE", {}, c, l, {}};
    for (std::int64_t i = 0; i < n; ++i) {
      e.werte.push_back(x[i]);
      e.werte.push_back(y[i]);
    }
    dxf.push_back(e);
  };
  // HATCH: style, pattern, digit 5, then the boundary points.
  s.hatch = [](std::int64_t st, std::int64_t m, std::int64_t d5, std::int64_t n, const double* x, const double* y,
               std::int64_t, std::int64_t c, std::int64_t l, double) {
    Entitaet e{"HATCH", {double(st), double(m), double(d5)}, c, l, {}};
    for (std::int64_t i = 0; i < n; ++i) {
      e.werte.push_back(x[i]);
      e.werte.push_back(y[i]);
    }
    dxf.push_back(e);
  };
  // TEXT: position, angle, height and font; the string in `text`.
  s.text = [](std::string_view t, double x, double y, double w, double h, double, double, std::int64_t,
              std::int64_t, std::int64_t, std::int64_t c, std::int64_t, std::int64_t l, double, std::int64_t font,
              std::int64_t, std::int64_t, std::int64_t, double) {
    dxf.push_back({"TEXT", {x, y, w, h, double(font)}, c, l, std::string(t)});
  };
}

class ZeichenTest : public ::testing::Test {
 protected:
  dtest::Umgebung u;
  // Drive P:, the folder of the project file "P:\BAU.P64": the test's own.
  inline static std::filesystem::path projektordner;
  void SetUp() override {
    // Every test starts fresh fields, so the segments drawn by the test
    // before go too: a row of the same number would otherwise find its old
    // segment and draw into none ("gcrsg: sg already exists"), as the
    // program never lets happen (a plan is read onto an emptied store).
    GKSGIN();
    E_FELD.clear();
    P_FELD.clear();
    T_FELD.clear();
    COBJECT = {};
    *kdb::planval.current_scale = 1;
    PLAN_MASSSTAEBE = {};
    PLAN_MASSSTAEBE.fangweite = 0.1;
    PLAN_MASSSTAEBE.raster_x = PLAN_MASSSTAEBE.raster_y = 0.01;
    PLAN_MASSSTAEBE.nenner[1] = 100.0;
    for (std::size_t i = 0; i < 4; ++i) PLAN_MASSSTAEBE.fenster[1][i] = i % 2 ? 100 : -100;
    PROJEKTPFADE.projektdatei = "P:\\BAU.P64";
    projektordner = testhilfe::tmpdir("projekt");
    kbase::set_drive_root('P', projektordner.string());
    kdb::plan_name_setzen("EG");
    for (int i = 1; i <= kSegmentklassen; ++i) SEGMENT_PRIORITAETEN[i] = 0.5;
    SEGMENT_PRIORITAETEN[2] = 0.2;
    kzeichnen::anmelden();
    kdb::svc.out24 = [](std::string_view t) { OUT24(t); };
    dxf.clear();
    kzeichnen::DXF_SCHREIBER = {};
    dxf_aufzeichnen();
    DXF_AUSGABE_AKTIV = 1;
  }
  void TearDown() override {
    DXF_AUSGABE_AKTIV = 0;
    kzeichnen::DXF_SCHREIBER = {};
    PROJEKTPFADE = {};
    kbase::set_drive_root('P', "");
    kdb::svc.out24 = nullptr;
    kdb::plan_name_setzen("");
  }
  // Live rows of a type.
  static std::vector<std::int64_t> zeilen(std::int64_t typ) {
    std::vector<std::int64_t> z;
    for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r)
      if (E_FELD.typ(r) == typ) z.push_back(r);
    return z;
  }
  // An edge stored and drawn; its row.
  static std::int64_t kante(double x1, double y1, double x2, double y2);
  // A hatch through the points (x, y pairs), selected; its row.
  static std::int64_t schraffur_selektiert(const std::vector<double>& xy) {
    std::vector<double> x, y;
    for (std::size_t i = 0; i + 1 < xy.size(); i += 2) {
      x.push_back(xy[i]);
      y.push_back(xy[i + 1]);
    }
    std::vector<std::int64_t> p(x.size() + 1, 0);
    std::int64_t r = 0;
    EXPECT_EQ(SCHRAFFUR(r, std::int64_t(x.size()), p.data(), x.data(), y.data()), 0);
    kdb::selektieren(r);
    return r;
  }
  // The points of the marks in rows above `ab`, rounded to 1e-9.
  static std::vector<std::vector<double>> marken(std::int64_t ab = 0) {
    std::vector<std::vector<double>> m;
    for (auto r : zeilen(kdb::TYP_MARKE)) {
      if (r <= ab) continue;
      const std::int64_t p = E_FELD.I(r, 7);
      m.push_back({std::round(P_FELD.X(p) * 1e9) / 1e9 + 0.0, std::round(P_FELD.Y(p) * 1e9) / 1e9 + 0.0});
    }
    return m;
  }
  static std::int64_t punkte() {
    std::int64_t n = 0;
    for (std::int64_t p = 1; p <= P_FELD.anzahl; ++p) n += P_FELD.typ(p) == kdb::PT_PUNKT ? 1 : 0;
    return n;
  }
  // Runs a command of a group with the typed line; the recorded entities of
  // this command only.
  static int befehl(int g, int n, const std::string& zeile) {
    dtest::zeile(zeile);
    dxf.clear();
    return BEFEHLSGRUPPEN.befehl[g][n]();
  }
  static bool gezeigt(const std::string& t) {
    for (const auto& s : dtest::gezeigt())
      if (s.find(t) != std::string::npos) return true;
    return false;
  }
};

inline std::int64_t ZeichenTest::kante(double x1, double y1, double x2, double y2) {
  std::int64_t p[2]{}, n = 0;
  double x[2] = {x1, x2}, y[2] = {y1, y2};
  EXPECT_EQ(KANTE(n, p, x, y), 0);
  return n;
}

}  // namespace ztest
