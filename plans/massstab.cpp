#include "plans/massstab.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/winpath.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/planhooks.h"
#include "core/drawdb/services.h"
#include "dialogue/punkte.h"
#include "graphics/gks.h"
#include "graphics/primitive.h"
#include "graphics/segmente.h"
#include "plans/check.h"
#include "plans/plandienste.h"
#include "plans/planlesen.h"
#include "plans/statusanzeige.h"
#include "plans/varianteneinfuegen.h"
#include "plans/zeichnungsgrenzen.h"

namespace kplan {

std::array<std::array<double, 4>, 10> viewport{};
std::array<bool, 10> rahmen_da{};
double iniloc_x = 0.0, iniloc_y = 0.0;

namespace {
std::array<double, 6>& fenster(std::int64_t k) { return PLAN_MASSSTAEBE.fenster[static_cast<std::size_t>(k)]; }
}  // namespace

double& fx0(std::int64_t k) { return fenster(k)[0]; }
double& fx1(std::int64_t k) { return fenster(k)[1]; }
double& fy0(std::int64_t k) { return fenster(k)[2]; }
double& fy1(std::int64_t k) { return fenster(k)[3]; }
double& start_x(std::int64_t k) { return fenster(k)[4]; }
double& start_y(std::int64_t k) { return fenster(k)[5]; }
double& nenner(std::int64_t k) { return PLAN_MASSSTAEBE.nenner[static_cast<std::size_t>(k)]; }
std::int64_t& aktueller_massstab() { return *kdb::planval.current_scale; }

void iniloc_setzen(double x, double y) {
  iniloc_x = x;
  iniloc_y = y;
  if (eingabe.set_iniloc) {
    eingabe.set_iniloc(x, y);
    return;
  }
  SET_INILOC(x, y);
  SET_INILOC_PICK(x, y);
}

void setfenster(double x0, double x1, double y0, double y1) {
  fx0(1) = x0;
  fx1(1) = x1;
  fy0(1) = y0;
  fy1(1) = y1;
  if (kdb::psvc.setfenster) {
    kdb::psvc.setfenster(1, fx0(1), fx1(1), fy0(1), fy1(1));
  } else {
    GSWN(1, x0, x1, y0, y1);
  }
  // The viewport of scale 1: the unit square cut to the window's aspect.
  const double w = x1 - x0, h = y1 - y0;
  auto& v = viewport[1];
  if (w > 0.0 && h > 0.0 && h > w) {
    v = {0.0, w / h, 0.0, 1.0};
  } else if (w > 0.0 && h > 0.0) {
    v = {0.0, 1.0, 0.0, h / w};
  } else {
    v = {0.0, 1.0, 0.0, 1.0};
  }
  if (!kdb::psvc.setfenster) {
    GSVP(1, v[0], v[1], v[2], v[3]);
    return;
  }
  viewport_abgleichen();
}

void viewport_abgleichen() {
  // With the screen's own fit the viewport is the one the graphics gave
  // scale 1: the second scales, the plot's window and the stamp's corner
  // are taken from it, so they must not differ from what is drawn.
  if (!kdb::psvc.setfenster) return;
  const double* g = GKS_TRANSFORMATION.viewport[1];
  if (g[1] > g[0] && g[3] > g[2]) viewport[1] = {g[0], g[1], g[2], g[3]};
}

namespace {

constexpr double kDenMin = 1e-5;

void raster(std::int64_t modus) {
  const auto& p = PLAN_MASSSTAEBE;
  if (p.raster_an > 0.1) GKRAST(modus, p.raster_x, p.raster_y, p.raster_dx, p.raster_dy);
}

void fang_anpassen(std::int64_t von, std::int64_t nach) {
  auto& f = PLAN_MASSSTAEBE.fangweite;
  if (f > 0.0 && von >= 1 && von <= 9 && nenner(von) > 0.0) f = f * nenner(nach) / nenner(von);
}

void wechseln(std::int64_t k) {
  raster(1);
  fang_anpassen(aktueller_massstab(), k);
  RAHMEN(k);
  if (kdb::psvc.statusaus) kdb::psvc.statusaus();
  raster(0);
}

std::string zeile_nenner(double d) {
  char b[64];
  std::snprintf(b, sizeof b, "%.1f", d);
  return b;
}

// The second scale k gets scale 1's viewport and a window of the whole
// sheet in its own units from 0.
void zweit_fenster(std::int64_t k, double d) {
  nenner(k) = d;
  // A plan made by the element interface (a calculation module's position)
  // got its window from the graphics alone: its viewport is the one drawn
  // with.
  viewport_abgleichen();
  auto v1 = viewport[1];
  if (!(v1[1] > v1[0] && v1[3] > v1[2])) {
    const double* g = GKS_TRANSFORMATION.viewport[1];
    v1 = {g[0], g[1], g[2], g[3]};
  }
  viewport[static_cast<std::size_t>(k)] = v1;
  fx0(k) = 0.0;
  fx1(k) = (fx1(1) - fx0(1)) / nenner(1) * d;
  fy0(k) = 0.0;
  fy1(k) = (fy1(1) - fy0(1)) / nenner(1) * d;
  GSWN(k, fx0(k), fx1(k), fy0(k), fy1(k));
  const auto& v = viewport[static_cast<std::size_t>(k)];
  GSVP(k, v[0], v[1], v[2], v[3]);
}

void ursprung(std::int64_t k, std::int64_t textnr, std::string_view text) {
  double px = 0.5 * (fx0(k) + fx1(k)), py = 0.5 * (fy0(k) + fy1(k));
  double x = px, y = py;
  if (loc(text_nr(textnr, text), x, y) == 0) {
    px = x;
    py = y;
  }
  fx0(k) -= px;
  fx1(k) -= px;
  fy0(k) -= py;
  fy1(k) -= py;
  GSWN(k, fx0(k), fx1(k), fy0(k), fy1(k));
  RAHMEN(k);
}

std::int64_t digit6(std::int64_t word) { return (std::llabs(word) % 1000000) / 100000; }

// Deletes scale k with its elements. The slot is freed only when no element
// of the scale is left; otherwise the scale stays with a message.
int loeschen(std::int64_t k) {
  bool welche = false;
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    const std::int64_t t = E_FELD.I(r, 1);
    if (t >= 1 && t <= kdb::kMaxLiveType && digit6(E_FELD.I(r, 2)) == k) {
      kdb::markieren(r);
      welche = true;
    }
  }
  REFPKT_LOESCHEN();
  if (welche && LOEELEM(0, 3) != 0) return 1;
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    const std::int64_t t = E_FELD.I(r, 1);
    if (t >= 1 && t <= kdb::kMaxLiveType && digit6(E_FELD.I(r, 2)) == k) {
      meldung_text(kbase::L1("Maßstab enthält noch Elemente, er bleibt erhalten"));
      return 1;
    }
  }
  nenner(k) = 0.0;
  fenster(k) = {};
  viewport[static_cast<std::size_t>(k)] = {};
  kdb::ref_point() = 0;
  RAHMEN(-k);
  raster(1);
  RAHMEN(1);
  if (kdb::psvc.statusaus) kdb::psvc.statusaus();
  raster(0);
  return 0;
}

std::int64_t wahl_zeile = 9, q_zeile = 1, aendern_zeile = 1, loeschen_zeile = 1;

std::vector<std::string> zweit_liste(std::int64_t& anzahl) {
  std::vector<std::string> l(9);
  anzahl = 0;
  for (std::int64_t k = 2; k <= 9; ++k) {
    if (nenner(k) > kDenMin) {
      l[static_cast<std::size_t>(k - 1)] = zeile_nenner(nenner(k));
      ++anzahl;
    }
  }
  return l;
}

}  // namespace
}  // namespace kplan

using namespace kplan;

void RAHMEN(const std::int64_t& n) {
  if (n < -9 || n > 9) return;
  const std::int64_t k = n == 0 ? aktueller_massstab() : std::llabs(n);
  if (k < 1 || k > 9) return;
  const std::int64_t seg = kRahmenSegment + k;
  // The segment storage may have been cleared since the frame was drawn
  // (a full redraw clears it): only a frame that still exists is deleted.
  if (kgks::segment_vorhanden(seg)) GDSG(seg);
  rahmen_da[static_cast<std::size_t>(k)] = false;
  if (n < 0) return;
  GSELNT(k);
  // Line type 1, colour 982, width digit 7, all scaled with the scale's
  // denominator, whatever was drawn before.
  SET_GKS_LINIE(1, 982, 7, k);
  GCRSG(seg);
  rahmen_da[static_cast<std::size_t>(k)] = true;
  GSVIS(seg, 1);
  GSDTEC(seg, 0);
  const double x[5] = {fx0(k), fx1(k), fx1(k), fx0(k), fx0(k)};
  const double y[5] = {fy0(k), fy0(k), fy1(k), fy1(k), fy0(k)};
  GPL(5, x, y);
  GCLSG();
  aktueller_massstab() = k;
  iniloc_setzen(0.5 * (fx0(k) + fx1(k)), 0.5 * (fy0(k) + fy1(k)));
}

int PLMAXKOORDS(double& xmin, double& xmax, double& ymin, double& ymax) {
  if (CHECK(1) != 0) return 1;
  double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  if (!zeichnungsgrenzen(x0, x1, y0, y1) || x1 - x0 < 1e-10 || y1 - y0 < 1e-10) {
    xmin = fx0(1);
    xmax = fx1(1);
    ymin = fy0(1);
    ymax = fy1(1);
    return 0;
  }
  xmin = x0, xmax = x1, ymin = y0, ymax = y1;
  return 0;
}

int PLMAX() {
  if (CHECK(1) != 0) return 1;
  const double a0 = fx0(1), a1 = fx1(1), b0 = fy0(1), b1 = fy1(1);
  const std::int64_t aktuell = aktueller_massstab();
  double x0, x1, y0, y1;
  if (PLMAXKOORDS(x0, x1, y0, y1) != 0) return 1;
  const double dx = kZeichnungsrand * (x1 - x0), dy = kZeichnungsrand * (y1 - y0);
  setfenster(x0 - dx, x1 + dx, y0 - dy, y1 + dy);
  start_x(1) = fx0(1);
  start_y(1) = fy0(1);
  RAHMEN(1);
  for (std::int64_t k = 2; k <= 9; ++k) {
    if (nenner(k) <= 1e-10) continue;
    const double f = nenner(k) / nenner(1);
    start_x(k) = start_x(1);
    start_y(k) = start_y(1);
    fx0(k) += (fx0(1) - a0) * f;
    fx1(k) += (fx1(1) - a1) * f;
    fy0(k) += (fy0(1) - b0) * f;
    fy1(k) += (fy1(1) - b1) * f;
  }
  PLFENSTER();
  // The fit shows the whole new sheet: a zoom into the old one (a design
  // module zooms into its form) would cut it.
  bildschirm_leeren(true);
  (void)AELEM(0);
  RAHMEN(aktuell);
  raster(0);
  return 0;
}

int TPLNAM(std::string& name) {
  const std::size_t l = kbase::used_length(name);
  if (l == 0) return 1;
  const auto a = name.find_first_not_of(' ');
  for (std::size_t i = a; i < l; ++i) name[i] = kbase::upper_l1(name[i]);
  return 0;
}

int MASSTAB_WAHL(std::string_view prompt, double& d) {
  static const double werte[12] = {1.0, 5.0, 10.0, 20.0, 25.0, 33.333333,
                                   50.0, 75.0, 100.0, 200.0, 500.0, 1000.0};
  std::vector<std::string> zeilen = {"M1:1",  "M1:5",  "M1:10",  "M1:20",  "M1:25",  "M1:33.3",
                                     "M1:50", "M1:75", "M1:100", "M1:200", "M1:500", "M1:1000",
                                     text_nr(1195, "beliebig")};
  std::int64_t z = wahl_zeile;
  if (wahl(prompt, zeilen, z) != 0 || z < 1 || z > 13) return 1;
  wahl_zeile = z;
  if (z <= 12) {
    d = werte[z - 1];
    return 0;
  }
  double v = 100.0;
  if (reald(prompt, v, 1e-10, 1e20, 1) != 0) return 1;
  d = std::fabs(v);
  return 0;
}

int Q_MASSTAB(std::int64_t& k, double& d) {
  if (CHECK(1) != 0) return 1;
  std::vector<std::string> l(9);
  for (std::int64_t i = 1; i <= 9; ++i)
    if (nenner(i) > kDenMin) l[static_cast<std::size_t>(i - 1)] = "M 1:" + zeile_nenner(nenner(i));
  std::int64_t z = q_zeile;
  if (wahl(text_nr(1148, "Maßstab"), l, z) != 0 || z < 1 || z > 9) return 1;
  q_zeile = z;
  if (nenner(z) <= kDenMin) {
    meldung(3495, "Maßstab existiert nicht");
    return 1;
  }
  k = z;
  d = nenner(z);
  return 0;
}

int MASSTAB_SETZEN(const std::int64_t& n) {
  if (n < 1 || n > 9) return 1;
  wechseln(n);
  return 0;
}

int MASSTAB_WECHSELN() {
  if (CHECK(1) != 0) return 1;
  std::int64_t k = 0;
  double d = 0.0;
  if (Q_MASSTAB(k, d) != 0) return 0;
  wechseln(k);
  return 0;
}

namespace {

std::int64_t freier_slot() {
  for (std::int64_t k = 2; k <= 9; ++k)
    if (std::fabs(fx1(k) - fx0(k)) < kDenMin) return k;
  return 0;
}

bool schon_da(double d) {
  for (std::int64_t k = 1; k <= 9; ++k)
    if (std::fabs(nenner(k) - d) <= kDenMin) return true;
  return false;
}

}  // namespace

int MASSTAB_NEU() {
  if (CHECK(1) != 0) return 1;
  const std::int64_t i = freier_slot();
  if (i == 0) {
    meldung(1146, "Kein Maßstab mehr frei");
    return 1;
  }
  double d = 0.0;
  if (MASSTAB_WAHL(text_nr(1148, "Maßstab 1:"), d) != 0) return 0;
  if (schon_da(d)) {
    meldung(1147, "Maßstab schon vorhanden");
    return 1;
  }
  const std::int64_t vorher = aktueller_massstab();
  raster(1);
  zweit_fenster(i, d);
  RAHMEN(i);
  ursprung(i, 1145, "Ursprung (Abbruch = mittig)");
  start_x(i) = fx0(1);
  start_y(i) = fy0(1);
  fang_anpassen(vorher, i);
  if (kdb::psvc.statusaus) kdb::psvc.statusaus();
  raster(0);
  return 0;
}

int PLM2NEU(const double& d, const double& x, const double& y) {
  if (CHECK(1) != 0) return 1;
  const std::int64_t i = freier_slot();
  if (i == 0) {
    meldung(1146, "Kein Maßstab mehr frei");
    return 1;
  }
  if (schon_da(d)) {
    meldung(1147, "Maßstab schon vorhanden");
    return 1;
  }
  const std::int64_t vorher = aktueller_massstab();
  raster(1);
  zweit_fenster(i, d);
  const double f = d / nenner(1);
  const double ox = (x - fx0(1)) * f, oy = (y - fy0(1)) * f;
  fx0(i) = -ox;
  fx1(i) = (fx1(1) - fx0(1)) * f - ox;
  fy0(i) = -oy;
  fy1(i) = (fy1(1) - fy0(1)) * f - oy;
  GSWN(i, fx0(i), fx1(i), fy0(i), fy1(i));
  RAHMEN(i);
  start_x(i) = fx0(1);
  start_y(i) = fy0(1);
  fang_anpassen(vorher, i);
  if (kdb::psvc.statusaus) kdb::psvc.statusaus();
  raster(0);
  return 0;
}

int PLM2BEL(const double& d) {
  if (CHECK(1) != 0) return 1;
  for (std::int64_t k = 1; k <= 9; ++k) {
    if (std::fabs(nenner(k) - d) <= kDenMin) {
      wechseln(k);
      return 0;
    }
  }
  meldung(1153, "Maßstab existiert nicht");
  return 1;
}

int MASSTAB_AENDERN() {
  if (CHECK(1) != 0) return 1;
  std::int64_t anzahl = 0;
  const auto l = zweit_liste(anzahl);
  if (anzahl == 0) {
    meldung(1152, "Kein Zweitmaßstab vorhanden");
    return 1;
  }
  std::int64_t z = std::min(anzahl, aendern_zeile);
  if (wahl(text_nr(1149, "alter Maßstab"), l, z) != 0) return 0;
  if (z < 2 || z > 9 || nenner(z) <= kDenMin) {
    meldung(3495, "Maßstab existiert nicht");
    return 1;
  }
  aendern_zeile = z;
  double d = 0.0;
  if (MASSTAB_WAHL(text_nr(1150, "neuer Maßstab"), d) != 0) return 0;
  zweit_fenster(z, d);
  RAHMEN(z);
  ursprung(z, 1151, "Ursprung");
  start_x(z) = fx0(1);
  start_y(z) = fy0(1);
  bildschirm_leeren();
  (void)AELEM(0);
  RAHMEN(z);
  STATUS_NEU();
  raster(0);
  return 0;
}

int MASSTAB_LOESCHEN() {
  if (CHECK(1) != 0) return 1;
  std::int64_t anzahl = 0;
  const auto l = zweit_liste(anzahl);
  if (anzahl == 0) {
    meldung(1152, "Kein Zweitmaßstab vorhanden");
    return 1;
  }
  std::int64_t z = loeschen_zeile;
  if (wahl(text_nr(1154, "Löschen Maßstab 1:"), l, z) != 0) return 0;
  if (z < 2 || z > 9 || nenner(z) <= kDenMin) {
    meldung(3495, "Maßstab existiert nicht");
    return 1;
  }
  loeschen_zeile = z;
  std::int64_t ja = 1;
  if (ja_nein(text_nr(1155, "Maßstab wirklich löschen ?"), ja) != 0 || ja != 1) return 0;
  return loeschen(z);
}

int PLM2LOE(const std::int64_t& n) {
  if (CHECK(1) != 0) return 1;
  if (n < 1) return 1;
  const std::int64_t k = std::min<std::int64_t>(n + 1, 9);
  if (nenner(k) < kDenMin) return 1;
  return loeschen(k);
}
