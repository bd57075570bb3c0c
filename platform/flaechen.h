// Fills, bitmaps and metafiles on the screen: polygon fills with pattern,
// hatch, bitmap and solid brushes; the one-slot bitmap store; images
// stretched into a rectangle, clipped to a polygon and turned; reading a
// bitmap file's pixels for the core; metafile recording.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/bmp.h"
#include "platform/raster.h"

constexpr int kMusterAnzahl = 20;
constexpr int kPolygonPunkte = 4000;
constexpr long long kBmpLesenGrenze = 64000000LL;  // width x height x planes x bits
// Largest side of a scaled bitmap tile; a larger one cannot be made and the
// fill stays undrawn.
constexpr int kMaxKachel = 4096;

namespace kshell {

// The bitmap slot filled just before a fill or image and emptied by it.
struct BitmapSlot {
  bool voll = false;
  int breite = 0, hoehe = 0;
  std::vector<std::uint32_t> px;  // rows from the top
  double massstab = 1, winkel = 0;
  void leeren() {
    voll = false;
    px.clear();
    breite = hoehe = 0;
  }
};
extern BitmapSlot SCHIRM_SLOT;
extern BitmapSlot DRUCK_SLOT;

// The 20 pattern bitmaps ("bmpw-1.bmp" ... "bmpw-20.bmp"); an entry that could
// not be read stays empty.
extern kraster::BmpBild MUSTER[kMusterAnzahl + 1];
void muster_laden(const std::string& ordner);

// The tile of a pattern bitmap: monochrome patterns in the foreground colour
// on the background colour. False when the pattern is empty.
bool muster_kachel(int n, std::uint32_t vorne, std::uint32_t hinten, kraster::Pinsel& p);

// Fills a slot from given bits or a file (the common part of the screen and
// device routines).
void slot_laden(BitmapSlot& slot, int& modus, const std::string& name, double massstab,
                double winkel, int planes, int bpp, int breite, int hoehe,
                const std::uint8_t* bits, std::size_t bits_bytes);

// Polygon points in device pixels (at most kPolygonPunkte).
std::vector<kraster::Punkt> punkte(int anzahl, const double* x, const double* y, int hoehe_bezug);

// Draws the slot's image into a buffer (stretched, clipped to the polygon,
// turned); `zeile0` is the row of the lower-left corner.
void bild_zeichnen(kraster::Bild& b, const std::vector<kraster::Punkt>& polygon,
                   const std::vector<std::uint32_t>& px, int bw, int bh, double x0, double zeile0,
                   int w, int h, double winkel_grad);

// The clipboard receives a finished metafile (its bytes); set by the window.
extern void (*zwischenablage_emf_haken)(const std::vector<std::uint8_t>& emf);
// The file the current or last metafile goes to (empty: memory only).
const std::string& emf_dateiname();

}  // namespace kshell

void W_S_BITMAPPFAD(const char* ordner, int laenge);
// Mode 1: `bits` holds `hoehe` rows of `breite` pixels from the top, each row
// padded to an even number of bytes; `bits_bytes` is the size of that buffer
// (fewer bytes than needed: no bitmap).
void W_BITMAP_LADEN(int& modus, const char* name, int laenge, const double& massstab,
                    const double& winkel, const int& planes, const int& bpp, const int& breite,
                    const int& hoehe, const std::uint8_t* bits, std::size_t bits_bytes);
// Copies the rows (from the top, each padded to 4 bytes, in the file's depth)
// into `puffer` only when they fit its `kapazitaet`.
void W_BMP_LESEN(const char* name, int laenge, int& breite, int& hoehe, int& bpp, int& planes,
                 std::uint8_t* puffer, std::size_t kapazitaet);
void W_FLAECHE(const int& anzahl, const double* x, const double* y, const int& art, int& muster,
               const int& farbe);
void W_BITMAP_POLYGON(const int& anzahl, const double* x, const double* y, const double& x0,
                      const double& y0, const double& breite, const double& hoehe);
void W_EMF_BEGINN(const int& modus, const char* name, int laenge, const int& nummer);
void W_EMF_ENDE(const int& modus);
