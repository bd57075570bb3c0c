// Redraw, zoom and pan. Zooming never changes the plan's scales: it narrows
// the screen's workstation window (NDC) in at most three steps and redraws
// the segments the display list holds. Also the window and vector prompts of
// the zoom and pan commands and the redraw of the catch grid.
#pragma once
#include "graphics/gks.h"

constexpr int kZoomstufen = 3;
constexpr int kMassstabSlots = 13;  // 0 the whole NDC extent, 1..9 plan scales

// The zoom steps, with the scale windows and viewports that the screen build
// fits into the graphics area (slot 0: the NDC extent).
struct ZOOMSTUFEN_t {
  double breite = 1, hoehe = 1;                 // NDC extent
  double fenster[kZoomstufen + 1][4]{};         // steps 1..3: xmin, xmax, ymin, ymax
  gint stufe = 1;
  gint rezoom_wahl = 2;                         // remembered choice of REZOOM
  double mass_fenster[kMassstabSlots][4]{};     // world
  double mass_viewport[kMassstabSlots][4]{};    // NDC
  ZOOMSTUFEN_t();
};
extern ZOOMSTUFEN_t ZOOMSTUFEN;

int REDRAW();
int REZOOM(const gint& wahl);
int AF_ZOOM(const gint& stufe, const double& x1, const double& y1, const double& x2,
            const double& y2);
int ZOOMFENSTER();
void ZOOM_RECHTECK(const double& x1, const double& y1, const double& x2, const double& y2);
gint ZOOM_DYNAMISCH(const gint& stufe, const double& faktor, const double& x1, const double& y1,
                    const double& x2, const double& y2);
void PAN_DYNAMISCH(const double& faktor, const double& x, const double& y);
int BILDVERSCHIEBEN();
int FENSTER_PKTE(double& x1, double& y1, double& x2, double& y2);
void RASTER_NACHZEICHNEN();

namespace kgks {
// Whether a plan is loaded (the drawing database's plan name is not blank),
// and the current scale number (below 1: none).
bool plan_geladen();
gint aktueller_massstab();
// Grid widths, origin shift and display switch of the plan.
void rasterwerte(double& dx, double& dy, double& x0, double& y0, double& schalter);
// The workstation entries of "CONFIG.CAD" (1 screen, 2 input / second
// screen, 3 segment storage): identifier, connection, type (<= 0 unused).
struct Arbeitsplatzeintrag {
  gint wkid = 0, verbindung = 0, typ = 0;
};
extern Arbeitsplatzeintrag KONFIG[4];
// Sets a step's window on the screen and, when configured, the second screen.
void stufenfenster_setzen(gint stufe);
}  // namespace kgks
