// The laying area (type 160): the bars of one position side by side over a
// four-sided area bounded by four line elements; the bars run from line 1 to
// line 3 and are distributed along them from the line-4 side to the line-2
// side, by a spacing (> 0) or a number of bars (< 0). Shown with all bars,
// one representative bar or as a helix. Geometry is recomputed from the four
// lines at every drawing; the drawing writes the count and the laying length
// back (main column 11, real 1).
//
// Record: main row 160 (7 position, 8 diameter in mm as a real kept bit for
// bit, 9 = 1, 10 factor, 11 count, R1 laying length, R2 spacing or count);
// second row -160 (2 kind, 3 helix turn, 4 third row, 5/6 circle offset from
// C41 (real bits), 7-10 boundary lines 1-4, 11 search line display, 12/13
// bar-location offset (real bits), R1 start distance, R2 end distance);
// third row -160 (7 additional text line).
#pragma once
#include <cstdint>
#include <string>

struct VF_VORBELEGUNG_t {
  std::int64_t art = 1;            // 1 "alle_Eisen", 2 "1_Eisen", 3 "Wendeldarstellung"
  std::int64_t wendelzusatz = 0;   // 0 keine, 1 am_Anfang, 2 am_Ende, 3 am_Anfang+Ende
  std::int64_t suchlinie = 1;      // search line display 0 nein, 1 ja
  std::int64_t wendellaenge = 1;   // helix length from bending shape + laying area
  std::int64_t wahre_dicke = 0;    // "VF in wahrer Dicke"
  std::int64_t stabfarbe = 3;
  std::int64_t stabbreite = 3;
};

struct VF_ZUSTAND_t {
  // Record copy.
  std::int64_t zeile = 0, zeile2 = 0, zeile3 = 0;
  std::int64_t position = 0;
  double durchmesser = 0.0;        // mm
  std::int64_t spalte9 = 0;
  double verlegelaenge = 0.0;      // main real 1
  double anzahl_abstand = 0.0;     // main real 2 (> 0 spacing, < 0 count)
  std::int64_t art = 1, wendelzusatz = 0, suchlinie = 1;
  double kreis_dx = 0.0, kreis_dy = 0.0;   // circle offset from C41
  double stab_dx = 0.0, stab_dy = 0.0;     // bar-location offset from C41 (kind 2)
  double anfangsabstand = 0.0, endabstand = 0.0;
  std::int64_t linie[5]{};         // boundary lines 1..4
  std::int64_t textzeile = 0;
  std::string zusatztext;          // 80 characters when there is one
  VF_VORBELEGUNG_t vor;            // presets
  // Boundary (VF_LINIEN), [1..4].
  std::int64_t linienart[5]{};
  double kmx[5]{}, kmy[5]{}, kr[5]{};      // centre and radius of circular lines
  double c12x = 0, c12y = 0, c23x = 0, c23y = 0, c34x = 0, c34y = 0, c41x = 0, c41y = 0;
  // Distribution (VF_GEOMETRIE).
  double cx = 0, cy = 0;           // circle centre
  double bx = 0, by = 0;           // bar-location point
  double s1x = 0, s1y = 0, e1x = 0, e1y = 0, s3x = 0, s3y = 0, e3x = 0, e3y = 0;
  double l1 = 0, l3 = 0;
  std::int64_t anzahl = 0;
  double abstand1 = 0, abstand3 = 0;
  double tx = 0, ty = 0;           // label point
  double ax = 0, ay = 0, bbx = 0, bby = 0;  // search line ends A, B
  double r1x = 0, r1y = 0, r3x = 0, r3y = 0;  // representative bar on lines 1 and 3
  double rsx = 0, rsy = 0;         // its intersection with the search line
  std::int64_t an_kreis = 0;       // label at the circle
  double suchradius = 0;           // circular area: radius of the search line
  bool kreisfoermig() const { return linienart[1] >= 3; }
};
extern VF_ZUSTAND_t VF_ZUSTAND;

int VFLES(const std::int64_t& row);
int VFEIN(std::int64_t& row);
int VFLOE(const std::int64_t& row);
int VF_LINIEN();
int VF_GEOMETRIE();
// Draws the laying area of the state (its row); writes count and laying length.
int VFAUS(const std::int64_t& row);

namespace kbew {
// Bar m (1..n) of the current laying area after VF_GEOMETRIE: from (x1, y1)
// on line 1 to (x3, y3) on line 3; versetzt shifts the line-3 end of a
// straight area by half a spacing (helix).
void vf_stab(std::int64_t m, bool versetzt, double& x1, double& y1, double& x3, double& y3);
}  // namespace kbew
