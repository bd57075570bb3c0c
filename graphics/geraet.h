// Device output: where GKS output in device coordinates becomes calls of the
// shell's drawing driver. Every output routine looks at the requested type of
// the current output workstation: 8 draws on the screen (back buffer and
// window), 22 and 23 on the output device (printer page or metafile), any
// other type draws nothing. Also device open and close, pages, keyboard and
// mouse through the input pump, and the beep.
#pragma once
#include <cstdint>
#include <string_view>

#include "graphics/gks.h"

constexpr gint kFehlerUnbekannterTyp = 10;

// Key codes of the waits: characters as their code, special keys as 1000 +
// the scan code; mouse buttons 1 left, 2 middle, 3 right, 4 extra.
enum TASTENCODE : gint {
  kTcF3 = 1061, kTcF4 = 1062, kTcPos1 = 1071, kTcHoch = 1072, kTcLinks = 1075,
  kTcRechts = 1077, kTcEnde = 1079, kTcRunter = 1080, kTcEinfg = 1082, kTcEntf = 1083,
  kTcKnopfLinks = 1, kTcKnopfMitte = 2, kTcKnopfRechts = 3, kTcKnopfExtra = 4
};

struct GKS_GERAET_t {
  double pixel_m[2] = {0.000339, 0.000339};  // screen metres per pixel, x and y
  std::int32_t flag = 0;       // printer: 1 aborts; metafile: 0 also to the clipboard
  gint emf_seite = 1;          // metafile page counter
  gint orientierung = 0;       // printer: 1 landscape or square, 2 portrait
  gint piepmodus = 0;          // 2 long beep
  gint kopien = 1;
  // A document of the printer or metafile device (the print job, a
  // metafile page) did not reach its file or printer whole since the
  // device was opened; said on the message line when it ended.
  bool ausgabe_fehler = false;
};
extern GKS_GERAET_t GKS_GERAET;

// pixel/meter: xmin, ymin, xmax, ymax.
void GKDOPN(gint& art, const gint& typ, double pixel[4], double meter[4], gint& fehler);
void GKDCLS(const gint& frei, const gint& typ);
void GKPGBG(const gint& wkid);
void GKPGEN(const gint& wkid);
void GKSDEV(const gint& wert);
int GKDLIN(const gint& n, const double* x, const double* y, const gint& farbe,
           const double& breite);
int GKDSTR(const double& x1, const double& y1, const double& x2, const double& y2,
           const gint& farbe, const double& breite);
void GKDTXT(std::string_view text, const gint& laenge, const double& x, const double& y,
            const gint& farbe, const gint& font, const double& groesse,
            const double& breitenfaktor, const double& winkel, const gint& fett,
            const gint& kursiv, const gint& unterstrichen, const double& abstand,
            const gint& h_ausr, const gint& v_ausr);
void GKTXBX(const double& x, const double& y, std::string_view text, const gint& laenge,
            double& sx, double& sy, double ex[4], double ey[4]);
void GKDSYS(const gint& hintergrund, const gint& selektor, std::string_view text,
            const gint& laenge, const double& x, const double& y, const gint& farbe);
void GKDSYA(const gint& hintergrund, std::string_view text, const gint& laenge, const double& x,
            const double& y, const gint& selektor, const gint& farbe, const gint& h_ausr,
            const gint& v_ausr);
void GKDFLA(const gint& n, const double* x, const double* y, const gint& stil, gint& index,
            const gint& farbe);
void GKDBIP(const gint& n, const double* x, const double* y, const double& x0, const double& y0,
            const double& breite, const double& hoehe);
// Loads a bitmap: mode 1 from bits (rows from the top, padded to even bytes),
// else the file of that name; status 999 when loaded.
void GKDBLD(gint& status, std::string_view name, const double& massstab, const double& winkel,
            const gint& planes, const gint& bpp, const gint& breite, const gint& hoehe,
            const std::uint8_t* bits, std::size_t bits_bytes);
void GKWAIT(const gint& warten, const gint& art, const gint& verbindung, gint& taste, double& x,
            double& y, gint& knopf, gint& rad);
void GKCURS(const gint& art, const gint& verbindung, const double& x, const double& y);
void DRV_KEYPR(gint& taste);
void DRV_INKEY(gint& taste);
void GKBEEP();
void GKSBEP(const gint& modus);
void GKSCRN(gint& breite, gint& hoehe);

namespace kgks {
// The input restart word of the waits (2: the pointer is not moved).
extern gint GKS_NEUSTART;
// Output goes to the screen (1), the output device (2) or nowhere (0).
int ausgabeziel();
// Sets the driver's clip to the graphics area before plan output on the
// screen (left alone while there is no layout).
void grafik_clip();
// Hands an event that a wait took but does not use back to the next GKWAIT
// (one event; a later one replaces it).
void ereignis_zurueckstellen(gint taste, double x, double y, gint knopf, gint rad);
}  // namespace kgks
