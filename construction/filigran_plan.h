// Precast slab elements, second stage: additional girders along supports,
// the reinforcement fields of an element, the bars, dimensions and form of
// its reinforcement plan, and the plan command.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

// Room of the additional girders found along one segment (one per line).
inline constexpr int kZulagenSegmentMax = 41;
// Room of the additional girders of an element.
inline constexpr int kZulagenMax = 50;
// Room of the field decomposition.
inline constexpr int kFelderPunkteMax = 50;
inline constexpr int kFelderMax = 30;

extern "C" {
// Command 49: a reinforcement plan for each chosen configured element.
int FILIGRAN_BEWEHREN();
}

// Additional girders along the segment (x1, y1)-(x2, y2) on the lines
// ZULAGE_LINIE(1..linien) of the working copy, girder direction winkel,
// length ZULAGE_LAENGE, share o of it on the inner side. n and the start
// and end points out (room kZulagenSegmentMax). 1 when a line is parallel
// to the segment.
int FILIGRAN_ZULAGEN_LEGEN(const double& x1, const double& x2, const double& y1, const double& y2,
                           const std::int64_t& linien, const double& winkel, std::int64_t& n, double* xa,
                           double* xe, double* ya, double* ye, const double& o);
// The side of a segment against the girder direction: 1, -1 or 0 (along).
int FILIGRAN_KANTENSEITE(const double& x1, const double& x2, const double& y1, const double& y2,
                         const double& winkel, std::int64_t& seite, const double& pi, const double& toleranz);
// The length aid from the shear force line; laenge 0 when the girders
// alone carry the joint. 1 on cancel.
int FILIGRAN_ZULAGENLAENGE_HILFE(const double& spannweite, double& laenge);

// The reinforcement fields of a polygon with openings for vertical bars.
// x, y: the closed outline (np points) and then the closed openings
// (npts(j) points each). The fields come back as eight arrays of maxf:
// felder[c * maxf + f], c = x1, y1, x2, y2, x3, y3, x4, y4. 1 on failure.
int FILIGRAN_FELDER(const std::int64_t& nopen, const std::int64_t& n, const std::int64_t& np,
                    const double& toleranz, const std::int64_t* npts, const double* x, const double* y,
                    const std::int64_t& maxp, const std::int64_t& maxf, const std::int64_t& maxo, std::int64_t& nux,
                    std::int64_t& nuy, double* ux, double* uy, std::int64_t& nfelder, double* felder);

namespace kfiligran {

// The element set of a command: the choice "Plattenelemente wählen" (art
// in/out: 1 the picked element, 2 its slab area), the pick, every element
// of the set highlighted. 1 on cancel or an unreadable element.
int satz_waehlen(std::int64_t& art, std::vector<std::int64_t>& satz);

// The configuration's last stage: additional girders for the element set.
// 0 done (also a cancel of the menu), 1 cancelled or failed.
int zulagen_generieren(const std::vector<std::int64_t>& satz);

// A reinforcement field: corners 1..4 ([0..3]).
struct Feld {
  std::array<double, 4> x{}, y{};
};
// The fields of the decomposition and its distinct values.
struct Felder {
  std::vector<Feld> felder;
  std::vector<double> ux, uy;
};
// FILIGRAN_FELDER on one point list (outline, then openings). 1 on failure.
int felder(const std::vector<double>& x, const std::vector<double>& y, std::int64_t np,
           const std::vector<std::int64_t>& npts, Felder& f);

// The plan of one element as the bars, dimensions and form take it.
struct Plan {
  double s = 0;  // scale denominator
  // Outline (closed) and openings (closed) as drawn.
  std::vector<double> ux, uy;
  std::vector<std::int64_t> up;  // their plan points
  std::vector<std::vector<double>> dbx, dby;
  std::vector<std::vector<std::int64_t>> dbp;
  Felder laengs, quer;  // quer: corners 1 lower right, 2 upper right, 3 upper left, 4 lower left
  std::vector<double> stabende_unten, stabende_oben;
  // Drawn girder segments and additional girders (start and end points).
  struct Strecke {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::int64_t p1 = 0, p2 = 0;  // plan points
  };
  std::vector<Strecke> gtr, zulagen;
  std::vector<std::pair<double, std::int64_t>> gtr_typen, zulage_typen;  // length, count
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
};
extern Plan PLAN;

// Bar-count rule of a field w wide with spacing a: the laying-area spacing
// value (negative: bar count) for a field of rectangular bars.
double verlegeabstand(double w, double a);
// Bars of a sloping field: their count for width w, spacing a, edge d0.
std::int64_t schraeg_anzahl(double w, double a, double d0);
// Plan scale of an element length.
double plan_massstab(double laenge);

}  // namespace kfiligran

int FILIGRAN_BEW_LAENGS(const double& s);
int FILIGRAN_BEW_QUER(const double& s);
int FILIGRAN_BIEGEFORM_LAENGS(const double& s, const std::int64_t& position, const std::int64_t& feld,
                              const std::int64_t& art, std::int64_t* marken);
int FILIGRAN_BEMASSUNG(const double& s, const std::int64_t& n_gtr, const std::int64_t* zulagen);
int FILIGRAN_FORMULAR(const double& s, const double& a, const double& b);
