// The mesh area (type 180): a quadrilateral bounded by four line elements,
// covered in one row along line 1 by meshes of one catalogue type that lap
// each other. The meshes are not stored: every drawing recomputes count,
// lap and mesh size from the four lines and writes them back, so that the
// mesh list counts them.
//
// Record: main row 180 (7 list position, 8 mesh number as real bits, 9 bent
// mesh of the position, 10 factor, 11 count; R1, R2 width and height for the
// list); row 2 -180 (3 direction 1 "hochkant" / 2 "quer", 5 lap (real
// bits), 6 display 0 "angedeutet" / 1 "komplett" / 2 "komplett_nur_
// Querstrich", 7-10 lines 1..4, 11 joint kind 0 "passend" / 1 "fest" / 2
// computed / 3 computed after the mesh rule, 12 label position (real bits),
// 13 label switch 1 "ohne_Text"; R1, R2 width and height of the last
// drawing); row 3 -180 (7 concrete, 8 steel, 9 bond zone, 11 additional-text
// line; R1 ratio required/provided).
//
// An area that cannot be covered (its lines no longer bound a region, or a
// lap not below the mesh length) is kept: it is marked, its count is 0, so
// the mesh list leaves it out, and the mesh-list check reports it.
#pragma once
#include <cstdint>
#include <string>

struct MF_ZUSTAND_t {
  // Element last read.
  std::int64_t zeile = 0, zeile2 = 0, zeile3 = 0;
  std::int64_t linie[5]{};  // lines 1..4
  std::int64_t nummer = 0, position = 0;
  std::int64_t richtung = 1;
  double stoss = 0.0;
  std::int64_t darstellung = 0, stossart = 1;
  double textlage = 0.3;
  std::int64_t ohne_text = 0;
  std::int64_t beton = 25, stahl = 5, verbund = 1;
  double as_verhaeltnis = 1.0;
  std::int64_t textzeile = 0;
  std::string text;
  // Presets of new areas (header words 152-156 counted from 1, the fixed
  // lap excepted).
  std::int64_t v_position = 0;  // list position of the work state, kept with the header
  std::int64_t v_richtung = 1, v_stossart = 1, v_darstellung = 0;
  double v_stoss = 0.20, v_textlage = 0.3;
  // Geometry: corners 1..4 ([1..4]), base from corner 4 to corner 1, the
  // signed distance of corner 3 from it, base length, extent of one mesh
  // along and across the base, mesh width and height, count.
  double ex[5]{}, ey[5]{};
  double d3 = 0.0, basis = 0.0, a = 0.0, w = 0.0, breite = 0.0, hoehe = 0.0;
  std::int64_t anzahl = 0;
  // 0 covered; 1 the lines do not bound a region; 2 the lap is not below
  // the mesh length along the base.
  std::int64_t fehler = 0;
  // The mesh at hand: start point of the next one, its corners P1..P4
  // ([1..4]), the outline (6 points), the ticks T1..T4 of "angedeutet".
  double sx = 0.0, sy = 0.0;
  double px[5]{}, py[5]{};
  double ux[6]{}, uy[6]{};
  std::int64_t umriss = 0;
  double tx[5]{}, ty[5]{};
  // Label: diagonal, box 1..5, position number 6, label 7, up vector.
  double dx[2]{}, dy[2]{};
  double bx[7]{}, by[7]{};
  double upx = 0.0, upy = 1.0;
  double zeichenhoehe = 0.0, zeichenbreite = 0.0, zahlbreite = 0.0;
  std::string positionstext;
};
extern MF_ZUSTAND_t MF_ZUSTAND;

// Row < 1: a new area from the state (lines, label switch) and the presets,
// its main row returned; else the changeable columns rewritten. 0, or 1 when
// the element field is full (nothing written).
int MFEIN(std::int64_t& row);
int MFLES(const std::int64_t& row);
// Corners, extents, lap and count of the area in the state, written back
// into the element. 1 when the lines do not bound a region (fehler 1).
int MF_GEOMETRIE(const std::int64_t& row);
// The next mesh (start point in the state): its outline, ticks or label;
// mode 1 also the label on the diagonal of the whole laid strip.
int MF_MATTE_GEOMETRIE(const std::int64_t& modus);
int MFAUS(const std::int64_t& row);
int MFLOE(const std::int64_t& row);

namespace kmatten {
// Start values of the area presets (the fixed lap: the computed lap across
// of the current mesh type).
void mattenflaeche_vorgaben();
// After a change of the mesh presets: the derived laps (MATTE_STOSS), the
// size presets of new single meshes, their laying laps and the fixed lap of
// new areas follow the current mesh type.
void mattenvorgaben_folgen();
// Class 18 and the header words of the presets.
void mattenflaeche_anmelden();
}  // namespace kmatten
