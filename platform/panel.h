// The two overlay panels: rectangles laid over the drawing for a while and
// removed again without a redraw. Each has a panel image and a save-under
// image; showing saves the window's area first, removing copies it back.
// Panel 1 shows on the window only (while direct drawing is on); panel 2 also
// in the back buffer.
#pragma once
#include "platform/raster.h"

namespace kshell {

struct Panel {
  kraster::Bild bild;       // the panel's content
  kraster::Bild sicherung;  // the window area under it
  int selektor = 1;         // font: 1 the fixed font, else the dialogue font
  int breite_gezeigt = 0, hoehe_gezeigt = 0;
};
extern Panel PANEL[3];  // 1 and 2

}  // namespace kshell

void W_PANEL1_ANLEGEN(const double& breite, const double& hoehe, const int& selektor);
void W_PANEL1_TEXT(const char* text, int laenge, const int& anzahl, const double& x, const double& y,
                   const int& farbe);
void W_PANEL1_ZEIGEN(const double& x, const double& y, const double& breite, const double& hoehe);
void W_PANEL1_WEG(const double& x, const double& y);
void W_PANEL1_LOESCHEN();
void W_PANEL2_ANLEGEN(const double& breite, const double& hoehe, const int& selektor);
void W_PANEL2_ZEIGEN(const double& x, const double& y, const double& breite, const double& hoehe);
void W_PANEL2_WEG(const double& x, const double& y);
void W_PANEL2_LOESCHEN();
