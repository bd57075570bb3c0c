/*
 * Writes result texts into the plan and supplies the number formatting and arrow geometry around
 * them. Command 36 runs AW_TEXT, which hands a blank text to AW_TEXTPUNKT; that asks for point and
 * wording, sets the text presets and writes through AW_TEXTE_DIREKT. Presets must be set before
 * the writing call, which carries none itself.
 */
#include "fe/auswertung/texte.h"

#include <cmath>
#include <cstdio>

#include "core/base/fixtext.h"
#include "core/base/textutil.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/setters.h"
#include "dialogue/meldezeile.h"
#include "dialogue/punkte.h"
#include "dialogue/zahlen.h"
#include "fe/auswertung/kommando.h"
#include "fe/auswertung/zustand.h"
#include "graphics/segmente.h"

int AW_TEXTATT(const std::int64_t& klasse, const double& hoehe, const std::int64_t& farbe,
               const std::int64_t& font, const std::int64_t& horizontal, const std::int64_t& vertikal,
               const std::int64_t& pfad, const double& breite, const double& abstand) {
  // A colour outside 1 to 9 is kept and takes width class 1: colour 12 goes on as 12 with class 1.
  const std::int64_t breitenklasse = farbe >= 1 && farbe <= 9 ? farbe : 1;
  return SV_TXTATT(klasse, hoehe, farbe, horizontal, vertikal, font, pfad, breite, abstand, breitenklasse, 0, 0);
}

int AW_TEXTE_DIREKT(double& x, double& y, std::string_view text, double& winkel) {
  std::int64_t element = 0, punkt = 0, bezug = 0;
  return TEXTE(element, punkt, x, y, winkel, bezug, text);
}

int AW_TEXTE(const double& x, const double& y, std::string_view text, const double& winkel) {
  double xk = x, yk = y, wk = winkel;
  return AW_TEXTE_DIREKT(xk, yk, text, wk);
}

namespace kausw {

std::string txt(std::int64_t nr, std::string_view eingebaut) {
  return std::string(kbase::trim_right(kdialog::text_nr(nr, kbase::L1(eingebaut))));
}

int kein_fenster() {
  OUT24(txt(6656, "Kein Fenster gesetzt"));
  return 1;
}

KreuzVorgaben KREUZ;

std::array<Pfeil, 3> kreuz_pfeile(double a) {
  // With a = 8, c is 1: the Y shaft is 2 wide and 8 long, the tip lies at y = 10 and the label at
  // y = 12. Co-ordinates not set below stay 0, which keeps each arrow in its plane.
  const double c = a / 8.0;
  std::array<Pfeil, 3> p;
  // Y in the x-y plane.
  p[0].name = 'Y';
  p[0].x = {c, c, 2 * c, 0, -2 * c, -c, -c, 0};
  p[0].y = {0, a, a, a + 2 * c, a, a, 0, a + 4 * c};
  // X in the x-y plane.
  p[1].name = 'X';
  p[1].x = {-2 * c, a - 2 * c, a - 2 * c, a, a - 2 * c, a - 2 * c, -2 * c, a + 2 * c};
  p[1].y = {c, c, 0, 2 * c, 4 * c, 3 * c, 3 * c, 2 * c};
  // Z in the y-z plane.
  p[2].name = 'Z';
  p[2].y = {3 * c, 3 * c, 4 * c, 2 * c, 0, c, c, 2 * c};
  p[2].z = {-c, a - c, a - c, a + c, a - c, a - c, -c, a + 3 * c};
  return p;
}

int kantenende(double px, double py, double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1, dy = y2 - y1;
  const double n = dx * dx + dy * dy;
  // An edge of length 0 has one place: its first end.
  if (n <= 0.0) return 1;
  // Projects the pick onto the edge: for (0, 0)-(10, 0) a pick at (7, 3) gives t = 70 / 100 = 0.7,
  // so end 2.
  const double t = ((px - x1) * dx + (py - y1) * dy) / n;
  return t <= 0.5 ? 1 : 2;
}

std::string zahl(double wert, std::int64_t dezimalen) {
  std::string feld(40, ' ');
  std::int64_t erste = 1, letzte = 0;
  RTEXT(wert, dezimalen, feld, erste, letzte);
  // RTEXT counts places from 1: erste 3 and letzte 7 cut five characters from offset 2.
  return feld.substr(static_cast<std::size_t>(erste - 1), static_cast<std::size_t>(letzte - erste + 1));
}

std::int64_t kraft_dezimalen(double wert) {
  const double a = std::fabs(wert);
  if (a < 0.0001) return 0;
  if (a < 1.0) return 3;
  if (a < 10.0) return 2;
  if (a < 100.0) return 1;
  return 0;
}

std::string kantenwert_text(double wert, std::int64_t einheit) { return zahl(einheit == 1 ? wert * 1000.0 : wert, 2); }

bool zahl_text(double wert, double faktor, std::string& text) {
  const double v = faktor * wert;
  // Written as a negation so that a NaN is refused too; text then keeps its old content.
  if (!(std::fabs(v) > 0.9)) return false;
  // Printed from the rounded real, so that no factor makes it overflow an
  // integer.
  char puffer[400];
  std::snprintf(puffer, sizeof puffer, "%.0f", std::round(v));
  text = puffer;
  return true;
}

}  // namespace kausw

using kausw::txt;

int AW_TEXTPUNKT(std::string_view text) {
  if (AUSW_ZUSTAND.bild_gesetzt == 0) {
    kausw::kein_fenster();
    OBJEND();
    return 1;
  }
  double x0 = 0, y0 = 0, x = 0, y = 0;
  INILOC(x0, y0);
  if (BSLOC(txt(6770, "Textpunkt"), x, y, x0, y0, 1) != 0) {
    OBJEND();
    return 1;
  }
  std::string t(text);
  if (kbase::trim_right(t).empty()) {
    // The length passed is that of the incoming text, so a caller that wants the text asked must
    // bring its room as blanks, as AW_TEXT does with 256.
    if (kdialog::bstext(txt(6771, "Text"), t, static_cast<std::int64_t>(t.size())) != 0) {
      OBJEND();
      return 1;
    }
  }
  SV_TXTATT(1, 0.0025, 1, CTXAL.ausrichtung[1], CTXAL.ausrichtung[5], 2, 0, 0.8, 0.0, 1, 0, 0);
  ++AUSW_WEITERE.ergebnis_objekt;
  // A copy, because AW_TEXTE_DIREKT takes the angle by non-const reference and the stored one
  // should stay.
  double w = AUSW_ZUSTAND.textwinkel;
  AW_TEXTE_DIREKT(x, y, t, w);
  return 0;
}

int AW_TEXT() {
  if (AUSW_ZUSTAND.bild_gesetzt == 0) return kausw::kein_fenster();
  // Blank at every call, so that the text is always asked.
  const std::string puffer(256, ' ');
  return AW_TEXTPUNKT(puffer);
}


namespace kausw {

void texte_anmelden() { AUSW_BEFEHLE[36] = &AW_TEXT; }

}  // namespace kausw
