#include "drawing/digitalisieren.h"

#include "core/base/trace.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/services.h"
#include "dialogue/pick.h"
#include "dialogue/punkte.h"
#include "drawing/gemeinsam.h"
#include "drawing/kanten.h"
#include "drawing/marken.h"
#include "graphics/gks.h"
#include "graphics/zoom.h"
#include "plans/check.h"
#include "plans/massstab.h"

DIGITALISIER_ZUSTAND_t DIGITALISIER_ZUSTAND;

namespace kzeichnen {
std::int64_t DIGITALISIER_WAHL = 1;
}

using namespace kzeichnen;

namespace {

DIGITALISIER_ZUSTAND_t& DZ = DIGITALISIER_ZUSTAND;

// Entry and exit in the trace file (nothing while tracing is off).
struct Spur {
  const char* name;
  explicit Spur(const char* n) : name(n) { TAE('A', name, 1); }
  ~Spur() { TAE('E', name, 2); }
};

// Normalisation transformation 0 (the screen's normalised coordinates, scale
// number 0) for a locator position on the template; back to the plan's
// scale afterwards.
struct Normiert {
  gint tnr = 0;
  std::int64_t massstab = kdb::current_scale();
  Normiert() {
    gint fehler = 0;
    GQCNTN(fehler, tnr);
    GSELNT(0);
    *kdb::planval.current_scale = 0;
  }
  ~Normiert() {
    GSELNT(tnr);
    *kdb::planval.current_scale = massstab;
  }
};

// A template position (normalised) in the plan.
void in_plan(double u, double v, double& x, double& y) {
  x = u * DZ.faktor_x + DZ.offset_x;
  y = v * DZ.faktor_y + DZ.offset_y;
}

}  // namespace

int DIGIT_INIT() {
  Spur spur("DIGIT_INIT");
  if (CHECK(1) != 0) return 1;
  double f = 0;
  if (MASSTAB_WAHL(txt(9, "Maßstab der Vorlage 1:"), f) != 0) return 0;
  gint fehler = 0, einheit = 0, px = 0, py = 0;
  double w = 0, h = 0;
  GQWKSZ(kgks::KONFIG[1].typ, fehler, einheit, w, h, px, py);
  if (!(w > 0) || !(h > 0)) return 1;  // no screen: nothing to digitise on
  const double d = h / w;
  DZ.ausdehnung_x = d > 1 ? 1 / d : 1;
  DZ.ausdehnung_y = d < 1 ? d : 1;
  DZ.faktor_x = w * f / DZ.ausdehnung_x;
  DZ.faktor_y = h * f / DZ.ausdehnung_y;
  double u = 0, v = 0;
  {
    Normiert n;
    double x0 = 0, y0 = 0;
    INILOC(x0, y0);
    if (BSLOC(txt(10, "Referenzpunkt der Vorlage"), u, v, x0, y0, 1) != 0) return 0;
  }
  const double tx = u * DZ.faktor_x, ty = v * DZ.faktor_y;
  double x0 = 0, y0 = 0, px2 = 0, py2 = 0;
  INILOC(x0, y0);
  if (BSLOC(txt(11, "Referenzpunkt des Plans"), px2, py2, x0, y0, 1) != 0) return 0;
  DZ.offset_x = px2 - tx;
  DZ.offset_y = py2 - ty;
  return 0;
}

int DIGITALISIEREN() {
  Spur spur("DIGITALISIEREN");
  if (CHECK(1) != 0) return 1;
  if (DZ.faktor_x < DZ.schwelle) {
    fehler(12, "Initialisierung fehlt");
    return 0;
  }
  if (wahl(13, "digitalisieren", {{14, "Punkte"}, {15, "Kanten"}}, DIGITALISIER_WAHL) != 0) return 0;
  const bool kanten = DIGITALISIER_WAHL == 2;
  std::int64_t vorher = 0;  // point of the previous position (edges)
  double xv = 0, yv = 0;
  for (std::int64_t zaehler = 1;; ++zaehler) {
    double u = 0, v = 0;
    {
      Normiert n;
      double x0 = 0, y0 = 0;
      std::int64_t p = 0;
      INILOC(x0, y0);
      if (BSPKT(txt(16, "Punkt"), u, v, p, x0, y0, 1) != 0) return 0;
    }
    double x = 0, y = 0;
    in_plan(u, v, x, y);
    if (!kanten) {
      if (marke_setzen(0, x, y) != 0) return 1;
      continue;
    }
    if (zaehler > 1) {
      std::int64_t n = 0, pk[2] = {vorher, 0};
      double ex[2] = {xv, x}, ey[2] = {yv, y};
      if (KAEIN(n, pk, ex, ey) != 0 || KAAUS(n, ex, ey) != 0) return 1;
      vorher = pk[1];
    }
    xv = x;
    yv = y;
  }
}

int ELEM_PICK_PRUEF() {
  if (CHECK(1) != 0) return 1;
  for (;;) {
    std::int64_t zeile = 0, typ = 0, id = 0, obj = 0, grp = 0;
    if (BSPICK(txt(7, "Element picken"), zeile, typ, id, obj, grp) != 0) return 0;
    // Bending shapes, bar extracts, laying lines and areas, meshes.
    const bool bewehrung = (typ >= 110 && typ <= 129) || (typ >= 140 && typ <= 149) || (typ >= 160 && typ <= 189);
    if (!bewehrung || zeile < 1 || zeile > E_FELD.anzahl) {
      fehler(8, "Element unzulässig");
      continue;
    }
    E_FELD.I(zeile, 3) = kdb::bit_gesetzt(E_FELD.I(zeile, 3), CBIT.markiert);
    E_FELD.I(zeile, 3) = kdb::bit_gesetzt(E_FELD.I(zeile, 3), CBIT.gepickt);
    return AELEM(2) != 0 ? 1 : 0;
  }
}
