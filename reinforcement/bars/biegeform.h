// The bending shape (type 110, as a bent mesh 115): one bar as it is bent,
// a chain of up to ten line elements whose consecutive intersections give
// the bends, with a start and an end leg of a chosen kind. Three rows of
// E_FELD; the geometry is never stored, only the total length (main R1) and
// the count the schedules read. Extracts, position marks, laying lines and
// areas and the schedules read the shape through BF_ZUSTAND.
//
// Lengths are metres, bar diameters millimetres, angles radians.
#pragma once
#include <array>
#include <cstdint>

namespace kbew {

inline constexpr int kBfLinien = 10;   // lines of a shape
inline constexpr int kBfPunkte = 15;   // shape points held (11 used)
inline constexpr int kXWerte = 17;     // values of the X-length data element
inline constexpr int kXZeilen = 500;   // rows of the X-length table
inline constexpr double kPlatzhalterDm = 55.0;  // diameter of a new shape until a position sets one

// Leg kinds of the start and the end leg (row 2, columns 5 and 6).
enum Schenkelart : std::int64_t {
  SA_KEINER = 0,
  SA_FESTE_LAENGE = 1,
  SA_GERADE = 2,
  SA_BUEGELHAKEN_90 = 3,
  SA_BUEGELHAKEN_45 = 4,
  SA_HAKEN_90 = 5,
  SA_HAKEN_30 = 6,
  SA_STUMPFSTOSS = 7,
  SA_STUETZENBUEGELHAKEN_90 = 8,
};
// True for the hook kinds 3..6 and 8.
bool ist_haken(std::int64_t art);
// The hook-length kind of the code values for a hook leg kind (-1: no hook).
std::int64_t hakenart(std::int64_t art);

// The shape state: presets of new shapes, the shape read last (BFLES), its
// geometry (BF_GEOMETRIE) and its X-length table. Arrays are 1-based.
struct BfZustand {
  // --- Presets (kept in the plan header) ---
  std::int64_t vor_anfang_art = 1, vor_ende_art = 1;
  double vor_anfang_wert = 0.05, vor_ende_wert = 0.05;
  std::int64_t kreisdarstellung = 0;  // 0 "nur Kreis", 1 "nur Füllung", 2 "Kreis + Füllung"
  std::int64_t ausrunden = 0;         // "BF ausrunden"
  std::int64_t wahre_dicke = 0;       // "BF in wahrer Dicke"
  std::int64_t xtab_lage = 1;         // 0 relative to the shape, 1 absolute

  // --- Current shape (BFLES) ---
  std::array<std::int64_t, kBfLinien + 1> linie{};
  std::int64_t linien = 0;
  std::int64_t typ = 110;
  std::int64_t position = 0;
  double dm = 0.0;                    // bar diameter (115: mesh property 13)
  std::int64_t matte = 0;             // mesh number (115)
  double matte12 = 0.0, matte8 = 0.0; // cross-wire diameter and spacing (115)
  std::int64_t anfang_art = 0, ende_art = 0;
  double anfang_wert = 0.0, ende_wert = 0.0;
  double dornfaktor = 0.0;            // 0 = code value
  // Row 2, column 12: 1 when the cross wires of a bent mesh are laid from
  // the bar's last point (it was mirrored and runs from its other end).
  std::int64_t querstaebe_vom_ende = 0;
  std::int64_t auszug = 0, marke = 0, zeile2 = 0, zeile3 = 0;
  std::int64_t eigene_anzahl = 0;
  std::int64_t ml_stahl = 1, ml_beton = 25;
  double ml_r1 = 1.0, ml_r2 = 1.0;
  double laenge = 0.0;                // main R1
  // X-length values 1..17 (1 the number of variable legs, 4 the laying
  // length, 5 spacing or count, 6-9 leg numbers, 10-13 start, 14-17 end).
  std::array<double, kXWerte + 1> x{};

  // --- Geometry (BF_GEOMETRIE) ---
  std::int64_t n = 0;  // shape points
  std::array<double, kBfPunkte + 1> px{}, py{};
  // Per leg 1..10 (index by leg): line kind, arc centre and radius, the
  // line's stored angle, the sweep and the leg length.
  std::array<std::int64_t, kBfPunkte + 1> art{};
  std::array<double, kBfPunkte + 1> mx{}, my{}, radius{}, winkel2{}, sweep{}, schenkel{};
  std::array<double, kBfPunkte + 1> knick{};  // bend angle at each point
  double gesamt = 0.0;
  // True-thickness outline (mode 1) and its butt-joint marks.
  std::int64_t n_dick = 0;
  std::array<double, kBfPunkte + 1> dx{}, dy{};
  // Butt-joint marks: start strokes in 1..4, end strokes in 5..8 (each
  // stroke two points).
  std::array<double, 9> sx{}, sy{}, sx_dick{}, sy_dick{};
  std::int64_t bezug = 1;             // shape point that stands for the first intersection
  std::int64_t geometrie_zeile = 0;   // row whose geometry is held

  // --- X-lengths ---
  std::int64_t xn = 0;                // bar count N
  std::array<double, 5> inkrement{};
  std::array<std::array<double, 6>, kXZeilen + 1> xtab{};  // [bar][column]

  // --- Drawing ---
  std::int64_t massstab = 1;          // scale of the shape drawn last
};
extern BfZustand BF_ZUSTAND;

// Services of other subsystems (the code values); the start-up fills them.
struct BewDienste {
  // Mandrel diameter (m) of a bend kind for a bar diameter (mm) and cover.
  void (*stb_dbr)(const std::int64_t& art, const double& d, const double& c, double& dbr) = nullptr;
  // Hook length (m) of a hook kind.
  void (*stb_lhak)(const double& d, const std::int64_t& art, double& l) = nullptr;
  // Truncated to millimetres, rounded up to centimetres.
  void (*stb_aufrunden_cm)(double& l) = nullptr;
};
extern BewDienste BEW_DIENSTE;

// Bounds of a leg polyline of n points (1-based arrays): leg k from point k
// to k + 1 is an arc about (cx[k], cy[k]) sweeping sweep[k] from point k
// where sweep[k] is not 0, taken at 20 steps.
void polylinie_umgrenzung(std::int64_t n, const double* px, const double* py, const double* cx, const double* cy,
                          const double* sweep, double& xmin, double& ymin, double& xmax, double& ymax);

}  // namespace kbew

// Stores the current shape: row <= 0 a new element (its main row returned),
// row > 0 rewrites that element's legs, lines and X-lengths.
int BFEIN(std::int64_t& row);
// Reads the shape of row (type 110 or 115) into BF_ZUSTAND.
int BFLES(const std::int64_t& row);
// BFLES and BF_GEOMETRIE; the point count, 2 when either fails.
void BFLES_MATTE(const std::int64_t& row, std::int64_t& punkte);
// Computes the geometry of the shape read last and writes its length
// (main R1) and, for X-lengths without laying elements, its count.
int BF_GEOMETRIE(const std::int64_t& row);
// Builds the polyline: mode 0 on the lines, 1 offset by half the diameter.
int BF_POLYGON(const std::int64_t& modus, const double& dm);
// Deletes the shape's rows and X-lengths and releases its lines.
int BFLOE(const std::int64_t& row);
// Selects and marks an element; with links also the extract and position
// mark of a shape (the positioning mark of a laying line).
void BEW_MARKIEREN(const std::int64_t& row, const std::int64_t& mit_bezug);
// Bounding box of the current shape's polyline, arcs sampled.
void BF_UMGRENZUNG(double& xmin, double& ymin, double& xmax, double& ymax);
