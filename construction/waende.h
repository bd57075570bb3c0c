// Plan-view walls: a wall segment is the pair of its face edges (type 20),
// with two more edges for a facade layer where the wall type asks for one;
// wall joints trim edges to each other. Windows and doors (fenster.h) cut
// openings into such walls. Nothing of a wall object remains: the editing
// commands treat the edges like any others.
#pragma once
#include <cstdint>

// The presets of walls, windows and doors. They travel with the plan header
// (words 364-375 and 390, counted from 1) and so with every undo copy.
struct WAND_VORBELEGUNG_t {
  std::int64_t doppelstrich_breite = 2;  // line width 1..9 of the window's double line
  std::int64_t doppelstrich_typ = 1;     // its line type
  std::int64_t doppelstrich_farbe = 2;   // its colour 1..999
  double doppelstrich_abstand = 0.04;    // distance of its two lines (m)
  double doppelstrich_lage = 0.0;        // first line from the first face; 0 centred (m)
  std::int64_t wandtyp = 0;              // 1 normal, 2 with facade; 0 as 1
  std::int64_t tuertyp = 0;              // 1 normal, 2 with door stops; 0 as 1
  double fassade_dicke = 0.1;            // between the two facade edges (m)
  double fassade_abstand = 0.08;         // first facade edge from the wall's outer edge (m)
  double anschlag_laenge = 0.1;          // door stop along the wall (m)
  double anschlag_dicke = 0.1;           // door stop across the wall (m)
  double anschlag_rand = 0.0;            // stop's first face from the first face; 0 centred (m)
  double rahmen_lage = 0.0;              // window frame line from the first face; 0 none (m)
};
extern WAND_VORBELEGUNG_t WAND_VORBELEGUNG;

// The answers of the wall commands, kept for the run (not in the plan).
struct WAND_ZUSTAND_t {
  double dicke = 0.3;
  std::int64_t modus = 1;      // 1 free .. 9 parallel
  std::int64_t unterwahl = 2;  // fixed: 1 length/angle, 2 components; parallel: 1 distance, 2 through a point
  double dx = 1.0, dy = 1.0, laenge = 1.0, winkel = 0.0, abstand = 1.0;
  std::int64_t verbinden = 2;  // 1 trim both, 2 butt joint
  std::int64_t vorbelegen = 1;
};
extern WAND_ZUSTAND_t WAND_ZUSTAND;

// Construction group 1: one wall, a polygon of walls or a parallel wall.
// 0 done or cancelled; 1 plan check, an edge operation or a join failed.
int WAND();
// Construction group 2: trim two edges to each other, or butt one wall
// against another's face. 0 done or cancelled; 1 failed, or an intersection
// lies outside the butt edge.
int WAND_VERBINDEN();
// Construction group 26: wall type, facade distance or thickness. Always 0.
int WAND_VORBELEGEN();
// Start-up values of the preset block.
void WAND_INIT();

namespace kbau {
// Binds the preset block to its plan-header words.
void wand_kopf_binden();
}  // namespace kbau
