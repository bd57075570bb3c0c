#include "core/drawdb/setters.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "core/drawdb/attrword.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/gksaufrufe.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/planhooks.h"
#include "core/drawdb/services.h"

namespace kdb {
namespace {

using namespace gks;

std::array<std::int64_t, kSaveWords> sicherung{};

bool kopfzeile(std::int64_t n) { return E_FELD.in_use_range(n) && E_FELD.I(n, 1) > 0; }
std::int64_t in_or(std::int64_t v, std::int64_t lo, std::int64_t hi, std::int64_t sonst) {
  return (v >= lo && v <= hi) ? v : sonst;
}
double sd() { return massstab_nenner(current_scale()); }
std::size_t ix(std::int64_t d) { return static_cast<std::size_t>(std::clamp<std::int64_t>(d, 0, 9)); }
std::int64_t nlt() { return std::max<std::int64_t>(PLANVOREINSTELLUNG.nlt, 1); }
std::int64_t ziffer_von(std::int64_t word, int k) {
  std::int64_t v = 0;
  INTGET(word, k, v);
  return v;
}
void setze(std::int64_t& word, int k, std::int64_t v) { INTSET(word, k, v); }
void farbe_setzen(std::int64_t& word, std::int64_t c) {
  setze(word, 8, c % 10);
  setze(word, 9, (c / 10) % 10);
  setze(word, 10, c / 100);
}
std::int64_t c3(std::int64_t word) {
  return 100 * ziffer_von(word, 10) + 10 * ziffer_von(word, 9) + ziffer_von(word, 8);
}

std::int64_t praeset(std::int64_t typ) {
  std::int64_t w = 0, f = 0, b = 0, i = 0, u = 0;
  double h = 0, e = 0, s = 0;
  ATT_VOREINST(3, typ, w, h, e, s, f, b, i, u);
  return w;
}
int praeset_setzen(std::int64_t typ, std::int64_t w) {
  auto& p = ATT_VOREINSTELLUNG;
  double h = p.hoehe, e = p.expansion, s = p.abstand;
  std::int64_t f = p.font, b = p.fett, i = p.kursiv, u = p.unterstrichen;
  return ATT_VOREINST(2, typ, w, h, e, s, f, b, i, u);
}

void linie_in(std::int64_t& word, std::int64_t lt, std::int64_t c, std::int64_t w) {
  S_LTYPE(lt, word);
  S_LWIDTH(w, word);
  S_LCOLOR(c, word);
}

int linien_praeset(std::int64_t typ, std::int64_t lt, std::int64_t c, std::int64_t w) {
  std::int64_t word = praeset(typ);
  linie_in(word, lt, c, w);
  return praeset_setzen(typ, word);
}

void statusaus() {
  if (psvc.statusaus) psvc.statusaus();
}

}  // namespace
}  // namespace kdb

using namespace kdb;

int Q_TYP(const std::int64_t& n, std::int64_t& type) {
  if (!kopfzeile(n)) return 1;
  type = E_FELD.I(n, 1);
  return 0;
}
int S_ATT(const std::int64_t& n, const std::int64_t& word) {
  if (!kopfzeile(n)) return 1;
  E_FELD.I(n, 2) = word;
  return 0;
}
int Q_ATT(const std::int64_t& n, std::int64_t& word) {
  if (!kopfzeile(n)) return 1;
  word = E_FELD.I(n, 2);
  return 0;
}
int Q_BEZUG(const std::int64_t& n, std::int64_t& count) {
  if (!kopfzeile(n)) return 1;
  count = E_FELD.I(n, 5);
  return 0;
}
int S_FOLIE(const std::int64_t& n, const std::int64_t& layer) {
  if (!kopfzeile(n)) return 1;
  const std::int64_t a = layer < 0 ? -layer : layer;
  E_FELD.I(n, 6) = E_FELD.I(n, 6) < 0 ? -a : a;
  return 0;
}
int Q_FOLIE(const std::int64_t& n, std::int64_t& layer) {
  if (!kopfzeile(n)) return 1;
  const std::int64_t v = E_FELD.I(n, 6);
  layer = v < 0 ? -v : v;
  return 0;
}
int S_OBJ(const std::int64_t& n, const std::int64_t& object) {
  if (!kopfzeile(n)) return 1;
  E_FELD.I(n, 12) = object;
  return 0;
}
int Q_OBJ(const std::int64_t& n, std::int64_t& object) {
  if (!kopfzeile(n)) return 1;
  object = E_FELD.I(n, 12);
  return 0;
}
int S_GRP(const std::int64_t& n, const std::int64_t& group) {
  if (!kopfzeile(n)) return 1;
  E_FELD.I(n, 13) = group;
  return 0;
}
int Q_GRP(const std::int64_t& n, std::int64_t& group) {
  if (!kopfzeile(n)) return 1;
  group = E_FELD.I(n, 13);
  return 0;
}
int LOESCH(const std::int64_t& n) {
  if (!kopfzeile(n)) return 1;
  const std::int64_t mode = 1;
  return LOEELEM(n, mode) == 1 ? 1 : 0;
}

int S_LTYPE(const std::int64_t& lt, std::int64_t& word) {
  const std::int64_t v = in_or(lt, 1, nlt(), 1);
  setze(word, 1, v % 10);
  setze(word, 7, v / 10);
  gsln(v);
  gsltsc(PLANVOREINSTELLUNG.linientyp_skal * sd());
  return 0;
}
int S_LWIDTH(const std::int64_t& w, std::int64_t& word) {
  const std::int64_t v = in_or(w, 1, 9, 1);
  setze(word, 2, v);
  gslwsc(CIIVOR.WF[ix(v)] * sd());
  return 0;
}
int S_LCOLOR(const std::int64_t& c, std::int64_t& word) {
  const std::int64_t v = in_or(c, 1, 999, 1);
  farbe_setzen(word, v);
  gsplci(v);
  return 0;
}
int S_MTYPE(const std::int64_t& t, std::int64_t& word) {
  const std::int64_t v = in_or(t, 1, 9, 1);
  setze(word, 1, v);
  gsmk(CIIVOR.MT[ix(v)]);
  return 0;
}
int S_MLWIDTH(const std::int64_t& w, std::int64_t& word) {
  const std::int64_t v = in_or(w, 1, 9, 1);
  setze(word, 2, v);
  gsmklwsc(CIIVOR.WF[ix(v)] * sd());
  return 0;
}
int S_MSCAL(const std::int64_t& s, std::int64_t& word) {
  const std::int64_t v = in_or(s, 1, 9, 1);
  setze(word, 3, v);
  gsmksc(CIIVOR.MS[ix(v)] * sd());
  return 0;
}
int S_MCOLOR(const std::int64_t& c, std::int64_t& word) {
  const std::int64_t v = in_or(c, 1, 999, 1);
  farbe_setzen(word, v);
  gspmci(v);
  return 0;
}
int S_SFTYP(const std::int64_t& k, std::int64_t& word) {
  const std::int64_t v = in_or(k, 1, 9, 1);
  setze(word, 1, v);
  gsfais(CIIVOR.IS[ix(v)]);
  return 0;
}
int S_SFART(const std::int64_t& p, std::int64_t& word) {
  const std::int64_t v = in_or(p, 0, std::min<std::int64_t>(PLANVOREINSTELLUNG.nhp - 1, 99), 1);
  setze(word, 3, v / 10);
  setze(word, 4, v % 10);
  gsfasi(v);
  return 0;
}
int S_SFCOL(const std::int64_t& c, std::int64_t& word) {
  const std::int64_t v = in_or(c, 1, 999, 1);
  farbe_setzen(word, v);
  gsfaci(v);
  return 0;
}
int S_TXAL(const std::int64_t& h, const std::int64_t& v, std::int64_t& word) {
  const std::int64_t hh = std::clamp<std::int64_t>(h, 0, 3), vv = std::clamp<std::int64_t>(v, 0, 5);
  setze(word, 1, hh);
  setze(word, 2, vv);
  gstxal(hh, vv);
  return 0;
}
int S_TXPATH(const std::int64_t& p, std::int64_t& word) {
  const std::int64_t v = in_or(p, 0, 3, 0);
  setze(word, 9, v);
  gstxp(v);
  return 0;
}
int S_TXCOL(const std::int64_t& c, std::int64_t& word) {
  const std::int64_t v = in_or(c, 1, 999, 1);
  setze(word, 7, v % 10);
  setze(word, 8, (v / 10) % 10);
  setze(word, 10, v / 100);
  gstxci(v);
  return 0;
}
int S_TXLWID(const std::int64_t& w, std::int64_t& word) {
  const std::int64_t v = in_or(w, 1, 9, 1);
  setze(word, 4, v);
  gstxlw(CIIVOR.WF[ix(v)] * sd());
  return 0;
}
int S_TXHGT(const std::int64_t& i, std::int64_t& word, const double& h) {
  const std::int64_t v = in_or(i, 0, 9, 1);
  setze(word, 3, v);
  ATT_VOREINSTELLUNG.hoehe = v > 0 ? CIIVOR.TH[ix(v)] : h;
  gschh(ATT_VOREINSTELLUNG.hoehe * sd());
  return 0;
}
int S_TXSFAC(const double& s) {
  const double v = (s >= -1.0 && s <= 10.0) ? s : 0.0;
  ATT_VOREINSTELLUNG.abstand = v;
  gschsp(v);
  return 0;
}
int S_TXEFAC(const double& e) {
  const double v = (e >= 0.1 && e <= 10.0) ? e : 1.0;
  ATT_VOREINSTELLUNG.expansion = v;
  gschxp(v);
  return 0;
}
int S_TXFONT(const std::int64_t& font, const std::int64_t& bold, const std::int64_t& italic,
             const std::int64_t& f4, const std::int64_t& underline) {
  auto& p = ATT_VOREINSTELLUNG;
  p.font = font;
  p.fett = bold;
  p.kursiv = italic;
  p.unterstrichen = underline;
  gstxfp(font, bold, italic, f4, underline);
  return 0;
}

void Q_LTYPE(std::int64_t& lt, const std::int64_t& word) {
  lt = std::clamp<std::int64_t>(ziffer_von(word, 1) + 10 * ziffer_von(word, 7), 1, nlt());
}
void Q_LWIDTH(std::int64_t& w, const std::int64_t& word) {
  w = std::clamp<std::int64_t>(ziffer_von(word, 2), 1, 9);
}
void Q_LCOLOR(std::int64_t& c, const std::int64_t& word) { c = std::min<std::int64_t>(c3(word), 999); }
void Q_MTYPE(std::int64_t& t, const std::int64_t& word) {
  t = std::clamp<std::int64_t>(ziffer_von(word, 1), 1, 9);
}
void Q_MCOLOR(std::int64_t& c, const std::int64_t& word) { c = std::clamp<std::int64_t>(c3(word), 1, 999); }

int SV_KAATT(const std::int64_t& lt, const std::int64_t& c, const std::int64_t& w) {
  return linien_praeset(TYP_KANTE, lt, c, w);
}
int SV_LIATT(const std::int64_t& lt, const std::int64_t& c, const std::int64_t& w) {
  return linien_praeset(TYP_LINIE, lt, c, w);
}
int SV_KRATT(const std::int64_t& lt, const std::int64_t& c, const std::int64_t& w) {
  return linien_praeset(TYP_KREIS, lt, c, w);
}
int SV_ELATT(const std::int64_t& lt, const std::int64_t& c, const std::int64_t& w) {
  return linien_praeset(TYP_ELLIPSE, lt, c, w);
}
int SV_MAATT(const std::int64_t& t, const std::int64_t& c, const std::int64_t& w, const std::int64_t& s) {
  std::int64_t word = praeset(TYP_MARKE);
  S_MTYPE(t, word);
  S_MCOLOR(c, word);
  S_MLWIDTH(w, word);
  S_MSCAL(s, word);
  return praeset_setzen(TYP_MARKE, word);
}
int SV_SFATT(const std::int64_t& k, const std::int64_t& p, const std::int64_t& c) {
  std::int64_t word = praeset(TYP_SCHRAFFUR);
  S_SFTYP(k, word);
  S_SFART(p, word);
  S_SFCOL(c, word);
  return praeset_setzen(TYP_SCHRAFFUR, word);
}
int SV_BMATT(const std::int64_t& lt, const std::int64_t& c, const std::int64_t& w, const std::int64_t& i,
             const std::int64_t& /*a5*/, const std::int64_t& tw) {
  std::int64_t word = praeset(TYP_BEMASSUNG);
  linie_in(word, lt, c, w);
  const std::int64_t hi = in_or(i, 0, 9, 1);
  setze(word, 3, hi);
  ATT_VOREINSTELLUNG.hoehe = hi > 0 ? CIIVOR.TH[ix(hi)] : 0.25;
  gschh(ATT_VOREINSTELLUNG.hoehe * sd());
  S_TXLWID(tw, word);
  return praeset_setzen(TYP_BEMASSUNG, word);
}
int SV_TXTATT(const std::int64_t& i, const double& h, const std::int64_t& c, const std::int64_t& ha,
              const std::int64_t& va, const std::int64_t& font, const std::int64_t& path, const double& e,
              const double& s, const std::int64_t& tw, const std::int64_t& bold, const std::int64_t& italic) {
  std::int64_t word = praeset(TYP_TEXT);
  S_TXHGT(i, word, h);
  S_TXEFAC(e);
  S_TXSFAC(s);
  S_TXCOL(c, word);
  S_TXAL(ha, va, word);
  auto& p = ATT_VOREINSTELLUNG;
  p.font = font;
  p.fett = bold;
  p.kursiv = italic;
  p.unterstrichen = 0;
  gstxfp(font, bold, italic, bold, 0);
  S_TXPATH(path, word);
  S_TXLWID(tw, word);
  return praeset_setzen(TYP_TEXT, word);
}
int SV_ATT(const std::int64_t& type, const std::int64_t& word) { return praeset_setzen(type, word); }
int QV_ATT(const std::int64_t& type, std::int64_t& word) {
  std::int64_t f = 0, b = 0, i = 0, u = 0;
  double h = 0, e = 0, s = 0;
  return ATT_VOREINST(3, type, word, h, e, s, f, b, i, u);
}
int QV_KAATT(std::int64_t& lt, std::int64_t& c, std::int64_t& w) {
  const std::int64_t word = praeset(TYP_KANTE);
  Q_LTYPE(lt, word);
  Q_LCOLOR(c, word);
  Q_LWIDTH(w, word);
  return 0;
}
int QV_TXFONT(std::int64_t& font, std::int64_t& bold, std::int64_t& italic, std::int64_t& f4,
              std::int64_t& underline) {
  const auto& p = ATT_VOREINSTELLUNG;
  font = p.font;
  bold = p.fett;
  italic = p.kursiv;
  f4 = p.fett;
  underline = p.unterstrichen;
  return 0;
}

int FOLIEVOR(const std::int64_t& mode, const std::int64_t& layer) {
  PLAN_MASSSTAEBE.folie = layer < 1 ? 1 : layer;
  if (mode == 1) statusaus();
  return 0;
}
int QV_FOLIE(std::int64_t& layer) {
  const std::int64_t v = PLAN_MASSSTAEBE.folie;
  layer = v < 0 ? -v : v;
  return 0;
}
int FANGVOR(const double& w) {
  PLAN_MASSSTAEBE.fangweite = w;
  statusaus();
  return 0;
}
int RASTVOR(const double& dx, const double& dy, const double& x0, const double& y0) {
  if (x0 > dx || y0 > dy) return 1;
  auto& pm = PLAN_MASSSTAEBE;
  pm.raster_x = dx;
  pm.raster_y = dy;
  pm.raster_dx = x0;
  pm.raster_dy = y0;
  if (pm.raster_an > 0.1) {
    pm.raster_an = 0.0;
    if (psvc.raster_aus) psvc.raster_aus();
  }
  statusaus();
  return 0;
}

namespace {
// The 39 values of the save area, in their order, as 8-byte words; the
// three text reals travel as their bit patterns.
void sichern_nach(std::int64_t* a, bool reals_truncated) {
  const auto& p = ATT_VOREINSTELLUNG;
  int k = 0;
  auto slot = [&](int s) { a[k++] = p.wort[static_cast<std::size_t>(s)]; };
  for (int s = 1; s <= 7; ++s) slot(s);
  slot(11);
  slot(9);
  for (int s = 12; s <= 19; ++s) slot(s);
  for (int s = 23; s <= 35; ++s) slot(s);
  for (double r : {p.hoehe, p.abstand, p.expansion})
    a[k++] = reals_truncated ? static_cast<std::int64_t>(std::isfinite(r) ? std::trunc(r) : 0.0)
                             : std::bit_cast<std::int64_t>(r);
  a[k++] = p.font;
  a[k++] = p.fett;
  a[k++] = p.kursiv;
  slot(8);
  a[k++] = PLAN_MASSSTAEBE.folie;
  a[k++] = p.unterstrichen;
}
void zurueck_von(const std::int64_t* a, bool reals_truncated) {
  auto& p = ATT_VOREINSTELLUNG;
  int k = 0;
  auto slot = [&](int s) { p.wort[static_cast<std::size_t>(s)] = a[k++]; };
  for (int s = 1; s <= 7; ++s) slot(s);
  slot(11);
  slot(9);
  for (int s = 12; s <= 19; ++s) slot(s);
  for (int s = 23; s <= 35; ++s) slot(s);
  for (double* r : {&p.hoehe, &p.abstand, &p.expansion}) {
    *r = reals_truncated ? static_cast<double>(a[k]) : std::bit_cast<double>(a[k]);
    ++k;
  }
  p.font = a[k++];
  p.fett = a[k++];
  p.kursiv = a[k++];
  slot(8);
  PLAN_MASSSTAEBE.folie = a[k++];
  p.unterstrichen = a[k++];
}
}  // namespace

void SAVE_ATTRIBUTES() { sichern_nach(sicherung.data(), false); }
void RESTORE_ATTRIBUTES() {
  zurueck_von(sicherung.data(), false);
  statusaus();
}
void SAVE_ATTRIBUTES_ARRAY(std::int64_t* a) {
  if (a) sichern_nach(a, true);
}
void RESTORE_ATTRIBUTES_ARRAY(const std::int64_t* a) {
  if (!a) return;
  zurueck_von(a, true);
  statusaus();
}

int Q_TXHGT(double& h) {
  h = ATT_VOREINSTELLUNG.hoehe * sd();
  return 0;
}
int Q_TXBOX(std::string_view text, const double& x, const double& y, double* xb, double* yb) {
  double cx[5] = {0, 0, 0, 0, 0}, cy[5] = {0, 0, 0, 0, 0};
  const int fehler = psvc.gqtxx ? psvc.gqtxx(text, x, y, cx, cy) : 1;
  if (fehler > 0) return 1;
  for (int k = 0; k < 4; ++k) {
    xb[k] = cx[k];
    yb[k] = cy[k];
  }
  xb[4] = cx[0];
  yb[4] = cy[0];
  return 0;
}
int TEXTBREITE(std::string_view text, double& w) {
  w = 0.0;
  double cx[5] = {0, 0, 0, 0, 0}, cy[5] = {0, 0, 0, 0, 0};
  const int fehler = psvc.gqtxx ? psvc.gqtxx(text, 0.0, 0.0, cx, cy) : 1;
  if (fehler > 0) return 1;
  w = std::hypot(cx[1] - cx[0], cy[1] - cy[0]);
  return 0;
}

void GKS_MCOLOR(const std::int64_t& i) { gspmci(i); }
void GKS_MTYPE(const std::int64_t& i) { gsmk(CIIVOR.MT[ix(i)]); }
void GKS_MLWIDTH(const std::int64_t& i) { gsmklwsc(CIIVOR.WF[ix(i)] * sd()); }
void GKS_LWIDTH(const std::int64_t& i) { gslwsc(CIIVOR.WF[ix(i)] * sd()); }
