// The output device (printer page or metafile) and the drawing routines that
// go to it: lines, fills, images and texts in device pixels with the print
// palette and the print colour mode.
//
// The device itself is an object behind one interface: the metafile writer
// (emf.h) and the printer (the window library, on QPrinter) implement it.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/raster.h"

constexpr int kDruckpaletteEintraege = 1000;

namespace kshell {

// A drawing font as the font factory describes it.
struct Schrift {
  std::string gesicht;    // face name (8-bit)
  int hoehe = 0;          // negative: character height in pixels
  int mittlere_breite = 0;
  int winkel_zehntel = 0; // escapement in tenths of a degree
  int gewicht = 400;
  bool kursiv = false, unterstrichen = false;
};

// Font metrics in pixels (from the outline metrics of the font).
struct SchriftMetrik {
  int aufstieg = 0, abstieg = 0, interner_abstand = 0;
};

struct TextAuftrag {
  std::string text;        // 8-bit, already cut to its count
  int spalte = 0, zeile = 0;
  std::uint32_t farbe = 0xff000000u;
  Schrift schrift;
  int zeichenabstand = 0;  // extra spacing between characters
  int h_ausrichtung = 1;   // 1 left, 2 centre, 3 right
  int v_ausrichtung = 4;   // 1 top, 4 base line, 5 bottom
  double winkel_grad = 0;
};

class Ausgabegeraet {
 public:
  virtual ~Ausgabegeraet() = default;
  virtual void clip(const kraster::Rechteck& r) = 0;
  // A line with its end pixel in a solid round pen of that width.
  virtual void linie(int x1, int y1, int x2, int y2, std::uint32_t farbe, int breite) = 0;
  // A polygon without outline, winding rule.
  virtual void flaeche(const std::vector<kraster::Punkt>& p, const kraster::Pinsel& pinsel) = 0;
  // An image (bw x bh colours, rows from the top) stretched to w x h, its
  // lower-left corner at (x0, zeile0), turned by the angle, clipped to the polygon.
  virtual void bild(const std::vector<kraster::Punkt>& polygon, const std::vector<std::uint32_t>& px,
                    int bw, int bh, double x0, double zeile0, int w, int h, double winkel_grad) = 0;
  virtual void text(const TextAuftrag& t) = 0;
  virtual bool kann_bitmaps() const { return true; }
  virtual bool kann_strecken() const { return true; }
  virtual int dpi_x() const { return 96; }
  virtual int dpi_y() const { return 96; }
  virtual int seite_breite() const { return 0; }
  virtual int seite_hoehe() const { return 0; }
  virtual int kopien() const { return 1; }
  // False when the document cannot be begun (its file cannot be made).
  virtual bool dokument_beginnen(const std::string& name) { return true; }
  virtual bool seite_beginnen() { return true; }
  virtual bool seite_beenden() { return true; }
  // True when the document is complete: on the printer, or its file
  // written whole and put in place of the old one.
  virtual bool dokument_beenden() { return true; }
  // Drops the document; a file it was to replace stays as it was.
  virtual void abbrechen() {}
  // Why the document could not be begun or ended: the system's reason (an
  // errno value), 0 when none is known.
  virtual int fehlergrund() const { return 0; }
  // The file the document goes to (native path); empty for a printer.
  virtual std::string zieldatei() const { return {}; }
};

// What came of the last document (print job or metafile file): failed or
// not, the system's reason (errno, 0 when none is known) and its file
// (native; empty for a printer). Cleared when a document begins.
struct Ausgabeergebnis {
  bool fehler = false;
  int grund = 0;
  std::string datei;
};

struct Druckzustand {
  std::unique_ptr<Ausgabegeraet> geraet;  // printer, metafile, or none
  int status = 2;                         // 0 document running, 2 none
  struct Eintrag {
    std::uint8_t rot = 0, gruen = 0, blau = 0;
    double breite = 0;
  } palette[kDruckpaletteEintraege];
  double breitenfaktor = 1.0;
  int farbmodus = 1;
  // The sheet of the plan plot that the next print dialog is for: 1 higher
  // than wide, 0 wider than high, -1 none (the printer set-up, the lists on
  // pages): the page takes the sheet's orientation.
  int blatt_hoch = -1;
  std::string titel;  // document title from the print dialog
  Ausgabeergebnis ergebnis;
};
extern Druckzustand D;

Ausgabegeraet* ausgabe();

// The page of the next print dialog takes this orientation (1 portrait,
// 0 landscape; -1: the saved settings'); that dialog clears it.
void seite_ausrichten(int hoch);

// Font factory: the face of the first slot holding the code (slot 1 when none).
Schrift W_FONT_ERZEUGEN(int code, int fett, int kursiv, int unterstrichen, double breitenfaktor,
                        double winkel, double groesse);
// The face name registered in the font table for a code.
std::string schrift_gesicht(int code);

// Metrics of a font; filled by the window library (TrueType through Qt).
// Without it, a fixed proportion of the height stands in.
extern SchriftMetrik (*metrik_haken)(const Schrift& s);
SchriftMetrik metrik(const Schrift& s);

// Column and row of the reference point of a drawing text after the vertical
// alignment 2 and 3 (top and middle of the capitals) has moved it.
void text_bezugspunkt(double& x, double& y, int v_ausrichtung, double winkel, const SchriftMetrik& m);

}  // namespace kshell

constexpr int kSchriftSlots = 200;

namespace kshell {
struct SchriftSlot {
  int code = 0;
  std::string gesicht;
};
extern SchriftSlot SCHRIFTEN[kSchriftSlots + 1];
extern int schrift_anzahl;
}  // namespace kshell

void W_S_FONT(const int& code, const char* name, int laenge, const int& slot);

void W_S_DRUCKMODUS(const double& breitenfaktor, const int& unbenutzt, const int& farbmodus);
void W_S_DRUCKFARBE(const int& eintrag, const int& rot, const int& gruen, const int& blau,
                    const double& breite);
void W_DR_DICKE_LINIE(const double& x1, const double& y1, const double& x2, const double& y2,
                      const int& farbe, const double& breite);
void W_DR_FLAECHE(const int& anzahl, const double* x, const double* y, const int& art, int& muster,
                  const int& farbe);
void W_DR_BITMAP_LADEN(int& modus, const char* name, int laenge, const double& massstab,
                       const double& winkel, const int& planes, const int& bpp, const int& breite,
                       const int& hoehe, const std::uint8_t* bits, std::size_t bits_bytes);
void W_DR_BITMAP_POLYGON(const int& anzahl, const double* x, const double* y, const double& x0,
                         const double& y0, const double& breite, const double& hoehe);
void W_DR_TEXT(const char* text, int laenge, const int& anzahl, const double& x, const double& y,
               const int& farbe, const int& code, const int& fett, const int& kursiv,
               const int& unterstrichen, const int& h_ausr, const int& v_ausr,
               const double& breitenfaktor, const double& abstandsfaktor, const double& winkel,
               const double& groesse);
void W_SEITE_BEGINN();
void W_SEITE_ENDE(const int& modus);
void W_DRUCK_ENDE(const int& modus);
void W_DRUCK_BEGINN(double& seite_b_px, double& seite_h_px, double& seite_b_m, double& seite_h_m,
                    double& pixel_b_m, double& pixel_h_m, int& kopien);
