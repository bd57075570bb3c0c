/*
 * Turns text calls with coordinates and font parameters into drawing orders and passes them to
 * hooks that draw and measure. W_TEXT builds a TextAuftrag with text_auftrag and has THAKEN.malen
 * draw it through auf_beiden; W_SYSTEXT hands its hook a plain string instead and also writes the
 * transcript. W_TEXTMASS derives font and spacing the same way as text_auftrag, so measuring and
 * drawing start from the same values.
 */
#include "platform/text.h"

#include <algorithm>

#include "core/base/fixtext.h"
#include "platform/dienste.h"
#include "platform/skript.h"
#include "platform/zeichnen.h"

namespace kshell {

TextHaken THAKEN;

TextAuftrag text_auftrag(const char* text, int laenge, int anzahl, double x, double y,
                         std::uint32_t farbe, int code, int fett, int kursiv, int unterstrichen,
                         int h_ausr, int v_ausr, double breitenfaktor, double abstandsfaktor,
                         double winkel, double groesse, int bezugszeile) {
  TextAuftrag t;
  // Keeps the copy within laenge: anzahl 15 with laenge 10 gives 10 characters, and a negative
  // count gives none.
  const int n = std::clamp(anzahl, 0, std::max(laenge, 0));
  if (text) t.text.assign(text, std::size_t(n));
  t.schrift = W_FONT_ERZEUGEN(code, fett, kursiv, unterstrichen, breitenfaktor, winkel, groesse);
  t.zeichenabstand = kraster::R(groesse * abstandsfaktor);
  double px = x, py = y;
  // Needs the metrics of the font made above, and has to run before px and py are turned into
  // pixels.
  text_bezugspunkt(px, py, v_ausr, winkel, metrik(t.schrift));
  t.spalte = kraster::R(px);
  // y counts upward, rows downward: with bezugszeile 599, a py of 100 gives row 499.
  t.zeile = bezugszeile - kraster::R(py);
  t.farbe = farbe;
  t.h_ausrichtung = h_ausr <= 1 ? 1 : (h_ausr == 2 ? 2 : 3);
  // Every value is mapped to one of three: 1 stays 1, 5 and above become 5, and the rest, 0
  // included, become 4.
  t.v_ausrichtung = v_ausr == 1 ? 1 : (v_ausr >= 5 ? 5 : 4);
  t.winkel_grad = winkel;
  return t;
}

}  // namespace kshell

using kshell::Z;

void W_SYSTEXT(const int& selektor, const char* text, int laenge, const int& anzahl, const double& x,
               const double& y, const int& farbe) {
  if (!text) return;
  const int n = std::clamp(anzahl, 0, std::max(laenge, 0));
  const std::string t(text, std::size_t(n));
  const int s = kraster::R(x), z = kshell::zeile(y);
  const std::uint32_t c = W_PALETTE.farbe(farbe);
  if (kshell::HAKEN.systext) {
    kshell::auf_beiden([&](kraster::Bild& b, bool fenster) {
      kshell::HAKEN.systext(b, selektor, t, s, z, c);
      if (fenster) kshell::fenster_ganz_geaendert();
    });
  }
  // Logged even when no drawing hook is set. Trailing blanks are cut, and text of blanks alone
  // leaves no transcript line.
  const std::string sichtbar(kbase::trim_right(t));
  if (!sichtbar.empty()) kshell::protokoll("TEXT " + std::to_string(z) + ": " + sichtbar);
}

int W_SYSTEXTBREITE(const int& selektor, const char* text, int laenge, const int& anzahl) {
  // -1 tells the caller that no width could be measured, as distinct from a width of 0.
  if (!text || !kshell::HAKEN.systext_breite) return -1;
  const int n = std::clamp(anzahl, 0, std::max(laenge, 0));
  return kshell::HAKEN.systext_breite(selektor, std::string(text, std::size_t(n)));
}

void W_TEXT(const char* text, int laenge, const int& anzahl, const double& x, const double& y,
            const int& farbe, const int& code, const int& fett, const int& kursiv,
            const int& unterstrichen, const int& h_ausr, const int& v_ausr,
            const double& breitenfaktor, const double& abstandsfaktor, const double& winkel,
            const double& groesse) {
  if (!text || !kshell::THAKEN.malen) return;
  const kshell::TextAuftrag t = kshell::text_auftrag(
      text, laenge, anzahl, x, y, W_PALETTE.farbe(farbe), code, fett, kursiv, unterstrichen, h_ausr,
      v_ausr, breitenfaktor, abstandsfaktor, winkel, groesse, Z.geraet.letzte_zeile);
  kshell::auf_beiden([&](kraster::Bild& b, bool fenster) {
    kshell::THAKEN.malen(b, t);
    if (fenster) kshell::fenster_ganz_geaendert();
  });
}

void W_TEXTMASS(const char* text, int laenge, const int&, int& breite, int& hoehe, int& abstieg,
                int& versalhoehe, const int& code, const int& fett, const int& kursiv,
                const int& unterstrichen, const double& breitenfaktor,
                const double& abstandsfaktor, const double& winkel, const double& groesse) {
  kshell::TextAuftrag t;
  t.text = kshell::feld_text(text, laenge);
  t.schrift = kshell::W_FONT_ERZEUGEN(code, fett, kursiv, unterstrichen, breitenfaktor, winkel, groesse);
  t.zeichenabstand = kraster::R(groesse * abstandsfaktor);
  const kshell::SchriftMetrik m = kshell::metrik(t.schrift);
  if (kshell::THAKEN.mass) {
    kshell::THAKEN.mass(t, breite, hoehe);
  } else {
    // Estimate used without a measuring hook: 5 characters of mean width 8 and spacing 1 give 5 *
    // (8 + 1) = 45.
    breite = int(t.text.size()) * (t.schrift.mittlere_breite + t.zeichenabstand);
    hoehe = m.aufstieg + m.abstieg;
  }
  // Applies to the hook's result as well: empty text has width 0, while hoehe stays as set.
  if (t.text.empty()) breite = 0;
  abstieg = m.abstieg;
  versalhoehe = m.aufstieg - m.interner_abstand;
}

void W_FONTLISTE() {
  if (kshell::THAKEN.fontliste) kshell::THAKEN.fontliste();
}
