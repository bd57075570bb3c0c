#include "platform/panel.h"

#include <algorithm>
#include <cmath>

#include "platform/dienste.h"
#include "platform/zeichnen.h"

namespace kshell {

Panel PANEL[3];

namespace {

constexpr int kPanelGrenze = 16384;

void anlegen(Panel& p, double breite, double hoehe, int selektor) {
  p.selektor = selektor;
  const int w = std::clamp(kraster::R(breite), 0, kPanelGrenze);
  const int h = std::clamp(kraster::R(hoehe), 0, kPanelGrenze);
  p.bild.anlegen(w, h, Z.hintergrund);
  p.sicherung.anlegen(0, 0, Z.hintergrund);
  p.breite_gezeigt = p.hoehe_gezeigt = 0;
}

void loeschen(Panel& p, int eintrag) {
  p.bild.fuellen({0, 0, p.bild.breite, p.bild.hoehe}, W_PALETTE.farbe(eintrag));
}

int ganz(double v) { return int(std::isfinite(v) ? std::trunc(std::clamp(v, -1e9, 1e9)) : 0); }

// Saves the window area under the panel and shows it (the copies keep within
// the images; a clip rectangle does not cut them, so that removing restores
// exactly what showing covered).
void zeigen(Panel& p, bool auch_rueckpuffer, double x, double y, double breite, double hoehe) {
  if (!p.bild.gueltig()) return;
  p.breite_gezeigt = std::clamp(ganz(breite), 0, p.bild.breite);
  p.hoehe_gezeigt = std::clamp(ganz(hoehe), 0, p.bild.hoehe);
  const int s = kraster::R(x), z = zeile(y);
  const int w = p.breite_gezeigt, h = p.hoehe_gezeigt;
  // The save-under image takes the size shown.
  if (p.sicherung.breite != w || p.sicherung.hoehe != h) p.sicherung.anlegen(w, h, Z.hintergrund);
  kraster::kopieren(p.sicherung, 0, 0, Z.fenster, s, z, w, h, false);
  if (Z.direkt == 1) {
    kraster::kopieren(Z.fenster, s, z, p.bild, 0, 0, w, h, false);
    fenster_geaendert({s, z, s + w, z + h});
  }
  if (auch_rueckpuffer) kraster::kopieren(Z.rueckpuffer, s, z, p.bild, 0, 0, w, h, false);
}

void weg(Panel& p, bool auch_rueckpuffer, double x, double y) {
  if (!p.sicherung.gueltig()) return;
  const int s = kraster::R(x), z = zeile(y);
  const int w = p.breite_gezeigt, h = p.hoehe_gezeigt;
  if (Z.direkt == 1) {
    kraster::kopieren(Z.fenster, s, z, p.sicherung, 0, 0, w, h, false);
    fenster_geaendert({s, z, s + w, z + h});
  }
  if (auch_rueckpuffer) kraster::kopieren(Z.rueckpuffer, s, z, p.sicherung, 0, 0, w, h, false);
}

}  // namespace
}  // namespace kshell

using kshell::PANEL;

void W_PANEL1_ANLEGEN(const double& breite, const double& hoehe, const int& selektor) {
  kshell::anlegen(PANEL[1], breite, hoehe, selektor);
}

void W_PANEL2_ANLEGEN(const double& breite, const double& hoehe, const int& selektor) {
  kshell::anlegen(PANEL[2], breite, hoehe, selektor);
}

void W_PANEL1_TEXT(const char* text, int laenge, const int& anzahl, const double& x, const double& y,
                   const int& farbe) {
  kshell::Panel& p = PANEL[1];
  if (!p.bild.gueltig() || !text || !kshell::HAKEN.systext) return;
  const int n = std::clamp(anzahl, 0, std::max(laenge, 0));
  kshell::HAKEN.systext(p.bild, p.selektor, std::string(text, std::size_t(n)), kraster::R(x),
                        kraster::R(y), W_PALETTE.farbe(farbe));
}

void W_PANEL1_ZEIGEN(const double& x, const double& y, const double& breite, const double& hoehe) {
  kshell::zeigen(PANEL[1], false, x, y, breite, hoehe);
}

void W_PANEL2_ZEIGEN(const double& x, const double& y, const double& breite, const double& hoehe) {
  kshell::zeigen(PANEL[2], true, x, y, breite, hoehe);
}

void W_PANEL1_WEG(const double& x, const double& y) { kshell::weg(PANEL[1], false, x, y); }
void W_PANEL2_WEG(const double& x, const double& y) { kshell::weg(PANEL[2], true, x, y); }

void W_PANEL1_LOESCHEN() { kshell::loeschen(PANEL[1], kPalettePanel1); }
void W_PANEL2_LOESCHEN() { kshell::loeschen(PANEL[2], kPalettePanel2); }
