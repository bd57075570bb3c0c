// The single mesh (type 170): one welded mesh of a catalogue type drawn as a
// rectangle with one diagonal, a box on the diagonal with the mesh-list
// position and a label (count, bent marker, type name, height/width,
// additional text). Placed free by two opposite corners and an angle, or on
// a reference line at a line parameter.
//
// Record: main row 170, then two continuation rows -170.
//   main: 7 list position, 8 mesh number (real bits), 9 bending shape of a
//         bent mesh, 10 factor, 11 count; R1, R2 width and height as the
//         mesh list counts them.
//   row 2: 5 placement (1 free, 0 on a line); free: 7, 8 corner points, 9
//         angle (real bits); line: 7 line row, 9 line parameter (real bits),
//         10 side and direction 1..4; 11 orientation (0 "hochkant", 1
//         "quer"), 12 label position (real bits), 13 label switch (1
//         "ohne_Text"); R1, R2 width and height.
//   row 3: 7 concrete, 8 steel, 9 bond zone, 11 additional-text line; R1
//         ratio required/provided steel area.
#pragma once
#include <cstdint>
#include <string>

// The work state of the single mesh: MTLES fills it, the geometry and the
// drawing read it, MTEIN stores it.
struct MT_ZUSTAND_t {
  // Current element.
  std::int64_t zeile = 0, zeile2 = 0, zeile3 = 0;
  std::int64_t position = 0;
  std::int64_t nummer = 0;      // mesh number, rounded
  std::int64_t modus = 1;       // placement: 1 free, 0 on a line
  std::int64_t punkt1 = 0, punkt3 = 0;
  double winkel = 0.0;          // degrees
  std::int64_t linie = 0;
  double t = 0.0;               // line parameter of corner 1
  std::int64_t richtung = 1;    // side and direction 1..4
  std::int64_t lage = 0;        // 0 "hochkant", 1 "quer" (plan-header word 150)
  double textlage = 0.3;        // fraction of the diagonal
  std::int64_t ohne_text = 0;
  double breite = 0.0, hoehe = 0.0;
  std::int64_t beton = 25, stahl = 5, verbund = 1;
  double as_verhaeltnis = 1.0;
  std::int64_t textzeile = 0;
  std::string text;             // the additional text (80 characters)
  // Corner input of a free mesh.
  double x1 = 0, y1 = 0, x3 = 0, y3 = 0;
  // Geometry: corners 1..4, corner 1 and 3 again; the diagonal; the label
  // layout (box 1..5, position number 6, label 7); the up vector.
  double gx[6]{}, gy[6]{};
  double dx[2]{}, dy[2]{};
  double bx[7]{}, by[7]{};
  double upx = 0.0, upy = 1.0;
  // Presets of new meshes.
  double v_breite = 2.30, v_hoehe = 6.00;
  double v_textlage = 0.3;      // plan-header word 151
  std::int64_t v_ohne_text = 0;
  // Laying parameters of the laying over a polygon: joint modes across and
  // along (1 "passend", 2 "fest", 3 computed, 4 computed after the mesh
  // rule), their laps, the laying direction (1 "hochkant", 2 "quer"), the
  // start offset and the offsets across and along.
  std::int64_t stossart_quer = 3, stossart_laengs = 3;
  double stoss_quer = 0.20, stoss_laengs = 0.20;
  std::int64_t verlegerichtung = 1;
  double startversatz = 0.0, versatz_quer = 1.15, versatz_laengs = 0.0;
  // The polygon of the laying: corners 1..20 ([1..20]), their count.
  double polx[21]{}, poly[21]{};
  std::int64_t ecken = 0;
};
extern MT_ZUSTAND_t MT_ZUSTAND;

// Row < 1: a new mesh from the work state (its main row returned); else the
// dimensions and mesh-list values of that mesh rewritten. 0, or 1 when a row
// or point cannot be had (nothing is left behind then).
int MTEIN(std::int64_t& row);
// The mesh into the work state. 0, or 1 for no mesh or an unreadable corner.
int MTLES(const std::int64_t& row);
// Corners, dimensions and label layout; a free mesh also stores its
// dimensions. 0, or 1 when the reference line cannot be read.
int MT_GEOMETRIE(const std::int64_t& row);
// The label layout on the diagonal A-B (turned for readability: A and B are
// then swapped in place): box points 1..5, position number 6, label 7.
int MATTE_TEXTRAHMEN(double dx[2], double dy[2], const double& anteil, const double& h, const double& zahlbreite,
                     double bx[7], double by[7], double& upx, double& upy);
int MTAUS(const std::int64_t& row);
int MTLOE(const std::int64_t& row);
// The label of a mesh in text (its size is the length): count and
// multiplication sign, list position, "BM" when bent, type name, dimension
// 1, division sign, dimension 2. ende = last character written.
void MATTE_BESCHRIFTUNG(const std::int64_t& gebogen, const std::int64_t& einheit, const std::int64_t& dezimalen,
                        const std::int64_t& nummer, const std::int64_t& position, const std::int64_t& anzahl,
                        const double& mass1, const double& mass2, std::string& text, std::int64_t& ende);
// Meshes of length a with lap u along a length L. Mode > 0: fixed lap; else
// the lap is fitted so that the meshes end with L. Count and result: 1 when
// one mesh covers L, when a or L is below 1 mm, or when the lap is not below
// the mesh length (meshes would not advance).
std::int64_t MATTEN_ANZAHL(const std::int64_t& modus, const double& l, const double& a, double& u,
                           std::int64_t& anzahl);

namespace kmatten {
// Row 3 of a single mesh or mesh area (r3 live): concrete, steel, bond
// zone, ratio and the additional text; an unreadable text line is dropped
// (its column becomes 0).
void zeile3_lesen(std::int64_t r3, std::int64_t& beton, std::int64_t& stahl, std::int64_t& verbund,
                  double& verhaeltnis, std::int64_t& textzeile, std::string& text);
// Class 17 in the element class dispatch; the plan-header words of the
// single-mesh presets.
void matten_anmelden();
}  // namespace kmatten
