// The co-ordinate cross and the value of a picked result edge.
#include <string>

#include "core/base/fixtext.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/setters.h"
#include "dialogue/meldezeile.h"
#include "dialogue/pick.h"
#include "dialogue/punkte.h"
#include "dialogue/zahlen.h"
#include "drawing/kanten.h"
#include "fe/auswertung/bildlage.h"
#include "fe/auswertung/plotelemente.h"
#include "fe/auswertung/kommando.h"
#include "fe/auswertung/texte.h"
#include "fe/auswertung/zustand.h"
#include "graphics/segmente.h"
#include "plans/check.h"

namespace {

using I8 = std::int64_t;

using kausw::txt;

// Alignment words of CTXAL.
I8 horizontal(int i) { return CTXAL.ausrichtung[i]; }
// The vertical words follow four places behind the horizontal ones, so kHalb reads entry 8 here
// and kNormal entry 5.
I8 vertikal(int i) { return CTXAL.ausrichtung[4 + i]; }
constexpr int kNormal = 1, kMitte = 3, kHalb = 4;


// Two points as one leader line.
void linie(double x1, double y1, double x2, double y2) {
  double x[2] = {x1, x2}, y[2] = {y1, y2};
  POLYLINIE_P(2, x, y);
}

}  // namespace

// Asks for the arrow length and then the origin; giving up either question returns 0 without
// drawing. Both answers stay in KREUZ as the defaults for the next call.
int AW_KOORDINATENKREUZ(const std::int64_t& /*modus*/) {
  auto& k = kausw::KREUZ;
  auto& z = AUSW_ZUSTAND;
  if (CHECK(1) != 0) return 1;
  if (BSREALD(txt(6654, "Echte Länge der Pfeile (m)"), k.pfeil, 0, 1000, 3) != 0) return 0;
  // The pick works on copies, so the remembered origin changes only after a successful answer.
  double ux = k.ux, uy = k.uy;
  if (BSLOC(txt(6655, "Ursprung des Koordinatenkreuzes"), ux, uy, k.ux, k.uy, 1) != 0) return 0;
  k.ux = ux;
  k.uy = uy;
  AW_TEXTATT(2, 0.0035, 1, 2, horizontal(kMitte), vertikal(kHalb), 0, 0.8, 0.0);
  SV_KAATT(1, 1, 1);
  double n = 0;
  if (Q_ACTMAS(n) != 0) {
    OBJEND();
    return 1;
  }
  I8 objekt = 0;
  if (OBJBEG(objekt) != 0) return 1;
  ++AUSW_WEITERE.ergebnis_objekt;
  const double blick[3] = {z.xb, z.yb, z.zb};
  // Looking straight down, the Z arrow has no extent to label, so its letter is left out below.
  const bool draufsicht = z.xb == 0.0 && z.yb == 0.0 && z.zb == 0.0;
  for (auto& p : kausw::kreuz_pfeile(k.pfeil * n)) {
    double xp[8], yp[8];
    if (PAPERW(0, xp, yp, p.x.data(), p.y.data(), p.z.data(), 8, blick) != 0) {
      OBJEND();
      return 1;
    }
    // The arrows are projected about the zero point and then moved on paper to the picked origin.
    for (int i = 0; i < 8; ++i) {
      xp[i] += ux;
      yp[i] += uy;
    }
    // Seven of the eight points form the arrow; the last one places its letter.
    POLYLINIE_P(7, xp, yp);
    if (p.name == 'Z' && draufsicht) continue;
    double w = 0.0;
    AW_TEXTE_DIREKT(xp[7], yp[7], std::string(1, p.name), w);
  }
  z.bild_gesetzt = 1;
  OBJEND();
  return 0;
}

// Repeats until the user ends the pick or the text point, which counts as success; a failed read
// or object start returns 1.
int AW_KANTENWERT() {
  for (;;) {
    // Set anew in each round, before anything is drawn.
    AW_TEXTATT(9, 0.002, 9, 2, horizontal(kNormal), vertikal(kNormal), 0, 0.8, -0.1);
    SV_KAATT(1, 1, 1);
    double x0 = 0, y0 = 0;
    INILOC_PICK(x0, y0);
    I8 zeile = 0, typ = 0, pickid = 0, objekt = 0, gruppe = 0;
    double px = x0, py = y0;
    if (BSPICKLC(txt(6631, "Kante picken"), zeile, typ, pickid, objekt, gruppe, px, py, 1) != 0) return 0;
    // Anything but an edge of type 20, or one whose first flag is not 1, leads back to the pick.
    if (typ != 20) continue;
    I8 punkte[2]{}, flags[3]{};
    double x[2]{}, y[2]{}, werte[2]{};
    if (KALESW(zeile, punkte, x, y, flags, werte) != 0) return 1;
    if (flags[0] != 1) continue;
    // The end is numbered 1 or 2. Value and leader line both use it, so the line starts at the end
    // whose value is shown.
    const int ende = kausw::kantenende(px, py, x[0], y[0], x[1], y[1]);
    const std::string wert = kausw::kantenwert_text(werte[ende - 1], flags[1]);
    OUT24I(0, txt(6632, "Wert =") + " " + wert);
    double tx = px, ty = py;
    if (BSLOC(txt(6633, "Textpunkt"), tx, ty, px, py, 4) != 0) return 0;
    I8 neu = 0;
    // The object is opened after both inputs, so giving up leaves no empty one behind.
    if (OBJBEG(neu) != 0) return 1;
    ++AUSW_WEITERE.ergebnis_objekt;
    linie(x[ende - 1], y[ende - 1], tx, ty);
    double w = 0.0;
    AW_TEXTE_DIREKT(tx, ty, wert, w);
    OBJEND();
  }
}

namespace kausw {

void textbefehle_anmelden() {
  // The lambda supplies the unused argument, as the command table calls its entries without any.
  AUSW_BEFEHLE[39] = [] { return AW_KOORDINATENKREUZ(0); };
  AUSW_BEFEHLE[51] = &AW_KANTENWERT;
}

}  // namespace kausw
