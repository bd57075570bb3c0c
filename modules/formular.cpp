#include "modules/formular.h"

#include <string>

#include "core/base/fixtext.h"
#include "core/base/textutil.h"
#include "core/base/units.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/setters.h"
#include "dialogue/auswahl.h"
#include "dialogue/zahlen.h"

namespace {

// Height index, colour, horizontal alignment, font, expansion, line width,
// bold: the columns in which the presets differ.
void preset(std::int64_t index, std::int64_t farbe, std::int64_t ausrichtung, std::int64_t font, double dehnung,
            std::int64_t breite, std::int64_t fett) {
  SV_TXTATT(index, 0.0, farbe, ausrichtung, 0, font, 0, dehnung, 0.0, breite, fett, 0);
}

// The label of field n, created when missing. 0 / 1.
int label(std::string_view text, std::int64_t feld, double x, double y) {
  const std::int64_t g = COBJECT.modulgruppe2;
  std::int64_t l[2] = {}, n = 2;
  if (OBJFIND(g, 1000 + feld, l, n) != 0) return 1;
  if (n > 0) return 0;
  SET_TXTATTSTD1();
  std::int64_t o = 1000 + feld;
  if (OBJBEG(o) != 0) return 1;
  const int s = kmodul::text_setzen(x, y, text);
  OBJEND();
  return s;
}

// Whether the value object of field n is there. -1 lookup failed.
int wert_da(std::int64_t feld) {
  std::int64_t l[2] = {}, n = 2;
  if (OBJFIND(COBJECT.modulgruppe2, feld, l, n) != 0) return -1;
  return n > 0 ? 1 : 0;
}

int wert_schreiben(std::int64_t feld, double x, double y, std::string_view text) {
  SET_TXTATTEIN();
  std::int64_t o = feld;
  if (OBJBEG(o) != 0) return 1;
  const int s = kmodul::text_setzen(x, y, text);
  OBJEND();
  return s;
}

std::string ausschnitt(const std::string& t, std::int64_t erst, std::int64_t letzt) {
  if (erst < 1 || letzt < erst) return {};
  return t.substr(std::size_t(erst - 1), std::size_t(letzt - erst + 1));
}

}  // namespace

void SET_TXTATTUEBEIN() { preset(2, 5, 3, -2, 1.1, 4, 0); }
void SET_TXTATTUEB() { preset(2, 4, 0, -2, 1.1, 3, 0); }
void SET_TXTATTEIN() { preset(9, 5, 0, -1, 0.9, 1, 1); }
void SET_TXTATTSTD1() { preset(9, 3, 0, -1, 0.9, 1, 1); }
void SET_TXTATTAUS() { preset(9, 1, 0, -1, 1.1, 1, 1); }

namespace kmodul {
int text_setzen(double x, double y, std::string_view text) {
  std::int64_t iel = 0, ipkt = 0, iref = 0;
  double w = 0.0;
  return TEXTE(iel, ipkt, x, y, w, iref, kbase::trim_right(text)) == 0 ? 0 : 1;
}
}  // namespace kmodul

int ST_REINGABE(std::string_view lbl, std::string_view prompt, double& wert, const double& unten,
                const double& oben, const std::int64_t& dezimalen, const std::int64_t& feld, const double& x,
                const double& y, const double& dx, const double& dy) {
  if (label(lbl, feld, x, y - dy) != 0) return 1;
  const int da = wert_da(feld);
  if (da != 0) return da < 0 ? 1 : 0;
  double v = wert;
  if (BSREALD(prompt, v, unten, oben, dezimalen) == 0) wert = v;
  std::string t(40, ' ');
  std::int64_t e = 0, l = 0;
  RTEXT(wert, dezimalen, t, e, l);
  return wert_schreiben(feld, x + dx, y - dy, ausschnitt(t, e, l));
}

int ST_IEINGABE(std::string_view lbl, std::string_view prompt, std::int64_t& wert, const std::int64_t& unten,
                const std::int64_t& oben, const std::int64_t& feld, const double& x, const double& y,
                const double& dx, const double& dy) {
  if (label(lbl, feld, x, y - dy) != 0) return 1;
  const int da = wert_da(feld);
  if (da != 0) return da < 0 ? 1 : 0;
  std::int64_t v = wert;
  if (BSINTD(prompt, v, unten, oben) == 0) wert = v;
  std::string t(40, ' ');
  std::int64_t e = 0, l = 0;
  ITEXT(wert, t, e, l);
  return wert_schreiben(feld, x + dx, y - dy, ausschnitt(t, e, l));
}

int ST_WEINGABE(std::string_view lbl, std::string_view prompt, const char* alternativen,
                std::int64_t elementlaenge, std::int64_t& wahl, const std::int64_t& anzahl,
                const std::int64_t& feld, const double& x, const double& y, const double& dx, const double& dy) {
  if (label(lbl, feld, x, y - dy) != 0) return 1;
  const int da = wert_da(feld);
  if (da != 0) return da < 0 ? 1 : 0;
  std::int64_t w = wahl;
  if (BSWAHLD(prompt, alternativen, elementlaenge, anzahl, w) == 0 && w >= 1 && w <= anzahl) wahl = w;
  if (wahl < 1 || wahl > anzahl) wahl = 1;
  const std::string_view t(alternativen + (wahl - 1) * elementlaenge, std::size_t(elementlaenge));
  return wert_schreiben(feld, x + dx, y - dy, kbase::trim_right(t));
}

void ST_AUSGABE(const std::int64_t& modus, const std::int64_t& einheit, std::string_view text, const double& x,
                const double& y) {
  if (modus == 0) {
    kbase::unit_write_line(int(einheit), " " + std::string(text));
  } else if (modus > 0) {
    kmodul::text_setzen(x, y, text);
  }
}
