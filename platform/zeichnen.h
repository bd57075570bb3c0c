// The screen drawing driver: device coordinates, the palette, the back
// buffer and the image that stands for the window, and the primitives the
// graphics kernel draws with.
//
// Device coordinates are pixels as reals; x is the client column, y runs
// upward with 0 on the last row of the drawing area (row = last row - R(y)).
// Every primitive draws into the back buffer and, while direct drawing is on,
// also into the window image; the window shows that image.
#pragma once
#include <cstdint>
#include <string>

#include "platform/raster.h"

constexpr int kPalettenEintraege = 1000;
constexpr int kPaletteHintergrund = 981;
constexpr int kPalettePanel1 = 991;
constexpr int kPalettePanel2 = 992;

struct W_PALETTE_t {
  struct Eintrag {
    std::uint8_t rot = 0, gruen = 0, blau = 0;
    std::int32_t breite = 1;
  };
  Eintrag e[kPalettenEintraege];
  std::uint32_t farbe(int i) const {
    if (i < 0 || i >= kPalettenEintraege) return 0xff000000u;
    return kraster::rgb(e[i].rot, e[i].gruen, e[i].blau);
  }
};
extern W_PALETTE_t W_PALETTE;

namespace kshell {

// Metrics of the main window (client area and drawing area, fixed font,
// screen); kept by the window, reported by W_Q_GERAET.
struct Geraet {
  int client_breite = 0, client_hoehe = 0;
  int links = 0, oben = 0;                 // drawing area, client coordinates
  int letzte_spalte = -1, letzte_zeile = -1;
  int zeichen_breite = 8, zeichen_hoehe = 16;
  double pixel_x_m = 0.000264583, pixel_y_m = 0.000264583;  // 96 dpi
  int bildschirm_breite = 1280, bildschirm_hoehe = 1024;
};

struct Zeichner {
  Geraet geraet;
  kraster::Bild rueckpuffer;  // back buffer, client size
  kraster::Bild fenster;      // what the window shows, client size
  int direkt = 1;             // 1: primitives also go to the window
  int linienbreite_sim = 0;   // > 0: thick lines drawn in their width
  std::uint32_t hintergrund = 0xff000000u;        // entry 981
  std::uint32_t panel_hintergrund = 0xff000000u;  // entry 991
  kraster::Rechteck clip_schirm{0, 0, 0, 0};
  kraster::Rechteck clip_geraet{0, 0, 0, 0};
  int geraet_hoehe = 0;       // output device height in pixels
};
extern Zeichner Z;

// Hooks the window fills at start-up; empty in tests without a window.
struct FensterHaken {
  void (*geaendert)(const kraster::Rechteck& r) = nullptr;   // window area to repaint
  void (*cursor)(int spalte, int zeile) = nullptr;           // move the mouse cursor (client)
  int (*farbdialog)(int& r, int& g, int& b) = nullptr;       // 0 chosen, 1 cancelled
  // Writes a dialogue text (fixed font for selector 1) with its top-left
  // corner at (x, y) of the buffer, transparent, in the buffer's clip.
  void (*systext)(kraster::Bild& ziel, int selektor, const std::string& text, int x, int y,
                  std::uint32_t farbe) = nullptr;
  // Width in pixels of a dialogue text as systext writes it.
  int (*systext_breite)(int selektor, const std::string& text) = nullptr;
  // Screen rebuild of the graphics kernel (argument 0), asked for by the
  // paint handling after a size change.
  void (*bildinit)(int modus) = nullptr;
};
extern FensterHaken HAKEN;

// Sets the client size and the drawing area's origin, recreates the back
// buffer and the window image (filled with the drawing background).
void flaeche_einrichten(int client_breite, int client_hoehe, int links, int oben);
// Row of a device y on the screen.
inline int zeile(double y) { return Z.geraet.letzte_zeile - kraster::R(y); }
// Marks an area of the window image as changed.
void fenster_geaendert(const kraster::Rechteck& r);
// Whole window image changed.
void fenster_ganz_geaendert();

// Whether the window image shows the back buffer as it is (one store or
// the same ground colour, the same clip) while direct drawing is on: then a
// primitive is drawn once, on the store both share.
bool fenster_zeigt_rueckpuffer();
// Draws with zeichne(bild, fenster) on the window image (while direct
// drawing is on; fenster true) and on the back buffer, once when the window
// shows the back buffer (on the back buffer with fenster true, which then
// shares its store with the window again).
template <typename F>
void auf_beiden(F&& zeichne) {
  if (fenster_zeigt_rueckpuffer()) {
    Z.fenster.loesen();
    zeichne(Z.rueckpuffer, true);
    Z.fenster.teilen(Z.rueckpuffer);
    return;
  }
  if (Z.direkt == 1) zeichne(Z.fenster, true);
  zeichne(Z.rueckpuffer, false);
}

}  // namespace kshell

void W_LINIE(const double& x1, const double& y1, const double& x2, const double& y2,
             const int& farbe);
void W_PUNKT(const double& x, const double& y, const int& farbe);
void W_XOR_LINIE(const double& x1, const double& y1, const double& x2, const double& y2,
                 const int& farbe);
void W_DICKE_LINIE(const double& x1, const double& y1, const double& x2, const double& y2,
                   const int& farbe, const double& breite);
void W_RECHTECK_FUELLEN(const double& xl, const double& xr, const double& yu, const double& yo,
                        const int& farbe);
void W_BILD_KOPIEREN();
void W_S_DIREKT(const int& schalter);
void W_CLIP(const int& modus, const double rechteck[4]);
void W_S_LINIENBREITE(const int& schalter);
void W_Q_GERAET(int& links, int& letzte_spalte, int& null1, int& hoehe, int& zeichen_b,
                int& zeichen_h, int& null2, double& pixel_x, double& pixel_y, int& schirm_b,
                int& schirm_h);
void W_S_VIEWPORT(const int& a, const int& b, const int& unten, const int& oben,
                  const double& aufl_x, const double& aufl_y);
void W_S_FARBE(const int& eintrag, const int& rot, const int& gruen, const int& blau,
               const int& breite);
void W_FARBE_WAEHLEN(const int& eintrag, int& rot, int& gruen, int& blau, int& status);
void W_S_CURSOR(const double& x, const double& y);
