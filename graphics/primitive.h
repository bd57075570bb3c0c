// Output primitives and their attributes: the current attribute state, the
// fill pattern state, the primitives that convert world coordinates to NDC,
// draw at once when the open segment is visible and store their records in
// the display list when a segment is open, and the attribute setters and
// inquiries.
#pragma once
#include <cstdint>
#include <string_view>

#include "graphics/gks.h"

constexpr int kPunktpuffer = 4000;         // points of each NDC point buffer
constexpr int kGplMax = 3999;              // GPL, curves: 2..3999 / 3..3999 points
constexpr int kGfaMax = 4000;              // GFA: 4..4000 points (last repeats the first)
constexpr std::size_t kMusterworte = 1000000;
constexpr int kLinienfamilien = 200;
constexpr int kLinienfamilienSpalten = 11;
constexpr std::size_t kMusternameLaenge = 80;

struct GKS_ATTRIBUTE_t {
  gint linientyp = 1;
  gint linienfarbe = 1;
  double linienbreite = 1.0;
  double lt_skala = 1.0;
  gint markertyp = 1;
  gint markerfarbe = 1;
  double markergroesse = 1.0;
  double markerbreite = 1.0;
  gint fuellstil = 1;
  gint fuellindex = 1;
  gint fuellfarbe = 1;
  double schraffurskala = 1.0;
  double schraffurabstand = 0.0;
  double schraffurwinkel = 0.0;
  gint font = 1;
  gint fett = 0, kursiv = 0, strichfett = 0, unterstrichen = 0;
  gint textfarbe = 1;
  double textwinkel = 0.0;
  gint h_ausrichtung = 0, v_ausrichtung = 0;
  gint textpfad = 0;
  double zeichenhoehe = 0.03;
  double expansion = 1.0;
  double zeichenabstand = 0.0;
  double textlinienbreite = 1.0;
};
extern GKS_ATTRIBUTE_t GKS_ATTRIBUTE;

struct GKS_FUELLMUSTER_t {
  gint art = 0;                             // 1 bit pattern, 2 line families
  char name[kMusternameLaenge];
  gint p[4]{};                              // p1..p4
  std::int64_t* worte = nullptr;            // kMusterworte words, allocated once
  gint familien = 0;                        // 0..200
  double tabelle[kLinienfamilienSpalten][kLinienfamilien]{};  // column by column
  GKS_FUELLMUSTER_t();
};
extern GKS_FUELLMUSTER_t GKS_FUELLMUSTER;

// Alignment values of the shared block CTXAL.
constexpr gint kAlNormal = 0, kAlLinks = 1, kAlMitte = 2, kAlRechts = 3;
constexpr gint kAlOben = 1, kAlKappe = 2, kAlHalb = 3, kAlBasis = 4, kAlUnten = 5;

// Primitives.
void GPL(const gint& n, const double* x, const double* y);
void GPM(const gint& n, const double* x, const double* y);
void GTX(const double& x, const double& y, std::string_view text);
void GFA(const gint& c, const double* x, const double* y);
void GBEZIER(const gint& n, const double* x, const double* y, const gint& geschlossen,
             const gint& punkte);
void GCUBICC(const gint& n, const double* x, const double* y, const gint& geschlossen,
             const gint& punkte);
void GSPLINE(const gint& n, const double* x, const double* y, const gint& geschlossen,
             const gint& punkte);
void GKCIRC(const gint& n, const double* x, const double* y, const gint& art,
            const gint& fuellung);
void GKELLI(const gint& art, const double& xm, const double& ym, const double& a,
            const double& b, const double param[3]);
gint GKRAST(const gint& modus, const double& dx, const double& dy, const double& x0,
            const double& y0);

// Attribute setters.
void GSLN(const gint& v);
void GSPLCI(const gint& v);
void GSLWSC(const double& v);
void GSLTSC(const double& v);
void GSMK(const gint& v);
void GSPMCI(const gint& v);
void GSMKSC(const double& v);
void GSMKLWSC(const double& v);
void GSFAIS(const gint& v);
void GSFASI(const gint& v);
void GSFACI(const gint& v);
void GSTXCI(const gint& v);
void GSTXP(const gint& v);
void GSCHXP(const double& v);
void GSCHSP(const double& v);
void GSCHH(const double& v);
void GSTXLW(const double& v);
void GSTXAL(const gint& h, const gint& v);
void GSCHUP(const double& x, const double& y);
void GSTXFP(const gint& font, const gint& fett, const gint& kursiv, const gint& strichfett,
            const gint& unterstrichen);
void GSASF(const gint flags[13]);

// Fill pattern setters.
void GKSFSN(const gint& art);
void GKSFSC(const double& skala);
void GKSPAT(const gint& art, std::string_view name, const double& abstand, const double& winkel,
            const gint& p1, const gint& p2, const gint& p3, const gint& p4,
            const std::int64_t* worte);
void GKSFBD(const gint& art, const gint& m, const double* tabelle);

// Inquiries.
void GQCHH(gint& fehler, double& hoehe);
void GQCHW(gint& fehler, double& breite);
void GQTXX(const gint& wkid, const double& x, const double& y, std::string_view text,
           gint& fehler, double& sx, double& sy, double ex[5], double ey[5]);

namespace kgks {
// The raster-image primitive (display-list opcode 11): two corners in WC, a
// word of the caller, the image's file name.
void rasterbild(const double x[2], const double y[2], const gint& wort, std::string_view name);
// The three NDC point buffers, [1..4000] (index 0 unused, one spare slot for
// the hatch generator's closing point).
extern double PL_X[kPunktpuffer + 2], PL_Y[kPunktpuffer + 2];    // polylines
extern double FA_X[kPunktpuffer + 2], FA_Y[kPunktpuffer + 2];    // fill areas, bezier
extern double CU_X[kPunktpuffer + 2], CU_Y[kPunktpuffer + 2];    // cubic, spline
// The attribute defaults of the GKS open.
void attribute_standard();
// Styled line output with the fallback of a missing line-type module.
int linie_zeichnen(const gint& n, const double* x, const double* y, const gint& farbe,
                   const gint& typ, const double& breite);
// Hatch generator with its fallback; x, y hold n + 1 slots.
void flaeche_zeichnen(const gint& n, double* x, double* y, const gint& farbe, const gint& stil,
                      const gint& index, const double& breite);
}  // namespace kgks
