// Typified steel beam connections: a moment end plate (IH1 to IH4), a shear
// end plate, or a notched beam with a shear end plate, chosen from the
// connection tables, drawn with the plate in side view and section, its
// bolts and dimension chains, the weld labels or the notch outline, and a
// label block with the design data.
#pragma once
#include <cstdint>
#include <string_view>

// The state of one run that the drawing routines share.
struct STP_ZUSTAND_t {
  std::int64_t art = 0;        // 1 moment, 2 shear, 3 notch
  std::int64_t marken[7]{};    // [1..6] mark rows: plate contact face lower/upper, section corners, picks
  std::int64_t flaggen[3]{};   // [1] side view plate on the left, [2] section plate on the left
  std::int64_t linien[4]{};    // [1..3] construction lines carrying the bolt chains
  double hz = 0.0;             // label line height (plan m)
  // Notch: kind 1..4 (0 none), depth (mm), mirrored, the end face's lower
  // end and x, the line of the length dimension.
  std::int64_t klinke = 0;
  double klinke_tiefe = 0.0;
  bool gespiegelt = false;
  double anker_x = 0.0, anker_y = 0.0;
  std::int64_t klinke_linie = 0;
};
extern STP_ZUSTAND_t STP_ZUSTAND;

// Command 40: 0 done, also after a cancel or a refused connection; 1 when a
// table file is missing.
int STIRNPLATTE();

// The end plate in side view and section (plan m): flange width b, beam
// height h, plate thickness tp, height hp, offset of its lower edge below
// the reference point, width bp. Always 0.
int STP_STIRNPLATTE_ZEICHNEN(double b, double h, double tp, double hp, double off, double bp);
// The bolt rows in the side view: n row entries of `reihen` (m; entries 3
// and 4 taken as 4, 3), clamp length t. Always 0.
int STP_SCHRAUBEN_SEITE(std::int64_t n, double t, const double* reihen);
// The bolt pattern in the section: n row entries, m entries of the column
// sequence c3, c2, c1, c2 of `spalten` (c1, c2, c3), diameter d. Always 0.
int STP_SCHRAUBENBILD(std::int64_t n, std::int64_t m, double d, const double* reihen, const double* spalten);
// The notch outline (plan m, depth, length and remaining height in mm) at
// the main girder's picked upper flange corner (xc, yc), direction point xd.
// 0 drawn, 1 an element could not be created.
int STP_KLINKE_ZEICHNEN(double bm, double hm, double sm, double t, std::int64_t art, double tiefe, double laenge,
                        double e, double xc, double yc, double xd, bool ausbohren);
// One weld label: leader from the weld point to a picked point, arrowhead,
// figure 1 (horizontal), 2 (vertical) or 3 (double-sided) with the size a
// (mm). 0 done or the pick cancelled, 1 an element could not be created.
int SCHWEISSNAHT_BESCHRIFTEN(std::string_view prompt, double xw, double yw, std::int64_t a, std::int64_t figur);
int SCHWEISSNAHT_FIGUR1(double xp, double yp, double xw, std::int64_t a);
