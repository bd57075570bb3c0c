// The cutting plans of the mesh list and the two tables that close it.
//
// ML_OPTIMIEREN packs the cut meshes of every mesh type of the built list
// (MATTENLISTE, reinforcement/meshes/mattenliste_daten.h) into stock meshes,
// draws one sketch per cutting plan in rows and sums stock meshes, gross and
// net weights per type for the summary. The caller has opened the output:
// the plan's element group (kind 1), a printer page with its header
// (kind 2), or the screen fitted to 0..17 (kind 0, preview).
#pragma once
#include <cstdint>

// kind 0 screen, 1 plan, 2 printer page; (x, y) the top-left corner of the
// first sketch; rows per page or screen, sketches per row. 0 done (also
// when the preview is ended at "Weiter ?"), 1 failed or cancelled: an empty
// list, more than 2000 parts of one type, a mesh larger than its stock
// mesh, or a page end cancelled. On pages a failure drops the open page.
int ML_OPTIMIEREN(const std::int64_t& art, const double& x, const double& y, const std::int64_t& zeilen,
                  const std::int64_t& spalten);
// One part inside a sketch: top-left corner, width and height of the mesh
// (m), position number.
void ML_TEILMATTE(const double& x, const double& y, const double& breite, const double& hoehe,
                  const std::int64_t& position);
// The summary "ZUSAMMENSTELLUNG" and the support-basket table at the
// top-left corner (x, y); y becomes the table's lower edge (the basket table
// draws nothing and keeps y without basket types).
void ML_ZUSAMMENSTELLUNG(const double& x, double& y);
void ML_UKORB_TABELLE(const double& x, double& y);
