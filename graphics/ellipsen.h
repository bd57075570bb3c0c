// Ellipse, arc and circle point lists, and the polymarker symbols.
//
// GKELPT, GKELP2 and GKKRDR fill the caller's arrays in the caller's units;
// GKELAU, GKKRAU and GKMKAU draw in NDC on the current workstation through
// the styled line output (and the hatch generator for filled circles).
// Kinds: 1 full curve, 2 counter-clockwise arc, 3 clockwise arc (any other
// value as 2). Angles are radians. Arrays are pointers to point 1.
#pragma once
#include <cstdint>

#include "graphics/gks.h"

constexpr int kKreispunkte = 4000;
constexpr int kMarkerdefinitionen = 19;
constexpr int kMarkerworte = 201;

// The NDC point buffer of the ellipse and circle drawing, [1..4000] and one
// slot behind for the hatch generator's closing point.
struct GKS_KREISPUNKTE_t {
  double x[kKreispunkte + 2];
  double y[kKreispunkte + 2];
};
extern GKS_KREISPUNKTE_t GKS_KREISPUNKTE;

// The marker definitions: per definition its type, nominal size, first word
// (1-based) and word count; the stroke words in table order.
struct GKS_MARKENTABELLE_t {
  gint typ[kMarkerdefinitionen + 1];
  gint groesse[kMarkerdefinitionen + 1];
  gint erstes[kMarkerdefinitionen + 1];
  gint anzahl[kMarkerdefinitionen + 1];
  gint wort[kMarkerworte + 1];
  GKS_MARKENTABELLE_t();
};
extern const GKS_MARKENTABELLE_t GKS_MARKENTABELLE;

void GKELPT(const gint& art, const double& xm, const double& ym, const double& a, const double& b,
            const double par[3], const gint& gewuenscht, gint& anzahl, double* x, double* y);
void GKELP2(const gint& art, const double& xm, const double& ym, const double& r,
            const double& start, const double& ende, const gint& gewuenscht, gint& anzahl,
            double* x, double* y);
void GKKRDR(const gint& art, const double& bezug, const gint& n, const double* x, const double* y,
            const gint& nmax, gint& anzahl, double* xo, double* yo);
void GKELAU(const gint& art, const double& xm, const double& ym, const double& a, const double& b,
            const double par[3], const gint& farbe, const gint& linientyp, const double& breite);
void GKKRAU(const gint& fuellung, const gint& art, const gint& n, const double* x,
            const double* y, const gint& farbe, const gint& linientyp, const double& breite);
void GKMKAU(const gint& typ, const double& gx, const double& gy, const double& x,
            const double& y, const gint& farbe, const double& breite);

// Inquiry on the marker table: mode 2 gives the symbol of a type (the ninth
// definition, the asterisk, for an unknown type): its nominal size as width,
// its points and the 1-based positions where its strokes start, all cut at
// the capacity. Any other mode gives a count of 0.
void GKMKTB(const gint& modus, const gint& typ, const gint& kapazitaet, gint& anzahl,
            gint* starts, gint& striche, double* dx, double* dy, double& breite);

namespace kgks {
// Rounding half away from zero.
gint nint(double v);
}  // namespace kgks
