// Segment replay and clipping: one stored element drawn again on the current
// workstation (mode 1 draw, 2 erase in the erase colour, 3 highlight in the
// highlight colour), and the polyline and polygon clips against a rectangle
// in NDC.
#pragma once
#include <cstdint>

#include "graphics/gks.h"

constexpr int kReplayZeichnen = 1, kReplayLoeschen = 2, kReplayHervorheben = 3;
constexpr int kKurvenpunkte = 4000;
constexpr int kClippunkte = 2000;
constexpr std::size_t kTextpuffer = 1024;

// The curve work arrays: two arrays of 4000 points, 1-based; scratch of the
// curve point lists and of the polygon clip.
struct GKS_KURVENPUNKTE_t {
  double x[kKurvenpunkte + 1];
  double y[kKurvenpunkte + 1];
};
extern GKS_KURVENPUNKTE_t GKS_KURVENPUNKTE;

void GKREPL(const gint& modus, const gint& satz);
// Rectangle xmin, xmax, ymin, ymax. The first visible run of the polyline
// into xo, yo (capacity n); next = position from which the caller goes on.
void GKPLCL(const double rechteck[4], const gint& n, const double* x, const double* y, gint& m,
            double* xo, double* yo, gint& next);
// The polygon clipped and closed; at most `kapazitaet` points returned.
void GKFACL(const double rechteck[4], const gint& n, const double* x, const double* y,
            const gint& kapazitaet, const gint& grenze, gint& m, gint& polygone, gint* starts,
            double* xo, double* yo);
void GKOUTC(const double rechteck[4], const gint& n, const double* x, const double* y,
            gint* codes);
void GKIMAG(const double& x, const double& y, const double& breite, const double& hoehe);
