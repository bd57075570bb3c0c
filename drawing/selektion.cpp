#include "drawing/selektion.h"

#include <cstdlib>
#include <vector>

#include "core/base/curves.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/elemfield.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/marking.h"
#include "core/drawdb/services.h"
#include "dialogue/auswahl.h"
#include "dialogue/pick.h"
#include "drawing/folienbefehle.h"
#include "drawing/gemeinsam.h"
#include "drawing/punktwahl.h"
#include "graphics/zoom.h"
#include "plans/check.h"
#include "plans/massstab.h"

namespace kzeichnen {
SelektionVorgaben SELEKTION_VORGABEN;

namespace {

bool lebt(std::int64_t r) { return E_FELD.typ(r) >= 1 && E_FELD.typ(r) <= 900; }
bool sichtbar(std::int64_t r) { return E_FELD.I(r, 6) > 0; }
bool gewaehlt(std::int64_t r) { return kdb::bit_an(E_FELD.I(r, 3), CBIT.selektiert); }

void setzen(std::int64_t r, bool an) { ELEM_EINZELN_MARKIEREN(an ? 2 : 3, r); }

// The picked element toggled, with its object and group.
void umschalten(std::int64_t row) {
  const bool alt = gewaehlt(row);
  const std::int64_t obj = E_FELD.I(row, 12), gr = E_FELD.I(row, 13);
  if (obj > 0) {
    for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r)
      if (lebt(r) && E_FELD.I(r, 12) == obj && E_FELD.I(r, 13) == gr) setzen(r, !alt);
  } else {
    setzen(row, !alt);
  }
}

bool kandidat(std::int64_t p, bool zaehler) {
  return P_FELD.typ(p) == kdb::PT_PUNKT && P_FELD.I(p, 2) == kdb::current_scale() &&
         (!zaehler || P_FELD.I(p, 5) > 0);
}
void punkt_markieren(std::int64_t p) { P_FELD.I(p, 3) |= std::int64_t{1} << CBIT.markiert; }

// Points strictly inside the rectangle get the mark bit.
void rechteck_markieren(const double* x, const double* y, bool zaehler) {
  for (std::int64_t p = 1; p <= P_FELD.anzahl; ++p)
    if (kandidat(p, zaehler) && P_FELD.X(p) > x[0] && P_FELD.X(p) < x[1] && P_FELD.Y(p) > y[0] &&
        P_FELD.Y(p) < y[1])
      punkt_markieren(p);
}

std::int64_t massstab_von(std::int64_t r) {
  std::int64_t d = 0;
  INTGET(E_FELD.I(r, 2), 6, d);
  return d;
}

int fertig() { return AELEM(1) != 0 ? 1 : 0; }

}  // namespace
}  // namespace kzeichnen

using namespace kzeichnen;

int ESELEKT(const std::int64_t& modus, const std::int64_t& wert, const std::int64_t& n, double* x, double* y) {
  if (CHECK(1) != 0) return 1;
  if (modus < 1 || modus > 9) return 0;
  if (modus == 1) {
    if (wert < 1 || wert > E_FELD.anzahl || !lebt(wert)) return 0;
    umschalten(wert);
    return fertig();
  }
  if (modus == 4 || modus == 5) {
    if (modus == 4) {
      rechteck_markieren(x, y, true);
    } else {
      if (n < 3) return 0;
      x[n] = x[0];
      y[n] = y[0];
      std::vector<std::int64_t> pk;
      std::vector<double> px, py;
      for (std::int64_t p = 1; p <= P_FELD.anzahl; ++p)
        if (kandidat(p, true)) {
          pk.push_back(p);
          px.push_back(P_FELD.X(p));
          py.push_back(P_FELD.Y(p));
        }
      std::vector<std::int64_t> innen(pk.size() + 1);
      if (!pk.empty()) V2PINF(n, x, y, static_cast<std::int64_t>(pk.size()), px.data(), py.data(), innen.data());
      for (std::size_t k = 0; k < pk.size(); ++k)
        if (innen[k] == -1) punkt_markieren(pk[k]);
    }
    for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r)
      if (lebt(r) && sichtbar(r) && massstab_von(r) == kdb::current_scale()) {
        std::int64_t f = 0;
        ELEM_PKTE_MARKIEREN(r, 1, f);
      }
    PKTE_ENTMARKIEREN(1);
    return fertig();
  }
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    if (!lebt(r)) continue;
    bool ja = false;
    std::int64_t a = 0;
    switch (modus) {
      case 2: ja = sichtbar(r) && E_FELD.typ(r) == wert; break;
      case 3: ja = sichtbar(r) && E_FELD.I(r, 6) == wert; break;
      case 6: GETATTRIB(r, 3, a); ja = sichtbar(r) && a == n; break;
      case 7: GETATTRIB(r, 1, a); ja = sichtbar(r) && a == n; break;
      case 8: GETATTRIB(r, 2, a); ja = sichtbar(r) && a == n; break;
      default: GETATTRIB(r, 9, a); ja = a == wert; break;
    }
    if (ja) setzen(r, true);
  }
  return fertig();
}

int UNSEL(const std::int64_t& modus, const std::int64_t& wert, double* x, double* y) {
  if (CHECK(1) != 0) return 1;
  if (modus < 0 || modus > 4) return 0;
  if (modus == 1) {
    if (wert < 1 || wert > E_FELD.anzahl) return 1;
    if (lebt(wert)) umschalten(wert);
    return fertig();
  }
  if (modus == 4) {
    rechteck_markieren(x, y, false);
    for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r)
      if (lebt(r) && sichtbar(r) && gewaehlt(r)) {
        std::int64_t f = 0;
        ELEM_PKTE_MARKIEREN(r, 2, f);
      }
    PKTE_ENTMARKIEREN(1);
    return fertig();
  }
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    if (!lebt(r) || !gewaehlt(r)) continue;
    if (modus == 0 || (modus == 2 && E_FELD.typ(r) == wert) || (modus == 3 && E_FELD.I(r, 6) == std::llabs(wert)))
      setzen(r, false);
  }
  return fertig();
}

int SELEKT_KMD() {
  if (CHECK(1) != 0) return 1;
  auto& v = SELEKTION_VORGABEN;
  if (wahl(685, "Elemente Selektieren",
           {{686, "picken"}, {687, "Typ"}, {688, "Folie"}, {689, "einrahmen Rechteck"}, {690, "einrahmen Polygon"},
            {682, "Linienstärke"}, {407, "Farbe"}, {3632, "Linientyp"}, {1138, "Maßstab"}},
           v.sel_wahl) != 0)
    return 0;
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r)
    if (lebt(r) && gewaehlt(r)) {
      info(txt(691, "Achtung: Schon selektierte Elemente vorhanden!"));
      break;
    }
  double x[51]{}, y[51]{};
  std::int64_t w = 0;
  switch (v.sel_wahl) {
    case 1:
      for (;;) {
        std::int64_t row = 0, typ = 0, id = 0, ob = 0, gr = 0;
        if (BSPICKSEL(txt(692, "Element picken"), row, typ, id, ob, gr) != 0) return 0;
        if (ESELEKT(1, row, 0, x, y) != 0) return 1;
      }
    case 2:
      if (BSELTYP(w) != 0) return 0;
      return ESELEKT(2, w, 0, x, y);
    case 3:
      if (QFOLIE(0, txt(693, "Foliennummer"), v.sel_folie) != 0) return 0;
      return ESELEKT(3, v.sel_folie, 0, x, y);
    case 4:
      if (FENSTER_PKTE(x[0], y[0], x[1], y[1]) != 0) return 0;
      if (x[0] > x[1]) std::swap(x[0], x[1]);
      if (y[0] > y[1]) std::swap(y[0], y[1]);
      return ESELEKT(4, 0, 0, x, y);
    case 5: {
      std::int64_t n = 0;
      if (POLYGON_EINGABE(50, n, x, y) != 0 || n < 3) return 0;
      return ESELEKT(5, 0, n, x, y);
    }
    case 6:
    case 7:
    case 8: {
      const std::int64_t art = v.sel_wahl == 6 ? 7 : v.sel_wahl == 7 ? 6 : 2;
      const char* t = v.sel_wahl == 6 ? "Linienstärke" : v.sel_wahl == 7 ? "Farbe" : "Linientyp";
      const std::int64_t nr = v.sel_wahl == 6 ? 682 : v.sel_wahl == 7 ? 407 : 3632;
      if (BSATTWAHL(txt(nr, t), art, v.attribut) != 0) return 0;
      return ESELEKT(v.sel_wahl, 0, v.attribut, x, y);
    }
    default: {
      double nenner = 0;
      if (Q_MASSTAB(w, nenner) != 0) return 0;
      return ESELEKT(9, w, 0, x, y);
    }
  }
}

int UNSEL_KMD() {
  if (CHECK(1) != 0) return 1;
  auto& v = SELEKTION_VORGABEN;
  if (wahl(694, "Elemente unselektieren",
           {{695, "alle"}, {696, "picken"}, {697, "Typ"}, {698, "Folie"}, {699, "einrahmen"}}, v.unsel_wahl) != 0)
    return 0;
  double x[2]{}, y[2]{};
  std::int64_t w = 0;
  switch (v.unsel_wahl) {
    case 1: return UNSEL(0, 0, x, y);
    case 2:
      for (;;) {
        std::int64_t row = 0, typ = 0, id = 0, ob = 0, gr = 0;
        if (BSPICKSEL(txt(700, "Element picken"), row, typ, id, ob, gr) != 0) return 0;
        if (UNSEL(1, row, x, y) != 0) return 1;
      }
    case 3:
      if (BSELTYP(w) != 0) return 0;
      return UNSEL(2, w, x, y);
    case 4:
      if (QFOLIE(0, txt(701, "Foliennummer"), v.unsel_folie) != 0) return 0;
      return UNSEL(3, v.unsel_folie, x, y);
    default:
      if (FENSTER_PKTE(x[0], y[0], x[1], y[1]) != 0) return 0;
      if (x[0] > x[1]) std::swap(x[0], x[1]);
      if (y[0] > y[1]) std::swap(y[0], y[1]);
      return UNSEL(4, 0, x, y);
  }
}
